#include <map>

#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "engine/base/time.h"
#include "items/air/item_spawner.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "items/item_kinds.h"
#include "items/item_pool.h"
#include "items/placers/item_placer_random_bundle.h"
#include "items/placers/item_placer_sequence_on_sidewall.h"
#include "items/placers/items_bundle.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/generators/track_generator.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// Rides down the middle of the track at a steady speed.
class PlacerTestRider final : public TrackRider {
public:
    // Metres covered so far. It stands still while no chunk lies ahead, and the tests use it to
    // bound their loops.
    float Flown = 0.0f;

    Vec3 Position() const override { return below.waypoint.position + UP; }
    const TrackChunkHitInfo& ChunkBelow() const override { return below; }
    // Finds the chunk under the given position; rotation and flag are ignored. Until this has
    // found a chunk, Tick does nothing, so the track has to place the rider before it can ride.
    void MoveTo(Vec3 position, Quat, bool) override {
        below = TrackManager::Instance()->CurrentPath()->GetChunkBelowInfo(position, DOWN, FORWARD, 1.0f);
    }

private:
    void Tick() override {
        if (!below.chunk) {
            return;
        }
        // 40 m for each second of game time, so 4000 m take 100 seconds.
        const float step = 40.0f * Time::DeltaTime();
        const TrackChunkHitInfo ahead = TrackManager::Instance()->CurrentPath()->GetChunkAheadInfo(
            below.chunk.get(), below.waypoint.trackDistanceAbsolute, step);
        // Without a chunk that far ahead the rider keeps its last place and tries again at the
        // next tick, and the step isn't counted.
        if (ahead.chunk) {
            below = ahead;
            Flown += step;
        }
    }

    // Both the rider's place on the track and the source of Position, which lies one unit above
    // its waypoint.
    TrackChunkHitInfo below;
};

/// The run's items, placers and track in a scene of their own, in an endless run.
class PlacersOnTrackTest : public EngineTest {
protected:
    PlacersOnTrackTest() {
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"template": "Run/RunFlow", "components": {"GameLogic": null}})");
        Spawn(R"({"template": "Run/Track"})");
        RunFrames();
        rider = &CreateObject("Rider").AddComponent<PlacerTestRider>();
        TrackManager& track = *TrackManager::Instance();
        // The rider has to be known to the track before SetupPlayerPosition, which gives it its
        // first chunk.
        track.Rider = rider.Get();
        ItemPool::Instance()->PreInstantiateFixedItems();
        track.Reset();
        // The seed goes in before the generator is reset, so that the track built from here on is
        // the same at each run of the test.
        track.CurrentPath()->Generator().SetRandomSeed(21);
        track.CurrentPath()->Generator().Reset(0);
        track.SetupPlayerPosition();
        // Clears the errors logged while setting up, so that they don't mix with those of the test
        // itself.
        TakeErrors();
    }

    Ref<PlacerTestRider> rider;
};

