/*
 * Remembers where recent items stand, tells whether a new spot is taken, and tells whether
 * automatic items may appear at all. A placer tests a spot against the shared spheres or against
 * physics, then stores what it placed so that later tests find it.
 */
#include "items/placers/item_placer.h"

#include "engine/physics/physics.h"
#include "run/introduction_manager.h"
#include "run/layer_constants.h"
#include "track/track_manager.h"

namespace vallundo {

ItemPlacerSpheresCollection::ItemPlacerSpheresCollection(int maxSpheres) : maxSpheres(maxSpheres) {
    spheres.reserve(static_cast<std::size_t>(maxSpheres));
}

void ItemPlacerSpheresCollection::AddSphere(Vec3 position, float radius) {
    if (radius <= 0.0f || maxSpheres <= 0) {
        return;
    }
    // At 50 stored spheres, the 51st drops the first.
    if (Count(spheres) >= maxSpheres) {
        spheres.erase(spheres.begin());
    }
    spheres.push_back({position, radius});
}

bool ItemPlacerSpheresCollection::CheckSphere(Vec3 position, float radius) const {
    for (const Sphere& sphere : spheres) {
        // Squared lengths spare a root: radii 1 and 2 give a reach of 3, so centres 3 apart
        // compare 9 < 9 and count as free.
        const float reach = sphere.radius + radius;
        if (LengthSquared(sphere.position - position) < reach * reach) {
            return true;
        }
    }
    return false;
}

ItemPlacerSpheresCollection& ItemPlacer::SphereCollidersCollection() {
    static ItemPlacerSpheresCollection collection(50);
    return collection;
}

bool ItemPlacer::AutomaticItemsAllowed() {
    if (TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive()) {
        return false;
    }
    return !(IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive());
}

bool ItemPlacer::OverlapsAnyButTheTrack(Vec3 position, float radius) {
    return Physics::CheckSphere(position, radius, LayerConstants::LAYER_ALL_EXCEPT_CHUNK_MASK);
}

}  // namespace vallundo
