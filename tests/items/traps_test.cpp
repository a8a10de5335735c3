/*
 * Takes each trap through its motion in simulated time and checks parts, layers, colliders and
 * states at chosen moments. The fixture writes small item assets, then spawns the factory that
 * refers to them, and sets the race clock to zero. Tests create items by id. The saw, pendulum and
 * logs move with the race clock by themselves, while the spiker, bear trap, mat, guillotine, beams
 * and tosser wait for ActivateItem. Lava and acid have no cycle and are tested through their size,
 * their hits and the shared list of active pools.
 */
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "engine/physics/collider.h"
#include "items/item_factory.h"
#include "items/item_pool.h"
#include "items/traps/item_trap_lava.h"
#include "items/traps/periodic_traps.h"
#include "items/traps/sprung_traps.h"
#include "items/weapons/item_weapon.h"
#include "run/game_logic.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

class TrapsTest : public EngineTest {
protected:
    TrapsTest() {
        // In these assets a component names its moving parts by the path of a child, such as
        // Blade/Edge, so a renamed child must be renamed in both places. Values left out keep the
        // component's defaults, and many of the timings in the tests rest on those.
        WriteAsset("Items/Test/saw.json", R"({"components": {"ItemTrapSaw": {"itemId": "saw", "saw": "Saw"}},
            "children": [{"name": "Saw", "position": [0, 1, 0]}]})");
        WriteAsset("Items/Test/pendulum.json", R"({"components": {"ItemTrapPendulum": {"itemId": "pendulum",
            "pendulum": "Arm"}}, "children": [{"name": "Arm"}]})");
        // The logs are authored with different rotations, so the half-turn relation between them
        // would fail if each simply swung from its own rest.
        WriteAsset("Items/Test/spikelog.json", R"({"components": {"ItemSpikeLog": {"itemId": "spikelog",
            "spikeLog": "A", "spikeLog2": "B"}}, "children": [{"name": "A", "rotation": [0, 0, 30]}, {"name": "B"}]})");
        // The authored scale of 0.1 is deliberately not 1, so that a spiker shrinking back to the
        // wrong size is noticed.
        WriteAsset("Items/Test/spiker.json", R"({"components": {"ItemTrapSpiker": {"itemId": "spiker",
            "spikes": "Spikes", "activatingColliders": ["Trigger"]}},
            "children": [{"name": "Spikes", "scale": 0.1},
                         {"name": "Trigger", "components": {"BoxCollider": {"IsTrigger": true}}}]})");
        WriteAsset("Items/Test/bear.json", R"({"components": {"ItemTrapBear": {"itemId": "bear", "partA": "A",
            "partB": "B"}}, "children": [{"name": "A", "components": {"BoxCollider": {}}},
                                         {"name": "B", "components": {"BoxCollider": {}}}]})");
        WriteAsset("Items/Test/mat.json", R"({"components": {"ItemTrapImpalerMat": {"itemId": "mat",
            "spikes": ["S1", "S2", "S3", "S4", "S5"], "deltaPositionY": 2}},
            "children": [{"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"}, {"name": "S5"}]})");
        WriteAsset("Items/Test/bare_mat.json", R"({"components": {"ItemTrapImpalerMat": {"itemId": "bare_mat"}}})");
        WriteAsset("Items/Test/guillotine.json", R"({"components": {"ItemTrapGuillotine": {"itemId": "guillotine",
            "guillotine": "Blade", "rope": "Rope", "hitPoint": "Blade/Edge"}},
            "children": [{"name": "Rope"}, {"name": "Blade", "position": [0, 6, 0], "children": [{"name": "Edge"}]}]})");
        WriteAsset("Items/Test/beam.json", R"({"components": {"ItemTrapSkullBeam": {"itemId": "beam",
            "lasers": ["L1", "L2"]}}, "children": [{"name": "L1", "position": [-1, 10, 0]},
                                                   {"name": "L2", "position": [1, 10, 0]}]})");
        WriteAsset("Items/Test/lava.json", R"({"components": {"ItemTrapLava": {"itemId": "lava", "itemType": "Trap",
            "deathType": "Lava"}, "BoxCollider": {"Size": [10, 1, 10], "IsTrigger": true}}})");
        WriteAsset("Items/Test/acid.json", R"({"components": {"ItemTrapLava": {"itemId": "acid", "itemType": "Trap",
            "deathType": "Acid"}, "SphereCollider": {"IsTrigger": true}}})");
        // The launcher is turned half round, so its forward is -z in the world and the muzzle, 2
        // ahead of it, lies at z = -2. Muzzle and blades rest at different heights, which lets a
        // test tell where a shot began.
        WriteAsset("Items/Test/tosser.json", R"({"components": {"ItemTrapSliceTosser": {"itemId": "tosser",
            "shoots": ["Launcher/S1", "Launcher/S2"], "shootFrom": "Launcher/Muzzle", "shootSpeed": 50,
            "maxShootLifeTime": 1}},
            "children": [{"name": "Launcher", "rotation": [0, 180, 0], "children": [
                {"name": "Muzzle", "position": [0, 1, 2]},
                {"name": "S1", "position": [0, 3, 0], "components": {"ItemWeaponShoot": {},
                                                                     "SphereCollider": {"IsTrigger": true}}},
                {"name": "S2", "position": [0, 3.2, 0], "components": {"ItemWeaponShoot": {},
                                                                       "SphereCollider": {"IsTrigger": true}}}]}]})");
        WriteAsset("Items/Test/empty_tosser.json",
                   R"({"components": {"ItemTrapSliceTosser": {"itemId": "empty_tosser"}}})");
        Spawn(R"({"name": "Items", "components": {"ItemFactory": {"traps": ["@Items/Test/saw", "@Items/Test/pendulum",
            "@Items/Test/spikelog", "@Items/Test/spiker", "@Items/Test/bear", "@Items/Test/mat",
            "@Items/Test/bare_mat", "@Items/Test/guillotine", "@Items/Test/beam", "@Items/Test/lava",
            "@Items/Test/acid", "@Items/Test/tosser", "@Items/Test/empty_tosser"]}, "ItemPool": {}}})");
        Spawn(R"({"components": {"PauseManager": {}, "GameLogic": {}}})");
        // Tests compare poses and loop limits with the race time itself, so it has to begin at
        // zero. Time left over from before would end the saw's loop early.
        GameLogic::ResetRaceTime();
    }

    // T must be the component the asset declares under this id: for any other type the cast yields
    // null, and there is no item to refer to.
    template <typename T>
    static T& Create(std::string_view id, Vec3 position = ZERO) {
        return *dynamic_cast<T*>(ItemFactory::Instance()->CreateItem(id, position, Quat(), ONE, false));
    }

    // The path starts below the item's root and uses slashes for deeper children, as in
    // Launcher/S1. It must exist, since the result is dereferenced at once.
    static Transform& Part(Item& item, std::string_view path) { return *item.GetTransform().Find(path); }

    static void SetPause(bool pause) { PauseManager::Instance()->SetPause(pause); }
};

