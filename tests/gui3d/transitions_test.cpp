/*
 * Drives GUI3D transitions frame by frame and checks where they come to rest, which state they
 * reach and which events they raise. Tests spawn an object from JSON, mostly through Make, which
 * also hooks the fixture's event counters to the new transition. They then start an intro or
 * outro, or call Reset, let frames pass, and compare scale or position exactly, because a resting
 * transition has to stand on its target and not just near it. An intro leads from Hide to Show, an
 * outro back to Hide. The last two tests set the window size before spawning, since fitting to it
 * changes the authored values.
 */
#include <utility>

#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_slide_transitions.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using States = GUI3DTransition::States;

class TransitionTest : public EngineTest {
protected:
    /// An animation of the given class on an object of its own, with its starts and ends counted.
    template <class T>
    T& Make(std::string_view type, std::string_view fields) {
        // Doubled braces are fmt's escape for literal ones: type X with the fields "Y": 1 becomes
        // {"components": {"X": {"Y": 1}}}.
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"{}": {{{}}}}}}})", type, fields));
        T& transition = *object.GetComponent<T>();
        // The handlers are added after Spawn has returned, so a start raised while the object is
        // being spawned is not counted. Tests that count starts therefore switch StartOnActivate
        // off or delay the intro.
        transition.TransitionStartEvent.Add([this](const GUI3DOnTransitionStartEvent&) { ++starts; });
        transition.TransitionEndEvent.Add([this](const GUI3DOnTransitionEndEvent&) { ++ends; });
        return transition;
    }

    /// Frames until the animation rests, at most `limit`.
    int RunUntilResting(const GUI3DTransition& transition, int limit = 600) {
        int frames = 0;
        // The limit keeps a transition that fails to settle from hanging the test. A result equal
        // to the limit can mean it is still moving, so callers check the state afterwards.
        while (transition.IsMoving() && frames < limit) {
            RunFrames();
            ++frames;
        }
        return frames;
    }

    // Both counters add up over the transitions a test creates with Make, not per transition.
    int starts = 0;
    int ends = 0;
};

TEST_F(TransitionTest, PopOvershootsSettlesExactlyAndGivesTheInputBack) {
    SceneObject& object = Spawn(R"({"components": {"BoxCollider": {}, "GUI3DPanel": {"AutoAdjustScale": "None"},
                                    "GUI3DPopFrontTransition": {}}})");
    auto& pop = *object.GetComponent<GUI3DPopFrontTransition>();
    auto& panel = *object.GetComponent<GUI3DPanel>();
    // StartOnActivate is left at its default here, so the intro is already under way when Spawn
    // returns, and the panel's events are off before the first frame.
    EXPECT_EQ(pop.CurrentState, States::Intro);
    EXPECT_FALSE(panel.CheckEvents);
    float largest = 0.0f;
    int frames = 0;
    while (pop.IsMoving() && frames < 600) {
        RunFrames();
        // The peak has to be sampled each frame: the pop ends at exactly 1, so the overshoot shows
        // only on the way there.
        largest = std::max(largest, object.GetTransform().LocalScale().x);
        ++frames;
    }
    EXPECT_EQ(pop.CurrentState, States::Show);
    EXPECT_GT(largest, 1.0f) << "overshoots";
    EXPECT_LT(frames, 60) << "settles within a second";
    EXPECT_EQ(object.GetTransform().LocalScale(), Vec3(1.0f));
    EXPECT_TRUE(panel.CheckEvents);

    pop.StartOutroTransition();
    RunUntilResting(pop);
    EXPECT_EQ(pop.CurrentState, States::Hide);
    // Only x and y shrink to zero; z stays at 1.
    EXPECT_EQ(object.GetTransform().LocalScale(), Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(panel.CheckEvents) << "stays off after an outro";
}