TEST_F(PlacersOnTrackTest, BreakablesStandApartOnTheFloorAndComeFromAFixedPool) {
    struct Placed {
        Vec3 position;
        float radius = 0.0f;
    };
    // A pooled item comes back on another chunk: each placement is known by both.
    std::map<std::pair<const Item*, int>, Placed> seen;
    while (rider->Flown < 4000.0f) {
        RunFrames();
        for (const TrackChunkBehavior* behavior : TrackManager::Instance()->CurrentPath()->ChunksAlive()) {
            for (const Item* item : behavior->Items()) {
                const TrackChunk& chunk = *behavior->Chunk();
                // One crate met on chunk 5 and again on chunk 40 makes two entries, while the same
                // crate seen on chunk 5 in many frames makes one.
                const std::pair<const Item*, int> key{item, chunk.id};
                // A null item fails the cast too, so it's passed over before anything reads it.
                if (dynamic_cast<const ItemBreakable*>(item) == nullptr || seen.contains(key)) {
                    continue;
                }
                ASSERT_TRUE(chunk.HasFloor()) << "never over a gap";
                const TrackChunkHitInfo floor = chunk.CalculateHitInfo(item->GetTransform().Position());
                // The larger of the item's own distance and a fifth of the half width. With a half
                // width of 10 and an own distance of 1 the margin is 2, so the item's centre may
                // lie up to 8 from the middle, plus the 0.05 of tolerance.
                const float margin = std::max(item->spawnerMinSidewallDistance, 0.2f * floor.waypoint.halfWidth);
                EXPECT_LE(std::abs(floor.pathTangetDistance), floor.waypoint.halfWidth - margin + 0.05f)
                    << "kept off the edges";
                EXPECT_LT(std::abs(floor.pathPlaneDistance), 0.3f) << "on the floor";
                // The check radius grows with the item's scale: a radius of 2 at scale 1.5 takes
                // 3.
                const Placed placed{item->GetTransform().Position(),
                                    item->spanwerCheckRadius * item->GetTransform().LocalScale().x};
                for (const auto& [other, earlier] : seen) {
                    // Compares with the chunk just before, the same one and later ones: an item on
                    // chunk 10 is held against those on chunk 9 and up.
                    if (other.second >= chunk.id - 1) {
                        EXPECT_GE(Distance(earlier.position, placed.position), earlier.radius + placed.radius - 0.01f)
                            << item->itemId << " overlaps " << other.first->itemId;
                    }
                }
                // Stored only after the comparison, or the item would be measured against itself
                // at distance 0.
                seen[key] = placed;
            }
        }
    }
    EXPECT_GE(seen.size(), 12u) << "groups along 4 km";
    // Three of each kind are made ahead of the run and no more: passed ones come back.
    int instances = 0;
    for (const Transform* child : ItemPool::Instance()->GetTransform().Children()) {
        instances += child->Object().GetComponent<ItemBreakable>() != nullptr ? 1 : 0;
    }
    // Three instances of four kinds. A larger count would mean that the pool had to make more
    // during the ride.
    EXPECT_EQ(instances, 12);
    EXPECT_EQ(LoggedWarnings(), "");
}

TEST_F(PlacersOnTrackTest, ASidewallSequenceStepsBothSidesAndRestartsOnEachChunk) {
    // Two open hillsides one after the other, where the ground goes on beyond the edges.
    const auto isHill = [](const TrackChunkBehavior* behavior) {
        // A reference to a chunk may be empty, and an empty one is no hill.
        return behavior != nullptr &&
               behavior->Chunk()->sidewallMeshGenerator->Type() == SidewallMeshGeneratorType::Hill;
    };
    TrackChunkBehavior* first = nullptr;
    TrackChunkBehavior* second = nullptr;
    // The distance limit ends the search if no such pair turns up, and the assertion after the
    // loop then fails with a clear cause.
    while (second == nullptr && rider->Flown < 8000.0f) {
        RunFrames();
        const std::vector<Ref<TrackChunkBehavior>> chunks = TrackManager::Instance()->CurrentPath()->ChunksAlive();
        // Takes neighbours as index and index + 1, leaving out the first chunk alive. With five
        // chunks the pairs are 1-2, 2-3 and 3-4.
        for (std::size_t index = 1; index + 1 < chunks.size() && second == nullptr; ++index) {
            if (isHill(chunks[index].Get()) && isHill(chunks[index + 1].Get())) {
                first = chunks[index].Get();
                second = chunks[index + 1].Get();
            }
        }
    }
    ASSERT_NE(second, nullptr);
    auto& markers = CreateObject("Markers").AddComponent<ItemPlacerBoundaryMarkers>();
    // An id that no template has leaves its step empty, and the sequence goes on.
    markers.itemIdsSequence = {"marker", "nothing", "marker"};
    markers.separationsBetweenItems = 20.0f;
    RandomGenerator rnd;
    rnd.Init(3);
    const auto markersOn = [](const TrackChunkBehavior& behavior) {
        std::vector<Vec3> found;
        for (const Item* item : behavior.Items()) {
            if (item != nullptr && item->itemId == "marker") {
                // In the chunk's own space the sign of x tells left from right and z grows along
                // the chunk, whichever way the track has turned.
                found.push_back(behavior.Chunk()->TransformGlobalPositionToLocal(item->GetTransform().Position()));
            }
        }
        return found;
    };
    // The chunk may carry markers already, so the new ones are found by their index from this
    // count on.
    const std::size_t before = markersOn(*first).size();
    // Two calls make one step, left then right. Six calls cover 0, 20 and 40 m with the ids
    // marker, nothing, marker: 2 + 0 + 2 = 4 items. The calls for the unknown id still return
    // true, or the sequence would stop there.
    for (int step = 0; step < 6; ++step) {
        EXPECT_TRUE(markers.AddItem(*first, rnd));
    }
    EXPECT_EQ(markers.SequenceCounter(), 3);
    const std::vector<Vec3> placed = markersOn(*first);
    ASSERT_EQ(placed.size(), before + 4) << "left and right at 0 m and at 40 m; nothing at 20 m";
    EXPECT_LT(placed[before].x, 0.0f) << "the left one first";
    EXPECT_GT(placed[before + 1].x, 0.0f);
    // The wide tolerance allows for z not matching the distance along the path exactly.
    EXPECT_NEAR(placed[before + 2].z - placed[before].z, 40.0f, 3.0f);

    // A single call lays the left marker alone. The counter moves on after a full pair, so it
    // stays at 3 below.
    markers.AddItem(*second, rnd);
    const std::vector<Vec3> next = markersOn(*second);
    ASSERT_FALSE(next.empty());
    EXPECT_LT(std::abs(next.back().z), 3.0f) << "a new chunk starts again at its beginning";
    EXPECT_EQ(markers.SequenceCounter(), 3) << "the sequence runs on across chunks";

    markers.separationsBetweenItems = 0.0f;
    // A separation of zero has to give no items rather than a division by zero.
    EXPECT_EQ(markers.GetAmountItemsToCreate(rnd, *first), 0);
    markers.separationsBetweenItems = 20.0f;
    // A started stretch counts as a whole one, and each has two sides: 90 m at 20 m gives
    // ceil(4.5) = 5 steps and 10 items.
    EXPECT_EQ(markers.GetAmountItemsToCreate(rnd, *first),
              2 * static_cast<int>(std::ceil(first->Chunk()->Length() / 20.0f)));
}

