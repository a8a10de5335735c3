#pragma once

#include "items/item.h"

namespace vallundo {

class TrackChunk;
class TrackPath;

/// An item that an avatar sets off by touching one of its activating colliders: most traps. Once set off it ignores
/// further contacts until the subclass re-arms it with DeactivateItem.
class ItemActivable : public Item {
public:
    static constexpr float GENERATE_TRIGGER_TRAP_EVENT_DELAY = 1.0f;  ///< Seconds after a player's activation.
    /// Metres up the track beyond which an activating collider is laid along the track rather than left on the
    /// item's straight line: over a shorter lead a bend of the least radius strays by less than a rider's width.
    static constexpr float LEAD_ALONG_TRACK = 15.0f;

    std::vector<Ref<Collider>> activatingColliders;  ///< Only a contact through one of these sets it off.
    bool generatesTriggeredTrapEvent = false;        ///< A player's activation counts for the missions.

    void Describe(Fields& fields) override;

    bool Activated() const { return itemActive; }
    Avatar* Activator() const { return itemActivator.Get(); }
    /// Sets it off with no activator: traps that start themselves.
    void ActivateItem();
    /// Re-arms it.
    void DeactivateItem();
    /// For an item standing on `chunk` of `path`: each activating collider that the template puts more than
    /// LEAD_ALONG_TRACK up the track is moved onto the track that far back along it, at the side and height that the
    /// template gives it, turned with the track. On a straight line a long lead would float off a track that bends or
    /// steepens, and never meet the rider. Where the track does not reach so far back, the collider stays as
    /// authored. Each placement starts again from the template's poses, which the pool's reset restores.
    void LayActivatingCollidersAlongTrack(const TrackPath& path, const TrackChunk& chunk);

protected:
    void OnInit() override;
    void OnReset() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;

    virtual void OnItemActivableReset() {}
    virtual void OnItemActivated() {}
    /// Every frame, paused or not: a subclass tests the pause itself where it must.
    virtual void OnItemActivableUpdate() {}

private:
    struct AuthoredPose {
        Ref<Collider> collider;
        Vec3 position;
        Quat rotation;
    };

    void Tick() override;
    void RestoreActivatingColliders();

    std::vector<AuthoredPose> authoredPoses;  ///< Of the colliders laid along the track, in the item's space.
    Ref<Avatar> itemActivator;
    float generatesTriggeredTrapEventTime = 0.0f;
    bool itemActive = false;
};

}  // namespace vallundo
