#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/entity_types.h"
#include "core/math/random_generator.h"
#include "core/singleton.h"

namespace vallundo {

class Texture;
class TrackChunkBehavior;
class TrackChunk;

/// Puts vehicle power-ups on the track by itself, at the start of the newest chunk, spaced by a timer and by the
/// streamed distance; and knows which model and skin of each vehicle the player has chosen.
class PowerUpManager final : public ComponentSingleton<PowerUpManager> {
public:
    float minTimeBetweenPowerups = 30.0f;  ///< Seconds.
    float maxTimeBetweenPowerups = 50.0f;
    float minDistanceBetweenPowerups = 2500.0f;  ///< Metres of streamed track.
    float maxDistanceBetweenPowerups = 2500.0f;

    void Describe(Fields& fields) override;

    /// Restarts the schedule and reads the chosen gear again.
    void Reset();
    /// Empty, and null, for a type without one.
    std::string GetVehiclePath(VehicleType type) const;
    std::shared_ptr<Texture> GetVehicleSkin(VehicleType type) const;

    /// One power-up at the newest chunk's start; true also when the pool had none to give.
    bool AddPowerUp();
    bool GetValidRandomPowerUpPosition(Vec3& position, Quat& rotation, TrackChunkBehavior*& chunk) const;

    float NextPowerUpTime() const { return nextPowerUpTime; }
    float LastPowerUpDistance() const { return lastPowerUpDistance; }

private:
    void Initialize() override;
    void Tick() override;

    float nextPowerUpTime = 0.0f;
    float lastPowerUpDistance = 0.0f;
    std::weak_ptr<const TrackChunk>
        lastPowerUpTrackChunkBehavior;  ///< The chunk itself: its behaviour serves others later.
    std::map<VehicleType, std::string> vehiclePowerupPaths;
    std::map<VehicleType, std::shared_ptr<Texture>> vehiclePowerupSkins;
    RandomGenerator rnd;
    RandomGenerator rndItemIds;
};

}  // namespace vallundo
