#include <fstream>

#include "segments/segment_compiler.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

class SegmentCompilerTest : public EngineTest {
protected:
    SegmentCompilerTest() { library.Items = {{"skully", false}, {"log", true}, {"rail", false}}; }

    /// The source is written to a file of that name, as the tool reads it.
    Result<std::shared_ptr<SegmentSequence>> Compile(std::string_view name, std::string_view source) {
        const std::filesystem::path file = TempFolder() / "source.seg";
        std::ofstream(file) << source;
        const Result<std::vector<Line>> lines = ReadSource(file);
        if (!lines) {
            return lines.Error();
        }
        return SegmentCompiler(library, name).Compile(*lines);
    }

    SegmentLibrary library;
};

TEST_F(SegmentCompilerTest, ASegmentIsCutIntoChunksThatEndLevelOnTheStandardProfile) {
    const auto segment = Compile("1-Easy/Flat/Test", R"(
        flippable
        track 150 turn=20 width=28
        track 150 turn=-20 as=bend
        track 100
        set
        skully bend 0 count=5 step=5 up=1
        set
        log bend.end+20 -6
    )");
    ASSERT_TRUE(segment) << segment.Error().Message;
    const SegmentSequence& sequence = **segment;
    EXPECT_TRUE(sequence.flippable);
    ASSERT_EQ(sequence.chunks.size(), 3u) << "a chunk is 200 m at most";
    ASSERT_EQ(sequence.itemsSets->size(), 2u);
    EXPECT_EQ((*sequence.itemsSets)[0].items.size(), 5u);
    const TrackChunk& last = *sequence.chunks.back();
    EXPECT_NEAR(last.LastWaypoint().halfWidth, 17.0f, 0.001f);
    EXPECT_NEAR(std::remainder(EulerAngles(last.rotation * last.LastWaypoint().rotation).x, 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(sequence.chunks.front()->waypoints[1].halfWidth, 14.0f, 0.001f);
}

TEST_F(SegmentCompilerTest, ACaveIsDarkEnoughToTintTheScene) {
    const auto segment = Compile("1-Easy/Cave/Test", "track 150\ntrack 150");
    ASSERT_TRUE(segment) << segment.Error().Message;
    const std::vector<TrackWaypoint>& start = (*segment)->chunks.front()->waypoints;
    ASSERT_GE(start.size(), 2u);
    EXPECT_LT(start[1].trackColor.r, 128) << "only colours below 128 deepen the tint";
    EXPECT_LT(start[1].sidewallColor.r, 128);
}

// Each broken rule names the line, and what to do.
TEST_F(SegmentCompilerTest, ARuleThatIsBrokenIsNamedWithItsLine) {
    const std::pair<std::string_view, std::string_view> faults[] = {
        {"track 100 turn=70\ntrack 200", "source.seg:1: a stretch turns by at most 60 degrees, on a radius of 100"},
        {"track 150 turn=30\ntrack 150 turn=30\ntrack 100", "source.seg:3: the turns add up to 60 degrees"},
        {"track 120\ngap 10\ntrack 120\ngap 10", "source.seg:4: a segment starts and ends on solid track"},
        {"track 300\nskully 20 0\nlog", "source.seg:3: 'log' needs a distance along the track"},
        {"track 300\npenguin 20 0", "source.seg:2: 'penguin' is no command, no pattern and no template"},
        {"track 300\nskully 400 0", "source.seg:2: 400 m is off the segment"},
        {"track 100", "the segment is 100 m long; one of the endless run is 200 to 600 m"},
        {"track 300\nrepeat 5\nlog 14 -16+i*8\nend", "has no clear lane to start again in"},
        {"track 300 drop=299", "the floor slopes by"},
        {"pattern loop\nloop\nend\ntrack 300\nloop", "a pattern uses itself"},
        {"track 150\nwater 70\ntrack 150\nrail rail 130,0,1.5 160,0,1.5 240,0,1.5",
         "source.seg:4: a rail reaches 90 m past the end of the chunk that it starts on"},
    };
    for (const auto& [source, fault] : faults) {
        const auto segment = Compile("1-Easy/Flat/Test", source);
        ASSERT_FALSE(segment) << source;
        EXPECT_THAT(segment.Error().Message, HasSubstr(fault)) << source;
    }
}

// The track keeps a chunk until the rider is 50 m past it and two chunks on: a rail may reach that far.
TEST_F(SegmentCompilerTest, ARailMayReachAsFarAsItsChunkIsKept) {
    const std::string_view sources[] = {
        "track 150\ngap 8\ntrack 150\nrail rail 130,0,1.5 150,0,1.5 200,0,1.5",
        "track 150\nwater 70\ntrack 150\nrail rail 160,0,1.5 200,0,1.5 240,0,1.5",
    };
    for (const std::string_view source : sources) {
        const auto segment = Compile("1-Easy/Flat/Rails", source);
        EXPECT_TRUE(segment) << source << ": " << (segment ? "" : segment.Error().Message);
    }
}

TEST_F(SegmentCompilerTest, TheSameSourceMakesTheSameSegment) {
    constexpr std::string_view SOURCE = "track 300 turn=rand(-20,20)\nskully rand(10,200) rand(-8,8)";
    const auto first = Compile("1-Easy/Flat/Same", SOURCE);
    const auto second = Compile("1-Easy/Flat/Same", SOURCE);
    ASSERT_TRUE(first && second);
    EXPECT_EQ((*first)->chunks.front()->LastWaypoint().position, (*second)->chunks.front()->LastWaypoint().position);
    EXPECT_EQ((*first)->universalItemSet.items.front()->positionOffset,
              (*second)->universalItemSet.items.front()->positionOffset);
}

}  // namespace
}  // namespace vallundo
