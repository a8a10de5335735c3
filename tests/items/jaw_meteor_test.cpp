/*
 * Takes two traps through their action and through reuse. The jaw runs on time alone: after Init()
 * the test lets seconds pass and reads its state, its position and the layer of its teeth. The
 * meteor is set off by a call. For both, Reset() and then Init() stand for a trip through the pool
 * and must bring back the starting state.
 */
#include "engine/physics/collider.h"
#include "items/traps/item_trap_jaw.h"
#include "items/traps/item_trap_meteor.h"
#include "run/layer_constants.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class JawAndMeteorTest : public EngineTest {};

TEST_F(JawAndMeteorTest, TheJawCyclesOnItsOwnAndHarmsOnlyWhileItCloses) {
    ItemTrapJaw& jaw = *Spawn(R"({"template": "Items/Traps/jaw"})").GetComponent<ItemTrapJaw>();
    jaw.Init();
    const SceneObject& teeth = jaw.borderColliders[0]->Object();
    EXPECT_EQ(jaw.CurrentState(), ItemTrapJaw::State::OPENED);
    EXPECT_FLOAT_EQ(jaw.leftJaw->LocalPosition().x, -8.0f);
    EXPECT_FLOAT_EQ(jaw.rightJaw->LocalPosition().x, 19.0f);
    EXPECT_EQ(teeth.Layer(), LayerConstants::LAYER_DEFAULT);

    RunSeconds(3.1);
    EXPECT_EQ(jaw.CurrentState(), ItemTrapJaw::State::CLOSING);
    EXPECT_EQ(teeth.Layer(), LayerConstants::LAYER_DAMAGE);
    // Counted from Init(), the checks fall at 3.1 s closing, 3.7 s closed, 4.7 s opening and 6.0 s
    // opened.
    RunSeconds(0.6);
    EXPECT_EQ(jaw.CurrentState(), ItemTrapJaw::State::CLOSED);
    EXPECT_EQ(teeth.Layer(), LayerConstants::LAYER_DEFAULT) << "shut teeth harm nobody";
    EXPECT_NEAR(jaw.leftJaw->LocalPosition().x, -0.4f, 0.05f);
    RunSeconds(1.0);
    EXPECT_EQ(jaw.CurrentState(), ItemTrapJaw::State::OPENING);
    RunSeconds(1.3);
    EXPECT_EQ(jaw.CurrentState(), ItemTrapJaw::State::OPENED);
    EXPECT_NEAR(jaw.leftJaw->LocalPosition().x, -8.0f, 0.05f);

    // Back to the pool while closing: the next run meets an open, harmless jaw that waits its full open time.
    RunSeconds(3.2);
    // The reset must hit a closing jaw, with its teeth on the damage layer and its clip running,
    // or the checks after it would prove nothing.
    ASSERT_EQ(jaw.CurrentState(), ItemTrapJaw::State::CLOSING);
    jaw.Reset();
    jaw.Init();
    EXPECT_EQ(teeth.Layer(), LayerConstants::LAYER_DEFAULT);
    RunSeconds(0.5);
    EXPECT_NEAR(jaw.leftJaw->LocalPosition().x, -8.0f, 0.05f) << "the closing clip stopped with the reset";
    // That makes 2.8 s since the second Init(), still inside the open wait, which ended by 3.1 s
    // in the first cycle.
    RunSeconds(2.3);
    EXPECT_EQ(jaw.CurrentState(), ItemTrapJaw::State::OPENED);
}

TEST_F(JawAndMeteorTest, AMeteorBurstsOnceAndComesBackWholeFromThePool) {
    for (const char* id : {"Items/Traps/meteortrap", "Items/Traps/meteortrap2"}) {
        ItemTrapMeteor& meteor = *Spawn(fmt::format(R"({{"template": "{}"}})", id)).GetComponent<ItemTrapMeteor>();
        meteor.Init();
        // Taken before the burst as the measure of a whole body. A second Init() that scaled the
        // current size again would miss it.
        const Vec3 scale = meteor.meteor->GetTransform().LocalScale();
        meteor.ActivateItem();
        EXPECT_TRUE(meteor.Exploded());
        EXPECT_FALSE(meteor.meteor->ActiveSelf()) << id;
        EXPECT_FALSE(meteor.activatingColliders[0]->Enabled());
        // A second burst on top of the first must not spoil what the reset restores.
        meteor.Explode();
        meteor.Reset();
        meteor.Init();
        EXPECT_FALSE(meteor.Exploded());
        EXPECT_TRUE(meteor.meteor->ActiveSelf());
        EXPECT_TRUE(meteor.activatingColliders[0]->Enabled());
        EXPECT_EQ(meteor.meteor->GetTransform().LocalScale(), scale) << "the body never grows with reuse";
    }
}

}  // namespace
}  // namespace vallundo
