#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class RandomGenerator;
class TrackChunkBehavior;

/// A short memory of the spheres that the last placed items take up, oldest first.
class ItemPlacerSpheresCollection {
public:
    struct Sphere {
        Vec3 position;  ///< World space.
        float radius = 0.0f;
    };

    explicit ItemPlacerSpheresCollection(int maxSpheres);

    /// A radius of 0 or less is ignored; when full, the oldest sphere makes room.
    void AddSphere(Vec3 position, float radius);
    /// True when the sphere overlaps a stored one. Spheres that only touch do not overlap.
    bool CheckSphere(Vec3 position, float radius) const;
    void Clear() { spheres.clear(); }

    const std::vector<Sphere>& Spheres() const { return spheres; }
    int MaxSpheres() const { return maxSpheres; }

private:
    std::vector<Sphere> spheres;
    int maxSpheres = 0;
};

/// Adds items of its own to the chunks as the track streams them; ItemPlacerManager asks it chunk by chunk.
class ItemPlacer : public Component {
public:
    /// The last spheres placed by any placer, shared by all of them.
    static ItemPlacerSpheresCollection& SphereCollidersCollection();

    virtual bool ShouldAddItems(TrackChunkBehavior&) { return true; }
    virtual int GetAmountItemsToCreate(RandomGenerator&, TrackChunkBehavior&) { return 0; }
    virtual void Reset() {}
    /// Places one item, or one bundle, on the chunk; true when something was placed.
    virtual bool AddItem(TrackChunkBehavior&, RandomGenerator&) { return false; }
    /// Fills the item pool ahead of the run.
    virtual void PreInstantiateItems() {}

    /// Neither in the tutorial nor while the introduction runs.
    static bool AutomaticItemsAllowed();

protected:
    /// The spot is taken: by the shared spheres, or by any collider but the track's. `Logic` is the placer's own
    /// enumeration of those two ways.
    template <typename Logic>
    static bool CheckCollision(Logic logic, Vec3 position, float radius) {
        if (logic == Logic::SpheresCollection) {
            return SphereCollidersCollection().CheckSphere(position, radius);
        }
        return OverlapsAnyButTheTrack(position, radius);
    }

private:
    static bool OverlapsAnyButTheTrack(Vec3 position, float radius);
};

}  // namespace vallundo
