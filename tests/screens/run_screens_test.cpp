/*
 * Runs the screens shown during and after a run in a small GUI scene and checks score hints, the
 * counters box, screen switching, restarting, the resurrect offer and the mission skip button.
 * Load() places each test's widgets under a Hud screen, which is why lookups from the root start
 * with Hud/. The tests then call the widgets directly or dispatch an event, and let frames or
 * seconds pass before they read the result. Pause, fade and start preferences are reached through
 * static calls, not through the scene, so the order of those calls matters.
 */
#include "core/events/game_event_dispatcher.h"
#include "core/events/game_events.h"
#include "engine/base/time.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "screens/after_run/after_run_screens.h"
#include "screens/hud/hud_widgets.h"
#include "screens/pause/pause_buttons.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class RunScreensTest : public EngineTest {
protected:
    // The argument is pasted between the brackets of the Hud's children array, so it may be empty,
    // one JSON object or several separated by commas. Doubled braces are needed only in the format
    // string; the argument keeps single ones.
    SceneObject& Load(std::string_view screenChildren) {
        // Both files must exist before the scene spawns and the manager is asked for, so that
        // whatever reads them finds them present and empty.
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
        SceneObject& root = Spawn(fmt::format(R"({{"name": "GUI", "tag": "GUI", "components": {{
            "GUI3DManager": {{}}, "GUI3DTransitionManager": {{"ActiveGUI": "Hud"}}, "InGameTransitions": {{}},
            "HudVisibilityManager": {{}}}},
            "children": [{{"name": "Hud", "tag": "GUI", "components": {{"GUI3D": {{"Visible": true}}}},
                          "children": [{}]}}]}})",
                                              screenChildren));
        GUI3DManager::Instance();
        RunFrames(2);
        return root;
    }
};

TEST_F(RunScreensTest, ScoreHintsGrowWithThePointsWithoutCompoundingTheSpeeds) {
    SceneObject& root = Load(R"({"name": "Score", "tag": "GUI3DPanel", "layerDeep": "GUI",
        "components": {"BoxCollider": {}, "GUI3DPanel": {}, "GUI3DSlideTransition": {}, "ScoreGUI": {"ScoreHint": "Hint"}},
        "children": [{"name": "Hint", "components": {"GUI3DText": {"DynamicText": true},
                      "GUI3DPopFrontTransition": {"StartOnActivate": false}}}]})");
    ScoreGUI& score = *root.GetTransform().Find("Hud/Score")->Object().GetComponent<ScoreGUI>();
    auto& hint = *root.GetTransform().Find("Hud/Score/Hint")->Object().GetComponent<GUI3DPopFrontTransition>();
    score.OnAvatarScoreAdd(1000);  // fits the hint to the screen once
    // A hint's scale is 0.5 + 0.5 * (points / 5000) squared. For 1000 points that is 0.5 + 0.5 *
    // 0.04 = 0.52, so dividing by it gives the size of a full hint.
    const float fitted = hint.EndScale.x / (0.5f + 0.5f * 0.2f * 0.2f);
    const float speed = hint.MaxScaleSpeed;
    struct Case {
        int Points;
        float Scale;  ///< Of the fitted size; 0 for no hint.
    };
    // 99 lies just under the threshold and 100 on it: 100 / 5000 = 0.02, squared 0.0004, halved
    // 0.0002, hence 0.5002. At 5000 the factor reaches 1, and 20000 shows that it is capped there.
    for (const Case& step : {Case{99, 0.0f}, Case{100, 0.5002f}, Case{5000, 1.0f}, Case{20000, 1.0f}}) {
        // No hint ends at a negative scale, so a value still at -1 proves that the call left the
        // hint alone.
        hint.EndScale = Vec3(-1.0f);
        score.OnAvatarScoreAdd(step.Points);
        if (step.Scale == 0.0f) {
            EXPECT_EQ(hint.EndScale.x, -1.0f) << step.Points << " points show no hint";
            continue;
        }
        EXPECT_NEAR(hint.EndScale.x, fitted * step.Scale, 1e-4f) << step.Points;
        // The speed was read after the 1000 point hint, so equality here also means that it does
        // not vary with the points.
        EXPECT_EQ(hint.MaxScaleSpeed, speed) << "every hint starts from the authored speeds";
        // The end scale is only the target; a second lets the pop play out before the scale on
        // screen is compared.
        RunSeconds(1.0);
        EXPECT_NEAR(hint.GetTransform().LocalScale().x, fitted * step.Scale, 1e-3f)
            << step.Points << " points show it so";
    }
}