TEST_F(PlacersOnTrackTest, ABundleGoesDownWholeOnlyWhereItsCheckPointsLieUnderTheSnow) {
    // Gives the track time to lay its chunks; the next line needs at least three of them alive.
    RunFrames(30);
    TrackChunkBehavior& chunk = *TrackManager::Instance()->CurrentPath()->ChunksAlive()[2];
    SceneObject& placerObject = CreateObject("Bundles");
    auto& placer = placerObject.AddComponent<ItemPlacerRandomBundleOnTrack>();
    auto& bundle = CreateObject("Pair", &placerObject.GetTransform()).AddComponent<ItemsBundle>();
    // An id that no template has is left out; the rest of the bundle still goes down.
    bundle.items = {{"crate", true, {-3, 0, 0}, ONE, Quat()},
                    {"nothing", true, {0, 0, 0}, ONE, Quat()},
                    {"barrel", true, {3, 0, 0}, ONE, Quat()}};
    bundle.spanwerCheckRadius = 6.0f;
    const auto cratesAndBarrels = [&chunk] {
        int count = 0;
        for (const Item* item : chunk.Items()) {
            count += item != nullptr && (item->itemId == "crate" || item->itemId == "barrel") ? 1 : 0;
        }
        return count;
    };
    // The run may have laid crates or barrels here itself, so only the difference is checked.
    const int before = cratesAndBarrels();
    // Spheres left from items laid during the first frames could refuse the spot and would spoil
    // the count of three below.
    ItemPlacer::SphereCollidersCollection().Clear();
    // The same draws put it on the same spot both times.
    RandomGenerator rnd;
    // Seeding again before the second call makes the check point the only difference between the
    // two, so a refusal can't come from another spot.
    rnd.Init(9);
    bundle.checkPointsBelowFloor = {{0, 2, 0}};
    EXPECT_FALSE(placer.AddItem(chunk, bundle, rnd)) << "a check point above the snow refuses the spot";
    EXPECT_EQ(cratesAndBarrels(), before);

    rnd.Init(9);
    bundle.checkPointsBelowFloor = {{0, -1, 0}};
    ASSERT_TRUE(placer.AddItem(chunk, bundle, rnd));
    // The crate and the barrel. The unknown id adds neither an item nor a sphere, which is why
    // three spheres remain: two members and the bundle.
    EXPECT_EQ(cratesAndBarrels(), before + 2);
    const auto& spheres = ItemPlacer::SphereCollidersCollection().Spheres();
    ASSERT_EQ(spheres.size(), 3u) << "each member's sphere, then the bundle's own";
    EXPECT_FLOAT_EQ(spheres.back().radius, 6.0f);
    EXPECT_THAT(LoggedWarnings(), testing::IsEmpty());
}

