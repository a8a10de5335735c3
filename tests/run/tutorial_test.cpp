/*
 * Walks the tutorial's lessons without riding them: the cases ask the track generator for
 * segments, tap through the texts and report the end of a lesson by hand. NextSegment brings up a
 * lesson and then returns nothing until StepEndReached or GoToNextStep has decided how it went. A
 * missed goal brings the same lesson back, a success leads to the next, and the last lesson
 * finishes once its texts are read. The remaining cases test single lessons on their own: jump
 * counting, timed goals, button hints, progress texts and markers passed on the track.
 */
#include "gui3d/gui3d_text.h"
#include "run/tutorial/tutorial_collider.h"
#include "run/tutorial/tutorial_step.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "screens/tutorial/tutorial_gui.h"
#include "support/engine_test.h"
#include "track/serialization/data_object.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

/// Three lessons of the real segments, the middle one without a failure text, and a last one that only speaks.
constexpr std::string_view TUTORIAL = R"({
  "components": {"TutorialTrackGenerator": {"maxTutorialSteps": 10, "steps": ["Coins", "Jumps", "Final"]}},
  "children": [
    {"name": "Coins", "components": {"TutorialStepCoins": {"segmentId": "Coins", "coinsToCollect": 15,
      "texts": [{"text": "Coins-1"}, {"text": "Coins-2"}]}}},
    {"name": "Jumps", "components": {"TutorialStepJumps": {"segmentId": "Jumps", "stepFailText": "",
      "texts": [{"text": "Jumps-1"}, {"text": "Jumps-2"}]}}},
    {"name": "Final", "components": {"TutorialStep": {"segmentId": "Final", "lastStep": true,
      "texts": [{"text": "Final-1"}]}}}
  ]
})";

// Spawns the three lessons above and supplies taps on a clock of its own, so the texts advance
// without real input or waiting.
class TutorialTest : public EngineTest {
protected:
    // Each call spawns another generator, so a case calls it once and keeps the reference. The
    // cases request a segment before they ask for the current lesson.
    TutorialTrackGenerator& Tutorial() {
        TutorialTrackGenerator& generator = *Spawn(TUTORIAL).GetComponent<TutorialTrackGenerator>();
        generator.StartTutorial();
        return generator;
    }

    /// A tap well after the last one.
    static void Tap(TutorialStep& step) {
        // A full second between taps is well above the 0.2 seconds that another case shows to be
        // too close together.
        clock += 1.0f;
        step.StepFrame(true, clock, 0.0f);
    }

    static void ReadAllTexts(TutorialStep& step) {
        // Asks the lesson itself whether texts remain instead of counting taps, because an opening
        // line about the previous result makes the list longer. A lesson that ignored its taps
        // would keep this loop running.
        while (step.WaitingTexts()) {
            Tap(step);
        }
    }

    // Static, so the time goes on rising from case to case within one process and no tap is
    // earlier than the one before it.
    static inline float clock = 0.0f;
};

TEST(TutorialStepsTest, MaxStepsKeepsTheFirstOnesAndTheLast) {
    // The raw pointers are what the generator works with, while the second list owns the steps and
    // keeps them alive through the comparisons.
    std::vector<TutorialStep*> all;
    std::vector<std::unique_ptr<TutorialStep>> owned;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<TutorialStep>());
        all.push_back(owned.back().get());
    }
    // The last step comes on top of the maximum: 3 out of six keeps 0, 1, 2 and 5, which makes
    // four, and 0 still keeps the last. With 5 the addition completes the list, and from 6 upwards
    // the last must not appear twice.
    const struct {
        int max;
        std::vector<int> kept;
    } cases[] = {
        {3, {0, 1, 2, 5}}, {0, {5}}, {5, {0, 1, 2, 3, 4, 5}}, {6, {0, 1, 2, 3, 4, 5}}, {10, {0, 1, 2, 3, 4, 5}}};
    for (const auto& each : cases) {
        std::vector<TutorialStep*> expected;
        for (const int index : each.kept) {
            expected.push_back(all[index]);
        }
        // Compares pointers, so both the identity of the steps and their order have to match.
        EXPECT_EQ(TutorialTrackGenerator::CutSteps(all, each.max), expected) << "max " << each.max;
    }
}