TEST_F(TrapsTest, TheSawSweepsBothWaysOnTheRaceClockAndSpinsWithItsWay) {
    auto& saw = Create<ItemTrapSaw>("saw");
    Transform& blade = Part(saw, "Saw");
    // With the defaults a sweep takes 2 x 13 / 30 x 1.75 s.
    const float sweep = 2.0f * 13.0f / 30.0f * 1.75f;
    // Both starting values lie far outside the saw's reach of 13, so the first frame replaces them
    // with a real position.
    float least = 100.0f;
    float most = -100.0f;
    bool spunBothWays[2] = {false, false};
    // One sweep comes to about 1.52 s, so the loop covers about 3.03 s of race time, enough to see
    // the blade at both ends.
    while (GameLogic::RaceTime() < 2.0f * sweep) {
        RunFrames(1);
        least = std::min(least, blade.LocalPosition().x);
        most = std::max(most, blade.LocalPosition().x);
        EXPECT_EQ(blade.LocalPosition().y, 1.0f) << "it only slides along x";
        // Slot 0 stands for a positive spin and slot 1 for the rest; both must be filled by the
        // time the loop ends.
        spunBothWays[saw.RotationDirection() > 0.0f ? 0 : 1] = true;
    }
    // The position is sampled once a frame, and the turning point can fall between two frames,
    // hence the tolerance.
    EXPECT_NEAR(least, -13.0f, 0.05f);
    EXPECT_NEAR(most, 13.0f, 0.05f);
    EXPECT_TRUE(spunBothWays[0] && spunBothWays[1]);
}

