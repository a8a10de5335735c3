/*
 * Engine tests that drive the run scene from choosing a mode, through the spawned managers, to the
 * end of a race and its screen. Tests build their objects from JSON text with Spawn and then read
 * the results largely through static accessors such as GameModeManager::GetMode and
 * GameLogic::PlayTime. The choice made through LevelStartPreferences is state shared between the
 * steps, and a GameModeManager takes it over when it is spawned. A test that needs a certain mode
 * therefore selects first, spawns the mode manager next and the game logic last. Other tests work
 * on plain objects like DifficultyProgression and need no scene.
 */
#include "challenges/versus_match_data.h"
#include "core/config_params.h"
#include "core/math/random_generator.h"
#include "core/stored_prefs_wrapper.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/difficulty_parameters.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

class RunFlowTest : public EngineTest {
protected:
    // Each call spawns a new manager, which picks up the mode selected at that moment, so select
    // before calling. The reference ends with the scene object; tests that need another mode
    // destroy that object first.
    GameModeManager& Modes() {
        return *Spawn(R"({"components": {"GameModeManager": {}}})").GetComponent<GameModeManager>();
    }

    // PauseManager and GameLogic sit on one scene object. Destroying the object of the returned
    // GameLogic therefore takes the PauseManager with it, and references to either are dead
    // afterwards.
    GameLogic& Logic() {
        return *Spawn(R"({"components": {"PauseManager": {}, "GameLogic": {}}})").GetComponent<GameLogic>();
    }
};

/// Every switch in the order of GameModeManager::Feature, as a text of 0 and 1.
std::string Switches() {
    using M = GameModeManager;
    // The position in this list is the position of the digit in the expected texts of the mode
    // test, 31 in all. A switch added, removed or moved here needs the same change in each of
    // those texts. Example: the text for Normal ends in 0001, so automatic traps, boundary markers
    // and nitros are off and VehiclesConsumeFuel is on.
    const std::initializer_list<bool (*)()> accessors = {M::AllowResurrect,
                                                         M::AllowConsumables,
                                                         M::AllowCreateNpcs,
                                                         M::AllowReaper,
                                                         M::ShowDifficultyHint,
                                                         M::ShowFriendHighscore,
                                                         M::ShowScore,
                                                         M::ShowIntroduction,
                                                         M::ShowAdrenalineBar,
                                                         M::ShowBonusNotifications,
                                                         M::ShowSkullies,
                                                         M::ShowConsumables,
                                                         M::ShowVehicleFuel,
                                                         M::AllowItemPortal,
                                                         M::AllowItemMysteryBox,
                                                         M::AllowItemBuck,
                                                         M::AllowItemShield,
                                                         M::AllowItemLife,
                                                         M::AllowItemTreasure,
                                                         M::AllowItemPoints,
                                                         M::AllowItemWarp,
                                                         M::AllowVehicles,
                                                         M::AllowFlyingBirds,
                                                         M::AllowWeathers,
                                                         M::AllowMissions,
                                                         M::AllowAutomaticDecorations,
                                                         M::AllowAutomaticBreakables,
                                                         M::AllowAutomaticTraps,
                                                         M::AllowAutomaticBoundaryMarkers,
                                                         M::AllowAutomaticNitros,
                                                         M::VehiclesConsumeFuel};
    std::string text;
    for (const auto accessor : accessors) {
        text += accessor() ? '1' : '0';
    }
    return text;
}

