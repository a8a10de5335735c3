#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "items/item_activable.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/editing/chunk_editing_aids.h"
#include "track/generators/portal_track_generator.h"
#include "track/generators/track_generator.h"
#include "track/generators/versus_track_generator.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/scenery/decoration.h"
#include "track/scenery/decoration_manager.h"
#include "track/segments/segments_loader.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

/// Rides down the middle of the track at a steady speed.
class TestRider final : public TrackRider {
public:
    float Speed = 40.0f;
    float Flown = 0.0f;

    Vec3 Position() const override { return below.waypoint.position + UP; }
    const TrackChunkHitInfo& ChunkBelow() const override { return below; }
    /// As if he had flown off the track.
    void LoseTheFloor() { below = {}; }
    void MoveTo(Vec3 position, Quat, bool) override {
        below = TrackManager::Instance()->CurrentPath()->GetChunkBelowInfo(position, DOWN, FORWARD, 1.0f);
    }

private:
    void Tick() override {
        const TrackPath& path = *TrackManager::Instance()->CurrentPath();
        if (!below.chunk) {
            return;
        }
        const float step = Speed * Time::DeltaTime();
        const TrackChunkHitInfo ahead =
            path.GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, step);
        if (ahead.chunk) {
            below = ahead;
            Flown += step;
        }
    }

    TrackChunkHitInfo below;
};

/// The run's track template in a scene of its own, with the run's rules and items but not its start.
class StreamingTest : public EngineTest {
protected:
    /// `selectRun` chooses the run before the scene is made; without it the run has no mode.
    explicit StreamingTest(const std::function<void()>& selectRun = [] {}) {
        selectRun();
        Spawn(R"({"template": "Run/RunFlow", "components": {"GameLogic": null}})");
        Spawn(R"({"template": "Run/Track"})");
        RunFrames();
        rider = &CreateObject("TestRider").AddComponent<TestRider>();
        track = TrackManager::Instance();
        track->Rider = rider.Get();
    }

    void Start(int seed) {
        track->Reset();
        track->CurrentPath()->Generator().SetRandomSeed(seed);
        track->CurrentPath()->Generator().Reset(0);
        track->SetupPlayerPosition();
        if (GameModeManager::GetMode() == GameMode::None) {
            EXPECT_THAT(TakeErrors(), HasSubstr("no game mode"));
        }
    }

    /// The segments met on the way, in order.
    std::vector<std::string> Ride(float metres) {
        std::vector<std::string> segments;
        int frames = 0;
        while (rider->Flown < metres) {
            RunFrames();
            ++frames;
            const TrackPath& path = *track->CurrentPath();
            EXPECT_LE(path.ChunksAliveCount(), track->MaxChunks);
            ExpectJoined(path);
            const std::string& below = rider->ChunkBelow().chunk->debugInfo.GetUniqueId();
            if (segments.empty() || segments.back() != below) {
                segments.push_back(below);
            }
        }
        EXPECT_GT(frames, 0);
        return segments;
    }

    /// Each chunk begins where the one before it ends, in the same direction and the same profile.
    static void ExpectJoined(const TrackPath& path) {
        const TrackChunk* last = nullptr;
        for (const TrackChunkBehavior* behavior : path.ChunksAlive()) {
            const TrackChunk& chunk = *behavior->Chunk();
            if (last != nullptr) {
                const TrackWaypoint& end = last->interpolatedWaypoints.back();
                const TrackWaypoint& start = chunk.interpolatedWaypoints.front();
                EXPECT_LT(Distance(last->TransformLocalPositionToGlobal(end.position),
                                   chunk.TransformLocalPositionToGlobal(start.position)),
                          0.01f);
                EXPECT_LT(Angle(last->TransformLocalRotationToGlobal(end.rotation),
                                chunk.TransformLocalRotationToGlobal(start.rotation)),
                          0.1f);
                EXPECT_NEAR(end.halfWidth, start.halfWidth, 0.01f);
                EXPECT_EQ(chunk.id, last->id + 1);
            }
            last = &chunk;
        }
    }

    Ref<TestRider> rider;
    TrackManager* track = nullptr;
};

TEST_F(StreamingTest, TheTrackStreamsAheadWithoutAGapAndWithinItsChunks) {
    Start(11);
    const std::vector<std::string> segments = Ride(1400.0f);
    EXPECT_GE(segments.size(), 7u) << "chunks of 200 m at most";
    std::set<std::string> calm;
    for (const std::string_view flavor : {"Flat", "Cave", "Cliff"}) {
        for (const std::shared_ptr<Segment>& segment : SegmentsLoader::LoadGroup(SegmentsLoader::GROUP_REST, flavor)) {
            calm.insert(segment->id);
        }
    }
    EXPECT_TRUE(calm.contains(segments[1].substr(0, segments[1].find('-')))) << segments[1] << ": a run opens calmly";
    EXPECT_EQ(LoggedWarnings(), "");
}

