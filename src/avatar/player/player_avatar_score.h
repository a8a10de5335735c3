#pragma once

#include "core/events/game_event_dispatcher.h"
#include "engine/scene/scene_object.h"
#include "run/run_types.h"

namespace vallundo {

class AvatarFlags;
class PlayerAvatar;
class PlayerAvatarAdrenaline;

/// Turns distance and deeds into points on the flags' `score`, and keeps the best score at the end of a run.
class PlayerAvatarScore final : public Component {
public:
    // Points a metre, by location.
    float MetersValueFrozenLane = 0.25f;
    float MetersValueIcyCaves = 0.5f;
    float MetersValueDangerCliffs = 0.25f;

    // Points of a deed, before the difficulty's multiplier.
    int NearMissValue = 400;
    int SlalomNearMissValue = 800;
    int KillPenguinValue = 200;
    int KillEskimoValue = 1000;
    int KillEskimoDoubleValue = 2000;
    int KillEskimoCarrierValue = 1000;
    int TriggerTrapValue = 1000;
    int DestroyTrapValue = 1000;
    int DestroyBreakableValue = 150;

    void Describe(Fields& fields) override;

    void Initialize(PlayerAvatar& avatar, PlayerAvatarAdrenaline& avatarAdrenaline, AvatarFlags& avatarFlags);
    void Reset();

    int Score() const;
    static int Highscore();

    /// Points for so many metres, with what did not make a whole point carried to the next.
    void OnIncreaseTravelledDistance(float amount);
    /// A points pickup.
    void OnItemAddPoints(int points);
    /// Once, when a run ends for good.
    void SaveScore();
    /// Skullies earn no points: collecting them changes nothing here.
    void OnCoinsCollected() {}

    int GetTravelledDistanceScoreMultiplier() const;
    int GetScoreMultiplier() const { return currentDifficulty + 1; }
    float MetersValue() const { return metersValue; }
    /// The points per metre of the run's location; another location keeps the value in force.
    void UpdateMetersValue();

private:
    void OnDestroyed() override;

    void ReadRunSetup();
    void AddPoints(int points);
    void OnNearMiss(float adrenaline);
    void OnNpcKilled(const Referable* sender, const GameEvent& event);
    void OnTrapTriggered(const Referable* sender, const GameEvent& event);
    void OnItemDestroyed(const Referable* sender, const GameEvent& event);

    Ref<PlayerAvatar> player;
    Ref<PlayerAvatarAdrenaline> adrenaline;
    Ref<AvatarFlags> flags;
    float remainderScoreTravelledDistance = 0.0f;
    int currentDifficulty = 0;
    LocationType currentLocation = LocationType::None;
    bool firstInit = true;
    float metersValue = 0.0f;
};

}  // namespace vallundo
