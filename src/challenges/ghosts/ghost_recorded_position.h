#pragma once

#include <cstdint>

#include "engine/math/rotation.h"
#include "engine/math/vector.h"

namespace vallundo {

/// What a racer was doing at one sample, as a bit set.
struct GhostRecorderAnimationFlags {
    enum : std::int32_t {
        Idle = 0,
        Sprinting = 1,
        Jumping = 2,
        DoubleJumping = 4,
        OnFloor = 8,
        HitSomething = 16,
        HitWall = 32,
        HitTrip = 64,
        HitRecovering = 128,
        Stomping = 256,
        Braking = 512,
        UsingJetpack = 1024,
        Dead = 2048,
        EndRaceHit = 4096,
        /// With none of these set the racer is plainly sliding.
        AnythingSliding = Sprinting | Jumping | DoubleJumping | Stomping | Braking | Dead | EndRaceHit,
        Anything = 65535,
    };
};

/// One sample of a recorded run, relative to the track chunk under the racer.
struct GhostRecordedPosition {
    float time = 0.0f;  ///< Seconds since the run's first sample.
    std::int32_t chunkNumber = 0;
    float trackDistanceNormalized = 0.0f;  ///< Along the chunk's waypoint under the racer, 0 to 1.
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 trackPositionOffset{0.0f};  ///< From the waypoint, in the chunk's frame.
    std::int32_t animationFlags = GhostRecorderAnimationFlags::Idle;
    float animationTrackRotation = 0.0f;
    float animationBrakingDirection = 0.0f;
};

}  // namespace vallundo