TEST_F(StreamingTest, TheSameSeedLaysTheSameTrack) {
    Start(5);
    const std::vector<std::string> first = Ride(1500.0f);
    rider->Flown = 0.0f;
    Start(5);
    EXPECT_EQ(Ride(1500.0f), first);
    rider->Flown = 0.0f;
    Start(6);
    EXPECT_NE(Ride(1500.0f), first);
}

TEST_F(StreamingTest, AProbeNamesTheChunkBelowItAndNoneBeforeTheTrackBegins) {
    Start(5);
    const TrackPath& path = *track->CurrentPath();
    const ChunkPtr first = path.GetFirstChunk();
    const Vec3 start = first->TransformLocalPositionToGlobal(first->startPosition.position);
    auto& probe = CreateObject("Probe").AddComponent<TestChunkBelowBehavior>();
    probe.GetTransform().SetPosition(start + UP * 3.0f);
    RunFrames();
    EXPECT_EQ(probe.chunkBelowId, first->id);
    EXPECT_EQ(probe.chunkBelowBehavior.Get(), path.GetChunkBehavior(first.get()));
    EXPECT_LT(probe.hitPosition.y, start.y + 3.0f);

    probe.GetTransform().SetPosition(start - first->TransformLocalRotationToGlobal(NO_ROTATION) * FORWARD * 500.0f);
    RunFrames();
    EXPECT_EQ(probe.chunkBelowId, -1);
    EXPECT_FALSE(probe.chunkBelowBehavior);
    EXPECT_EQ(probe.hitPosition, ZERO);
}

// Hills and tunnels hold a rider in; off a ridge he falls.
TEST_F(StreamingTest, OnlyARidgeLetsTheRiderOffTheTrack) {
    Start(11);
    Ride(900.0f);
    std::set<SidewallMeshGeneratorType> seen;
    for (const TrackChunkBehavior* behavior : track->CurrentPath()->ChunksAlive()) {
        const TrackChunk& chunk = *behavior->Chunk();
        if (!chunk.HasFloor()) {
            continue;
        }
        const TrackWaypoint middle = chunk.CalculateHitInfo(chunk.Length() * 0.5f).waypoint;
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 position = middle.position + middle.Tangent() * side * (middle.halfWidth + 0.5f) + middle.Normal();
            Quat rotation = middle.rotation;
            CollisionFlags flags;
            track->CurrentPath()->CheckTrackCollisionAvatar(position, rotation, flags, DOWN, middle.Forward(), false);
            const float across = Dot(position - middle.position, middle.Tangent()) * side;
            const SidewallMeshGeneratorType type = chunk.sidewallMeshGenerator->Type();
            seen.insert(type);
            if (type == SidewallMeshGeneratorType::Wall) {
                EXPECT_GT(across, middle.halfWidth) << chunk.debugInfo.GetUniqueId() << " keeps him over the drop";
            } else {
                EXPECT_LE(across, middle.halfWidth + 0.01f) << chunk.debugInfo.GetUniqueId();
            }
        }
    }
    EXPECT_TRUE(seen.contains(SidewallMeshGeneratorType::Wall)) << "the opening ridge";
    EXPECT_TRUE(seen.contains(SidewallMeshGeneratorType::Hill));
}

TEST_F(StreamingTest, ARaceOfSegmentsThatDoNotExistEndsItsPlanning) {
    VersusTrackGenerator& versus = *VersusTrackGenerator::Instance();
    versus.InitAssets();
    versus.PlanRace(2000, {"NoSuchSegment"}, 4);
    EXPECT_THAT(TakeErrors(), HasSubstr("The race names no segment of 'VersusTrack/Start'"));
    EXPECT_EQ(versus.EndFlagPosition(), versus.StartFlagPosition());

    versus.PlanRace(2000,
                    {"VersusStart", "VersusEnd", "VersusCurve1", "VersusCurve2", "VersusSlope1", "VersusSlope2",
                     "VersusStraight1", "VersusStraight2"},
                    4);
    EXPECT_GT(versus.StartFlagPosition(), TrackManager::CHUNK_BEHIND_FIRST_CHUNK_LEN);
    EXPECT_GE(versus.EndFlagPosition() - versus.StartFlagPosition(), 2000);
    EXPECT_EQ(TakeErrors(), "");
}

/// An endless run on the first location, whose rules scatter decorations.
class StreamingRunTest : public StreamingTest {
protected:
    StreamingRunTest()
        : StreamingTest([] { LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy); }) {
    }
};

