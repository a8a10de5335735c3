/*
 * Tests one shaker shared by several trees: it holds a single current item, wobbles that item's
 * model and lets go of it when the shake is over. The second argument of TryShakeItem is true for
 * the player and false for an NPC, which decides who may cut a shake short. Each tree's model is
 * authored with a tilt, so standing straight again means returning to that rotation and not to
 * none.
 */
#include "items/tree_shaker.h"
#include "items/item_kinds.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class TreeShakerTest : public EngineTest {
protected:
    TreeShakerTest() {
        shaker = Spawn(R"({"name": "Shaker", "components": {"TreeShaker": {}}})").GetComponent<TreeShaker>();
    }

    // The doubled braces are how fmt::format writes a single one; the name fills both the object's
    // name and its itemId.
    ItemShakeable& Tree(std::string_view name) {
        return *Spawn(fmt::format(R"({{"name": "{}", "components": {{"ItemShakeable": {{"itemId": "{}",
            "model": "Model"}}}}, "children": [{{"name": "Model", "rotation": [-90, 0, 0]}}]}})",
                                  name, name))
                    .GetComponent<ItemShakeable>();
    }

    TreeShaker* shaker = nullptr;
};

TEST_F(TreeShakerTest, AnNpcCannotTakeOverThePlayersShakeAndANewTreeRestoresTheOld) {
    ItemShakeable& first = Tree("first");
    ItemShakeable& second = Tree("second");
    const Quat rest = first.model->LocalRotation();
    shaker->TryShakeItem(&first, true);
    RunSeconds(0.3);
    EXPECT_GT(Angle(first.model->LocalRotation(), rest), 0.5f) << "it wobbles";
    shaker->TryShakeItem(&second, false);
    EXPECT_EQ(shaker->CurrentItem(), &first) << "an NPC waits for the player's shake to end";
    shaker->TryShakeItem(&second, true);
    EXPECT_EQ(shaker->CurrentItem(), &second);
    EXPECT_LT(Angle(first.model->LocalRotation(), rest), 0.01f) << "the first tree stands straight again";
    // Longer than a whole shake, so the shaker has let go by itself.
    RunSeconds(1.1);
    EXPECT_EQ(shaker->CurrentItem(), nullptr);
    EXPECT_LT(Angle(second.model->LocalRotation(), rest), 0.5f) << "the wobble has died away";
    shaker->TryShakeItem(&first, false);
    EXPECT_EQ(shaker->CurrentItem(), &first) << "once it is over, an NPC shakes a tree too";
}

TEST_F(TreeShakerTest, ANewShakeCarriesOnTheWobbleOfTheOneItCutsShort) {
    ItemShakeable& first = Tree("first");
    ItemShakeable& second = Tree("second");
    shaker->TryShakeItem(&second, true);
    RunFrames();
    // The pose after the first frame of a shake begun from rest, kept for comparison.
    const Quat fromRest = second.model->LocalRotation();
    RunSeconds(1.1);
    ASSERT_EQ(shaker->CurrentItem(), nullptr);

    shaker->TryShakeItem(&first, true);
    // Stopped in mid-swing, so there is movement left to carry over.
    RunSeconds(0.3);
    shaker->TryShakeItem(&second, true);
    RunFrames();
    // Both first frames aim at the same wobble; the cut-short shake's swing carries into the new one.
    EXPECT_GT(Angle(second.model->LocalRotation(), fromRest), 0.01f) << "the wobble started again from rest";
}

TEST(TreeShakerAmplitudeTest, TallTreesSwayLess) {
    // From 1 to 3, each added unit takes one off: 6 - 2 gives 4.
    EXPECT_FLOAT_EQ(TreeShaker::Amplitude(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(TreeShaker::Amplitude(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(TreeShaker::Amplitude(3.0f), 3.0f);
}

}  // namespace
}  // namespace vallundo
