/*
 * Follows pickups from their creation to their end: taken by an avatar, thrown, or left until
 * their time runs out. The fixture spawns factory, pool and a rival avatar, and the tests report
 * hits by calling HitByAvatar() themselves before they let time run. A placed pickup is only
 * hidden after its flight and needs its last reference dropped to reach the pool, while a thrown
 * one goes back by itself. Further tests cover the death type that a trap sets, a loop sound bound
 * to an item and the rising pitch of skullies.
 */
#include "items/pickups/pickups.h"
#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "core/events/game_events.h"
#include "items/item_factory.h"
#include "items/item_pool.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

class PickupsTest : public EngineTest {
protected:
    PickupsTest() {
        // The model's own tilt of 10 and scale of 0.5 differ from the defaults, so the test of
        // reuse can tell a restored pose from a plain one.
        WriteAsset("Items/Test/life.json", R"({"layer": "Pickups",
            "components": {"ItemLife": {"itemId": "Life", "itemType": "Life", "model": "Heart",
                                        "playerCollisionReceiver": "."},
                           "PlayerCollisionReceiver": {"radius": 1.2}},
            "children": [{"name": "Heart", "rotation": [0, 0, 10], "scale": 0.5}]})");
        Spawn(R"({"name": "Items", "components": {
            "ItemFactory": {"pickups": ["@Items/Pickups/skully", "@Items/Test/life"]}, "ItemPool": {}}})");
        rival = Spawn(R"({"name": "Rival", "position": [0, 0, 40], "components": {
            "CharacterController": {}, "AvatarInput": {}, "AvatarAnimation": {}, "PlayerStateMachine": {},
            "AvatarPhysics": {}, "AvatarFlags": {}, "AvatarAttributes": {}, "AvatarInventory": {}, "Avatar": {}}})")
                    .GetComponent<Avatar>();
        rival->Initialize();
        // The event counts whoever sends it, so a zero means that none was sent at all.
        GameEventDispatcher::AddListener(ItemCollectedEvent::EVENT_ID,
                                         [this](const Referable*, const GameEvent&) { ++collectedEvents; });
    }

    // The id is the template's itemId, "Life", not the file's name. An unknown id or an item of
    // another class would give a null pointer here, so only ids of registered pickups may be
    // passed.
    static ItemPickup& Create(std::string_view id, Vec3 position = ZERO, Quat rotation = Quat(), Vec3 scale = ONE) {
        return *dynamic_cast<ItemPickup*>(ItemFactory::Instance()->CreateItem(id, position, rotation, scale, false));
    }

    Avatar* rival = nullptr;
    int collectedEvents = 0;
};

