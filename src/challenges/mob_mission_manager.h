#pragma once

#include <memory>
#include <string>

#include "challenges/pimo_mob_data.h"
#include "core/singleton.h"
#include "items/weather/weather.h"
#include "run/missions/mission_in_game.h"

namespace vallundo {

class PlayerAvatar;

/// The one mission of a challenge run, named as the challenge's subtitle.
class MissionInGameMob final : public MissionInGame {
public:
    std::string mobName;

    std::string GetName() const override { return mobName; }
};

/// Plays a challenge in a run: turns it into the run's mission, starts the player on its vehicle, counts its bomb
/// down, decides when it is over and whether it was won, books a win and ends the run. Idle without a challenge.
class MobMissionManager final : public ComponentSingleton<MobMissionManager>, public IMissionProgressReceiver {
public:
    static constexpr float PLAYER_EQUIP_VEHICLE_TIME = 1.0f;
    static constexpr float BOMB_START_COUNTDOWN_TIME = 4.0f;
    static constexpr float FINISH_TIME = 2.0f;
    static constexpr float MIN_SKIP_TIME = 0.5f;

    /// The mission, and whether it was skipped rather than reached.
    HandlerList<Mission&, bool> OnMissionCompleted;
    /// Each progress that the mission reports.
    HandlerList<Mission&> OnMissionProgress;

    const std::shared_ptr<PimoMobData>& CurrentMob() const { return currentMob; }
    /// Null without a challenge.
    const PimoMobRequirements* CurrentRequirements() const;
    bool IsMobActive() const { return currentMob != nullptr; }
    bool CurrentMobWon() const { return currentMobWon; }
    bool CurrentMobFinished() const { return currentMobFinished; }
    MissionInGameMob* CurrentMission() const { return currentMission.get(); }
    float BombRemainingTime() const { return bombRemainingTime; }

    /// The rules of the challenge being played; null outside a challenge run.
    static const PimoMobRequirements* RunRequirements();
    /// The challenge being played sets the vehicle: no power-ups and no wild birds.
    static bool RunRulesVehicle();
    /// The weather that the challenge keeps all run; None when it sets none or leaves it to chance.
    static WeatherType RuledWeather(const PimoMobRequirements* requirements);

    /// At every run start and restart.
    void SessionStarted();
    /// When the player dies.
    void LifeLost();
    /// When the player's avatar is reset in a challenge run.
    void OnPlayerReset(PlayerAvatar& player);

    void MissionCompleted(Mission& mission, bool isSkip) override;
    void MissionProgress(Mission& mission, bool reportProgress) override;

    /// One frame; the Tick passes the frame's game time.
    void Step(float deltaTime);

protected:
    void Initialize() override;
    void Destroy() override;
    void Tick() override;

private:
    void CreateMission();
    void EquipMobVehicle(PlayerAvatar& player) const;
    void SetInitialMissionConditions(PlayerAvatar& player) const;
    void StepBomb(PlayerAvatar& player, float deltaTime);
    bool CheckMobFinished(PlayerAvatar& player);
    void FinishMob(PlayerAvatar& player);
    void BookWin();
    void RefillBomb();

    std::unique_ptr<MissionInGameMob> currentMission;
    std::shared_ptr<PimoMobData> currentMob;
    bool currentMobWon = false;
    bool currentMobFinished = false;
    float bombRemainingTime = 0.0f;
    float finishTime = 0.0f;
    bool finishTimeExpired = false;
};

}  // namespace vallundo
