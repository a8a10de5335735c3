/*
 * Checks the stored track segments, the random choices made from them and the interpolation of
 * their waypoints. The first test loads the folders of the table below and lays the chunks of a
 * segment end to end, since a segment may follow another only if it starts and ends in the agreed
 * way. Where a segment's choices are tested, the order is fixed: LoadGroup reads it, Init seeds
 * it, and GetNextChunk hands out a chunk whose debug info tells what was chosen. These tests rely
 * on equal seeds giving equal draws. The others build small sequences, chunks and waypoints by
 * hand, so that their expected counts and positions can be worked out on paper.
 */
#include <set>

#include "engine/resources/resources.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/waypoint_interpolator.h"
#include "track/generators/segment_asset_groups.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/meshes/track_mesh_generators.h"
#include "track/segments/random_pick.h"
#include "track/segments/segments_loader.h"
#include "track/segments/segments_stats.h"

namespace vallundo {
namespace {

using Loader = SegmentsLoader;

/// The next draw of a generator so seeded is the greatest that it makes: a range then answers its upper bound.
constexpr int SEED_BEFORE_THE_TOP = 739806647;

// Holds views only, so the texts behind them must outlive the table.
struct Folder {
    std::string_view group;
    std::string_view subGroup;
};

/// Each folder that the run reads, and whether it must hold a segment.
const std::pair<Folder, bool> FOLDERS[] = {
    {{Loader::GROUP_REST, "Flat"}, true},
    {{Loader::GROUP_REST, "Cave"}, true},
    {{Loader::GROUP_REST, "Cliff"}, true},
    {{Loader::GROUP_EASY, "Flat"}, true},
    {{Loader::GROUP_EASY, "Cave"}, true},
    {{Loader::GROUP_EASY, "Cliff"}, true},
    {{Loader::GROUP_NORMAL, "Flat"}, true},
    {{Loader::GROUP_NORMAL, "Cave"}, true},
    {{Loader::GROUP_NORMAL, "Cliff"}, true},
    {{Loader::GROUP_HARD, "Flat"}, true},
    {{Loader::GROUP_HARD, "Cave"}, true},
    {{Loader::GROUP_HARD, "Cliff"}, true},
    {{Loader::GROUP_NIGHTMARE, "Flat"}, true},
    {{Loader::GROUP_NIGHTMARE, "Cave"}, true},
    {{Loader::GROUP_NIGHTMARE, "Cliff"}, true},
    {{Loader::GROUP_TREASURE, Loader::SUBGROUP_START}, true},
    {{Loader::GROUP_TREASURE, Loader::SUBGROUP_MIDDLE}, true},
    {{Loader::GROUP_TREASURE, Loader::SUBGROUP_END}, true},
    {{Loader::GROUP_TREASURE, Loader::SUBGROUP_CURVE}, true},
    {{Loader::GROUP_VERSUS_TRACK, Loader::SUBGROUP_START}, true},
    {{Loader::GROUP_VERSUS_TRACK, Loader::SUBGROUP_MIDDLE}, true},
    {{Loader::GROUP_VERSUS_TRACK, Loader::SUBGROUP_END}, true},
    {{Loader::GROUP_INTRO, ""}, true},
    {{Loader::GROUP_TUTORIAL, ""}, true},
};

// A group counts if its name begins with a digit, as "1-Easy" does. The name must not be empty,
// because front() of an empty view is undefined. The cast is needed since std::isdigit accepts no
// negative value, which a plain char can have.
bool IsOfTheEndlessRun(const Folder& folder) {
    return std::isdigit(static_cast<unsigned char>(folder.group.front())) != 0;
}

// Compares each side segment by its distance to the standard one, so a single number covers its
// components. The checks are EXPECTs: one bad waypoint reports each deviation and the caller goes
// on to the next segment.
void ExpectStandardProfile(const TrackWaypoint& waypoint, std::string_view where) {
    const TrackWaypoint standard = TrackWaypoint::Standard();
    EXPECT_NEAR(waypoint.halfWidth, standard.halfWidth, 0.01f) << where;
    EXPECT_NEAR(waypoint.height, standard.height, 0.01f) << where;
    EXPECT_NEAR(Distance(waypoint.leftSegment, standard.leftSegment), 0.0f, 0.01f) << where;
    EXPECT_NEAR(Distance(waypoint.rightSegment, standard.rightSegment), 0.0f, 0.01f) << where;
}

class SegmentsTest : public EngineTest {};

// The rules that let any segment follow any other, checked on what the game really loads.
TEST_F(SegmentsTest, EverySegmentJoinsItsNeighboursAndCanBeStartedOn) {
    for (const auto& [folder, mustBeFilled] : FOLDERS) {
        const Segments segments = Loader::LoadGroup(folder.group, folder.subGroup);
        const std::string folderName = fmt::format("{}/{}", folder.group, folder.subGroup);
        // Reads as "if it must be filled, then it is not empty"; a folder marked false could be
        // empty without failing.
        EXPECT_TRUE(!mustBeFilled || !segments.empty()) << folderName << " is empty";
        for (const std::shared_ptr<Segment>& segment : segments) {
            const std::string name = fmt::format("{}/{}", folderName, segment->id);
            // The cast is unchecked. It holds as long as the segment factory builds no other type
            // than a sequence.
            const auto& sequence = static_cast<const SegmentSequence&>(*segment);
            EXPECT_TRUE(sequence.itemsSets) << name << " stores its item sets, or weighs nothing";

            const TrackChunk* last = nullptr;
            // Keeps the clones alive. `last` is a bare pointer into this list, and without it the
            // chunk that the next one is placed after would already be destroyed.
            std::vector<std::shared_ptr<TrackChunk>> placed;
            float length = 0.0f;
            for (const std::shared_ptr<TrackChunk>& original : sequence.chunks) {
                // A chunk has to begin at its own origin without any turn. Its placement alone
                // then decides where it starts, and no offset or kink appears at the join.
                EXPECT_EQ(original->FirstWaypoint().position, ZERO) << name;
                EXPECT_NEAR(Angle(original->FirstWaypoint().rotation, NO_ROTATION), 0.0f, 0.01f) << name;
                for (const TrackWaypoint& waypoint : original->waypoints) {
                    EXPECT_NE(waypoint.trackColor, (Color32{0, 0, 0, 0})) << name << " has a black waypoint";
                }
                // A copy is placed, so the loaded chunk keeps its local form, which the checks
                // after this loop still read. For the first chunk `last` is null: there is nothing
                // to be placed after.
                const std::shared_ptr<TrackChunk> chunk = original->CloneConfiguration();
                chunk->PlaceAfter(last);
                EXPECT_LE(chunk->Length(), 210.0f) << name;
                length += chunk->Length();
                // The start position is local to the chunk, while the hit is calculated from a
                // global point, so the chunk must be placed before this step. The two limits say
                // that the start is within half a unit of the floor's height and between the two
                // edges of the track.
                if (chunk->HasFloor()) {
                    const Vec3 start = chunk->TransformLocalPositionToGlobal(chunk->startPosition.position);
                    const TrackChunkHitInfo floor = chunk->CalculateHitInfo(start);
                    EXPECT_LT(std::abs(floor.hitDistance), 0.5f) << name << ": the start lies on the floor";
                    EXPECT_LT(std::abs(floor.pathTangetDistance), floor.waypoint.halfWidth) << name;
                }
                last = placed.emplace_back(chunk).get();
            }
            // The waypoint comes from the unplaced chunk, so its rotation is local; multiplied by
            // the rotation of the placed clone it becomes the direction in which the whole segment
            // leaves. Both `back()` and `last` need a sequence of at least one chunk.
            const TrackWaypoint& end = sequence.chunks.back()->LastWaypoint();
            const Vec3 endAngles = EulerAngles(last->rotation * end.rotation);
            // The remainder brings an angle into -180 to 180, so that 359.95 counts as -0.05 and
            // passes as level. In the same way a turn of 315 degrees becomes -45 and stays within
            // the limit of 45.5 below.
            EXPECT_NEAR(std::remainder(endAngles.x, 360.0f), 0.0f, 0.1f) << name << " ends level";
            EXPECT_NEAR(std::remainder(endAngles.z, 360.0f), 0.0f, 0.1f) << name << " ends unbanked";
            EXPECT_LE(std::abs(std::remainder(endAngles.y, 360.0f)), 45.5f) << name << " turns too far";
            ExpectStandardProfile(end, name);
            // Only groups of the endless run have a bounded total length. The sum is taken over
            // the placed chunks, each of which is at most 210 long.
            if (IsOfTheEndlessRun(folder)) {
                EXPECT_GE(length, 199.0f) << name;
                EXPECT_LE(length, 601.0f) << name;
            }
        }
    }
}

TEST_F(SegmentsTest, ADrawAtTheTopOfItsRangeStillPicksTheLastEntry) {
    RandomGenerator rnd;
    rnd.Init(SEED_BEFORE_THE_TOP);
    // An ASSERT, because the rest proves something only if this seed really reaches the top. The
    // answer 3 is one past the last index of three entries, so a pick that used it unchanged would
    // read out of bounds.
    ASSERT_EQ(rnd.Range(0, 3), 3) << "the generator answers its upper bound";

    const std::vector<int> three = {1, 2, 3};
    // Seeded again, since the draw above has moved the generator on.
    rnd.Init(SEED_BEFORE_THE_TOP);
    EXPECT_EQ(PickIndex(rnd, three), 2);

    SegmentItemReferenceSelector selector;
    for (const char* id : {"a", "b", "c"}) {
        selector.items.push_back(std::make_shared<SegmentItemReference>());
        selector.items.back()->itemId = id;
    }
    rnd.Init(SEED_BEFORE_THE_TOP);
    EXPECT_EQ(selector.SelectItem(rnd)->itemId, "c");

    // A segment of two sets, started with that seed, takes the last set.
    const auto segment =
        std::static_pointer_cast<SegmentSequence>(Loader::LoadGroup(Loader::GROUP_EASY, "Flat").front());
    // The expected set number below is 1, counted from 0, which is the last one only while this
    // segment has exactly two sets.
    ASSERT_EQ(segment->itemsSets->size(), 2u);
    segment->Init(SEED_BEFORE_THE_TOP);
    EXPECT_EQ(segment->GetNextChunk()->debugInfo.itemSetNumber, 1);
}

/// A set referring to each of the ids once; "" stands for a reference without an item.
SegmentItemsSet ItemsSetOf(std::initializer_list<const char*> ids) {
    // Each id gets a reference of its own, and repeated ids are kept: "bomb", "bomb", "" gives
    // three items.
    SegmentItemsSet set;
    for (const char* id : ids) {
        set.items.push_back(std::make_shared<SegmentItemReference>());
        set.items.back()->itemId = id;
    }
    return set;
}

TEST_F(SegmentsTest, ItemStatsCountTheUniversalSetOfEverySequence) {
    SegmentSequence withSets;
    withSets.universalItemSet = ItemsSetOf({"bomb", "bomb", ""});
    withSets.itemsSets = std::vector{ItemsSetOf({"coin"}), ItemsSetOf({"coin", "coin", "bomb"})};
    SegmentSequence withoutSets;
    withoutSets.universalItemSet = ItemsSetOf({"skully"});

    SegmentsStats stats;
    stats.UpdateStats(withSets);
    // Comes second on purpose of the last check: counts left over from the first sequence would
    // show up beside "skully".
    stats.UpdateStats(withoutSets);

    // The universal set goes with each item set, and the greatest count of any one set is kept,
    // not the sum. For "bomb" that is 2 + 0 and 2 + 1, so 3; for "coin" it is 1 and 2, so 2. The
    // reference without an item makes no entry.
    const std::map<std::string, int> most = {{"bomb", 3}, {"coin", 2}};
    EXPECT_EQ(stats.allStats.itemStats, most) << "a sequence without item sets adds nothing";
    const std::map<std::string, int> universal = {{"skully", 1}};
    EXPECT_EQ(stats.universalItemSetStats.itemStats, universal) << "not the previous sequence's counts";
}

TEST_F(SegmentsTest, AFlippedChunkMirrorsTheAlternativesOfItsPicks) {
    const auto alternative = std::make_shared<SegmentItemReference>();
    alternative->itemId = "skully";
    alternative->positionOffset = {3.0f, 1.0f, 0.0f};
    const auto selector = std::make_shared<SegmentItemReferenceSelector>();
    // The selector holds the same object as `alternative`, so a flip that mirrored in place would
    // change it and fail the check on the template below.
    selector->items = {alternative};
    // A separate copy, whose offset does not follow that of `alternative`.
    const auto plain = std::make_shared<SegmentItemReference>(*alternative);

    TrackChunk chunk;
    chunk.items = {selector, plain};
    chunk.Flip();

    RandomGenerator rnd;
    rnd.Init(1);
    // The items are read through the chunk, because Flip has to put mirrored copies there and
    // leave the shared originals alone. With a single alternative in the selector, the seed has no
    // influence on which item is picked.
    const auto& flipped = static_cast<const SegmentItemReferenceSelector&>(*chunk.items[0]);
    EXPECT_EQ(flipped.SelectItem(rnd)->positionOffset, Vec3(-3.0f, 1.0f, 0.0f));
    EXPECT_EQ(chunk.items[1]->positionOffset, Vec3(-3.0f, 1.0f, 0.0f));
    EXPECT_EQ(alternative->positionOffset, Vec3(3.0f, 1.0f, 0.0f)) << "the template's items stay as they are";
    EXPECT_EQ(plain->positionOffset, Vec3(3.0f, 1.0f, 0.0f));
}

// A roll of 0 to 99 falls into Cliff, Flat and Cave by their percentages in that order; beyond them it is Flat.
TEST_F(SegmentsTest, ALocationsPercentagesChooseTheFlavourAndWhatIsLeftIsFlat) {
    const LocationConfiguration locations[] = {
        {30, 50, 20}, {30, 50, 0}, {0, 0, 100}, {0, 0, 0}, {15, 60, 10}, {0, 40, 0},
    };
    for (const LocationConfiguration& location : locations) {
        std::set<FlavorType> seen;
        // Spread out: the first draw of a small seed is always near 0.
        for (int seed = 5'336'111; seed < 2'000'000'000; seed += 5'336'111) {
            // The twin foretells the roll: it has the same seed as the generator given to
            // GetFlavor, so its first draw is the same one. The loop makes 374 seeds, and its last
            // step reaches 2,001,041,625, which still fits an int.
            RandomGenerator twin;
            twin.Init(seed);
            // The range may answer its upper bound, so 100 is folded into 99 and a roll stays one
            // of a hundred values.
            const int roll = std::min(twin.Range(0, 100), 99);
            FlavorType expected = FlavorType::Flat;
            // The bounds are half open. With 30 for Cliff, 50 for Flat and 20 for Cave, rolls 0 to
            // 29 are Cliff, 30 to 79 Flat and 80 to 99 Cave. With nothing for Cave, 80 to 99 fall
            // through to Flat, the value set beforehand.
            if (roll < location.probabilityCliff) {
                expected = FlavorType::Cliff;
            } else if (roll >= location.probabilityCliff + location.probabilityFlat &&
                       roll < location.probabilityCliff + location.probabilityFlat + location.probabilityCave) {
                expected = FlavorType::Cave;
            }
            RandomGenerator rnd;
            rnd.Init(seed);
            const FlavorType flavor = location.GetFlavor(rnd);
            EXPECT_EQ(flavor, expected) << "roll " << roll << " of " << location.probabilityCliff << "/"
                                        << location.probabilityFlat << "/" << location.probabilityCave;
            seen.insert(flavor);
        }
        // A flavour with a share must turn up at least once among the seeds, and one with a share
        // of 0 must not appear at all. Flat is left out here, as it can also come from what the
        // percentages leave over.
        EXPECT_EQ(seen.contains(FlavorType::Cave), location.probabilityCave > 0);
        EXPECT_EQ(seen.contains(FlavorType::Cliff), location.probabilityCliff > 0);
    }
}

TEST_F(SegmentsTest, TheSameSeedMakesTheSameChoices) {
    const Segments segments = Loader::LoadGroup(Loader::GROUP_EASY, "Flat");
    for (const std::shared_ptr<Segment>& segment : segments) {
        std::vector<std::string> uses;
        // One and the same segment is started four times, so Init must also undo what the previous
        // use left behind. The results of 17 and 18 are not compared with each other, since two
        // seeds may well choose alike.
        for (const int seed : {17, 17, 18, 18}) {
            segment->Init(seed);
            const TrackChunkDebugInfo info = segment->GetNextChunk()->debugInfo;
            uses.push_back(fmt::format("{}-{}", info.itemSetNumber, info.flipped));
        }
        EXPECT_EQ(uses[0], uses[1]) << segment->id;
        EXPECT_EQ(uses[2], uses[3]) << segment->id;
    }
}

// A last stretch of no length, and two points one above the other, have nothing to divide by: they answer their
// start, never a NaN.
TEST_F(SegmentsTest, PointsThatCoincideAnswerTheirStart) {
    std::vector<TrackWaypoint> waypoints(3, TrackWaypoint::Standard());
    // The first stretch has a length, while the second joins two equal points and has none.
    waypoints[1].position = {0.0f, -4.0f, 60.0f};
    waypoints[2].position = waypoints[1].position;
    for (const WaypointInterpolatorType type :
         {WaypointInterpolatorType::CubicHermitSpline, WaypointInterpolatorType::Lineal,
          WaypointInterpolatorType::DeCasteljau}) {
        const std::vector<TrackWaypoint> dense =
            WaypointInterpolatorFactory::GetInterpolator(type).Generate(waypoints, 8.0f);
        ASSERT_GE(dense.size(), 2u);
        for (const TrackWaypoint& waypoint : dense) {
            // One sum is enough, because a NaN or an infinity in any coordinate carries over into
            // it.
            EXPECT_TRUE(std::isfinite(waypoint.position.x + waypoint.position.y + waypoint.position.z));
            EXPECT_TRUE(std::isfinite(waypoint.trackDistanceNormalized));
        }
        // The point lies 30 beyond the end, so the search lands on the stretch without length and
        // has to answer its start, at z = 60.
        const TrackWaypoint past = WaypointInterpolator::Interpolate(dense, Vec3(0.0f, -4.0f, 90.0f));
        EXPECT_TRUE(std::isfinite(past.position.z));
        EXPECT_NEAR(past.position.z, 60.0f, 0.01f);
    }

    const std::vector<TrackWaypoint> stacked = {waypoints[1], waypoints[1]};
    // Begins at a value that cannot be the answer, so that the 0 checked below must have been
    // written by the call.
    float t = -1.0f;
    const TrackWaypoint over = WaypointInterpolator::Interpolate(stacked, Vec3(0.0f, 5.0f, 60.0f), t, 0);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(over.position, waypoints[1].position);
}

// Each stretch lays ceil(length / resolution) points and the last one its end too; the ends are the authored
// waypoints themselves, and the distances run from 0 to the whole length.
TEST_F(SegmentsTest, AStretchIsCutIntoEvenStepsThatEndOnTheAuthoredWaypoints) {
    struct Case {
        std::vector<float> authoredZ;
        std::vector<float> expectedZ;
    };
    // At a resolution of 8, a stretch of 20 lays ceil(2.5) = 3 points and its end, four in all.
    // Two stretches of 8 lay one each and the end, so the authored point between them appears
    // once. In the last case the stretch without length lays none, which leaves 0 and 8.
    const Case cases[] = {
        {{0.0f, 20.0f}, {0.0f, 20.0f / 3.0f, 40.0f / 3.0f, 20.0f}},
        {{0.0f, 8.0f, 16.0f}, {0.0f, 8.0f, 16.0f}},
        {{0.0f, 0.0f, 8.0f}, {0.0f, 8.0f}},
    };
    const WaypointInterpolator& lineal = WaypointInterpolatorFactory::GetInterpolator(WaypointInterpolatorType::Lineal);
    for (const Case& test : cases) {
        std::vector<TrackWaypoint> waypoints;
        for (const float z : test.authoredZ) {
            TrackWaypoint waypoint = TrackWaypoint::Standard();
            waypoint.position = {0.0f, 0.0f, z};
            waypoint.trackColor = {10, 20, 30, 255};
            waypoints.push_back(waypoint);
        }
        // Only the last waypoint carries this flag, so finding it on the last dense point shows
        // that more than position and distance was copied.
        waypoints.back().dontTrackCamera = true;
        const std::vector<TrackWaypoint> dense = lineal.Generate(waypoints, 8.0f);
        ASSERT_EQ(dense.size(), test.expectedZ.size());
        for (std::size_t i = 0; i < dense.size(); ++i) {
            EXPECT_NEAR(dense[i].position.z, test.expectedZ[i], 0.001f);
            // The whole length is the last expected z, which is above 0 in each case: 6.67 of 20
            // gives a third.
            EXPECT_NEAR(dense[i].trackDistanceNormalized, test.expectedZ[i] / test.expectedZ.back(), 0.001f);
        }
        // The authored waypoints are checked as well as the dense ones: the first must point to
        // index 0 of the dense list, and the last must have the normalized distance 1.
        EXPECT_EQ(waypoints.front().interpolatedStartAt, 0);
        EXPECT_EQ(dense.front().trackDistanceAbsolute, 0.0f);
        EXPECT_EQ(dense.back().trackDistanceAbsolute, test.expectedZ.back());
        EXPECT_TRUE(dense.back().dontTrackCamera) << "a whole copy of the last waypoint";
        EXPECT_EQ(waypoints.back().trackDistanceNormalized, 1.0f);
    }
}

TEST_F(SegmentsTest, EachKindOfInterpolatorIsSharedAndAnUnknownOneRunsStraight) {
    for (const WaypointInterpolatorType type :
         {WaypointInterpolatorType::CubicHermitSpline, WaypointInterpolatorType::Lineal,
          WaypointInterpolatorType::DeCasteljau}) {
        const WaypointInterpolator& interpolator = WaypointInterpolatorFactory::GetInterpolator(type);
        EXPECT_EQ(interpolator.Type(), type);
        // Compares addresses: each call must hand out a reference to one lasting object, not to a
        // new one.
        EXPECT_EQ(&interpolator, &WaypointInterpolatorFactory::GetInterpolator(type));
    }
    // A value outside the known types must still give a usable interpolator, so the caller needs
    // no check for a missing one.
    EXPECT_EQ(WaypointInterpolatorFactory::GetInterpolator(static_cast<WaypointInterpolatorType>(7)).Type(),
              WaypointInterpolatorType::Lineal);
}

}  // namespace
}  // namespace vallundo
