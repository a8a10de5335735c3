/*
 * Tests how the player's collision broadcaster finds registered receivers by distance and passes
 * the hit to the item or avatar beside them. Items that count their hits stand along the x axis at
 * chosen distances, and running a frame makes the broadcaster go through its layers once. The
 * stomp test calls TestCollision itself instead of running frames. Several tests change the
 * registrations from inside a hit, which is where the broadcaster has to keep its lists steady
 * until the pass is over.
 */
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_magnet.h"
#include "avatar/player/player_collision_broadcaster.h"
#include "items/item.h"
#include "support/engine_test.h"

namespace vallundo {

namespace {

/// Counts its hits, and may do something to the broadcaster's lists while it is hit, as a pooled item does.
class CountingItem final : public Item {
public:
    int Hits = 0;
    // Runs inside the broadcaster's pass, after the hit has been counted. It may be left empty.
    std::function<void()> WhenHit;

private:
    void OnHitByAvatar(Avatar&, Collider*) override {
        ++Hits;
        if (WhenHit) {
            WhenHit();
        }
    }
};

// Registration by name lets the JSON given to Spawn create a CountingItem beside its receiver.
REGISTER_COMPONENT(CountingItem);

class PlayerProximityTest : public EngineTest {
protected:
    PlayerProximityTest() {
        player = Spawn(R"({"template": "Character/Player_Base"})").GetComponent<PlayerAvatar>();
        player->Initialize();
        // This switches off the avatar component alone. The broadcaster goes on making its pass in
        // each frame, which the hit counts rely on.
        player->SetEnabled(false);
        broadcaster = player->CollisionBroadcaster();
    }

    /// Registered by hand: the receivers find the player through CharHelper, which a bare test lacks.
    PlayerCollisionReceiver& Receiver(PlayerCollisionLayer layer, float distance, std::string_view components) {
        // Doubled braces come out of fmt as single ones, and the inner pair is filled in. A
        // distance of 4 with the counting item gives {"position": [4, 0, 0], "components":
        // {"CountingItem": {}}}.
        SceneObject& object =
            Spawn(fmt::format(R"({{"position": [{}, 0, 0], "components": {{{}}}}})", distance, components));
        PlayerCollisionReceiver& receiver = object.AddComponent<PlayerCollisionReceiver>();
        // The layer is set before Register, because the broadcaster keeps and counts its receivers
        // by layer.
        receiver.collisionLayer = layer;
        broadcaster->Register(receiver);
        return receiver;
    }

    CountingItem& ItemAt(PlayerCollisionLayer layer, float distance) {
        return *Receiver(layer, distance, R"("CountingItem": {})").GetComponent<CountingItem>();
    }

