/*
 * Drives a run from its reset through pausing and resurrecting to its end, and keeps the two
 * clocks that measure it. Reset brings the managers back to the start in a fixed order, as later
 * steps build on earlier ones. EndGame picks the next screen by game mode: a challenge is paid
 * there, while the default mode first offers a resurrect and is paid in EndGameNoResurrect. The
 * runPaid flag, cleared by Reset, keeps a run from being paid twice.
 */
#include "run/game_logic.h"

#include <utility>

#include "audio/in_game_music_mgr.h"
#include "audio/sound_manager.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/npcs/npc_manager.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_score.h"
#include "avatar/reaper/reaper_manager.h"
#include "avatar/vehicles/bird_manager.h"
#include "avatar/vehicles/vehicle_factory.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recorder.h"
#include "challenges/mob_mission_manager.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_list_updater.h"
#include "character/accessory_manager.h"
#include "character/camera/camera_weather_effects.h"
#include "character/camera/flash_fx.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "character/gore/screen_splat.h"
#include "character/lighting/lighting_manager.h"
#include "character/lighting/sun_cycle_manager.h"
#include "core/config_params.h"
#include "core/events/mission_event_factory.h"
#include "core/memory_utils.h"
#include "core/save/player_account.h"
#include "core/save/sync_manager.h"
#include "engine/base/state_reset.h"
#include "engine/runtime/application.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "items/air/air_things_spawner_manager.h"
#include "items/placers/item_placer_manager.h"
#include "items/powerups/power_up_manager.h"
#include "items/weather/lightning_pool.h"
#include "items/weather/weather_manager.h"
#include "run/difficulty_parameters.h"
#include "run/early_start_manager.h"
#include "run/game_mode_manager.h"
#include "run/introduction_manager.h"
#include "run/level_start_preferences.h"
#include "run/missions/missions_manager.h"
#include "run/pause_manager.h"
#include "screens/hud/avatar_head_gui.h"
#include "screens/life_lost_manager.h"
#include "track/scenery/decoration_manager.h"
#include "track/scenery/fog_shader_manager.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr int TARGET_FRAME_RATE = 60;
constexpr std::size_t KEPT_DEATH_SCORES = 10;
constexpr float RESUME_FX_DELAY = 1.0f;  ///< Game seconds after a resurrect.

/// Answers whether the present screen has the transition, which then runs.
bool RunTransition(std::string_view name, bool queued) {
    // The name is sought among the transitions of the current state, so one that works on one
    // screen may be missing on another. Then nothing runs, and the caller learns it from the
    // false.
    GUI3DTransitionManager* transitions = GUI3DManager::SceneTransitions();
    if (transitions == nullptr || transitions->FindTransition(transitions->CurrentState(), name) == nullptr) {
        return false;
    }
    GUI3DManager::Instance()->ExecuteTransition(name, queued);
    return true;
}

/// The run's managers that a scene may lack, such as one for a single test, are passed over.
template <class Manager, class Step>
void WhenPresent(Step&& step) {
    if (Manager::IsAvailable()) {
        step(*Manager::Instance());
    }
}

// Play time sums real time between ticks, race time sums the steps of the physics ticks. The
// real-time fields are doubles because the small difference of two large readings would lose
// precision in a float.
struct Clocks {
    double lastPlayTimer = 0.0;  ///< Real time.
    double playTime = 0.0;
    float raceTime = 0.0f;
    bool raceTimePaused = false;
    bool started = false;
};

Clocks clocks;
// Assigning a whole fresh value also covers fields added to Clocks later.
const StateReset RESET([] { clocks = {}; });

}  // namespace

REGISTER_COMPONENT(GameLogic);

float GameLogic::PlayTime() {
    return static_cast<float>(clocks.playTime);
}

float GameLogic::RaceTime() {
    return clocks.raceTime;
}

bool GameLogic::RaceTimePaused() {
    return clocks.raceTimePaused;
}

bool GameLogic::Started() {
    return clocks.started;
}