TEST_F(TransitionTest, FastBouncesEndOnceTheyStandStillOnTheTarget) {
    // The pull of the game's popups: each frame adds more speed than a resting bounce may keep.
    auto& slide = Make<GUI3DSlideBounceTransition>(
        "GUI3DSlideBounceTransition",
        R"("StartOnActivate": false, "StartPos": [-1200, 0, 0], "EndPos": [0, 0, 0], "MaxAcceleration": 20000)");
    slide.StartIntroTransition();
    // Starting from StartPos gives the first frame a real predecessor, so the comparison below
    // cannot mistake it for a bounce.
    float last = -1200.0f;
    bool bouncedBack = false;
    bool standingStill = false;  ///< Two frames in a row on the end, and still not done.
    int frames = 0;
    while (slide.IsMoving() && frames < 600) {
        RunFrames();
        const float x = slide.GetTransform().LocalPosition().x;
        // The intro travels towards larger x, so a smaller x than in the frame before means the
        // slide has turned round: after 30, a reading of 10 counts, while going from -400 to -100
        // does not.
        bouncedBack = bouncedBack || x < last;
        standingStill = standingStill || (x == 0.0f && last == 0.0f && slide.IsMoving());
        last = x;
        ++frames;
    }
    EXPECT_EQ(slide.CurrentState, States::Show);
    EXPECT_TRUE(bouncedBack);
    EXPECT_FALSE(standingStill) << "still on its end, it has come to rest";
    EXPECT_LT(frames, 60);
    EXPECT_EQ(slide.GetTransform().LocalPosition(), Vec3());

    slide.StartOutroTransition();
    frames = RunUntilResting(slide);
    EXPECT_EQ(slide.CurrentState, States::Hide);
    EXPECT_LT(frames, 60);
    EXPECT_EQ(slide.GetTransform().LocalPosition(), Vec3(-1200.0f, 0.0f, 0.0f));
    // One start and one end for the intro, and the same again for the outro. Bouncing off the
    // target must not raise further events.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(TransitionTest, AnIntroThatTheEndOfTheOutroStartsSlidesInFromTheStart) {
    auto& slide = Make<GUI3DSlideBounceTransition>("GUI3DSlideBounceTransition",
                                                   R"("StartOnActivate": false, "CurrentState": "Show",
                                                      "StartPos": [-1200, 0, 0], "EndPos": [0, 0, 0],
                                                      "MaxAcceleration": 20000)");
    bool again = true;
    // Restarts from inside the end event, while the outro is still finishing. The state and
    // position set by the new intro must survive whatever the outro does after raising the event.
    // The exchange lets only the first end restart it; otherwise the intro's own end would start
    // yet another intro.
    slide.TransitionEndEvent.Add([&slide, &again](const GUI3DOnTransitionEndEvent&) {
        if (std::exchange(again, false)) {
            slide.StartIntroTransition();
        }
    });
    slide.StartOutroTransition();
    // The loop stops right after the frame in which the outro ended, so the checks below see the
    // intro before it has had a frame of its own.
    for (int frame = 0; frame < 120 && again; ++frame) {
        RunFrames();
    }
    ASSERT_FALSE(again) << "the outro ended";
    EXPECT_EQ(slide.CurrentState, States::Intro);
    EXPECT_EQ(slide.GetTransform().LocalPosition(), Vec3(-1200.0f, 0.0f, 0.0f));
    RunFrames();
    // Less than 200 of the 1200 units may be covered in the first frame, so a jump towards the
    // target would show here.
    EXPECT_LT(slide.GetTransform().LocalPosition().x, -1000.0f) << "one frame on its way in";
    RunUntilResting(slide);
    EXPECT_EQ(slide.CurrentState, States::Show);
    EXPECT_EQ(slide.GetTransform().LocalPosition(), Vec3());
}

