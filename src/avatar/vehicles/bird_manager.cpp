/*
 * Counts down a random wait while conditions allow a wild bird, then has the vehicle factory make
 * one beside the waypoint under the player. The `bird` reference is also the gate: while it is set
 * the countdown stands still. Waits are drawn from one seeded source, which the birds themselves
 * also use for their side and their squawks.
 */
#include "avatar/vehicles/bird_manager.h"

#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/vehicles/vehicle_bird.h"
#include "avatar/vehicles/vehicle_factory.h"
#include "challenges/mob_mission_manager.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "run/game_mode_manager.h"
#include "run/pause_manager.h"
#include "run/run_types.h"
#include "track/chunks/track_chunk.h"
#include "track/generators/default_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(BirdManager);

namespace {

/// Metres aside of the player's line that a bird starts from.
constexpr float SIDE_DISTANCE = 15.0f;
constexpr std::uint64_t BIRD_SEED = 0x5B1DF00Du;

PlayerAvatar* Player() {
    return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

bool InIcyCaves() {
    if (!TrackManager::IsAvailable()) {
        return false;
    }
    // Only a DefaultTrackGenerator can be asked for its location; with another kind the cast gives
    // null and the answer is no.
    auto* generator = dynamic_cast<DefaultTrackGenerator*>(TrackManager::Instance()->MainTrackGenerator.Get());
    return generator != nullptr && generator->ActiveLocation() == LocationType::IcyCaves;
}

}  // namespace

RandomSource& BirdManager::BirdRandom() {
    // Built on the first call and then shared, so the sequence runs on across resets instead of
    // starting again from the seed.
    static RandomSource source(BIRD_SEED);
    return source;
}

void BirdManager::Describe(Fields& fields) {
    ComponentSingleton<BirdManager>::Describe(fields);
    fields.Add("minTimeBetweenBirds", minTimeBetweenBirds);
    fields.Add("maxTimeBetweenBirds", maxTimeBetweenBirds);
}

void BirdManager::Initialize() {
    nextBirdTimer = BirdRandom().Range(minTimeBetweenBirds, maxTimeBetweenBirds);
}

void BirdManager::Reset() {
    // A bird that is being ridden stays with its avatar; just the reference to it is dropped.
    if (bird && !bird->IsOnAvatar()) {
        vallundo::Destroy(&bird->Object());
    }
    bird = nullptr;
    nextBirdTimer = BirdRandom().Range(minTimeBetweenBirds, maxTimeBetweenBirds);
}

bool BirdManager::BirdsMayFly() const {
    if (PauseManager::Pause() || !GameModeManager::AllowFlyingBirds() || MobMissionManager::RunRulesVehicle()) {
        return false;
    }
    const PlayerAvatar* player = Player();
    if (player != nullptr && player->GetStateMachine()->GetCurrentState() == ActionCode::USING_BIRD) {
        return false;
    }
    if (TrackManager::IsAvailable() &&
        (TrackManager::Instance()->InsidePortal() || TrackManager::Instance()->TutorialActive())) {
        return false;
    }
    return !InIcyCaves() && !bird;
}

void BirdManager::Tick() {
    // A pause, a portal or a ride holds the timer and does not restart it: with 2 seconds left on
    // entering a portal, 2 are still left on leaving it.
    if (!BirdsMayFly()) {
        return;
    }
    nextBirdTimer -= Time::DeltaTime();
    if (nextBirdTimer < 0.0f) {
        AddBird();
        // A new wait is drawn even when AddBird found no place, so under a ceiling it tries again
        // after a whole wait, not on the next frame.
        nextBirdTimer = BirdRandom().Range(minTimeBetweenBirds, maxTimeBetweenBirds);
    }
}

void BirdManager::AddBird() {
    Vec3 position;
    Quat rotation;
    if (!GetValidRandomBirdPosition(position, rotation) || !VehicleFactory::IsAvailable()) {
        return;
    }
    Vehicle* made = VehicleFactory::Instance()->CreateVehicle(VehicleType::Bird, position, rotation, nullptr);
    bird = dynamic_cast<VehicleBird*>(made);
}

bool BirdManager::GetValidRandomBirdPosition(Vec3& position, Quat& rotation) const {
    // Set before the checks, so that a caller who gets false still holds defined values.
    position = ZERO;
    rotation = NO_ROTATION;
    const PlayerAvatar* player = Player();
    if (player == nullptr || !player->GetPhysics()->lastChunkBelowHitInfo.chunk) {
        return false;
    }
    const TrackChunkHitInfo& below = player->GetPhysics()->lastChunkBelowHitInfo;
    const SidewallMeshGenerator* sidewall = below.chunk->sidewallMeshGenerator.get();
    if (sidewall != nullptr && sidewall->HasCeiling()) {
        return false;
    }
    const TrackWaypoint& waypoint = below.waypoint;
    rotation = waypoint.rotation;
    position = waypoint.position;
    // The right side is tried first, and a track without sidewalls counts as open there. With a
    // wall on the right alone the bird starts 15 metres to the left.
    if (sidewall == nullptr || !sidewall->HasRightWall()) {
        position += waypoint.Tangent() * SIDE_DISTANCE;
    } else if (!sidewall->HasLeftWall()) {
        position -= waypoint.Tangent() * SIDE_DISTANCE;
    }
    return true;
}

}  // namespace vallundo