// Follows a failed lesson through its repeat: own texts, missed goal, failure text, then the same
// texts from the beginning.
TEST_F(TutorialTest, AMissedGoalRepeatsTheLessonWithTheFailureTextFirst) {
    TutorialTrackGenerator& tutorial = Tutorial();
    ASSERT_EQ(tutorial.ActiveSteps().size(), 3u);
    EXPECT_NE(tutorial.NextSegment(), nullptr);
    TutorialStep& coins = *tutorial.GetCurrentTutorialStep();
    EXPECT_EQ(coins.ShownText(), "Coins-1");
    EXPECT_TRUE(coins.WaitingTexts());
    Tap(coins);
    EXPECT_EQ(coins.ShownText(), "Coins-2");
    Tap(coins);
    EXPECT_FALSE(coins.WaitingTexts());

    // No chunk until the door decides.
    EXPECT_EQ(tutorial.NextSegment(), nullptr);
    // The door is reached with none of the 15 coins collected, so the lesson counts as failed and
    // the next request returns its segment again.
    tutorial.StepEndReached();
    EXPECT_NE(tutorial.NextSegment(), nullptr);
    // The very same step object is used again, so the status and texts below are those of the
    // repeat.
    EXPECT_EQ(tutorial.GetCurrentTutorialStep(), &coins);
    EXPECT_EQ(coins.LastStepStatus(), TutorialStepStatus::Fail);
    // The Coins lesson sets no failure text in its JSON, so this one is the default.
    EXPECT_EQ(coins.ShownText(), "XXX-StepFail");
    Tap(coins);
    EXPECT_EQ(coins.ShownText(), "Coins-1");
    // The failure text is an extra line ahead of the lesson's own, and the offset is back at 0 as
    // soon as the first of those is shown.
    EXPECT_EQ(coins.TextOffset(), 0);
    Tap(coins);
    EXPECT_EQ(coins.ShownText(), "Coins-2");
    Tap(coins);
    EXPECT_FALSE(coins.WaitingTexts());
}

TEST_F(TutorialTest, ARepeatWithoutFailureTextShowsTheFirstTextTwice) {
    TutorialTrackGenerator& tutorial = Tutorial();
    tutorial.NextSegment();
    ReadAllTexts(*tutorial.GetCurrentTutorialStep());
    // Moves on directly without looking at the coins, and the next lesson sees this as a success.
    tutorial.GoToNextStep();
    tutorial.NextSegment();
    TutorialStep& jumps = *tutorial.GetCurrentTutorialStep();
    EXPECT_EQ(jumps.LastStepStatus(), TutorialStepStatus::Success);
    // The line about the previous result comes first after a success too, ahead of the lesson's
    // own texts.
    EXPECT_EQ(jumps.ShownText(), "XXX-LastStepOk");
    ReadAllTexts(jumps);
    tutorial.StepEndReached();
    tutorial.NextSegment();
    // The repeat keeps its extra opening slot and fills it with the first text. It therefore takes
    // two taps to get from Jumps-1 to Jumps-2.
    EXPECT_EQ(jumps.ShownText(), "Jumps-1");
    Tap(jumps);
    EXPECT_EQ(jumps.ShownText(), "Jumps-1");
    Tap(jumps);
    EXPECT_EQ(jumps.ShownText(), "Jumps-2");
}

// Calls StepFrame with times of its own, because the helper's taps are always a second apart.
TEST_F(TutorialTest, TapsCloserThanTheGapAdvanceOnce) {
    TutorialTrackGenerator& tutorial = Tutorial();
    tutorial.NextSegment();
    TutorialStep& coins = *tutorial.GetCurrentTutorialStep();
    coins.StepFrame(true, 100.0f, 0.0f);
    // Only 0.2 seconds after the first tap, so it is dropped. Had it counted, the second text
    // would be gone and the lesson would wait no longer.
    coins.StepFrame(true, 100.2f, 0.0f);
    EXPECT_EQ(coins.ShownText(), "Coins-2");
    EXPECT_TRUE(coins.WaitingTexts());
    // Enough time has passed by now, but without a tap time alone does not advance the text.
    coins.StepFrame(false, 100.5f, 0.0f);
    EXPECT_TRUE(coins.WaitingTexts());
}

TEST_F(TutorialTest, ARestartInTheMiddleOfALessonEndsItAndBeginsAtTheFirst) {
    TutorialTrackGenerator& tutorial = Tutorial();
    tutorial.NextSegment();
    ReadAllTexts(*tutorial.GetCurrentTutorialStep());
    tutorial.GoToNextStep();
    tutorial.NextSegment();
    TutorialStep& ridden = *tutorial.GetCurrentTutorialStep();
    ASSERT_TRUE(ridden.Enabled());

    // Starting again has to switch off the lesson in progress at once, before another segment is
    // requested. Otherwise two lessons would be enabled together.
    tutorial.StartTutorial();
    EXPECT_FALSE(ridden.Enabled());
    tutorial.NextSegment();
    EXPECT_NE(tutorial.GetCurrentTutorialStep(), &ridden);
    EXPECT_TRUE(tutorial.GetCurrentTutorialStep()->Enabled());
}