TEST_F(TrapsTest, ASawWithoutReachOrSpeedStandsAtItsStart) {
    // The sweep time is worked out from distance over speed. A speed of 0 would make it endless,
    // -5 would make it negative, and a distance of 0 would leave no time at all. In each case the
    // blade has to keep its authored place and a spin direction of 1.
    for (const auto& [distance, speed] : {std::pair{0.0f, 30.0f}, {13.0f, 0.0f}, {13.0f, -5.0f}}) {
        auto& saw = Create<ItemTrapSaw>("saw");
        saw.sawMaxDistance = distance;
        saw.sawSpeed = speed;
        RunSeconds(0.7);
        EXPECT_EQ(Part(saw, "Saw").LocalPosition(), Vec3(0, 1, 0));
        EXPECT_EQ(saw.RotationDirection(), 1.0f);
    }
}

TEST_F(TrapsTest, PausingFreezesTheBladesAndTheRaceClock) {
    auto& saw = Create<ItemTrapSaw>("saw");
    auto& pendulum = Create<ItemTrapPendulum>("pendulum");
    RunSeconds(0.5);
    SetPause(true);
    // The poses are read after the pause has begun, so any later difference is movement during the
    // pause.
    const Vec3 position = Part(saw, "Saw").LocalPosition();
    const Quat spin = Part(saw, "Saw").LocalRotation();
    const Quat swing = Part(pendulum, "Arm").LocalRotation();
    RunSeconds(1.0);
    EXPECT_EQ(Part(saw, "Saw").LocalPosition(), position);
    EXPECT_EQ(Part(saw, "Saw").LocalRotation(), spin);
    EXPECT_EQ(Part(pendulum, "Arm").LocalRotation(), swing);
    // Without this last step the test would also pass for a saw that had stopped for good.
    SetPause(false);
    RunSeconds(0.2);
    EXPECT_NE(Part(saw, "Saw").LocalPosition(), position);
}

TEST_F(TrapsTest, ThePendulumSwingsAboutForwardAndTheSecondLogLeadsByHalfATurn) {
    auto& pendulum = Create<ItemTrapPendulum>("pendulum");
    auto& logs = Create<ItemSpikeLog>("spikelog");
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        const float t = GameLogic::RaceTime();
        // The angle depends on the race time alone, not on the number of frames. At t = 0.5 s, for
        // example, it is 45 x sin(1.5), about 44.9 degrees.
        const Quat expected = AngleAxis(45.0f * std::sin(3.0f * t), FORWARD);
        // A quaternion and its negative describe the same rotation, so the size of the dot product
        // is compared with 1 and its sign is ignored.
        EXPECT_NEAR(std::abs(glm::dot(Part(pendulum, "Arm").LocalRotation(), expected)), 1.0f, 1e-5f);
        const Quat first = Part(logs, "A").LocalRotation();
        const Quat second = Part(logs, "B").LocalRotation();
        // The half turn is multiplied on the left, so it is made about the up axis of the logs'
        // parent and not about the axis of the swinging log.
        EXPECT_NEAR(std::abs(glm::dot(AngleAxis(180.0f, UP) * first, second)), 1.0f, 1e-5f);
    }
}

TEST_F(TrapsTest, TheSpikerGrowsHoldsShrinksAndCanBeSetOffAgain) {
    auto& spiker = Create<ItemTrapSpiker>("spiker");
    Transform& spikes = Part(spiker, "Spikes");
    spiker.ActivateItem();
    EXPECT_EQ(spiker.CurrentState(), ItemTrapSpiker::State::Activating);
    // A quarter of a second is enough to grow from 0.1 to the full 1.5.
    RunSeconds(0.25);
    EXPECT_EQ(spiker.CurrentState(), ItemTrapSpiker::State::Activated);
    EXPECT_EQ(spikes.LocalScale(), Vec3(1.5f));
    // Now 2.15 s have passed since it was set off. It is still out because the hold counts from
    // full size, not from the activation.
    RunSeconds(1.9);
    EXPECT_EQ(spiker.CurrentState(), ItemTrapSpiker::State::Activated) << "held for 2 s";
    // At 2.55 s both the hold and the shrinking are over, and only then is the spiker ready to be
    // set off again.
    RunSeconds(0.4);
    EXPECT_EQ(spiker.CurrentState(), ItemTrapSpiker::State::Idle);
    EXPECT_FALSE(spiker.Activated());
    EXPECT_EQ(spikes.LocalScale(), Vec3(0.1f)) << "back at its authored size, not at 1";

    // The pause holds it wherever it is.
    spiker.ActivateItem();
    // Short enough to catch the spikes while they are still growing, so the pause has a movement
    // to stop.
    RunSeconds(0.1);
    SetPause(true);
    const Vec3 halfway = spikes.LocalScale();
    RunSeconds(1.0);
    EXPECT_EQ(spikes.LocalScale(), halfway);
}

