#pragma once

#include "core/singleton.h"
#include "engine/math/rotation.h"

namespace vallundo {

class RandomSource;
class VehicleBird;

/// Now and then releases a wild bird beside the player, which flies along with him until he mounts it or leaves it.
class BirdManager final : public ComponentSingleton<BirdManager> {
public:
    float minTimeBetweenBirds = 3.0f;  ///< Seconds, drawn between these, from one bird's end to the next.
    float maxTimeBetweenBirds = 7.0f;

    void Describe(Fields& fields) override;

    /// At a run's start: a wild bird still about goes, and the wait starts over.
    void Reset();
    /// Releases a bird now, when the track under the player allows one.
    void AddBird();
    /// Beside the player, on a side without a wall; false without a player on a track, or under a ceiling.
    bool GetValidRandomBirdPosition(Vec3& position, Quat& rotation) const;
    VehicleBird* GetBird() const { return bird.Get(); }

    /// The birds draw from a source of their own, so that whether one flies by never changes the track.
    static RandomSource& BirdRandom();

protected:
    void Initialize() override;

private:
    void Tick() override;
    bool BirdsMayFly() const;

    float nextBirdTimer = 0.0f;
    Ref<VehicleBird> bird;
};

}  // namespace vallundo