// Every chunk gets its share of decorations, each standing on the track's surface, facing out of it, and no larger
// than its template.
TEST_F(StreamingRunTest, DecorationsStandOnTheTrackWithinEachChunksShare) {
    Start(21);
    Ride(1500.0f);
    const DecorationManager& decorations = *DecorationManager::Instance();
    int placed = 0;
    for (const TrackChunkBehavior* behavior : track->CurrentPath()->ChunksAlive()) {
        EXPECT_LE(Count(behavior->Decorations()), decorations.GetAmountDecorationsToCreate(*behavior));
        for (const Decoration* decoration : behavior->Decorations()) {
            ++placed;
            const Transform& pose = decoration->GetTransform();
            const std::optional<RaycastHit> surface =
                Physics::Raycast({pose.Position() + pose.Forward(), -pose.Forward()}, 2.0f);
            ASSERT_TRUE(surface) << decoration->Object().Name();
            EXPECT_EQ(surface->Collider->Object().Layer(), LayerConstants::LAYER_CHUNK);
            EXPECT_GE(pose.LocalScale().x, decorations.minScale);
            EXPECT_LE(pose.LocalScale().x, decorations.maxScale);
        }
    }
    EXPECT_GT(placed, 10);
}

// The flags are planned by a dry run of the race's own choices: the real track then puts the start segment's chunk
// and the end segment's chunk where the plan has their middles, to the whole metre.
TEST_F(StreamingTest, TheRaceFlagsStandInTheMiddleOfTheStartAndTheEndChunks) {
    VersusTrackGenerator& versus = *VersusTrackGenerator::Instance();
    versus.InitAssets();
    versus.PlanRace(1500,
                    {"VersusStart", "VersusEnd", "VersusCave1", "VersusCurve1", "VersusSlope1", "VersusStraight1"}, 9);
    versus.Reset(0);
    const TrackChunk* last =
        versus.GetStraightChunk(TrackManager::CHUNK_BEHIND_FIRST_CHUNK_LEN, nullptr)->Chunk().get();
    int metres = TruncateToInt(last->Length());
    std::vector<std::string> segments;
    while (segments.empty() || segments.back() != "VersusEnd") {
        last = versus.GetNextChunk(last)->Chunk().get();
        ASSERT_LT(segments.size(), 100u);
        if (last->segment->id == "VersusStart") {
            EXPECT_EQ(versus.StartFlagPosition(), metres + TruncateToInt(last->Length() * 0.5f));
        }
        if (last->segment->id == "VersusEnd") {
            EXPECT_EQ(versus.EndFlagPosition(), metres + TruncateToInt(last->Length() * 0.5f));
        }
        metres += TruncateToInt(last->Length());
        segments.push_back(last->segment->id);
    }
    EXPECT_EQ(segments.front(), "VersusStart");
    EXPECT_GE(versus.EndFlagPosition() - versus.StartFlagPosition(), 1500);
    EXPECT_EQ(versus.GetNextChunk(last)->Chunk()->segment->id, "") << "straight track follows the end";
    EXPECT_EQ(TakeErrors(), "");
}

// A rider who enters a portal in mid-air, with no exit item on the track, comes back at the end of the track that
// was built; the cave between has its start, its middles and its end, and then no more.
TEST_F(StreamingTest, APortalTakenInTheAirComesBackToTheLastChunk) {
    Start(12);
    Ride(400.0f);
    const ChunkPtr last = track->CurrentPath()->GetLastChunk();
    rider->LoseTheFloor();
    track->EnterPortal();
    RunFrames();
    ASSERT_TRUE(track->InsidePortal());
    EXPECT_EQ(&track->CurrentPath()->Generator(), track->PortalTrackGenerator.Get());

    std::vector<std::string> cave;
    const auto note = [&cave](const TrackChunk& chunk) {
        if (cave.empty() || cave.back() != chunk.debugInfo.segmentId) {
            cave.push_back(chunk.debugInfo.segmentId);
        }
    };
    for (const TrackChunkBehavior* behavior : track->CurrentPath()->ChunksAlive()) {
        note(*behavior->Chunk());
    }
    for (int frame = 0; frame < 100; ++frame) {
        track->CurrentPath()->AddChunk();
        note(*track->CurrentPath()->GetLastChunk());
    }
    ASSERT_GE(cave.size(), 3u);
    EXPECT_EQ(cave[1], "Entrance");
    EXPECT_EQ(cave.back(), "Exit") << "the cave ends";

    track->ExitPortal();
    RunFrames();
    EXPECT_FALSE(track->InsidePortal());
    EXPECT_EQ(rider->ChunkBelow().chunk, last);
}

