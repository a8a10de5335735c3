#pragma once

#include "avatar/actions/action.h"
#include "engine/math/rotation.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class PlayerAvatar;

/// How far a respawn has come.
enum class ActRespawningState {
    LINEAL = 0,
    PARABOLIC = 1,
    FALL = 2,
    END = 3,
    EXIT_PORTAL = 4,
    EXIT_PORTAL_END = 5,
    SPLINE = 6
};

/// Back onto the track after a death: the hidden rider rises, flies an arc to the start of the last chunk he stood on
/// and drops onto it; in the caves he is led along the track instead; inside a portal's cave he leaves it. The end
/// resets the avatar, which switches to SLIDING. Charges a life, or for a bought resurrect its price.
class ActPlayerRespawning final : public IAction {
public:
    static constexpr float MIN_SKIP_TIME = 0.5f;
    static constexpr float MAX_RESPAWN_TIME = 5.0f;
    static constexpr float TANGENT_MAX_DELTA = 1.0f;
    static constexpr float SPEED = 100.0f;
    static constexpr float GRAVITY = -80.0f;
    static constexpr float SPLINE_RIDE_TIME = 1.5f;

    explicit ActPlayerRespawning(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

    ActRespawningState RespawnState() const { return state; }

private:
    void UpdateLineal(float dt);
    void UpdateParabolic();
    void UpdateSpline(float dt);
    void End();

    float time = 0.0f;
    float totalTime = 0.0f;
    ChunkPtr targetChunk;
    float targetTangentDistance = 0.0f;
    float splineSpeed = 0.0f;
    Vec3 targetPosition;
    Quat targetRotation = NO_ROTATION;
    float startSpeedY = 0.0f;
    Vec3 startPosition;
    Quat startRotation = NO_ROTATION;
    float parabolicTargetTime = 0.0f;
    ActRespawningState state = ActRespawningState::END;
    Ref<PlayerAvatar> player;
    float maxHeight = 0.0f;
    /// Taken at the entry: the reset at the end clears the flags' copy before the exit reads it.
    bool resurrected = false;
};

/// Catches a fall into the abyss: the rider is thrown in a spinning arc back to the last chunk he stood on, without
/// losing a life.
class ActSafetySpring final : public IAction {
public:
    static constexpr float ANGULAR_SPEED = 15.0f;
    static constexpr float SPEED = 100.0f;
    static constexpr float GRAVITY = -80.0f;
    static constexpr float OSCILLATION_FREQUENCY = 10.0f;
    static constexpr float OSCILLATION_AMPLITUDE = 4.0f;

    enum class ActSafetySpringState { LINEAL = 0, PARABOLIC = 1, END = 2 };

    explicit ActSafetySpring(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    void PlaceEffect(Vec3 direction);

    float time = 0.0f;
    ChunkPtr targetChunk;
    Vec3 targetPosition;
    Quat targetRotation = NO_ROTATION;
    float startSpeedY = 0.0f;
    Vec3 startPosition;
    float parabolicTargetTime = 0.0f;
    ActSafetySpringState state = ActSafetySpringState::END;
    float maxHeight = 0.0f;
};

}  // namespace vallundo
