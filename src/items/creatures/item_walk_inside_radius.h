#pragma once

#include "items/item.h"

namespace vallundo {

/// An item that wanders over the floor inside a circle around the place where it was put.
class ItemWalkInsideRadius : public Item {
public:
    static constexpr float ROTATION_SPEED = 180.0f;  ///< Degrees a second of turning while walking.
    static constexpr float MAX_STARTING_FLOOR_DISTANCE = 3.0f;
    static constexpr float MAX_WALK_TO_TARGET_FLOOR_DISTANCE = 3.0f;
    static constexpr float WALK_VALIDATION_SPHERE_CAST_RADIUS = 0.5f;
    static constexpr int SNAP_TO_EVERY_NTH_FRAME = 2;  ///< A walk probes the floor on one step in so many.

    float walkingRadius = 12.0f;
    float walkingSpeed = 10.0f;  ///< Metres a second.
    float minDelayBetweenWalks = 1.0f;
    float maxDelayBetweenWalks = 3.0f;

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;

    /// One step of the wandering; the creatures call it while they idle.
    void UpdateWalkInsideRadius();
    void StopWalking();
    /// Replaces `position` with the floor point below it. Every second unforced call answers true untested.
    bool SnapToFloor(bool force, Vec3& position, float maxDistance = 0.2f);
    bool IsOverPlatform() const;
    bool CanWalkToPosition(Vec3 target) const;

    bool Walking() const { return walking; }
    Vec3 StartingPosition() const { return startingPosition; }
    Vec3 MoveTarget() const { return nextMoveTarget; }

protected:
    void OnInit() override;
    void OnReset() override;
    /// Its walking circle shows only for the walker under study, not for every one on the track.
    void DrawDebugShapes() override {}
    void DrawDebugShapesSelected() override;
    void Tick() override { UpdateWalkInsideRadius(); }

    bool walking = false;

private:
    Vec3 startingPosition;
    Vec3 nextMoveTarget;
    float nextMoveTime = 0.0f;
    int snapToFloorFrame = 0;
    bool overPlatform = false;
};

}  // namespace vallundo