TEST_F(RunFlowTest, EachModeHasItsSwitchesForTheLifeOfTheScene) {
    // The lambdas capture nothing, so they convert to the plain function pointer in the table. The
    // row that selects nothing has to stay first: it expects None, which holds only while no
    // earlier row has made a choice.
    const struct {
        void (*select)();
        GameMode mode;
        const char* switches;
    } cases[] = {
        {[] {}, GameMode::None, "0000000000000000000000000000000"},
        {LevelStartPreferences::SelectTutorial, GameMode::Normal, "1111111111111111111111111110001"},
        {[] { LevelStartPreferences::SelectMob(nullptr); }, GameMode::Mob, "0011000011111000000001110110001"},
        {[] { LevelStartPreferences::SelectVersusSinglerPlayer(nullptr); }, GameMode::VersusSinglePlayer,
         "0001000000000000000000010101110"},
        {[] { LevelStartPreferences::SelectVersusMultiplayerSendMatch(nullptr, nullptr); },
         GameMode::VersusMultiplayerSendMatch, "0001000000000000000000010101110"},
        {[] { LevelStartPreferences::SelectVersusMultiplayerReplyMatch(nullptr); },
         GameMode::VersusMultiplayerReplyMatch, "0001000000000000000000010101110"},
    };
    for (const auto& [select, mode, switches] : cases) {
        select();
        SceneObject& scene = Modes().Object();
        EXPECT_EQ(GameModeManager::GetMode(), mode);
        EXPECT_EQ(Switches(), switches) << ToString(mode);
        EXPECT_EQ(GameModeManager::IsAnyVersusMode(), IsVersusMode(mode));

        // The choice changes while the manager is alive. GetMode must still give the mode taken at
        // the spawn, for otherwise a selection made for the next run would switch features in the
        // current one.
        LevelStartPreferences::SelectMob(nullptr);
        EXPECT_EQ(GameModeManager::GetMode(), mode) << "only a new run scene takes a new mode";
        // The old manager has to go before the next row spawns its own, since the static accessors
        // answer for a single current manager. The Mob choice left over from above is replaced by
        // the next row's select.
        DestroyImmediate(&scene);
    }
}

TEST_F(RunFlowTest, TheNextRunRecordRemembersWhatARestartMustReload) {
    // Without a selection the mode is None, yet the record already counts as dirty, because None
    // differs from the mode it remembers.
    EXPECT_EQ(LevelStartPreferences::GetGameMode(), GameMode::None);
    EXPECT_FALSE(LevelStartPreferences::IsMobActive());
    EXPECT_TRUE(LevelStartPreferences::IsDirty()) << "the remembered mode is Normal";

    LevelStartPreferences::SelectMob(nullptr);
    LevelStartPreferences::Clear();
    EXPECT_TRUE(LevelStartPreferences::IsMobActive()) << "Clear keeps the mode";

    LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
    // ResetDirty takes the present choice as the remembered one, so the record is no longer dirty
    // until a differing choice, here Mob, is made.
    LevelStartPreferences::ResetDirty();
    EXPECT_FALSE(LevelStartPreferences::IsDirty());
    LevelStartPreferences::SelectMob(nullptr);
    EXPECT_TRUE(LevelStartPreferences::IsDirty());

    // A stored number below the range, here -3, must not reach the callers as a difficulty; it is
    // read as Easy.
    StoredPrefsWrapper::SetInt("Difficulty", -3);
    EXPECT_EQ(LevelStartPreferences::Difficulty(), DifficultyType::Easy);
}

TEST_F(RunFlowTest, BandsFollowEachOtherAndTheLastHasNoEnd) {
    DifficultyProgression progression;
    // With no bands there is no valid index, so callers get -1 and have to be ready for it,
    // whereas the lookup by distance still gives a usable band.
    EXPECT_EQ(progression.GetDifficultyIndexByDistance(10), -1);
    EXPECT_EQ(progression.GetDifficultyByDistance(10).trapShootReloadTime, 3.0f) << "a default band when empty";

    progression.difficultyByDistance.resize(3);
    progression.difficultyByDistance[0].length = 500;
    progression.difficultyByDistance[1].length = 1000;
    // A band starts where the lengths before it add up, and its end is exclusive. Lengths 500 and
    // 1000 give 0 to 499 for band 0 and 500 to 1499 for band 1. From 1500 on band 2 applies,
    // whatever its own length says.
    const std::pair<int, int> distanceAndBand[] = {{0, 0}, {499, 0}, {500, 1}, {1499, 1}, {1500, 2}, {1000000, 2}};
    for (const auto& [distance, band] : distanceAndBand) {
        EXPECT_EQ(progression.GetDifficultyIndexByDistance(distance), band) << distance;
    }
}

