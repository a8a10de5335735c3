/*
 * Runs one challenge from start to end: it copies the challenge data into a mission, then judges
 * the run frame by frame. The challenge is read once, when the component initialises, and without
 * one nearly every entry point returns early or has no effect. A session start rearms the mission
 * and the bomb, a death refills the bomb, and a player reset hands out the vehicle and any
 * starting adrenaline. Each frame counts the bomb down before testing for the end, so that a bomb
 * reaching zero can act in that same frame. Once the run is finished, frames only count towards
 * ending the game.
 */
#include "challenges/mob_mission_manager.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/vehicles/vehicle.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "challenges/pimo_mob_manager.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "core/entity_types.h"
#include "core/events/game_event_dispatcher.h"
#include "core/events/game_events.h"
#include "engine/base/time.h"
#include "engine/scene/scene_object.h"
#include "items/item_type.h"
#include "items/weather/weather_manager.h"
#include "online/startup_info_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"

namespace vallundo {
namespace {

constexpr int BOMB_MAX_DISMEMBERMENT = 2;
// Added on top of the adrenaline that the mission's multiplier level requires, so that the player
// starts above that threshold, not on it.
constexpr int ADRENALINE_BONUS_MARGIN = 50;

/// The value's name, or its decimal text for a value that the enumeration lacks.
template <class E>
std::string NameOrNumber(int value) {
    return ToString(static_cast<E>(value));
}

bool RequiresVehicle(PimoMobVehicleType vehicle) {
    return Vehicle::RequiredBy(vehicle) != VehicleType::None;
}

bool Respawning(const PlayerAvatar& player) {
    return player.GetStateMachine()->GetCurrentState() == ActionCode::RESPAWNING;
}

}  // namespace

REGISTER_COMPONENT(MobMissionManager);

void MobMissionManager::Initialize() {
    currentMob = GameModeManager::GetMode() == GameMode::Mob ? LevelStartPreferences::MobData() : nullptr;
    if (currentMob != nullptr) {
        CreateMission();
        RefillBomb();
    }
}

void MobMissionManager::Destroy() {
    if (currentMission != nullptr) {
        currentMission->Clear();
    }
}

const PimoMobRequirements* MobMissionManager::CurrentRequirements() const {
    return currentMob != nullptr ? &currentMob->Requirements : nullptr;
}

void MobMissionManager::CreateMission() {
    const PimoMobMission& source = currentMob->Mission;
    auto mission = std::make_unique<MissionInGameMob>();
    mission->mobName = currentMob->DefSubtitle;
    mission->id = currentMob->ChallengeId;
    mission->identifier = std::to_string(currentMob->ChallengeId);
    mission->singleSession = true;
    mission->iconType = static_cast<MissionIconType>(source.MissionIconType);
    mission->singleLife = source.MissionSingleLife;
    mission->singleEvent = source.MissionSingleEvent;
    mission->missionType = static_cast<MissionType>(source.MissionType);
    mission->avatarState = source.MissionAvatarState;
    mission->usingVehicleId = source.MissionUsingVehicleId;
    mission->itemId = source.MissionItemId;
    mission->itemTag = source.MissionItemTag;
    mission->amountPerDifficulty = {MissionAmount{source.MissionAmount, source.MissionAmountProgress}};
    // Zero in the data means that no item type is set and becomes an empty string; the NPC type
    // and the adrenaline multiplier below follow the same rule.
    mission->itemType = source.MissionItemType != 0 ? NameOrNumber<ItemType>(source.MissionItemType) : std::string();
    mission->npcType = source.MissionNpcType != 0 ? NameOrNumber<NpcType>(source.MissionNpcType) : std::string();
    mission->adrenalineMultiplier =
        source.MissionAdrenalineMultiplier > 0 ? std::to_string(source.MissionAdrenalineMultiplier) : std::string();
    mission->Init();
    currentMission = std::move(mission);
}

void MobMissionManager::RefillBomb() {
    bombRemainingTime = currentMob != nullptr ? static_cast<float>(currentMob->Requirements.BombDuration) : 0.0f;
}

// Checks the mode on each call, since the stored challenge is not updated when the mode changes.
// The mode and availability tests come before Instance() is used.
const PimoMobRequirements* MobMissionManager::RunRequirements() {
    if (GameModeManager::GetMode() != GameMode::Mob || !IsAvailable()) {
        return nullptr;
    }
    return Instance()->CurrentRequirements();
}

bool MobMissionManager::RunRulesVehicle() {
    const PimoMobRequirements* requirements = RunRequirements();
    return requirements != nullptr && requirements->Vehicle != PimoMobVehicleType::NORMAL;
}

WeatherType MobMissionManager::RuledWeather(const PimoMobRequirements* requirements) {
    // Null requirements are treated as NONE, so callers may pass the result of RunRequirements()
    // unchecked.
    switch (requirements != nullptr ? requirements->WeatherId : PimoMobWeatherType::NONE) {
        case PimoMobWeatherType::METEOR:
            return WeatherType::Meteor;
        case PimoMobWeatherType::LIGHTNING:
            return WeatherType::Lightning;
        case PimoMobWeatherType::BLIZZARD:
            return WeatherType::Blizzard;
        default:
            return WeatherType::None;
    }
}

void MobMissionManager::SessionStarted() {
    if (currentMob != nullptr) {
        finishTimeExpired = false;
        if (const WeatherType weather = RuledWeather(CurrentRequirements());
            weather != WeatherType::None && WeatherManager::IsAvailable()) {
            WeatherManager::Instance()->ForceWeather(weather, currentMob->Requirements.WeatherLevel);
        }
        // The mission object is reused between sessions: it is first shut down and cleared, then
        // activated with its progress reset and this object as the receiver of its reports.
        if (currentMission != nullptr) {
            currentMission->Deactivated();
            currentMission->Clear();
            currentMission->SessionStarted();
            currentMission->Activated(this, 0, 0, /*resetProgress=*/true);
        }
        RefillBomb();
    }
    currentMobFinished = false;
    // A run that ends by another way than the finish (a quit) must not show the last run's win.
    currentMobWon = false;
}

void MobMissionManager::LifeLost() {
    // A death after the finish no longer reaches the mission, whose result has been settled by
    // then.
    if (currentMission == nullptr || currentMobFinished) {
        return;
    }
    currentMission->LifeLost();
    // Without the refill, a bomb that had run down to 0 would kill the player again in his next
    // life.
    RefillBomb();
}

void MobMissionManager::OnPlayerReset(PlayerAvatar& player) {
    if (currentMob == nullptr) {
        return;
    }
    EquipMobVehicle(player);
    SetInitialMissionConditions(player);
}

// Needs a current challenge, which OnPlayerReset has checked. With both a bomb and a required
// vehicle, the jetpack is given first and the required vehicle last.
void MobMissionManager::EquipMobVehicle(PlayerAvatar& player) const {
    const PimoMobRequirements& requirements = currentMob->Requirements;
    if (requirements.HasTimedBomb()) {
        player.GetFlags()->VehicleHit(VehicleType::Jetpack);
    }
    if (RequiresVehicle(requirements.Vehicle)) {
        player.GetFlags()->VehicleHit(Vehicle::RequiredBy(requirements.Vehicle));
    }
}

void MobMissionManager::SetInitialMissionConditions(PlayerAvatar& player) const {
    const PimoMobMission& mission = currentMob->Mission;
    if (static_cast<MissionType>(mission.MissionType) != MissionType::HoldAdrenalineMultiplier ||
        player.Adrenaline() == nullptr) {
        return;
    }
    // The sum is made in 64 bits so that the margin cannot overflow an int. If the level requires
    // 300, the bonus is 350, or the maximum where that is lower.
    const std::int64_t needed =
        std::int64_t{PlayerAvatarAdrenaline::GetRequiredAdrenalineForLevel(mission.MissionAdrenalineMultiplier)} +
        ADRENALINE_BONUS_MARGIN;
    player.Adrenaline()->AddBonus(
        static_cast<float>(std::clamp<std::int64_t>(needed, 0, PlayerAvatarAdrenaline::GetMaxAdrenaline())));
}

// Only announces the completion. The run itself ends when CheckMobFinished sees the mission's
// completed flag.
void MobMissionManager::MissionCompleted(Mission& mission, bool isSkip) {
    SoundManager::PlayFx(SndIdInGame::SND_MISSION_COMPLETE);
    OnMissionCompleted.Raise(mission, isSkip);
}

void MobMissionManager::MissionProgress(Mission& mission, bool reportProgress) {
    if (reportProgress) {
        OnMissionProgress.Raise(mission);
    }
}

void MobMissionManager::Tick() {
    Step(Time::DeltaTime());
}

void MobMissionManager::Step(float deltaTime) {
    PlayerAvatar* player = CharHelper::GetAvatar();
    if (currentMob == nullptr || player == nullptr) {
        return;
    }
    if (currentMobFinished) {
        finishTime += deltaTime;
        // The skip is timed by the player's current action, not by finishTime, so a press within
        // the first half second of that action does nothing.
        const bool skipped =
            AvatarInput::IsSkipPressed() && player->GetStateMachine()->GetCurrentActionTime() > MIN_SKIP_TIME;
        // The flag lets EndGame be called once per finish, although this branch keeps running each
        // frame. With frames of 0.5 seconds, the fourth reaches exactly 2.0 and still waits; the
        // fifth ends the game.
        if (!finishTimeExpired && (finishTime > FINISH_TIME || skipped)) {
            finishTimeExpired = true;
            if (GameLogic::IsAvailable()) {
                GameLogic::Instance()->EndGame();
            }
        }
        return;
    }
    StepBomb(*player, deltaTime);
    if (CheckMobFinished(*player)) {
        FinishMob(*player);
    }
}

void MobMissionManager::StepBomb(PlayerAvatar& player, float deltaTime) {
    // While the mission's requirements hold, the bomb stands still but is not refilled: 10 seconds
    // less one frame of 0.5 leaves 9.5, and it stays there until they fail again.
    const bool requirementsHold = currentMission != nullptr && currentMission->ValidateRequirements();
    if (!player.Alive() || Respawning(player) || !currentMob->Requirements.HasTimedBomb() ||
        player.GetFlags()->lifeTime <= BOMB_START_COUNTDOWN_TIME || requirementsHold) {
        return;
    }
    bombRemainingTime = std::max(0.0f, bombRemainingTime - deltaTime);
}

bool MobMissionManager::CheckMobFinished(PlayerAvatar& player) {
    const ActionCode action = player.GetStateMachine()->GetCurrentState();
    // Nothing is judged in a portal or during a respawn, so a limit passed there takes effect only
    // on a later frame.
    if (action == ActionCode::PORTAL_ENTER || action == ActionCode::PORTAL_EXIT || action == ActionCode::RESPAWNING) {
        return false;
    }
    const bool alive = player.Alive();
    // A dead player who will respawn does not end the run here, but the distance and time limits
    // below still apply to him.
    if ((!alive && !player.WillRespawn()) || (currentMission != nullptr && currentMission->completed)) {
        return true;
    }
    const PimoMobRequirements& requirements = currentMob->Requirements;
    const AvatarFlags& flags = *player.GetFlags();
    // A limit of 0 means none, and reaching a limit exactly is not enough: with MaxTime 60, a play
    // time of 60.0 goes on and 60.1 ends the run. Ending this way is a win only if the mission is
    // completed.
    if ((requirements.MaxDistance > 0 && flags.travelledDistance > static_cast<float>(requirements.MaxDistance)) ||
        (requirements.MaxTime > 0 && GameLogic::PlayTime() > static_cast<float>(requirements.MaxTime))) {
        return true;
    }
    // Death drops the vehicle: only a living player is killed, once, and judged on a later frame.
    if (!alive) {
        return false;
    }
    // The first second of a life is exempt, which leaves time to get the vehicle. After that,
    // being without one is fatal, and the else keeps the bomb from killing a second time in the
    // same frame.
    if (flags.lifeTime > PLAYER_EQUIP_VEHICLE_TIME && RequiresVehicle(requirements.Vehicle) &&
        player.ActiveVehicle() == nullptr) {
        player.Kill(AvatarDeathType::Explode, 0);
    } else if (requirements.HasTimedBomb() && bombRemainingTime <= 0.0f) {
        if (ParticleSystemManager::IsAvailable()) {
            ParticleSystemManager::Instance()->PlayExplosion(player.GetTransform().Position());
        }
        player.Kill(AvatarDeathType::Explode, BOMB_MAX_DISMEMBERMENT);
    }
    return false;
}

void MobMissionManager::FinishMob(PlayerAvatar& player) {
    if (currentMission != nullptr) {
        currentMission->Deactivated();
        currentMission->Clear();
    }
    // A dead player keeps his current state; only a living one changes to the finish action.
    if (player.Alive()) {
        player.GetStateMachine()->SwitchTo(ActionCode::MOB_FINISHED);
    }
    currentMobFinished = true;
    // The result is set and booked before the event goes out, so that a handler asking
    // CurrentMobWon() gets this run's answer.
    currentMobWon = currentMission != nullptr && currentMission->completed;
    if (currentMobWon) {
        BookWin();
    }
    GameEventDispatcher::Dispatch(this, MobFinishedEvent());
    finishTime = 0.0f;
}

void MobMissionManager::BookWin() {
    // Pointers are compared, so a separate object with equal contents counts as another challenge
    // and gets an uncapped qualification instead.
    if (currentMob == StartupInfoManager::CurrentMob()) {
        StartupInfoManager::CompleteCurrentMob();
    } else {
        currentMob->AddQualification(/*capped=*/false);
    }
    PimoMobCompletedMobs::AddCompletedMob(*currentMob);
    PimoMobManager::PlayerUpdate(currentMob->ChallengeId, nullptr);
}

}  // namespace vallundo