TEST_F(RunScreensTest, TheCountersBoxShrinksWhileNeitherRowHoldsTheTop) {
    SceneObject& root = Load(R"({"name": "Counters", "components": {
            "CountersFrameGUI": {"FullFrame": "Full", "ShortFrame": "Short", "TopRows": ["Score", "Treasure"]}},
        "children": [{"name": "Full", "components": {"GUI3DFrame": {}}}, {"name": "Short", "components": {"GUI3DFrame": {}}},
                     {"name": "Score", "components": {"GUI3DSlideTransition": {}}},
                     {"name": "Treasure", "components": {"GUI3DSlideTransition": {"StartOnActivate": false}}}]})");
    const auto find = [&root](std::string_view path) -> SceneObject& {
        return root.GetTransform().Find(fmt::format("Hud/Counters/{}", path))->Object();
    };
    auto& score = *find("Score").GetComponent<GUI3DTransition>();
    auto& treasure = *find("Treasure").GetComponent<GUI3DTransition>();
    // Each call advances the scene by 60 frames so that transitions can settle before the frames
    // are read. The steps below therefore build on one another and cannot be reordered.
    const auto fullShown = [&] {
        RunFrames(60);
        EXPECT_NE(find("Full").ActiveSelf(), find("Short").ActiveSelf()) << "one frame at a time";
        return find("Full").ActiveSelf();
    };
    EXPECT_TRUE(fullShown()) << "the score";
    score.StartOutroTransition();
    EXPECT_FALSE(fullShown()) << "the score hidden by a banner";
    treasure.StartIntroTransition();
    EXPECT_TRUE(fullShown()) << "a treasure cave's count in the score's place";
    // Both transitions start before any frame runs, so the rows swap places at once and only the
    // settled result is checked.
    treasure.StartOutroTransition();
    score.StartIntroTransition();
    EXPECT_TRUE(fullShown()) << "the score back";
}

TEST_F(RunScreensTest, ADestroyedVisibilityManagerNoLongerSwitchesScreens) {
    SceneObject& root = Load("");
    GUI3DTransitionManager& transitions = *root.GetComponent<GUI3DTransitionManager>();
    Destroy(root.GetComponent<HudVisibilityManager>());
    // Gives the destruction a frame to take effect before the event goes out.
    RunFrames();
    GameEventDispatcher::Dispatch(nullptr, MobFinishedEvent());
    RunFrames(3);
    // Hud is the screen that Load() made active, so an unchanged state means that nothing reacted
    // to the event.
    EXPECT_EQ(transitions.CurrentState(), "Hud");
}