TEST_F(RunFlowTest, ADrawFollowsTheChancesAndWhatTheyLeaveGoesToEasy) {
    RandomGenerator random;
    // The fixed seed makes the sequence of draws the same in each run, so the counts checked below
    // do not vary by chance.
    random.Init(12345);
    DifficultyByDistance rest;
    rest.probabilityRest = 100;
    DifficultyByDistance none;
    DifficultyByDistance split;
    split.probabilityNormal = 50;
    split.probabilityHard = 50;
    int hard = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(rest.GetDifficulty(random), DifficultyType::Rest);
        EXPECT_EQ(none.GetDifficulty(random), DifficultyType::Easy);
        const DifficultyType drawn = split.GetDifficulty(random);
        EXPECT_TRUE(drawn == DifficultyType::Normal || drawn == DifficultyType::Hard);
        hard += drawn == DifficultyType::Hard ? 1 : 0;
    }
    // At 50 to 50 about 100 of the 200 draws should be Hard. The bounds are wide, more than five
    // standard deviations of about 7 to each side, so they catch a lopsided draw without depending
    // on the exact sequence.
    EXPECT_GT(hard, 60);
    EXPECT_LT(hard, 140);
}

TEST_F(RunFlowTest, AHarderStartSkipsBandsAndTheMaximaNeverFallBelowTheDefaults) {
    StoredPrefsWrapper::SetInt("Difficulty", 0);
    auto& difficulty = *Spawn(R"({"components": {"DifficultyParameters": {
        "difficultyProgression": {"difficultyByDistance": [
            {"length": 1500, "trapShootReloadTime": 1, "probabilityTraps": 40},
            {"length": 1500, "trapShootReloadTime": 1, "probabilityTraps": 90, "maxWeatherLevel": 2}]},
        "parametersByDifficulty": {"easyParameters": {"startingDistance": 1500}}}}})")
                            .GetComponent<DifficultyParameters>();
    // The starting distance of 1500 uses up the whole first band, which covers 0 to 1499, so the
    // run begins in band 1.
    EXPECT_EQ(difficulty.GetDifficultyByDistanceIndex(), 1);
    const DifficultyByDistance greatest = difficulty.GetChunkDifficultyByDistanceMaxValuesForCurrentDifficulty();
    // The maxima start from a default band, not from zero. Both bands give a reload time of 1, but
    // the default 3 stays; the second band's weather level of 2 likewise cannot push the result
    // below 4. For the traps the bands win, with 90 as the greater of 40 and 90.
    EXPECT_EQ(greatest.trapShootReloadTime, 3.0f);
    EXPECT_EQ(greatest.probabilityTraps, 90);
    EXPECT_EQ(greatest.maxWeatherLevel, 4);

    const ParametersByStartingDifficulty& sets = difficulty.parametersByDifficulty;
    // Comparing addresses shows that a reference to the member itself comes back, not a copy. Rest
    // has no set of its own and shares the easy one.
    EXPECT_EQ(&sets.GetParameters(DifficultyType::Rest), &sets.easyParameters);
    EXPECT_EQ(&sets.GetParameters(DifficultyType::Hard), &sets.hardParameters);
}

TEST_F(RunFlowTest, ValidationLogsEachFaultyBand) {
    DifficultyProgression progression;
    progression.difficultyByDistance.resize(2);
    // Band 0 adds up to exactly 100 and must stay silent. Band 1 has two faults, a negative level
    // and a sum of 60, and both must be reported, so the validation may not stop at the first.
    progression.difficultyByDistance[0].probabilityEasy = 100;
    progression.difficultyByDistance[1].minWeatherLevel = -1;
    progression.difficultyByDistance[1].probabilityEasy = 60;
    progression.Validate();
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr("Difficulty Progression Index 1: Invalid minWeatherLevel"));
    EXPECT_THAT(errors, HasSubstr("Difficulty Progression Index 1: (Easy + Normal + Hard + Nightmare + Rest) <> 100"));
    EXPECT_THAT(errors, testing::Not(HasSubstr("Index 0")));
}

