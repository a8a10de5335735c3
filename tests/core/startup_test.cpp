/*
 * Checks what the game keeps and does around a start: parameters passed between scenes, settings
 * that outlive a restart, scene changes through a loading scene, and the takeover of an older
 * save. State is written first, then a restart, a platform change or a scene load is made, and the
 * outcome is read back from preferences, scene names or the log. Platform, time scale and
 * migration file are global settings, so they must be set before the step that reads them.
 */
#include "core/config_params.h"
#include "core/events/game_event_dispatcher.h"
#include "core/startup/loader.h"
#include "core/startup/scene_params_manager.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using Quality = ConfigParams::Quality;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using ConfigParamsTest = EngineTest;

TEST(SceneParamsTest, TextIsAnsweredOnlyForText) {
    SceneParamsManager& params = *SceneParamsManager::Instance();
    params.SetString("name", "Pimo");
    params.SetInt("count", 3);
    // A read with true as its last argument also takes the value out, so the same read just after
    // it gives the default.
    EXPECT_EQ(params.GetString("name", "none", true), "Pimo");
    EXPECT_EQ(params.GetString("name", "none"), "none");
    // A number asked for as text gives nothing at all, not the default. It is removed even so,
    // which is why GetInt then answers 7.
    EXPECT_EQ(params.GetString("count", "none", true), std::nullopt);
    EXPECT_EQ(params.GetInt("count", 7), 7);
}

TEST_F(ConfigParamsTest, CountsSessionsAndCalendarDaysAndKeepsSettings) {
    StoredPrefs::SetInt("TutorialDone", 0);
    KX_ConfigParams* config = ConfigParams::Instance();
    EXPECT_TRUE(LevelStartPreferences::StartTutorial());
    config->IncrementPlaysCount();
    config->musicVolume = 0.25f;
    config->useGore = false;
    config->SaveSettings();
    // Neither of these two values is well formed: the 2 must read as false, and the text that is
    // no date must count as 0 days.
    StoredPrefs::SetInt("UseCloud", 2);
    StoredPrefs::SetString("LastRateQuestion", "the other day");
    // Thirteen hours are less than a day, yet the day count below must be 1, because it goes by
    // dates and not by spans of 24 hours. This needs a test clock that starts at 11:00 or later,
    // so that midnight is passed.
    Calendar::Advance(TimeSpan::FromHours(13));

    Restart();
    config = ConfigParams::Instance();
    config->LoadSettings();
    EXPECT_FALSE(LevelStartPreferences::StartTutorial());
    // No line here counts sessions by hand: one comes from the first start and one from the
    // restart.
    EXPECT_EQ(config->sessionsCount, 2);
    EXPECT_EQ(config->daysFromFirstStart, 1);
    EXPECT_EQ(config->daysFromLastRateQuestion, 0);
    EXPECT_EQ((DateTime::Now() - config->installDateTime).Hours(), 13);
    EXPECT_EQ(config->musicVolume, 0.25f);
    EXPECT_FALSE(config->useGore);
    EXPECT_FALSE(config->useCloud);
}

TEST_F(ConfigParamsTest, QualityIsHighOnTheDesktopAndGoesByChipOnAndroidUntilChosen) {
    EXPECT_EQ(ConfigParams::Instance()->GetQualitySettings(), Quality::High);
    Application::SetPlatform(Platform::Android);
    // Nothing has been chosen yet, so the change of platform alone turns High into Low. Once a
    // quality is set, it wins over the chip.
    EXPECT_EQ(ConfigParams::Instance()->GetQualitySettings(), Quality::Low);
    ConfigParams::Instance()->SetQualitySettings(Quality::Med);
    EXPECT_EQ(ConfigParams::Instance()->GetQualitySettings(), Quality::Med);

    EXPECT_EQ(ConfigParams::QualityForChip("Tegra 3"), Quality::Med);
    // When a text holds both names, Mali-400 decides: the first name alone would give Med.
    EXPECT_EQ(ConfigParams::QualityForChip("Tegra 3 Mali-400"), Quality::High);
    EXPECT_EQ(ConfigParams::QualityForChip("Adreno 220"), Quality::Low);
}

class StartupTest : public EngineTest {
protected:
    StartupTest() {
        // The scenes are empty but must exist as files, since the loader really loads them by
        // name.
        for (const std::string_view scene : {"Startup", "Loading", "LoadingInGame", "InGame", "Credits"}) {
            WriteAsset(fmt::format("Scenes/{}.json", scene), R"({"objects": []})");
        }
    }

    /// The scenes that show, one after another, in the next second.
    std::vector<std::string> WatchScenes() {
        std::vector<std::string> seen;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames();
            // A name is noted only when it differs from the last one noted, so a scene that stays
            // for many frames appears once, and one that returns later appears again.
            if (seen.empty() || seen.back() != Scenes::CurrentName()) {
                seen.push_back(Scenes::CurrentName());
            }
        }
        return seen;
    }
};