TEST_F(TrapsTest, TheBearTrapHarmsOnlyWhileOpen) {
    auto& bear = Create<ItemTrapBear>("bear");
    SceneObject& jaw = bear.GetTransform().Find("A")->Object();
    // An open jaw is a solid collider on the damage layer. Closing changes both the layer and the
    // trigger flag, and the tests below follow them through the cycle.
    EXPECT_EQ(jaw.Layer(), LayerConstants::LAYER_DAMAGE);
    EXPECT_FALSE(jaw.GetComponent<Collider>()->IsTrigger());

    bear.ActivateItem();
    RunSeconds(0.15);  // 90 degrees at 720 a second.
    // The turn takes 90 / 720 = 0.125 s, which leaves 0.025 s to spare. The angle ends at exactly
    // 90, without overshoot from the last frame.
    EXPECT_EQ(bear.CurrentState(), ItemTrapBear::State::Activated);
    EXPECT_EQ(bear.Angle(), 90.0f);
    EXPECT_EQ(jaw.Layer(), LayerConstants::LAYER_DEFAULT);
    EXPECT_TRUE(jaw.GetComponent<Collider>()->IsTrigger());
    // Jaw A turns up one way about its x axis, jaw B the other.
    EXPECT_NEAR(Part(bear, "A").Forward().y, 1.0f, 1e-5f);
    EXPECT_NEAR(Part(bear, "B").Forward().y, -1.0f, 1e-5f);

    // At 2.15 s the jaws are on their way back but have not arrived. The damage layer must not
    // return with the change of state, only with the end of the movement.
    RunSeconds(2.0);
    EXPECT_EQ(bear.CurrentState(), ItemTrapBear::State::Deactivating);
    EXPECT_EQ(jaw.Layer(), LayerConstants::LAYER_DEFAULT) << "harmless until fully open";
    RunSeconds(0.2);
    EXPECT_EQ(bear.CurrentState(), ItemTrapBear::State::Idle);
    EXPECT_EQ(jaw.Layer(), LayerConstants::LAYER_DAMAGE);
    EXPECT_FALSE(bear.Activated());
}

TEST_F(TrapsTest, TheMatRaisesAllSpikesAndLowersThemOneAfterAnother) {
    auto& mat = Create<ItemTrapImpalerMat>("mat");
    mat.ActivateItem();
    // The rise takes 2 / 30 s, about 0.07 s, and stops at exactly 2 in the last frame.
    RunSeconds(0.1);  // 2 m at 30 m a second.
    EXPECT_EQ(mat.CurrentState(), ItemTrapImpalerMat::State::Activated);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mat.SpikeRise(i), 2.0f);
    }
    // SpikeRise is the trap's own figure; this checks that the part in the scene was really moved
    // by it.
    EXPECT_EQ(Part(mat, "S3").LocalPosition().y, 2.0f);
    RunSeconds(2.0);
    ASSERT_EQ(mat.CurrentState(), ItemTrapImpalerMat::State::Deactivating);
    // At 2.2 s the lowering is at least 0.1 s old, long enough for a spike that does not wait to
    // go all the way down.
    RunSeconds(0.1);
    EXPECT_EQ(mat.SpikeRise(0), 0.0f);
    EXPECT_EQ(mat.SpikeRise(1), 0.0f) << "the first two go together";
    EXPECT_EQ(mat.SpikeRise(2), 2.0f);
    // At 3.5 s the wait of the last spike has almost run out: lowering began shortly before 2.1 s,
    // and 1.5 s later is just short of 3.6 s.
    RunSeconds(1.3);
    EXPECT_EQ(mat.SpikeRise(4), 2.0f) << "the last waits 1.5 s";
    RunSeconds(0.4);
    EXPECT_EQ(mat.CurrentState(), ItemTrapImpalerMat::State::Idle);
    EXPECT_EQ(mat.SpikeRise(4), 0.0f);
}