    PlayerAvatar* player = nullptr;
    PlayerCollisionBroadcaster* broadcaster = nullptr;
};

// The comparison is strict: on the item layer, with a reach of 2, an item at 1.99 is hit and one
// at exactly 2 is not. The pickup layer's reach grows with the magnet's radius, so it is read from
// the player and not written as a number.
TEST_F(PlayerProximityTest, EachLayerReachesTheSumOfTheRadiiAndNoFurther) {
    const float magnet = player->Magnet()->MagentRadius();
    const struct {
        PlayerCollisionLayer layer;
        float reach;
    } layers[] = {{PlayerCollisionLayer::Item, 2.0f}, {PlayerCollisionLayer::Pickup, magnet + 1.0f}};
    for (const auto& test : layers) {
        CountingItem& inside = ItemAt(test.layer, test.reach - 0.01f);
        CountingItem& onTheEdge = ItemAt(test.layer, test.reach);
        RunFrames();
        EXPECT_EQ(inside.Hits, 1) << NameOf(test.layer);
        EXPECT_EQ(onTheEdge.Hits, 0) << NameOf(test.layer);
    }

    // The receiver here sits on an avatar and not on an item, so the hit shows as his death
    // instead of a count. He is placed along z, away from the items on the x axis.
    SceneObject& rival = Spawn(R"({"template": "Character/Player_Base", "position": [0, 0, 1.99]})");
    Avatar& rivalAvatar = *rival.GetComponent<Avatar>();
    rivalAvatar.Initialize();
    rivalAvatar.SetEnabled(false);
    PlayerCollisionReceiver& rivalReceiver = rival.AddComponent<PlayerCollisionReceiver>();
    rivalReceiver.collisionLayer = PlayerCollisionLayer::NPC;
    broadcaster->Register(rivalReceiver);
    RunFrames();
    EXPECT_FALSE(rivalAvatar.Alive()) << "running into a rival knocks him out";
}

TEST_F(PlayerProximityTest, ChangesDuringAPassWaitForItsEnd) {
    CountingItem& first = ItemAt(PlayerCollisionLayer::Item, 0.5f);
    CountingItem& second = ItemAt(PlayerCollisionLayer::Item, 0.6f);
    PlayerCollisionReceiver& firstReceiver = *first.GetComponent<PlayerCollisionReceiver>();
    PlayerCollisionReceiver& secondReceiver = *second.GetComponent<PlayerCollisionReceiver>();
    CountingItem& late =
        *Receiver(PlayerCollisionLayer::Item, 50.0f, R"("CountingItem": {})").GetComponent<CountingItem>();
    PlayerCollisionReceiver& lateReceiver = *late.GetComponent<PlayerCollisionReceiver>();
    // Receiver has already registered the newcomer, so he is taken out again; he must come in
    // during the pass for the test to mean anything.
    broadcaster->Unregister(lateReceiver);

    // Each pooled away as it is hit; one of them brings a newcomer and takes it back at once.
    first.WhenHit = [&] {
        broadcaster->Unregister(firstReceiver);
        broadcaster->Register(lateReceiver);
        broadcaster->Unregister(lateReceiver);
    };
    // Leaves and returns, the reverse of the newcomer's order. The deferred changes must therefore
    // keep the order of the calls for each receiver: applying all removals last would lose the
    // second item, and applying all additions last would keep the newcomer.
    second.WhenHit = [&] {
        broadcaster->Unregister(secondReceiver);
        broadcaster->Register(secondReceiver);
    };
    RunFrames();
    EXPECT_EQ(first.Hits, 1);
    EXPECT_EQ(second.Hits, 1);
    EXPECT_EQ(broadcaster->ReceiverCount(PlayerCollisionLayer::Item), 1) << "only the second stays, once";

    // Brought within reach, so that a count of 0 can come only from his not being registered and
    // no longer from the 50 m.
    late.GetTransform().SetPosition(ZERO);
    RunFrames();
    EXPECT_EQ(late.Hits, 0);
    EXPECT_EQ(second.Hits, 2);
}

TEST_F(PlayerProximityTest, NothingIsFoundWhileThePlayerIsDeadOrHasNoController) {
    // At distance 0 the range can never be the reason for a miss.
    CountingItem& item = ItemAt(PlayerCollisionLayer::Pickup, 0.0f);
    player->GetPhysics()->DisableCharController();
    RunFrames();
    EXPECT_EQ(item.Hits, 0);

    // The controller is back on before the kill, so that death alone explains the second miss.
    player->GetPhysics()->EnableCharController();
    player->Kill(0);
    RunFrames();
    EXPECT_EQ(item.Hits, 0);
}

TEST_F(PlayerProximityTest, TheStompsTestFiltersByTagAndAlsoDefersChanges) {
    // TestCollision still finds its targets with the controller off, unlike the pass made in each
    // frame.
    player->GetPhysics()->DisableCharController();
    // All three stand at 4 m, inside the 5 m given to TestCollision but beyond the 2 m at which
    // the item layer is hit in a normal pass. The rock gets no tag and so is left out by the
    // filter.
    CountingItem& carried = ItemAt(PlayerCollisionLayer::Item, 4.0f);
    CountingItem& rock = ItemAt(PlayerCollisionLayer::Item, 4.0f);
    CountingItem& carrier = ItemAt(PlayerCollisionLayer::Item, 4.0f);
    for (CountingItem* trap : {&carried, &carrier}) {
        trap->Object().SetTag("NPC");
    }
    // The carrier, tested first, drops what it carries, which is tested all the same.
    carrier.WhenHit = [&] { broadcaster->Unregister(*carried.GetComponent<PlayerCollisionReceiver>()); };
    broadcaster->TestCollision(PlayerCollisionLayer::Item, 5.0f, "NPC");
    EXPECT_EQ(carrier.Hits, 1);
    EXPECT_EQ(carried.Hits, 1);
    EXPECT_EQ(rock.Hits, 0);
    // Three were registered and the carried one was removed once the test had ended.
    EXPECT_EQ(broadcaster->ReceiverCount(PlayerCollisionLayer::Item), 2);
}

}  // namespace
}  // namespace vallundo