TEST_F(RunFlowTest, APauseKeepsTheTimeScaleThatItFound) {
    auto& pause = *Spawn(R"({"components": {"PauseManager": {}}})").GetComponent<PauseManager>();
    Time::SetTimeScale(1.35f);
    pause.SetPause(true);
    // The second pause finds a time scale of 0. If it saved that value, the resume below would
    // restore 0 instead of 1.35 and the game would stand still for good.
    pause.SetPause(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    pause.SetPause(false);
    EXPECT_EQ(Time::TimeScale(), 1.35f);
    Time::SetTimeScale(0.5f);
    // Nothing is paused here, so the 1.35 saved earlier must not be written over the 0.5 set
    // since.
    pause.SetPause(false);
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "a resume while running changes nothing";
    pause.ResumeWithCountDown();
    EXPECT_FALSE(PauseManager::Pause());
}

TEST_F(RunFlowTest, TheClocksStandStillWhilePausedAndTheRaceWaitsForItsStart) {
    GameLogic& logic = Logic();
    PauseManager& pause = *PauseManager::Instance();
    RunSeconds(1.0);
    EXPECT_TRUE(GameLogic::Started());
    EXPECT_NEAR(GameLogic::PlayTime(), 1.0f, 0.05f);
    EXPECT_NEAR(GameLogic::RaceTime(), 1.0f, 0.05f);

    pause.SetPause(true);
    // These two seconds pass with the game paused. If they counted, the clocks would show about
    // 3.5 below instead of 1.5.
    RunSeconds(2.0);
    pause.SetPause(false);
    RunSeconds(0.5);
    EXPECT_NEAR(GameLogic::PlayTime(), 1.5f, 0.05f) << "no jump by the paused time";
    EXPECT_NEAR(GameLogic::RaceTime(), 1.5f, 0.05f);

    // This also destroys the PauseManager on the same object, so neither logic nor pause may be
    // used from here on. The call of Logic below spawns a fresh pair.
    DestroyImmediate(&logic.Object());
    LevelStartPreferences::SelectVersusSinglerPlayer(nullptr);
    Modes();
    GameLogic& race = Logic();
    RunSeconds(1.0);
    EXPECT_EQ(GameLogic::RaceTime(), 0.0f);
    EXPECT_TRUE(GameLogic::RaceTimePaused());
    // In a versus mode the race clock stays at 0 until this call, while the play time already
    // runs. After one more second the race shows 1 and the play time 2.
    GameLogic::ResumeRaceTime();
    RunSeconds(1.0);
    EXPECT_NEAR(GameLogic::RaceTime(), 1.0f, 0.05f);
    EXPECT_NEAR(GameLogic::PlayTime(), 2.0f, 0.05f);
    race.Reset(false);
    EXPECT_EQ(GameLogic::RaceTime(), 0.0f);
}

TEST_F(RunFlowTest, OnlyANewGameCountsAPlayAndTheLastTenDeathScoresAreKept) {
    GameLogic& logic = Logic();
    // One frame runs before the count is read, so that anything counted at the start is already
    // part of the baseline.
    RunFrames(1);
    const int plays = ConfigParams::Instance()->PlaysCount;
    logic.Reset(false);
    EXPECT_EQ(ConfigParams::Instance()->PlaysCount, plays);
    logic.Reset();
    EXPECT_EQ(ConfigParams::Instance()->PlaysCount, plays + 1);

    int raised = 0;
    const auto count = [&raised] { ++raised; };
    // The listener is added after the two resets above, so only the next one can raise the count.
    logic.OnResetEvent.Add(count);
    logic.Reset(true);
    EXPECT_EQ(raised, 1);

    for (int score = 1; score <= 12; ++score) {
        logic.RegisterDeathScore(score * 100);
    }
    // Twelve scores go in and the two oldest, 100 and 200, drop out. The rest stay in the order in
    // which they were registered.
    EXPECT_THAT(logic.GetDeathScores(), testing::ElementsAre(300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200));
}

TEST_F(RunFlowTest, AChallengesDescriptionPausesOnlyItsFirstReset) {
    LevelStartPreferences::SelectMob(nullptr);
    Modes();
    GameLogic& logic = Logic();
    // No test code calls Reset before this frame; the pause checked next comes from the start of
    // GameLogic itself.
    RunFrames(1);
    EXPECT_TRUE(PauseManager::Pause());
    PauseManager::Instance()->SetPause(false);
    logic.Reset();
    EXPECT_FALSE(PauseManager::Pause()) << "a restart in place goes straight on";
}

TEST_F(RunFlowTest, ARaceEndsOnTheScreenOfItsKind) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    const struct {
        void (*select)();
        const char* screen;
    } cases[] = {
        {[] { LevelStartPreferences::SelectVersusSinglerPlayer(nullptr); }, "TryAgain"},
        {[] { LevelStartPreferences::SelectVersusMultiplayerSendMatch(nullptr, nullptr); }, "TryAgain"},
        // A friend's match with no retry left ends on the result.
        {[] { LevelStartPreferences::SelectVersusMultiplayerReplyMatch(std::make_shared<VersusMatchData>()); },
         "Result"},
    };
    for (const auto& [select, screen] : cases) {
        select();
        SceneObject& modes = Modes().Object();
        GameLogic& logic = Logic();
        // Both transitions start from Hud, the active GUI, and lead to different screens, so the
        // state reached at the end tells which of them the game logic chose.
        SceneObject& gui = Spawn(R"({"name": "GUI", "tag": "GUI", "layer": "GUI",
            "components": {"GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "Hud"},
                "GUI3DTransitionTable": {"Transitions": [
                    {"Name": "GoVersusResult", "FromGUI": "Hud", "SwitchToGUI": "Result", "HideOthers": true},
                    {"Name": "GoVersusTryAgain", "FromGUI": "Hud", "SwitchToGUI": "TryAgain", "HideOthers": true}]}},
            "children": [{"name": "Hud", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
                         {"name": "Result", "tag": "GUI", "components": {"GUI3D": {}}},
                         {"name": "TryAgain", "tag": "GUI", "components": {"GUI3D": {}}}]})");
        // The spawned components get two frames to start before the game ends, and the half second
        // after it leaves time for the transition to finish.
        RunFrames(2);
        logic.EndGame();
        RunSeconds(0.5);
        EXPECT_EQ(gui.GetComponent<GUI3DTransitionManager>()->CurrentState(), screen);
        // Everything is removed in the reverse order of its creation, so the next row starts with
        // new managers that take over its own selection.
        for (SceneObject* object : {&gui, &logic.Object(), &modes}) {
            DestroyImmediate(object);
        }
    }
}

