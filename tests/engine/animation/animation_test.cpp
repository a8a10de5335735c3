/*
 * Plays clips and an animation graph on a small actor with a child named Arm, and compares fields,
 * poses and events at chosen times. The clips and the graph are JSON assets written by the
 * fixture, so the expected numbers follow from the key frames there. Stagehand is the receiving
 * end: a track writes its field, and clip events reach it as calls. Playback moves only when
 * frames are run, so each check belongs to the time run so far.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/base/allocations.h"
#include "engine/scene/fields.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

class Stagehand final : public Component {
public:
    float Curtain = 0.0f;
    std::string Cues;

    // The name given here is the one the clip's track uses in "Stagehand.Curtain".
    void Describe(Fields& fields) override { fields.Add("Curtain", Curtain); }

    void OnClipEvent(std::string_view name, int value) override {
        Cues += fmt::format("{}{} ", name, value);
        // An "exit" event switches the object off from inside playback, the hardest moment for a
        // player to be stopped.
        Object().SetActive(name != "exit");
    }
};

REGISTER_COMPONENT(Stagehand);

class AnimationTest : public EngineTest {
protected:
    AnimationTest() {
        // The events are listed out of order on purpose: "begin" at 0 must still come before "end"
        // at 1. An event without a value arrives with 0.
        WriteAsset("Clips/open.json", R"({"tracks": [{"fields": {"Stagehand.Curtain": [[0, 0], [1, 10]]}},
            {"object": "Arm", "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}],
            "events": [{"time": 1, "name": "end"}, {"time": 0, "name": "begin", "value": 7}]})");
        WriteAsset("Clips/leave.json",
                   R"({"events": [{"time": 0.2, "name": "exit"}, {"time": 0.2, "name": "never"}]})");
        WriteAsset("Clips/left.json", R"({"length": 1, "tracks": [{"object": "Arm", "position": [[0, -1, 0, 0]]}]})");
        WriteAsset("Clips/right.json", R"({"length": 1, "tracks": [{"object": "Arm", "position": [[0, 1, 0, 0]]}]})");
        WriteAsset("Graph.json", R"({"bools": ["wave"], "numbers": {"lean": 0.5}, "states": [
            {"name": "idle", "blendBy": "lean", "blend": {"Clips/right": 1, "Clips/left": -1}},
            {"name": "wave", "clip": "Clips/open", "tag": "busy", "loop": false,
             "transitions": [{"to": "idle", "after": 1, "when": ["!wave"], "fade": 0}]}],
            "any": [{"to": "wave", "when": ["wave", "lean > 0"], "fade": 0.2}]})");
    }

    SceneObject& SpawnActor(std::string_view player) {
        // Doubled braces come out of the format as single ones; the bare pair takes the player's
        // component text.
        return Spawn(fmt::format(R"({{"components": {{{}, "Stagehand": {{}}}},
            "children": [{{"name": "Arm", "position": [0, 5, 0]}}]}})",
                                 player));
    }
};

TEST_F(AnimationTest, ClipsDriveFieldsAndPosesRaiseEventsOnceAndFollowEachOther) {
    SceneObject& actor = SpawnActor(R"("ClipPlayer": {"Clips": ["Clips/open", "Clips/leave"]})");
    ClipPlayer& player = *actor.GetComponent<ClipPlayer>();
    const Stagehand& hand = *actor.GetComponent<Stagehand>();
    player.Play("open");
    player.PlayQueued("leave");
    player.PlayQueued("open");
    RunSeconds(0.25);
    // A quarter of the way from 0 to 10 is 2.5, and a quarter of 360 degrees turns the arm from
    // forward to right.
    EXPECT_NEAR(hand.Curtain, 2.5f, 1e-3f);
    EXPECT_THAT(actor.GetTransform().Find("Arm")->Forward(), IsNear(RIGHT));

    RunSeconds(3.0);
    EXPECT_EQ(hand.Curtain, 10.0f);
    // Switched on again, the actor must stay silent. Had the queue survived, the second "open"
    // would add another "begin7".
    actor.SetActive(true);
    RunSeconds(1.0);
    EXPECT_EQ(hand.Cues, "begin7 end0 exit0 ") << "switching off stops the clip and clears the queue";
}

TEST_F(AnimationTest, AnAnimatorBlendsFadesAndTellsItsTags) {
    SceneObject& actor = SpawnActor(R"("Animator": {"Graph": "Graph"})");
    Animator& animator = *actor.GetComponent<Animator>();
    const Transform& arm = *actor.GetTransform().Find("Arm");
    animator.SetBool("unknown", true);
    RunFrames();
    // A lean of 0.5 lies three quarters of the way from left at -1 to right at 1, so x is 0.75 -
    // 0.25 = 0.5.
    EXPECT_THAT(arm.LocalPosition(), IsNear({0.5f, 0, 0}));

    animator.SetBool("wave", true);
    RunSeconds(0.1);
    EXPECT_EQ(animator.CurrentState().Name, "idle");
    EXPECT_TRUE(animator.NextState().HasTag("busy"));
    // The wave clip does not move the arm, so its rest position counts: half of (0.5, 0, 0) and
    // half of (0, 5, 0).
    EXPECT_THAT(arm.LocalPosition(), IsNear({0.25f, 2.5f, 0})) << "half way to the rest pose";

    animator.SetBool("wave", false);
    const std::int64_t allocations = AllocationCount();
    // The way back needs a full second in the wave state. After 0.9 seconds it still holds; 0.2
    // more lets it go. None of these frames may allocate memory.
    RunSeconds(0.8);
    EXPECT_TRUE(animator.CurrentState().HasTag("busy"));
    RunSeconds(0.2);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(animator.CurrentState().Name, "idle");
}

TEST_F(AnimationTest, AFaultyGraphOrClipIsReportedAndTheObjectStandsStill) {
    // Replaces the fixture's good graph with one whose condition names an undeclared parameter.
    WriteAsset("Graph.json", R"({"states": [{"name": "a", "transitions": [{"to": "a", "when": ["tired"]}]}]})");
    WriteAsset("Clips/open.json", "{");
    SpawnActor(R"("Animator": {"Graph": "Graph"}, "ClipPlayer": {"Clips": ["Clips/open"]})");
    RunFrames();
    EXPECT_THAT(TakeErrors(), testing::ContainsRegex("Graph: state 'a': 'tired'.*Clips/open.json"));
}

}  // namespace
}  // namespace vallundo
