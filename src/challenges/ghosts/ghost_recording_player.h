#pragma once

#include <vector>

#include "challenges/ghosts/ghost_recorded_position.h"
#include "engine/scene/component.h"

namespace vallundo {

class Avatar;
class AvatarPhysics;

/// Replays a recorded run on the track that its race makes: poses the ghost between the two samples around the
/// playing time, eases it from its spawn point into its lane over the first seconds, and keeps its distance.
class GhostRecordingPlayer final : public Component {
public:
    static constexpr float START_POSITION_INTERPOLATION_TIME = 2.0f;

    Ref<Transform> trans;
    Ref<AvatarPhysics> physics;
    Ref<Avatar> avatar;

    std::vector<GhostRecordedPosition> positions;
    bool following = false;
    float playingTime = 0.0f;
    int playingOffset = 0;
    float playingSpeedMultiplier = 1.0f;
    Vec3 startPosition{0.0f};
    GhostRecordedPosition fromRec;
    GhostRecordedPosition toRec;
    Vec3 fromPosition{0.0f};
    Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 toPosition{0.0f};
    Quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 currentPosition{0.0f};
    Quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    GhostRecordedPosition currentRecordedPosition;
    float currentSpeed = 0.0f;
    float travelledDistanceAbsolute = 0.0f;

    void FollowPath(const std::vector<GhostRecordedPosition>& samples, Vec3 spawnPosition);
    /// Poses the ghost for the present playing time.
    void UpdatePosition();
    void UpdatePosition(const GhostRecordedPosition& from, const GhostRecordedPosition& to, float t);
    /// False when the sample's chunk is not alive.
    static bool GetGlobalPositionAndRotation(const GhostRecordedPosition& sample, Vec3& position, Quat& rotation);
    void InterpolateCurrent(float t);

protected:
    void PhysicsTick() override;
};

}  // namespace vallundo