// However few middles the draw leaves a cave, even fewer than none, it still opens with its hall and ends with its
// way out.
TEST_F(StreamingTest, EveryTreasureCaveEndsWithItsWayOut) {
    Start(12);
    Ride(300.0f);
    dynamic_cast<PortalTrackGenerator&>(*track->PortalTrackGenerator).randomOffset = 8;
    bool bare = false;
    for (int cave = 0; cave < 12; ++cave) {
        rider->LoseTheFloor();
        track->EnterPortal();
        RunFrames();
        ASSERT_TRUE(track->InsidePortal());
        std::vector<std::string> segments;
        for (int chunk = 0; chunk < 40; ++chunk) {
            track->CurrentPath()->AddChunk();
        }
        for (const TrackChunkBehavior* behavior : track->CurrentPath()->ChunksAlive()) {
            const std::string& id = behavior->Chunk()->debugInfo.segmentId;
            if (id != "unknown" && (segments.empty() || segments.back() != id)) {
                segments.push_back(id);
            }
        }
        ASSERT_GE(segments.size(), 2u);
        EXPECT_EQ(segments.front(), "Entrance");
        EXPECT_EQ(segments.back(), "Exit");
        bare = bare || segments.size() == 2;
        track->ExitPortal();
        RunFrames();
    }
    EXPECT_TRUE(bare) << "a draw below the treasure upgrade's value leaves no middle";
}

// A trap set off from far up the track: its trigger lies on the track that far back, however the track bends or
// steepens on the way, where a straight line from the trap would float beside or above it. A near trigger stays as
// the template has it, and the pool takes the far one back to its authored place.
TEST_F(StreamingTest, AFarTriggerFollowsTheTrackBackFromItsTrap) {
    constexpr float LEAD = 80.0f;
    constexpr std::string_view LOOKOUT = R"({
        "components": {"ItemActivable": {"itemId": "lookout", "activatingColliders": ["Far", "Near"]}},
        "children": [
          {"name": "Far", "position": [0, 2, -80],
           "components": {"BoxCollider": {"Size": [16, 10, 3], "IsTrigger": true}}},
          {"name": "Near", "position": [0, 2, -10],
           "components": {"BoxCollider": {"Size": [16, 10, 3], "IsTrigger": true}}}]})";
    Start(11);
    Ride(600.0f);
    const TrackPath& path = *track->CurrentPath();
    int laid = 0;
    int strayedOffTheLine = 0;
    for (TrackChunkBehavior* behavior : path.ChunksAlive()) {
        const TrackChunk& chunk = *behavior->Chunk();
        Item* item = Spawn(LOOKOUT).GetComponent<Item>();
        const TrackWaypoint middle = chunk.CalculateHitInfo(chunk.Length() * 0.5f).waypoint;
        item->GetTransform().SetPose(middle.GetTrackPosition(0.0f), middle.rotation);
        behavior->AddItem(*item);
        Transform& far = *item->GetTransform().Find("Far");
        const TrackChunkHitInfo behind = path.GetChunkBehindInfo(&chunk, chunk.Length() * 0.5f, LEAD);
        if (!behind.chunk) {
            EXPECT_EQ(far.LocalPosition(), Vec3(0, 2, -80)) << "no track so far back";
            continue;
        }
        ++laid;
        // Where the rider passes, 1 m over the middle of the floor.
        const Vec3 rider = behind.waypoint.GetTrackPosition(0.0f) + behind.waypoint.GetTrackNormal(0.0f);
        const Collider& trigger = *far.Object().GetComponent<Collider>();
        EXPECT_LT(Distance(trigger.ClosestPoint(rider), rider), 0.01f) << chunk.debugInfo.GetUniqueId();
        strayedOffTheLine += Distance(item->GetTransform().TransformPoint({0, 2, -LEAD}), rider) > 5.0f;
        EXPECT_EQ(item->GetTransform().Find("Near")->LocalPosition(), Vec3(0, 2, -10));

        behavior->RemoveItem(*item);
        EXPECT_EQ(far.LocalPosition(), Vec3(0, 2, -80)) << "back in the pool as authored";
    }
    EXPECT_GE(laid, 3);
    EXPECT_GT(strayedOffTheLine, 0) << "the track bends or steepens somewhere on this ride";
}

// The run lays its track out before its rider is built, and the player's rider waits for him.
TEST_F(StreamingTest, TheTrackCanBeLaidBeforeThePlayerExists) {
    track->Rider = track->GetComponentInChildren<PlayerTrackRider>();
    ASSERT_TRUE(track->Rider);
    EXPECT_FALSE(track->Rider->IsPresent());
    track->Reset();
    track->SetupPlayerPosition();
    RunFrames(3);
    EXPECT_GE(track->CurrentPath()->ChunksAliveCount(), 2);
    TakeErrors();
}

TEST_F(StreamingTest, ARunWithoutAModeGetsTheEndlessTrack) {
    EXPECT_EQ(&track->GetNextTrackGenerator(), track->MainTrackGenerator.Get());
    EXPECT_THAT(TakeErrors(), HasSubstr("no game mode"));
}

}  // namespace
}  // namespace vallundo