void GameLogic::ResetPlayTime() {
    clocks.playTime = 0.0;
    // Without this the next tick would add all the time since the previous one to the zeroed
    // clock.
    clocks.lastPlayTimer = Time::PreciseRealTime();
}

void GameLogic::ResetRaceTime() {
    clocks.raceTime = 0.0f;
    clocks.raceTimePaused = false;
}

void GameLogic::PauseRaceTime() {
    clocks.raceTimePaused = true;
}

void GameLogic::ResumeRaceTime() {
    clocks.raceTimePaused = false;
}

void GameLogic::UpdatePlayTime() {
    const double now = Time::PreciseRealTime();
    // The timer moves on even while paused, which is what discards the pause. With ticks at 10 s,
    // at 12 s while paused, and at 12.02 s running again, the last adds 0.02 s and not 2.02 s.
    const double elapsed = now - std::exchange(clocks.lastPlayTimer, now);
    if (!PauseManager::Pause()) {
        clocks.playTime += elapsed;
    }
}

// Either hold stops this clock: the game's pause, or its own flag, which leaves the play time
// running.
void GameLogic::UpdateRaceTime() {
    if (!PauseManager::Pause() && !clocks.raceTimePaused) {
        clocks.raceTime += Time::DeltaTime();
    }
}

void GameLogic::OnFirstFrame() {
    // Set ahead of the reset, so that whatever the reset calls already sees the game as started.
    clocks.started = true;
    Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Application::SetKeepScreenAwake(true);
    Reset(true);
}

void GameLogic::PhysicsTick() {
    UpdateRaceTime();
}

void GameLogic::Tick() {
    UpdatePlayTime();
}

void GameLogic::OnDeactivated() {
    if (GameData* save = GameData::Instance()) {
        save->Save();
    }
}

// Regaining the focus does nothing here: the game stays paused until something else lifts it.
void GameLogic::OnAppFocus(bool focused) {
    if (!focused) {
        TryToPause();
    }
}

void GameLogic::OnAppPause(bool paused) {
    if (paused) {
        TryToPause();
    }
}

// Keeps the latest ten scores, oldest first; an eleventh pushes out the first.
void GameLogic::RegisterDeathScore(int score) {
    deathScores.push_back(score);
    if (deathScores.size() > KEPT_DEATH_SCORES) {
        deathScores.erase(deathScores.begin());
    }
}