TEST_F(TutorialTest, TheLastLessonFinishesAfterItsTextsAndLaterDoorsDoNothing) {
    TutorialTrackGenerator& tutorial = Tutorial();
    int finishes = 0;
    const auto counter = [&finishes] { ++finishes; };
    tutorial.OnTutorialFinish.Add(counter);
    // Passes the two lessons ahead of the last one, with the result decided by hand each time.
    for (int lesson = 0; lesson < 2; ++lesson) {
        tutorial.NextSegment();
        ReadAllTexts(*tutorial.GetCurrentTutorialStep());
        tutorial.GoToNextStep();
    }
    tutorial.NextSegment();
    TutorialStep& last = *tutorial.GetCurrentTutorialStep();
    EXPECT_FALSE(tutorial.IsTutorialFinished());
    // No door is needed here: reading the final text ends the tutorial, clears the current lesson
    // and disables it.
    ReadAllTexts(last);
    EXPECT_TRUE(tutorial.IsTutorialFinished());
    EXPECT_EQ(tutorial.GetCurrentTutorialStep(), nullptr);
    EXPECT_FALSE(last.Enabled());

    // A door still on the track, a skip and the next segment request change nothing.
    tutorial.StepEndReached();
    tutorial.SkipTutorial();
    tutorial.FinishTutorial();
    EXPECT_EQ(tutorial.NextSegment(), nullptr);
    // Counted after the late calls above, so it proves that the listeners heard of the finish once
    // and not again.
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(TutorialTrackGenerator::TutorialDone());
}

TEST_F(TutorialTest, AJumpAndItsDoubleJumpCountOnce) {
    TutorialStepJumps& jumps = *Spawn(R"({"components": {"TutorialStepJumps": {}}})").GetComponent<TutorialStepJumps>();
    // A jump counts when the rider leaves the ground. The sequence does so three times: into a
    // jump that turns into a double jump, into a plain jump, and straight into a double jump.
    // Staying in the air or repeating a state adds nothing.
    for (const ActionCode state :
         {ActionCode::SLIDING, ActionCode::JUMPING, ActionCode::DOUBLE_JUMPING, ActionCode::DOUBLE_JUMPING,
          ActionCode::SLIDING, ActionCode::JUMPING, ActionCode::SLIDING, ActionCode::DOUBLE_JUMPING}) {
        jumps.SeeState(state);
    }
    EXPECT_EQ(jumps.jumps, 3);
}

TEST_F(TutorialTest, EachTimedLessonHasItsOwnGoalAndTheLeftButtonHintWins) {
    const TutorialButtonsGUI& buttons =
        *Spawn(R"({"components": {"TutorialButtonsGUI": {}}})").GetComponent<TutorialButtonsGUI>();
    // The three timed lessons keep their goal under different property names, so each is paired
    // with its own, and the rest of the JSON is shared.
    for (const auto& [component, goal] :
         {std::pair{"TutorialStepBrake", "timeToBrake"}, std::pair{"TutorialStepSlalom", "timeToSlalom"},
          std::pair{"TutorialStepSprint", "timeToSprint"}}) {
        // Doubled braces are how fmt writes a literal one. The two single pairs take the component
        // and its goal.
        const std::string lesson = fmt::format(R"({{"components": {{"{}": {{"{}": 1.5, "showLeftButton": true,
            "showRightButton": true, "buttonText": "Brake-Hint", "texts": [{{"text": "Brake-1"}}]}}}}}})",
                                               component, goal);
        // Looked up by the base type, so the same code serves all three lesson classes.
        TutorialStep& step = *Spawn(lesson).GetComponent<TutorialStep>();
        // Enabled directly with no earlier result, since no generator is there to do it.
        step.EnableTutorialStep(TutorialStepStatus::None);
        ReadAllTexts(step);
        // Both hints are switched on in the JSON. After the texts, the left one has to blink and
        // the right one has to stay dark.
        EXPECT_TRUE(buttons.LeftBlinking()) << component;
        EXPECT_FALSE(buttons.RightBlinking()) << component;
        // The taps pass 0 as their last argument, so nothing has been added towards the goal of
        // 1.5.
        EXPECT_FALSE(step.EvaluateEnd()) << component << ": no time ridden yet";
    }
}