// A race lays only the bundles that its track names, and one that names none, as its data defaults, lays none.
TEST_F(PlacersOnTrackTest, ARaceThatNamesNoBundlesLaysNone) {
    RunFrames(30);
    TrackChunkBehavior& chunk = *TrackManager::Instance()->CurrentPath()->ChunksAlive()[2];
    SceneObject& placerObject = CreateObject("Bundles");
    auto& placer = placerObject.AddComponent<ItemPlacerTrapsBundleTrack>();
    auto& bundle = CreateObject("Pair", &placerObject.GetTransform()).AddComponent<ItemsBundle>();
    bundle.items = {{"crate", true, {-3, 0, 0}, ONE, Quat()}, {"barrel", true, {3, 0, 0}, ONE, Quat()}};
    bundle.checkPointsBelowFloor = {{0, -1, 0}};
    placer.itemsBundles = {&bundle};
    // Tries up to twenty seeds, as a single draw may pick a spot that is refused for other
    // reasons. A result of false therefore means that all twenty draws laid nothing. The reset and
    // the cleared spheres keep one round from affecting the next.
    const auto laysOne = [&] {
        placer.Reset();
        ItemPlacer::SphereCollidersCollection().Clear();
        RandomGenerator rnd;
        bool laid = false;
        for (int draw = 1; draw <= 20 && !laid; ++draw) {
            rnd.Init(draw);
            laid = placer.AddItem(chunk, rnd);
        }
        return laid;
    };
    EXPECT_TRUE(laysOne()) << "outside a race, every bundle of the placer";

    LevelStartPreferences::SelectVersusSinglerPlayer(nullptr);
    // The present manager came up before the race was chosen. It has to be gone at once, so that
    // the new one takes its place as the instance; the assertion confirms that the race mode is on
    // before the result is read.
    DestroyImmediate(GameModeManager::Instance());
    Spawn(R"({"components": {"GameModeManager": {}}})");
    ASSERT_TRUE(GameModeManager::IsAnyVersusMode());
    EXPECT_FALSE(laysOne());
}

// A spawner lays its trail along the chunks that it was taken over; once they have left the track, the trail ends
// there.
TEST_F(PlacersOnTrackTest, ASpawnersTrailEndsWithTheChunksItWasTakenOver) {
    RunFrames(30);
    Avatar& player = *Spawn(R"({"name": "Player", "components": {
        "CharacterController": {}, "AvatarInput": {}, "AvatarAnimation": {}, "PlayerStateMachine": {},
        "AvatarPhysics": {}, "AvatarFlags": {}, "AvatarAttributes": {}, "AvatarInventory": {}, "PlayerAvatar": {}}})")
                          .GetComponent<Avatar>();
    player.Initialize();
    const auto take = [&] {
        // The player doesn't ride in this test, so its last contact with the track is copied from
        // the rider, who does. It's set before the hit, which starts the trail.
        player.GetPhysics()->lastChunkBelowHitInfo = rider->ChunkBelow();
        Item* item = ItemFactory::Instance()->CreateItem("skullyspawner", rider->Position(), Quat(), ONE, false);
        auto* spawner = dynamic_cast<ItemSpawner*>(item);
        // If the factory gives no item, or one of another type, the cast yields null; it's
        // returned as it is and caught by the caller's assertion.
        if (spawner != nullptr) {
            spawner->HitByAvatar(player, nullptr);
        }
        return spawner;
    };
    ItemSpawner* spawner = take();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->Spawning());
    RunSeconds(0.5);
    EXPECT_TRUE(spawner->Spawning()) << "a trail is laid over a while";

    // The track starts again: the chunk that the trail went on from is gone.
    TrackManager::Instance()->Reset();
    RunSeconds(0.5);
    EXPECT_FALSE(spawner->Spawning());
    // The spawner is switched off rather than destroyed, so the pointer can still be read here.
    EXPECT_FALSE(spawner->Object().ActiveSelf());
}

}  // namespace
}  // namespace vallundo