TEST_F(RunFlowTest, LayerMasksAreSignedThirtyTwoBitMasks) {
    // A mask with the top bit set is negative as a signed number: -2049 has all bits set except
    // bit 11 (2048). The next one, -18433, also lacks bit 14 (16384). The other two are sums of
    // single bits: 34817 is 32768 + 2048 + 1 and 69632 is 65536 + 4096.
    EXPECT_EQ(static_cast<std::int32_t>(LayerConstants::LAYER_ALL_EXCEPT_CHUNK_MASK), -2049);
    EXPECT_EQ(static_cast<std::int32_t>(LayerConstants::LAYER_ALL_EXCEPT_CHUNK_AND_PICKUPS_MASK), -18433);
    EXPECT_EQ(static_cast<std::int32_t>(LayerConstants::LAYER_CHUNK_AND_OBSTACLES_MASK), 34817);
    EXPECT_EQ(static_cast<std::int32_t>(LayerConstants::LAYER_PLAYER_AND_NPC_MASK), 69632);
}

/// In a process that has never seen the run scene.
class RunFlowMenuTest : public EngineTest {
protected:
    RunFlowMenuTest() : EngineTest(false) {}
};

TEST_F(RunFlowMenuTest, WithoutTheRunScenesModeTheLookupSaysSoAndEverySwitchIsOff) {
    // The lookup without a manager logs an error but still returns None, so callers outside the
    // run scene get an answer instead of a crash.
    EXPECT_EQ(GameModeManager::GetMode(), GameMode::None);
    EXPECT_THAT(TakeErrors(), HasSubstr("Missing Singleton 'GameModeManager'"));
    EXPECT_FALSE(GameModeManager::AllowReaper());
    EXPECT_FALSE(GameModeManager::IsAnyVersusMode());
    // The result is dropped on purpose; the call only collects what the two lookups above may have
    // logged.
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