// The flag decides just whether the play is counted; everything else is reset alike either way.
void GameLogic::Reset(bool newGame) {
    if (GD_SyncManager::IsAvailable()) {
        GD_SyncManager::Instance()->SetEnable(false);
    }
    // The clocks are zeroed here so that the steps below do not see the last run's times, and
    // again at the end.
    ResetPlayTime();
    ResetRaceTime();
    runPaid = false;

    WhenPresent<LightningPool>([](LightningPool& pool) { pool.Reset(); });
    WhenPresent<FlashFX>([](FlashFX& flash) { flash.Reset(); });
    WhenPresent<LightingManager>([](LightingManager& lighting) { lighting.Reset(); });
    WhenPresent<FogShaderManager>([](FogShaderManager& fog) { fog.ResetFogSettings(); });
    WhenPresent<ParticleSystemManager>([](ParticleSystemManager& particles) { particles.Reset(); });
    // Rebuilding comes before the player is fetched and reset further down, so that those steps
    // work on the rebuilt character.
    if (AccessoryManager::IsAvailable() && AccessoryManager::Instance()->IsDirty()) {
        RebuildPlayer();
    }
    // Ahead of the track's reset, so that a band looked up from here on counts from this run's
    // starting distance.
    WhenPresent<DifficultyParameters>([](DifficultyParameters& difficulty) { difficulty.Reset(); });
    WhenPresent<NpcManager>([](NpcManager& npcs) { npcs.Reset(); });
    WhenPresent<ReaperManager>([](ReaperManager& reaper) { reaper.Reset(); });
    WhenPresent<WeatherManager>([](WeatherManager& weather) { weather.Reset(); });
    WhenPresent<PowerUpManager>([](PowerUpManager& powerUps) { powerUps.Reset(); });
    WhenPresent<CameraWeatherEffects>([](CameraWeatherEffects& effects) { effects.Reset(); });
    WhenPresent<MissionsManager>([](MissionsManager& missions) { missions.SessionStarted(); });
    WhenPresent<MobMissionManager>([](MobMissionManager& mob) { mob.SessionStarted(); });
    WhenPresent<VersusManager>([](VersusManager& versus) { versus.SessionStarted(); });
    WhenPresent<BirdManager>([](BirdManager& birds) { birds.Reset(); });
    WhenPresent<AirThingsSpawnerManager>([](AirThingsSpawnerManager& spawners) { spawners.Reset(); });
    if (Avatar* player = CharHelper::GetAvatar()) {
        player->Reset(true, true);
    }
    WhenPresent<InGameMusicMgr>([](InGameMusicMgr& music) { music.Reset(); });
    WhenPresent<TrackManager>([](TrackManager& track) { track.Reset(); });
    WhenPresent<ItemPlacerManager>([](ItemPlacerManager& placers) { placers.Reset(); });
    WhenPresent<DecorationManager>([](DecorationManager& decorations) { decorations.SortPool(); });
    // Needs the track as reset above, and follows the player's own reset, which could otherwise
    // undo the placement.
    WhenPresent<TrackManager>([](TrackManager& track) { track.SetupPlayerPosition(); });
    WhenPresent<GhostRecorder>([](GhostRecorder& recorder) { recorder.Reset(); });
    WhenPresent<GhostManager>([](GhostManager& ghosts) { ghosts.Reset(); });
    WhenPresent<LifeLostManager>([](LifeLostManager& lives) { lives.Reset(); });
    SoundManager::ResumeAllFx();
    ShowMobDescriptionOnce();
    // Reads the player's inventory and whether the tutorial is active, so it comes after both the
    // player and the track have been reset.
    WhenPresent<EarlyStartManager>([](EarlyStartManager& earlyStart) { earlyStart.Reset(); });
    WhenPresent<ScreenSplatManager>([](ScreenSplatManager& splats) { splats.Reset(); });
    WhenPresent<AccessoryManager>([](AccessoryManager& accessories) { accessories.Unload(); });
    WhenPresent<IntroductionManager>([](IntroductionManager& introduction) { introduction.Reset(); });
    WhenPresent<SunCycleManager>([](SunCycleManager& sun) { sun.Reset(); });
    LevelStartPreferences::ResetDirty();
    WhenPresent<IntroductionManager>(
        [](IntroductionManager& introduction) { introduction.SetupIntroductionPlacement(); });
    if (newGame) {
        ConfigParams::Instance()->IncrementPlaysCount();
    }
    // Listeners are told once the managers are done, yet before the clocks are zeroed for good, so
    // their own work does not count as play time.
    OnResetEvent.Raise();
    MemoryUtils::DoGC();

    // Drops the time that the reset itself took: if it lasted two seconds, the first tick would
    // otherwise add them to the play time.
    ResetPlayTime();
    // This also lifts the race clock's hold, so the hold for versus modes has to come after it.
    ResetRaceTime();
    if (GameModeManager::IsAnyVersusMode()) {
        // The race clock waits for the start.
        PauseRaceTime();
    }
}

void GameLogic::RebuildPlayer() {
    WhenPresent<VehicleFactory>([](VehicleFactory& factory) { factory.ReloadVehicles(); });
    WhenPresent<LightingManager>([](LightingManager& lighting) { lighting.ClearCharacterMaterials(); });
    WhenPresent<CharHelper>([](CharHelper& helper) { helper.Rebuild(); });
    WhenPresent<AvatarHeadGUI>([](AvatarHeadGUI& head) { head.Rebuild(); });
}