TEST_F(TransitionTest, MotionsThatStartOnTheirTargetEndAtOnce) {
    auto& bounce = Make<GUI3DSlideBounceTransition>("GUI3DSlideBounceTransition",
                                                    R"("StartOnActivate": false, "StartPos": [5, 5, 0],
                                                        "EndPos": [5, 5, 0], "CurrentState": "Show")");
    bounce.StartOutroTransition();
    RunFrames();
    EXPECT_EQ(bounce.CurrentState, States::Hide);

    // A menu asked to leave in the first frame of its intro is still where it starts.
    auto& menu = Make<GUI3DMenuSlideTransition>("GUI3DMenuSlideTransition",
                                                R"("StartOnActivate": false, "StartPos": [0, -500, 0],
                                                   "ExpandPos": [0, 0, 0])");
    menu.StartIntroTransition();
    // No frame runs between the two calls, so the outro finds the menu still on StartPos, which is
    // also the outro's target. The intro it cuts short raises no end event, as the total below
    // shows.
    menu.StartOutroTransition();
    RunFrames();
    EXPECT_EQ(menu.CurrentState, States::Hide);

    auto& pop = Make<GUI3DPopFrontTransition>("GUI3DPopFrontTransition",
                                              R"("StartOnActivate": false, "StartScale": 1, "EndScale": 1)");
    pop.StartIntroTransition();
    RunFrames();
    EXPECT_EQ(pop.CurrentState, States::Show);

    auto& slide = Make<GUI3DSlideTransition>(
        "GUI3DSlideTransition", R"("StartOnActivate": false, "StartPos": [0, 40, 0], "EndPos": [0, 40, 0])");
    slide.StartIntroTransition();
    RunFrames();
    EXPECT_EQ(slide.CurrentState, States::Show);
    // One end for each of the four transitions, although none of them had any distance to cover.
    EXPECT_EQ(ends, 4);
}

TEST_F(TransitionTest, SlidesRoundHalvesToEvenAndKeepWhereTheyPlacedIt) {
    auto& slide = Make<GUI3DSlideTransition>("GUI3DSlideTransition",
                                             R"("StartOnActivate": false, "StartPos": [10.5, 11.5, -2.5])");
    slide.Reset();
    // 10.5 goes down to 10 and 11.5 up to 12, the even neighbours, and -2.5 becomes -2. Rounding
    // halves away from zero would give 11, 12 and -3 instead.
    EXPECT_EQ(slide.GetTransform().LocalPosition(), Vec3(10.0f, 12.0f, -2.0f));

    // Each kind keeps its last placed, rounded position as a field that scene data may carry; it is replaced at the
    // first placing. A slide told not to round stands exactly where it goes.
    const Vec3 rounded(10.0f, 12.0f, -2.0f);
    const struct {
        const char* type;
        const char* fields;
        Vec3 placed;
    } cases[] = {
        {"GUI3DMenuSlideTransition", R"("StartPos": [10.5, 11.5, -2.5])", rounded},
        {"GUI3DSlideTransition", R"("StartPos": [10.5, 11.5, -2.5], "RoundPos": false)", {10.5f, 11.5f, -2.5f}},
        {"GUI3DSlideBounceTransition", R"("StartPos": [10.5, 11.5, -2.5], "RoundPos": false)", {10.5f, 11.5f, -2.5f}},
        {"GUI3DSlideBounceTransition", R"("StartPos": [10.5, 11.5, -2.5])", rounded},
    };
    for (const auto& each : cases) {
        // The 7s are a marker that differs from the expected result in each axis, so the check
        // below passes only if placing has overwritten the loaded value.
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"{}": {{"StartOnActivate": false,
                                                    "rounded": [7, 7, 7], {}}}}}}})",
                                                each.type, each.fields));
        // Looked up by the base type, so one loop body serves all three kinds of slide.
        auto& transition = *object.GetComponent<GUI3DTransition>();
        transition.Reset();
        Fields fields;
        transition.Describe(fields);
        ASSERT_NE(fields.Find<Vec3>("rounded"), nullptr) << each.type;
        // The rounded position is kept even with RoundPos off. In that case only the object's own
        // position stays at 10.5, 11.5, -2.5.
        EXPECT_EQ(*fields.Find<Vec3>("rounded"), rounded) << each.type << " " << each.fields;
        EXPECT_EQ(object.GetTransform().LocalPosition(), each.placed) << each.type << " " << each.fields;
    }
}

