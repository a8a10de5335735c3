/*
 * Drives the star count of the mission screen through its states, and the flight of a single star.
 * The screen is loaded with a number of stars already held, a number just earned and a level;
 * tests then step frames until a state is reached and read the shown level and stars. A full bar
 * raises the level, and what happens next depends on whether stars are left over, whether the
 * player skips and whether he comes back from the reward. The burst tests reuse the same fixture
 * with parameters, while the star tests build a scene of their own.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_object.h"
#include "run/progression/level_up_manager.h"
#include "screens/missions/level_up_animations.h"
#include "screens/missions/level_up_gui.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using States = LevelUpGUI::States;

/// The mission screen in its test mode, which takes the first slots as completed: a bar of three stars and one of
/// four, and none of the rows' animations, which the count must do without.
class LevelUpGUITest : public EngineTest {
protected:
    // In this test mode earnedXP stands for completed missions worth one star each, added to the
    // lastXP stars already on the bar. The managers are spawned before the screen, so they are
    // there when it starts.
    LevelUpGUI& Load(int lastXP, int earnedXP, int lastLevel) {
        Spawn(R"({"components": {"MissionsManager": {}, "LevelUpManager": {}}})");
        // The text goes through fmt, so braces that belong to the JSON are doubled and the single
        // pairs are filled in order: three numbers, three stars for the first bar, four for the
        // second.
        SceneObject& screen = Spawn(fmt::format(R"({{"name": "MissionComplete", "components": {{"LevelUpGUI": {{
            "Testing": true, "LastXP": {}, "EarnedXP": {}, "LastLevel": {}, "WaitTimer": 0.1,
            "LevelBars": [{{"Stars": ["Bar3/S0", "Bar3/S1", "Bar3/S2"], "LevelUpParticles": "Bar3/Burst"}},
                          {{"Stars": ["Bar4/S0", "Bar4/S1", "Bar4/S2", "Bar4/S3"], "LevelUpParticles": "Bar4/Burst"}}]}}}},
            "children": [{{"name": "Bar3", "children": [{}, {}, {}, {{"name": "Burst", "components": {{"ParticleSystem": {{"PlayOnActivate": false}}}}}}]}},
                         {{"name": "Bar4", "children": [{}, {}, {}, {}, {{"name": "Burst", "components": {{"ParticleSystem": {{"PlayOnActivate": false}}}}}}]}}]}})",
                                                lastXP, earnedXP, lastLevel, Star(0), Star(1), Star(2), Star(0),
                                                Star(1), Star(2), Star(3)));
        RunFrames();
        return *screen.GetComponent<LevelUpGUI>();
    }

    // The names S0, S1 and so on must match the paths listed in LevelBars.
    static std::string Star(int index) {
        return fmt::format(R"({{"name": "S{}", "components": {{"GUI3DObject": {{}}}}}})", index);
    }

    // Gives up after 600 frames, so a screen that hangs fails instead of looping for ever. The
    // assertion leaves this helper alone, and the calling test continues after a failure.
    void RunUntil(const LevelUpGUI& screen, States state) {
        for (int frame = 0; frame < 600 && screen.State() != state; ++frame) {
            RunFrames();
        }
        ASSERT_EQ(screen.State(), state);
    }

    // Switching the object off and on is how the screen sees the player leave for the reward and
    // return.
    static void ComeBack(LevelUpGUI& screen) {
        screen.Object().SetActive(false);
        screen.Object().SetActive(true);
    }
};

TEST_F(LevelUpGUITest, StarsBeyondAFullBarWaitForThePlayerToComeBackFromTheReward) {
    // Levels 0 and 1 need three stars each.
    LevelUpGUI& screen = Load(1, 3, 0);
    RunUntil(screen, States::WaitComeBackLevelUp);
    EXPECT_EQ(screen.ShownLevel(), 1);
    EXPECT_EQ(screen.ShownStars(), 0) << "the new bar starts empty";
    ComeBack(screen);
    RunUntil(screen, States::Ending);
    EXPECT_EQ(screen.ShownLevel(), 1);
    EXPECT_EQ(screen.ShownStars(), 1) << "the third star lands on the new bar";
    screen.Skip();
    // In Ending a tap moves on, unlike in End, where the next test finds that it does nothing.
    EXPECT_EQ(screen.State(), States::GoNext);
}

TEST_F(LevelUpGUITest, ALevelUpWithNoStarLeftEndsAndTheNextVisitCountsAfresh) {
    // One plus two is exactly the three that level 0 needs, so no star waits behind the level-up
    // and the count stops at End.
    LevelUpGUI& screen = Load(1, 2, 0);
    RunUntil(screen, States::End);
    EXPECT_EQ(screen.ShownLevel(), 1);
    screen.Skip();
    EXPECT_EQ(screen.State(), States::End) << "a tap does nothing once all is counted";
    ComeBack(screen);
    EXPECT_EQ(screen.State(), States::Start);
}

TEST_F(LevelUpGUITest, NoCompletedMissionGoesStraightToTheEnd) {
    // Nothing was earned, so the two stars already held are shown and the level stays due for
    // later.
    LevelUpGUI& screen = Load(2, 0, 0);
    RunUntil(screen, States::Ending);
    EXPECT_EQ(screen.ShownStars(), 2);
    screen.Skip();
    EXPECT_EQ(screen.State(), States::GoNext);
}

TEST_F(LevelUpGUITest, ASkipGrantsTheDueLevelAtOnceAndItsTapGoesToTheReward) {
    LevelUpGUI& screen = Load(2, 3, 0);
    RunUntil(screen, States::WaitForStart);
    // Skipping from WaitForStart jumps over the flights, but the level must still be granted. The
    // level-up is then still owed to the player, so the next tap leads to GoLevelUp and not to
    // GoNext.
    screen.Skip();
    RunUntil(screen, States::Ending);
    EXPECT_EQ(screen.ShownLevel(), 1);
    EXPECT_EQ(screen.ShownStars(), 2) << "five stars: three fill level 0, two stay";
    screen.Skip();
    EXPECT_EQ(screen.State(), States::GoLevelUp);
}

TEST_F(LevelUpGUITest, ATapWhileTheLevelUpRunsIsIgnored) {
    // Two plus one fills the bar, which brings the screen into the level-up that the tap must not
    // disturb.
    LevelUpGUI& screen = Load(2, 1, 0);
    RunUntil(screen, States::WaitLevelUp);
    screen.Skip();
    EXPECT_EQ(screen.State(), States::WaitLevelUp);
}

TEST_F(LevelUpGUITest, ALevelPastTheLongestBarKeepsTheBarAndLightsWhatItHas) {
    // Level 16 needs five stars, and this screen has no bar of five.
    LevelUpGUI& screen = Load(4, 0, 16);
    RunUntil(screen, States::Ending);
    EXPECT_EQ(screen.ShownStars(), 4);
}

// One level-up from lastLevel to the next, with the burst expected from each of the two bars.
struct BurstCase {
    int lastLevel;
    bool threeStarBurst;
    bool fourStarBurst;
};

class LevelUpBurstTest : public LevelUpGUITest, public testing::WithParamInterface<BurstCase> {};

// Level 0 to 1 stays at three stars, so the first bar bursts. Level 5 to 6 changes from three to
// four and 15 to 16 from four to five, so neither bar does.
TEST_P(LevelUpBurstTest, OnlyALevelUpThatKeepsTheStarCountBursts) {
    const BurstCase& with = GetParam();
    // Starts one star short of a full bar, so that the single earned star completes it: 2 + 1 = 3
    // below level 6, and 3 + 1 = 4 from there on.
    LevelUpGUI& screen = Load(with.lastLevel < 6 ? 2 : 3, 1, with.lastLevel);
    RunUntil(screen, States::WaitLevelUp);
    // The results are expected in the order of the children, the three-star bar first.
    const std::vector<ParticleSystem*> bursts = screen.GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->IsPlaying(), with.threeStarBurst);
    EXPECT_EQ(bursts[1]->IsPlaying(), with.fourStarBurst);
    EXPECT_EQ(screen.ShownLevel(), with.lastLevel + 1);
}

// Levels 0 to 5 need three stars, 6 to 15 four, 16 on five (no bar of five here: the four-star bar stays).
INSTANTIATE_TEST_SUITE_P(StarCounts, LevelUpBurstTest,
                         testing::Values(BurstCase{0, true, false}, BurstCase{5, false, false},
                                         BurstCase{15, false, false}));

class MovingStarTest : public EngineTest {};

TEST_F(MovingStarTest, TheStarGrowsHalfWayLandsOnceAndWaitsHiddenAtItsStart) {
    SceneObject& root = Spawn(R"({"name": "Screen", "children": [
        {"name": "From", "position": [-100, 0, 0]}, {"name": "To", "position": [100, 0, 0]},
        {"name": "Star", "components": {"MovingStar": {"StartOnActivate": false, "TimeToEnd": 1,
                                                      "MinScale": [1, 1, 1], "MaxScale": [2, 2, 1]}}}]})");
    MovingStar& star = *root.GetTransform().Find("Star")->Object().GetComponent<MovingStar>();
    int landings = 0;
    auto onEnd = [&landings](const GUI3DOnTransitionEndEvent&) { ++landings; };
    star.TransitionEndEvent.Add(Handler<const GUI3DOnTransitionEndEvent&>(onEnd));
    star.SetValues(root.GetTransform().Find("From")->GetTransform(), root.GetTransform().Find("To")->GetTransform());
    // The resting scale is measured and not taken as 1, because the screen's fitting changes it.
    // The peak below is therefore twice this value.
    const float least = star.GetTransform().LocalScale().x;  // fitted to the test's screen
    star.StartIntroTransition();
    RunSeconds(0.5);
    EXPECT_NEAR(star.GetTransform().LocalScale().x, 2.0f * least, 0.1f);
    // In all 1.5 seconds have passed for a flight of one second, so a second landing would have
    // had time to show.
    RunSeconds(1.0);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(star.CurrentState, GUI3DTransition::States::Hide);
    EXPECT_FLOAT_EQ(star.GetTransform().Position().x, -100.0f);
    EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().x, least);
}

TEST_F(MovingStarTest, AFlightWithNowhereToGoOrNoTimeLandsAtOnce) {
    for (const std::string_view star :
         {R"({"name": "Star", "components": {"MovingStar": {"StartOnActivate": false, "TimeToEnd": 0}}})",
          R"({"name": "Star", "components": {"MovingStar": {"StartOnActivate": false}}})"}) {
        MovingStar& flight = *Spawn(star).GetComponent<MovingStar>();
        // Start and end are the same transform in both rows, and the first row has no flight time
        // either. Neither a zero distance nor a zero duration may keep the flight from reaching
        // Hide.
        flight.SetValues(flight.GetTransform(), flight.GetTransform());
        flight.StartIntroTransition();
        RunFrames(2);
        EXPECT_EQ(flight.CurrentState, GUI3DTransition::States::Hide) << star;
    }
}

}  // namespace
}  // namespace vallundo