TEST_F(StartupTest, TheLoaderGoesThroughALoadingSceneAndDropsTheOldListeners) {
    // Without a Loader in the scene the request is dropped, and no level is remembered.
    Loader::LoadLevel("Credits");
    EXPECT_EQ(Loader::GetLevel(), "");

    Spawn(R"({"components": {"Loader": {}}})");
    std::string heard;
    GameEventDispatcher::AddListener("x", [&heard](const Referable*, const GameEvent&) { heard += "scene"; });
    // The final true makes the listener global. The scene change drops the other one, so a single
    // dispatch afterwards tells the two apart.
    GameEventDispatcher::AddListener(
        "x", [&heard](const Referable*, const GameEvent&) { heard += "global"; }, true);
    Loader::LoadLevel("InGame");
    EXPECT_THAT(WatchScenes(), ElementsAre("LoadingInGame", "InGame"));
    GameEventDispatcher::Dispatch(nullptr, GameEvent("x"));
    EXPECT_EQ(heard, "global");

    // While paused, and with a change of mind in mid-fade.
    Time::SetTimeScale(0.0f);
    Loader::LoadLevel("InGame");
    RunFrames(10);
    Loader::LoadLevel("Credits");
    // InGame is missing here because the second request replaced it before its load began. The
    // loading scene also follows the new target: Loading for Credits, LoadingInGame for InGame.
    EXPECT_THAT(WatchScenes(), ElementsAre("Loading", "Credits"));
    // The last level is the one that was showing before, not the request that was given up.
    EXPECT_EQ(Loader::GetLastLevel(), "InGame");
}

TEST_F(StartupTest, OnlyAndroidTakesOverThePreviousSaveAndOnlyOnce) {
    const std::string file = TempFolder() / "old.xml";
    ASSERT_TRUE(ReplaceFile(file, R"(<map><string name="GameData_1">first</string>
        <string name="GameData_2">SECRET</string><string name="GameData">other</string></map>)"));
    Settings::Set("migrationFile", file);
    ASSERT_TRUE(Scenes::LoadNow("Entry"));
    // On the desktop the entry scene leaves the old file alone.
    EXPECT_FALSE(StoredPrefs::HasKey("GameData"));

    Application::SetPlatform(Platform::Android);
    ASSERT_TRUE(Scenes::LoadNow("Entry"));
    // Of the three entries the one with the highest number is taken, ahead of both GameData_1 and
    // the plain GameData.
    EXPECT_EQ(StoredPrefs::GetString("GameData"), "SECRET");
    EXPECT_THAT(LoggedText(), Not(HasSubstr("SECRET")));

    // The old file is still there, so without a memory of the first takeover this newer save would
    // be overwritten.
    StoredPrefs::SetString("GameData", "newer");
    ASSERT_TRUE(Scenes::LoadNow("Entry"));
    EXPECT_EQ(StoredPrefs::GetString("GameData"), "newer");
}

TEST_F(StartupTest, ThePreviousPreferencesReaderLogsWhatFollowsEachSaveGameEntryWithTheSaveMasked) {
    const std::string file = TempFolder() / "old.xml";
    // The reader logs the node after each matching entry. After GameData_1 comes its text of 6
    // characters; GameData_2 is empty and has no end node, so the start of the next string follows
    // it. The int element comes after no such entry and is not logged.
    ASSERT_TRUE(ReplaceFile(file, R"(<map><int name="GameDataCount" value="2"/><string name="GameData_1">SECRET</string>
        <string name="GameData_2"/><string name="Other">plain</string></map>)"));
    Settings::Set("migrationFile", file);
    Application::SetDeveloper(true);
    Spawn(R"({"components": {"PreviousPreferencesTester": {}}})");
    RunFrames(2);
    EXPECT_THAT(LoggedText(), HasSubstr("Text  <6 characters>"));
    EXPECT_THAT(LoggedText(), HasSubstr("Element string <0 characters>"));
    EXPECT_THAT(LoggedText(), Not(HasSubstr("SECRET")));
    EXPECT_THAT(LoggedText(), Not(HasSubstr("Element int")));
}

TEST_F(StartupTest, TheDeveloperFormsDrawWithNothingSetUp) {
    Application::SetDeveloper(true);
    // The components get no references or data, so the forms must cope with missing ones while
    // they draw for over a second.
    Spawn(R"({"components": {"GamePerformance": {}, "TestGamePad": {}, "PreloaderButtonScript": {},
        "GameDataTester": {}, "PreviousPreferencesTester": {}, "ByteArrayTester": {}, "CryptAESTest": {}}})");
    RunSeconds(1.1);
    EXPECT_THAT(LoggedWarnings(), HasSubstr("cannot be read"));
}

}  // namespace
}  // namespace vallundo