TEST_F(TrapsTest, AMatWithoutSpikesOrRiseCyclesWithoutShowingAnything) {
    auto& bare = Create<ItemTrapImpalerMat>("bare_mat");
    bare.ActivateItem();
    RunFrames(1);
    EXPECT_EQ(bare.CurrentState(), ItemTrapImpalerMat::State::Activated);
    // Long enough for the hold, but not for the 1.5 s by which a last spike would lag. With no
    // spikes there is nothing to wait for, so the mat must be idle by now.
    RunSeconds(2.2);
    EXPECT_EQ(bare.CurrentState(), ItemTrapImpalerMat::State::Idle);

    auto& flat = Create<ItemTrapImpalerMat>("mat");
    // With no rise to cover, the spikes are at their goal from the start and a single frame brings
    // the mat to Activated.
    flat.deltaPositionY = 0.0f;
    flat.ActivateItem();
    RunFrames(1);
    EXPECT_EQ(flat.CurrentState(), ItemTrapImpalerMat::State::Activated);
    EXPECT_EQ(Part(flat, "S1").LocalPosition().y, 0.0f);
}

TEST_F(TrapsTest, TheGuillotineFallsToTheFloorHarmingOnlyOnTheWay) {
    // The box is 1 high and centred at -0.5, so its top, where the blade must stop, lies at y = 0.
    Spawn(R"({"name": "Floor", "layer": "Chunk", "components": {"BoxCollider": {"Size": [40, 1, 40]}},
        "position": [0, -0.5, 0]})");
    auto& guillotine = Create<ItemTrapGuillotine>("guillotine");
    SceneObject& blade = guillotine.GetTransform().Find("Blade")->Object();
    EXPECT_EQ(blade.Layer(), LayerConstants::LAYER_DEFAULT);
    guillotine.ActivateItem();
    // The reach is measured when the trap is set off: the edge hangs at 6 and the floor lies at 0.
    // The floor therefore has to be there before ActivateItem is called.
    EXPECT_NEAR(guillotine.TargetHeight(), 6.0f, 1e-3f);
    EXPECT_EQ(blade.Layer(), LayerConstants::LAYER_DAMAGE);
    RunSeconds(0.03);
    // Height counts the distance fallen, so it grows from 0 to 6 while the blade's own y sinks
    // from 6 to 0. The rope lengthens in step with it.
    EXPECT_GT(guillotine.Height(), 0.0f);
    EXPECT_NEAR(Part(guillotine, "Rope").LocalScale().z, guillotine.Height() / 0.36f, 1e-3f);
    RunSeconds(0.1);
    // Compared exactly, because the last frame has to stop at the target and not beyond it.
    EXPECT_EQ(guillotine.Height(), guillotine.TargetHeight());
    EXPECT_NEAR(blade.GetTransform().LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(blade.Layer(), LayerConstants::LAYER_DEFAULT);

    // Over an abyss it falls its whole reach.
    auto& high = Create<ItemTrapGuillotine>("guillotine", {100, 0, 0});
    high.ActivateItem();
    EXPECT_EQ(high.TargetHeight(), 200.0f);
}

TEST_F(TrapsTest, TheSkullBeamsReachTheNearestFloorAndPulse) {
    Spawn(R"({"name": "Floor", "layer": "Chunk", "components": {"BoxCollider": {"Size": [40, 1, 40]}},
        "position": [0, -0.5, 0]})");
    // This box spans x from 0.5 to 1.5 and its top is at y = 4. It therefore lies under L2 alone,
    // and L1 still has the floor beneath it.
    Spawn(R"({"name": "Step", "layer": "Chunk", "components": {"BoxCollider": {"Size": [1, 4, 1]}},
        "position": [1, 2, 0]})");
    auto& beam = Create<ItemTrapSkullBeam>("beam");
    EXPECT_EQ(Part(beam, "L1").LocalScale(), Vec3(0.0f)) << "hidden until set off";
    beam.ActivateItem();
    // From y = 10 the beams measure 10 down to the floor and 6 down to the step. The shorter one
    // counts for both, so L1 ends above its floor.
    EXPECT_NEAR(beam.TargetLaserLength(), 6.0f, 1e-3f) << "the step under one beam shortens both";
    RunSeconds(0.1);
    EXPECT_NEAR(Part(beam, "L1").LocalScale().y, 6.0f, 1e-3f);
    // The length is read at one moment of the pulse, 3.1 s after the start, when the beam is
    // shorter than its full 6.
    RunSeconds(3.0);
    EXPECT_TRUE(beam.Activated()) << "it pulses for as long as it is out";
    EXPECT_LT(beam.LaserLength(), 6.0f);
}