// The flag is not cleared by Reset, so restarting the challenge goes straight into the run.
void GameLogic::ShowMobDescriptionOnce() {
    if (GameModeManager::GetMode() != GameMode::Mob || mobDescriptionShown) {
        return;
    }
    mobDescriptionShown = true;
    WhenPresent<PauseManager>([](PauseManager& pause) { pause.SetPause(true); });
    RunTransition("GoMobDescription", false);
}

// Warps the player ahead for the duration and at the speed that its attributes give. The number of
// early starts owned is not changed here.
void GameLogic::EarlyStart() {
    Avatar* player = CharHelper::GetAvatar();
    if (player == nullptr) {
        return;
    }
    const AvatarAttributes& attributes = *player->GetAttributes();
    player->GetFlags()->WarpHit(attributes.EarlyStartDuration, attributes.EarlyStartSpeed, true);
}

// Brings the lives to exactly the maximum from either side, one at a time: 1 of 3 gains two, 5 of
// 3 loses two. Both loops count on each call changing the number of lives, or they would not end.
// Without a player the event, the unpausing and the return to the HUD still take place.
void GameLogic::Resurrect(bool bought) {
    MissionEventFactory::DispatchMissionEvent(MissionEvent::RESURRECT_USED, 1);
    Avatar* player = CharHelper::GetAvatar();
    if (player != nullptr) {
        AvatarInventory& inventory = *player->GetInventory();
        while (inventory.GetLives() > inventory.GetMaxLives()) {
            inventory.ConsumeLife();
        }
        while (inventory.GetLives() < inventory.GetMaxLives()) {
            inventory.AddLife();
        }
        player->GetFlags()->resurrected = true;
    }
    resurrectBought = bought;
    WhenPresent<PauseManager>([](PauseManager& pause) { pause.SetPause(false); });
    // Brings back the sounds that EndGame paused, a little after play resumes.
    CallLater(RESUME_FX_DELAY, {this, &GameLogic::ResumeAllFx});
    if (player != nullptr) {
        player->GetStateMachine()->SwitchTo(ActionCode::RESPAWNING);
    }
    RunTransition("GoHud", false);
}

void GameLogic::ResumeAllFx() {
    SoundManager::ResumeAllFx();
}

// Chooses the screen first, then runs it queued, and afterwards updates the counts and the save.
void GameLogic::EndGame() {
    SoundManager::PauseAllFx();
    VersusMatchListUpdater::TryToUpdateList();
    const Avatar* player = CharHelper::GetAvatar();
    const bool alive = player != nullptr && player->Alive();
    const bool won = VersusManager::IsAvailable() && VersusManager::Instance()->CurrentVersusWon();
    std::string_view transition;
    switch (GameModeManager::GetMode()) {
        case GameMode::Mob:
            // A challenge has no resurrect offer, so its earnings are final at this point.
            PayRun();
            transition = "GoMobResult";
            break;
        case GameMode::VersusSinglePlayer:
            // Surviving is enough here, even without a win; when sending a match, below, a win is
            // needed.
            transition = alive || won ? "GoVersusResult" : "GoVersusTryAgain";
            break;
        case GameMode::VersusMultiplayerSendMatch:
            transition = won ? "GoVersusMultiplayerSendMatch" : "GoVersusTryAgain";
            break;
        case GameMode::VersusMultiplayerReplyMatch: {
            const std::shared_ptr<VersusMatchData>& match = LevelStartPreferences::MatchData();
            // The time stays at zero until the end is hit, so a positive value means that the
            // player got there.
            const bool raceEnded = player != nullptr && player->GetFlags()->versusEndHitRaceTimeMs > 0;
            // Without match data this is false, and the player may try again unless the race was
            // won or ended.
            const bool noRetryLeft = match && match->GetReceiverRetriesLeft() == 0;
            transition = won || raceEnded || noRetryLeft ? "GoVersusResult" : "GoVersusTryAgain";
            break;
        }
        default:
            transition = "GoResurrect";
            break;
    }
    const bool shown = RunTransition(transition, true);
    ConfigParams::Instance()->IncrementDeathsCount();
    // The missions go into the save data before either path below writes it to disk.
    if (MissionsManager::IsAvailable()) {
        MissionsManager::Instance()->SaveMissionsStateToGameData();
    }
    if (!shown && transition == "GoResurrect") {
        // A scene without the resurrect offer ends the run as a declined offer would.
        EndGameNoResurrect();
    } else if (runPaid) {
        // Reached with a challenge paid above. While a resurrect is on offer the run is still
        // unpaid, and the write waits for EndGameNoResurrect.
        KeepRunOnDisk();
    }
}