TEST_F(TransitionTest, DelayedIntroKeepsRenderersOffThenStarts) {
    auto& pop = Make<GUI3DPopFrontTransition>("GUI3DPopFrontTransition", R"("TimerToStart": 0.5, "DelayOnce": true)");
    EXPECT_EQ(pop.CurrentState, States::Hide);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and pass it.
    RunSeconds(0.4);
    EXPECT_EQ(starts, 0);
    RunSeconds(0.2);
    EXPECT_EQ(starts, 1);
    RunUntilResting(pop);
    pop.StartOutroTransition();
    RunUntilResting(pop);
    EXPECT_EQ(starts, 2);
    // Served once: a new activation starts at once.
    pop.Object().SetActive(false);
    pop.Object().SetActive(true);
    // Checked without running a frame, so the third start must come from the activation itself.
    EXPECT_EQ(starts, 3);
}

TEST_F(TransitionTest, OutroOfAHiddenAnimationOnlyEnds) {
    auto& slide = Make<GUI3DSlideTransition>("GUI3DSlideTransition", R"("StartOnActivate": false)");
    // The slide is still hidden, so there is nothing to play, but the end is raised all the same
    // and code waiting for it can go on.
    slide.StartOutroTransition();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 1);
    // A disabled transition ignores both calls completely: not even the bare end event above is
    // raised.
    slide.TransitionEnabled = false;
    slide.StartOutroTransition();
    slide.StartIntroTransition();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 0);
}

TEST_F(TransitionTest, ASlideWithoutAPanelIsFittedOnceItHasOne) {
    // The window size has to be in place before the spawn, because the expected values below
    // depend on it.
    Screen::SetWindowSize(2048, 1536);
    Screen::Latch();
    SceneObject& object = Spawn(R"({"tag": "GUI", "children": [{"name": "Slide", "components": {
        "GUI3DSlideTransition": {"StartOnActivate": false, "StartPos": [100, 100, 0]}}}]})");
    auto& slide = *object.GetComponentInChildren<GUI3DSlideTransition>();
    EXPECT_EQ(slide.StartPos, Vec3(100.0f, 100.0f, 0.0f)) << "nothing to fit to yet";
    auto& panel = slide.Object().AddComponent<GUI3DPanel>();
    // Handing over the panel comes first; the following Reset then does the fitting that was not
    // possible at spawn.
    slide.SetPanel(&panel);
    slide.Reset();
    EXPECT_EQ(slide.StartPos, Vec3(200.0f, 200.0f, 0.0f)) << "kept its distance to the right edge, at twice the size";
    EXPECT_FALSE(panel.AutoAdjustPosition) << "the slide places the object from now on";
}

TEST_F(TransitionTest, RefittingThePopStartsFromTheAuthoredValues) {
    Screen::SetWindowSize(2048, 1536);
    Screen::Latch();
    SceneObject& object = Spawn(R"({"tag": "GUI", "children": [{"name": "Pop", "components": {
        "BoxCollider": {}, "GUI3DPanel": {}, "GUI3DPopFrontTransition": {"StartOnActivate": false}}}]})");
    auto& pop = *object.GetComponentInChildren<GUI3DPopFrontTransition>();
    EXPECT_EQ(pop.EndScale, Vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(pop.MaxScaleSpeed, 30.0f);
    // The spawn has already fitted the pop once. If a refit scaled the current values instead of
    // the authored ones, two more calls at twice the size would take EndScale from 2 to 4 and then
    // 8.
    pop.ForceAdjustScale();
    pop.ForceAdjustScale();
    EXPECT_EQ(pop.EndScale, Vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(pop.MaxScaleSpeed, 30.0f);
    EXPECT_EQ(pop.MaxAcceleration, 100.0f);
}

}  // namespace
}  // namespace vallundo