TEST_F(PickupsTest, APickupIgnoresThePlacementsScaleAndTilt) {
    // Only the turn about y survives: (30, 45, 10) becomes (0, 45, 0), and scale 2 becomes 1. The
    // angles are read before time runs, since the pickup spins.
    ItemPickup& skully = Create("skully", {3, 1, 7}, Euler(30, 45, 10), {2, 2, 2});
    EXPECT_EQ(skully.GetTransform().LocalScale(), ONE);
    EXPECT_NEAR(skully.GetTransform().EulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(skully.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(skully.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
    RunSeconds(0.5);
    EXPECT_NEAR(skully.GetTransform().Position().y, 1.0f, 1e-4f) << "it spins in place";
}

TEST_F(PickupsTest, ACollectedPickupFliesToItsCollectorOnceAndVanishes) {
    ItemPickup& life = Create("Life", {0, 0, 30});
    Transform& heart = *life.GetTransform().Find("Heart");
    life.HitByAvatar(*rival, nullptr);
    // The repeated hit finds the pickup already collected, so the count stays at 1.
    life.HitByAvatar(*rival, nullptr);
    EXPECT_EQ(rival->GetFlags()->collectedLifes, 1) << "any avatar counts it, once";
    EXPECT_EQ(collectedEvents, 0) << "only the player's collection is a mission's";
    // The flight starts 10 m from the rival, at 30 against 40, so any shorter distance shows that
    // it is on its way. By 0.4 s it is over.
    RunSeconds(0.2);
    EXPECT_LT(Distance(life.GetTransform().Position(), rival->GetTransform().Position()), 10.0f);
    EXPECT_LT(life.GetTransform().LocalScale().x, 1.0f);
    RunSeconds(0.2);
    EXPECT_FALSE(life.Object().ActiveSelf());
    EXPECT_FALSE(life.InPool()) << "it stays with its chunk";

    // Handed out again, it is whole.
    life.IncreaseReference();
    // Dropping the last reference is what pools the item; the end of the flight only hid it.
    life.DecreaseReference();
    ItemPickup& again = Create("Life", {0, 0, 90});
    ASSERT_EQ(&again, &life);
    EXPECT_FALSE(again.Collected());
    EXPECT_TRUE(again.ModelActive());
    EXPECT_EQ(again.GetTransform().LocalScale(), ONE);
    EXPECT_EQ(heart.LocalScale(), Vec3(0.5f));
    EXPECT_NEAR(heart.LocalEulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(PickupsTest, AFlightEndsAfterASecondWhenTheCollectorOutrunsIt) {
    ItemPickup& life = Create("Life", {0, 0, 30});
    life.HitByAvatar(*rival, nullptr);
    // A rival that jumps 1000 m each frame cannot be reached, so only the time limit can end the
    // flight. At 60 frames a second, 55 frames are 0.92 s, and ten more make 1.08 s.
    for (int frame = 1; frame <= 55; ++frame) {
        rival->GetTransform().SetPosition({0, 0, 40.0f + 1000.0f * static_cast<float>(frame)});
        RunFrames(1);
    }
    EXPECT_TRUE(life.Object().ActiveSelf()) << "still flying at 0.92 s";
    RunFrames(10);
    EXPECT_FALSE(life.Object().ActiveSelf());
}

TEST_F(PickupsTest, AThrownPickupWaitsBeforeItCanBeTakenAndBurstsWhenNobodyDoes) {
    ItemPickup& taken = Create("Life", {0, 5, 0});
    // The last two numbers are the wait until it can be taken, 0.5 s, and the time until it
    // bursts, 10 s. A hit at once is refused, and one after 0.55 s counts.
    taken.Throw({0, 0, 5}, ZERO, 0.5f, 10.0f);
    EXPECT_TRUE(taken.PhysicsEnabled());
    taken.HitByAvatar(*rival, nullptr);
    EXPECT_FALSE(taken.Collected());
    RunSeconds(0.55);
    taken.HitByAvatar(*rival, nullptr);
    EXPECT_TRUE(taken.Collected());
    // This outlasts the one second that a flight may take. Only 1.65 s have passed since the
    // throw, so the collection and not the burst sends it back.
    RunSeconds(1.1);
    EXPECT_TRUE(taken.InPool()) << "a thrown pickup goes straight back to its pool";

    ItemPickup& lost = Create("Life", {0, 5, 0});
    EXPECT_FALSE(lost.PhysicsEnabled()) << "a pickup from the pool has no physics left";
    // With no wait and 0.3 s to live, it is gone at 0.4 s without a collector.
    lost.Throw({0, 0, 5}, ZERO, 0.0f, 0.3f);
    RunSeconds(0.4);
    EXPECT_TRUE(lost.InPool());
    EXPECT_FALSE(lost.Collected());
}

TEST_F(PickupsTest, OnlyATrapMarksHowTheAvatarDies) {
    // Both items carry the same deathType, and only the spike is a trap, so the item's type
    // decides.
    Item& post = *Spawn(R"({"components": {"Item": {"itemId": "post", "deathType": "Impale"}}})").GetComponent<Item>();
    Item& spike = *Spawn(R"({"components": {"Item": {"itemId": "spike", "itemType": "Trap", "deathType": "Impale"}}})")
                       .GetComponent<Item>();
    // The post has to come first: once the spike has set Impale, the flag could no longer show
    // that the post left it alone.
    post.HitByAvatar(*rival, nullptr);
    EXPECT_EQ(rival->GetFlags()->deathType, AvatarDeathType::None);
    spike.HitByAvatar(*rival, nullptr);
    EXPECT_EQ(rival->GetFlags()->deathType, AvatarDeathType::Impale);
}

TEST_F(PickupsTest, ALoopSoundPlaysOnlyNearThePlayerAndEndsWithTheItem) {
    Spawn(R"({"template": "Audio/RunSound"})");
    RunSeconds(1.0);
    Item& item = *ItemFactory::Instance()->CreateItem("Life", ZERO, Quat(), ONE, false);
    item.IncreaseReference();
    // The loop depends on repeated calls, which the test makes by hand to choose when the item
    // looks at the distance.
    const auto keepUp = [&item] { item.PlayFxLoopIfPlayerClose(SndIdInGame::SND_SPRINTING_LOOP, 50.0f); };
    keepUp();
    EXPECT_TRUE(SoundManager::IsPlayingFx(SndIdInGame::SND_SPRINTING_LOOP));

    // Now it is out of the reach of 50. The call at 0.3 s comes too soon after the first look and
    // changes nothing; the one at 0.6 s starts the fade, which is over 0.7 s later.
    item.GetTransform().SetPosition({0, 0, 100});
    RunSeconds(0.3);
    keepUp();
    RunSeconds(0.1);
    EXPECT_TRUE(SoundManager::IsPlayingFx(SndIdInGame::SND_SPRINTING_LOOP)) << "it looks twice a second";
    RunSeconds(0.2);
    keepUp();
    RunSeconds(0.7);
    EXPECT_FALSE(SoundManager::IsPlayingFx(SndIdInGame::SND_SPRINTING_LOOP)) << "faded out";

    item.GetTransform().SetPosition(ZERO);
    keepUp();
    EXPECT_TRUE(SoundManager::IsPlayingFx(SndIdInGame::SND_SPRINTING_LOOP));
    // No time runs between this and the check, so the return must cut the sound at once, without a
    // fade.
    item.DecreaseReference();
    EXPECT_FALSE(SoundManager::IsPlayingFx(SndIdInGame::SND_SPRINTING_LOOP)) << "the pool takes it back in silence";
}

TEST_F(PickupsTest, ARowOfSkulliesPlaysHigherAndHigher) {
    Spawn(R"({"template": "Audio/RunSound"})");
    RunFrames(2);
    // The wait comes before the sound, so the argument is the gap since the one before.
    const auto pitchAfter = [this](double seconds) {
        RunSeconds(seconds);
        ItemSkully::PlaySkullySound();
        return ItemSkully::SkullyPickupPitch();
    };
    EXPECT_FLOAT_EQ(pitchAfter(0.0), 0.75f);
    EXPECT_FLOAT_EQ(pitchAfter(0.5), 0.8f);
    EXPECT_FLOAT_EQ(pitchAfter(2.0), 0.75f) << "a pause starts the row again";
    // The row has just restarted at 0.75. Ten steps of 0.05 reach 1.25, and the sound after them
    // stays at that top.
    for (int i = 0; i < 10; ++i) {
        pitchAfter(0.1);
    }
    EXPECT_FLOAT_EQ(ItemSkully::SkullyPickupPitch(), 1.25f);
    EXPECT_FLOAT_EQ(pitchAfter(0.1), 1.25f);
}

}  // namespace
}  // namespace vallundo