void GameLogic::EndGameNoResurrect() {
    // A second call finds the run paid and does nothing, so neither the cash nor the result screen
    // comes twice.
    if (runPaid) {
        return;
    }
    PayRun();
    const Avatar* player = CharHelper::GetAvatar();
    // Collected boxes are shown in place of the result screen, not after it.
    if (player != nullptr && player->GetFlags()->collectedMysteryBoxes > 0) {
        SoundManager::PlayGui(SndIdInGame::SND_PICKUP_MYSTERY_BOX);
        RunTransition("GoMysteryBox", true);
    } else {
        RunTransition("GoResult", true);
    }
    if (const PlayerAvatar* playerAvatar = CharHelper::GetAvatar(); playerAvatar && playerAvatar->Score()) {
        // Has to come before the write below, or the best score would miss it.
        playerAvatar->Score()->SaveScore();
    }
    KeepRunOnDisk();
}

void GameLogic::KeepRunOnDisk() {
    // The screens that follow show what the run earned; the save that the results' screens switch on would reach the
    // disk a second after they show it, and a kill meanwhile would lose the run. The transition is queued, so the
    // write comes before their first frame: one write for the cash, the best score and the missions together.
    if (GameData* save = GameData::Instance()) {
        save->SaveNow();
    }
}

// Adds the collected coins and bucks to the account, once a run. If the save or the player is
// missing, runPaid stays false, so nothing is marked as paid that was not.
void GameLogic::PayRun() {
    GameData* save = GameData::Instance();
    const Avatar* player = CharHelper::GetAvatar();
    if (runPaid || save == nullptr || player == nullptr) {
        return;
    }
    runPaid = true;
    save->AddPlayerSoftCash(player->GetFlags()->collectedCoins);
    save->AddPlayerHardCash(player->GetFlags()->collectedBucks);
}

// The careful form of Pause, used when the app loses focus or is suspended. It refuses when the
// game is already paused, so focus loss and suspension arriving together open one menu, and it
// leaves the tutorial and the introduction alone.
bool GameLogic::TryToPause() {
    if (PauseManager::Pause() || !CharHelper::GetAvatarAlive()) {
        return false;
    }
    if (TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive()) {
        return false;
    }
    if (IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive()) {
        return false;
    }
    const GUI3DTransitionManager* transitions = GUI3DManager::SceneTransitions();
    // Pause stops the game whether or not its menu can open. Asking for the HUD without a popup
    // avoids stopping it on a screen that has no way to that menu.
    if (transitions == nullptr || transitions->CurrentState() != "Hud" || GUI3DManager::Instance()->IsPopupShowing()) {
        return false;
    }
    Pause();
    return true;
}

// Checks just that the player is alive; the other conditions are TryToPause's. The game is stopped
// first, then the menu of the current mode is opened.
void GameLogic::Pause() {
    if (!CharHelper::GetAvatarAlive()) {
        return;
    }
    WhenPresent<PauseManager>([](PauseManager& pause) { pause.SetPause(true); });
    const GameMode mode = GameModeManager::GetMode();
    RunTransition(mode == GameMode::Mob ? "GoMobInGameMenu"
                  : IsVersusMode(mode)  ? "GoVersusInGameMenu"
                                        : "GoInGameMenu",
                  false);
}

}  // namespace vallundo