TEST_F(TrapsTest, APoolReachesAsFarAsItsBoxAndBurnsByItsKind) {
    auto& lava = Create<ItemTrapLava>("lava");
    auto& acid = Create<ItemTrapLava>("acid", {50, 0, 0});
    // The size is the flat diagonal of the box: the root of 10 x 10 + 10 x 10 is about 14.142. The
    // height of 1 does not enter.
    EXPECT_NEAR(lava.Size(), 14.142f, 1e-3f);
    EXPECT_EQ(acid.Size(), ItemTrapLava::DEFAULT_SIZE) << "its collider is no box";
    // The list is shared by all pools, whatever their kind, and both joined it without being set
    // off.
    EXPECT_EQ(ItemTrapLava::ActivePools().size(), 2u);

    Avatar& rider = *Spawn(R"({"name": "Rider", "components": {
        "CharacterController": {}, "AvatarInput": {}, "AvatarAnimation": {}, "PlayerStateMachine": {},
        "AvatarPhysics": {}, "AvatarFlags": {}, "AvatarAttributes": {}, "AvatarInventory": {}, "Avatar": {}}})")
                         .GetComponent<Avatar>();
    rider.Initialize();
    // The hit is delivered by hand, so no physics step or real contact is needed. The pool's
    // deathType decides which flag and which kind of death the rider gets.
    acid.HitByAvatar(rider, nullptr);
    EXPECT_TRUE(rider.GetFlags()->touchedByAcid);
    EXPECT_FALSE(rider.GetFlags()->touchedByLava);
    EXPECT_EQ(rider.GetFlags()->deathType, AvatarDeathType::Acid);

    lava.ReturnToPool();
    EXPECT_EQ(ItemTrapLava::ActivePools().size(), 1u);
    // A pool can leave the list in two ways, by going back to the item pool as the lava did or by
    // being destroyed, and neither may leave an entry behind.
    Destroy(&acid.Object());
    RunFrames(1);
    EXPECT_TRUE(ItemTrapLava::ActivePools().empty()) << "a destroyed pool leaves the list";
}

TEST_F(TrapsTest, TheTosserFiresEachBladeOnceUpTheSlopeAndReloadsOnReset) {
    auto& tosser = Create<ItemTrapSliceTosser>("tosser");
    Transform& first = Part(tosser, "Launcher/S1");
    Transform& second = Part(tosser, "Launcher/S2");
    EXPECT_FALSE(first.Object().GetComponent<Collider>()->Enabled()) << "harmless while loaded";

    tosser.ActivateItem();
    RunSeconds(0.1);
    EXPECT_EQ(tosser.ShotsFired(), 0) << "the first leaves one interval after the start";
    // After 0.25 s the first interval has passed but not the second. The collider is switched on
    // with the shot.
    RunSeconds(0.15);
    EXPECT_EQ(tosser.ShotsFired(), 1);
    EXPECT_TRUE(first.Object().GetComponent<Collider>()->Enabled());
    RunSeconds(0.5);
    EXPECT_EQ(tosser.ShotsFired(), 2);
    // The blade left before 0.25 s, so by 0.75 s it has flown for at least half a second. At a
    // speed of 50 that is 25 or more from the muzzle, well past -10.
    EXPECT_LT(first.Position().z, -10.0f) << "flying along the launcher's forward, toward the rider";
    // The muzzle is at a height of 1 while the blade rested at 3, so it was moved to the muzzle
    // before it flew.
    EXPECT_NEAR(first.Position().y, 1.0f, 1e-4f) << "from the muzzle";
    // At 1.75 s the first blade has outlived its 1 s of flight.
    RunSeconds(1.0);
    EXPECT_FALSE(first.Object().ActiveSelf()) << "hidden at the end of its life";
    EXPECT_EQ(tosser.ShotsFired(), 2) << "each blade flies once";

    // Going back to the pool is what reloads: blades that flew away are shown again and return to
    // their authored places on the launcher.
    tosser.ReturnToPool();
    EXPECT_TRUE(first.Object().ActiveSelf());
    EXPECT_EQ(first.LocalPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(second.LocalPosition(), Vec3(0, 3.2f, 0));

    auto& empty = Create<ItemTrapSliceTosser>("empty_tosser");
    // With no blades to fire, the trap has to run through its intervals without a shot.
    empty.ActivateItem();
    RunSeconds(0.5);
    EXPECT_EQ(empty.ShotsFired(), 0);
}

}  // namespace
}  // namespace vallundo