TEST_F(RunScreensTest, ARestartTakesNoSecondPressWhileItsFadeRunsNorOneOnTheWayToTheMenu) {
    SceneObject& root = Load(R"({"name": "Restart", "components": {"GUI3DButton": {}, "ResetButton": {}}})");
    SceneObject& pauseObject = Spawn(R"({"name": "Pause", "components": {"PauseManager": {}}})");
    PauseManager& pause = *pauseObject.GetComponent<PauseManager>();
    ResetButton& restart = *root.GetTransform().Find("Hud/Restart")->Object().GetComponent<ResetButton>();
    LevelStartPreferences::ResetDirty();  // a restart in place, not a load of the run
    RunFrames();

    pause.SetPause(true);
    restart.Reset();
    // Stops at the unpausing or at the end of the fade, whichever comes first, so a restart that
    // never unpauses fails the checks below instead of looping forever.
    while (Time::TimeScale() == 0.0f && ScreenFade::IsFading()) {
        RunFrames();
    }
    ASSERT_EQ(Time::TimeScale(), 1.0f) << "the fade's end unpaused";
    ASSERT_TRUE(ScreenFade::IsFading()) << "and fades back in";
    // Paused again while the screen comes back, and pressed again: the second restart would unpause under the menu.
    pause.SetPause(true);
    restart.Reset();
    // Long enough for an accepted second press to fade out and unpause as the first one did; a
    // time scale still at 0 shows that it was ignored.
    RunSeconds(2.0);
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    // The fade from the first restart has run out by now, so any fade seen below could only come
    // from this press.
    root.GetComponent<GUI3DTransitionManager>()->SetCurrentState("Loading_MainMenu");
    restart.Reset();
    EXPECT_FALSE(ScreenFade::IsFading()) << "no restart once the way back to the menu is taken";
}

/// The resurrect offer without a run: its bar, its buttons and the countdown.
class ResurrectTest : public RunScreensTest {
protected:
    // The waits in the tests are chosen around the Timer of 3: 3.5 seconds outlasts it and 1.5
    // stops about halfway. Load() has already run two frames, so no test relies on the exact
    // moment of expiry.
    ResurrectGUI& Offer() {
        SceneObject& root = Load(R"({"name": "Offer", "tag": "GUI3DPanel", "layerDeep": "GUI",
            "components": {"BoxCollider": {}, "GUI3DPanel": {}, "ResurrectGUI": {"Timer": 3}}})");
        return *root.GetTransform().Find("Hud/Offer")->Object().GetComponent<ResurrectGUI>();
    }
};

TEST_F(ResurrectTest, OneOutcomeForEachShowing) {
    ResurrectGUI& offer = Offer();
    RunSeconds(3.5);
    ASSERT_TRUE(offer.Decided()) << "the bar ran out and ended the run";
    // The time left once the offer is decided serves as the yardstick: neither further seconds nor
    // a late video may change it.
    const float left = offer.TimeLeft();
    RunSeconds(4.0);
    EXPECT_EQ(offer.TimeLeft(), left) << "no second countdown ends the run again";
    offer.OnVideoClose(true);
    EXPECT_EQ(offer.TimeLeft(), left) << "a late video does not bring the run back";
}

TEST_F(ResurrectTest, AFailedVideoStartsTheCountdownAgain) {
    ResurrectGUI& offer = Offer();
    RunSeconds(1.5);
    // About half of the 3 seconds is gone here, and the failed video refills the whole countdown.
    // No frame runs before the check, so the full value can be expected.
    offer.OnVideoClose(false);
    EXPECT_FALSE(offer.Decided());
    EXPECT_FLOAT_EQ(offer.TimeLeft(), 3.0f);
    // The same call is ignored in the test above because the offer was already decided; here it is
    // still open, so it counts.
    offer.OnVideoClose(true);
    EXPECT_TRUE(offer.Decided()) << "a finished video resurrects, for free";
}

TEST_F(RunScreensTest, AnEmptyMissionSlotHasNoSkipButton) {
    // The manager is spawned before the row, so it already exists when the button's component
    // starts. No mission is set up, which leaves index 2 empty.
    Spawn(R"({"components": {"MissionsManager": {}}})");
    SceneObject& root = Load(R"({"name": "Row", "components": {"SkipMissionButton": {"MissionIdx": 2}},
        "children": [{"name": "Skip", "components": {"GUI3DButton": {}}}]})");
    EXPECT_FALSE(root.GetTransform().Find("Hud/Row/Skip")->Object().ActiveSelf());
}

}  // namespace
}  // namespace vallundo