TEST_F(TutorialTest, ALessonsTitleAndGoalThatTheSheetLacksSayTheyAreMissing) {
    const SceneObject& panel = Spawn(R"({"components": {"TutorialProgressGUI": {"titleText": "Title",
                                                                                  "stepDescriptionText": "Goal"}},
        "children": [{"name": "Title", "components": {"GUI3DText": {}}},
                     {"name": "Goal", "components": {"GUI3DText": {}}}]})");
    // Looks the child up again on each call and dereferences it unchecked, so the names passed in
    // have to match the JSON above.
    const auto shown = [&panel](std::string_view part) {
        return panel.GetTransform().Find(part)->Object().GetComponent<GUI3DText>()->Text;
    };
    for (const std::string_view lesson : {"TutorialStepCoins", "TutorialStepBrake"}) {
        TutorialStep& step =
            *Spawn(fmt::format(R"({{"components": {{"{}": {{"progressTitle": "NoSuchTitle"}}}}}})", lesson))
                 .GetComponent<TutorialStep>();
        // Enabling the lesson is what fills the panel, which is why the texts are read right after
        // it without a frame in between.
        step.EnableTutorialStep(TutorialStepStatus::None);
        EXPECT_EQ(shown("Title"), "MISSING TEXT") << lesson;
        EXPECT_EQ(shown("Goal"), "MISSING TEXT") << lesson << ": the goal's text was never written";
    }
}

// The flag picks whole numbers or two decimals for both sides of the slash. A count past the goal
// is cut to it, so 22 of 15 reads as 15.
TEST(TutorialProgressTest, CountsAreDrawnWholeOrWithTwoDecimalsAndNeverPastTheGoal) {
    EXPECT_EQ(TutorialProgressGUI::FormatProgress(0, 15, true), "0 / 15");
    EXPECT_EQ(TutorialProgressGUI::FormatProgress(1.5f, 2, false), "1.50 / 2.00");
    EXPECT_EQ(TutorialProgressGUI::FormatProgress(22, 15, true), "15 / 15");
}

using TutorialMarkersTest = EngineTest;

// Places three markers along the track, two of which the lesson waits for, and moves a rider
// position past them by hand.
TEST_F(TutorialMarkersTest, TheHoopsLessonCountsEachAwaitedMarkerOnceWhenTheRiderPassesNearIt) {
    const auto marker = [this](std::string_view id, Vec3 at) {
        auto* placed = Spawn(R"({"components": {"TutorialCollider": {}},
                                 "children": [{"name": "Reach", "components": {"SphereCollider": {"Radius": 1.4,
                                                                                                  "IsTrigger": true}}}]})")
                           .GetComponent<TutorialCollider>();
        placed->GetTransform().SetPosition(at);
        std::string name(id);
        DataObject parameters;
        parameters.SetString("tutorialColliderId", name);
        // The id travels through the serializer as bytes instead of being set directly, so this
        // also covers how a marker gets its parameters.
        DataSerializer::Deserialize(*placed, DataObject::ToBytes(parameters));
        return placed;
    };
    marker("Hoop1", {0, 4, 10});
    marker("Hoop2", {0, 4, 30});
    marker("Elsewhere", {0, 4, 50});
    TutorialStepTriggers& lesson = *Spawn(R"({"components": {"TutorialStepTriggers": {
                                               "segmentId": "Hoops", "triggerIds": ["Hoop1", "Hoop2"]}}})")
                                        .GetComponent<TutorialStepTriggers>();
    RunFrames(1);

    // The distances to the nearest marker are 3, 0.8, 0.5, 0, 2.6 and 0.5. Hits at up to 0.8 and
    // misses from 2.6 enclose the sphere's radius of 1.4. The last column is a running total, so a
    // repeated hit and the foreign marker leave it unchanged.
    const struct {
        Vec3 rider;
        std::size_t passed;
    } ride[] = {
        {{0, 1, 10}, 0},    // under the hoop, out of its reach
        {{0, 3.2, 10}, 1},  // through it
        {{0, 4, 10.5}, 1},  // still in it: once only
        {{0, 4, 50}, 1},    // a marker that the lesson does not wait for
        {{2.6, 4, 30}, 1},  // beside the second, just out of reach
        {{0, 4.5, 30}, 2},
    };
    for (const auto& each : ride) {
        lesson.SeeMarkersAround(each.rider);
        EXPECT_EQ(lesson.hitTriggers.size(), each.passed) << each.rider.x << " " << each.rider.y << " " << each.rider.z;
    }
    // The goal is met once both awaited markers are in. The third one was never needed.
    EXPECT_TRUE(lesson.EvaluateEnd());

    TutorialCollider& unnamed = *marker("", {0, 0, 0});
    unnamed.LoadDefaultParameters();
    EXPECT_EQ(unnamed.TutorialColliderId(), "");
}

}  // namespace
}  // namespace vallundo
