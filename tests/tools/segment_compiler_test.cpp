/*
 * Checks the segment compiler by feeding it small source texts and looking at the chunks, item
 * sets and generators that come out, or at the message when a rule is broken. Compile in the
 * fixture writes the text to a file, reads its lines and runs the compiler, so reading errors and
 * compile errors both reach the test as a failed result. The middle part of the segment's name
 * chooses the look, which decides whether commands such as lights are allowed. One test also
 * stores a segment, loads it and lays its items.
 */
#include <fstream>

#include "segments/segment_compiler.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

class SegmentCompilerTest : public EngineTest {
protected:
    // Only "log" has its flag set; a later test expects a generator to refuse it, while "skully"
    // and "special" are taken.
    SegmentCompilerTest() { library.Items = {{"skully", false}, {"special", false}, {"log", true}, {"rail", false}}; }

    /// The source is written to a file of that name, as the tool reads it.
    Result<std::shared_ptr<SegmentSequence>> Compile(std::string_view name, std::string_view source) {
        const std::filesystem::path file = TempFolder() / "source.seg";
        // The temporary stream closes at the end of this statement, so the text is written out
        // before ReadSource opens the file. The fixed file name is what messages begin with.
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
    // The turns of 20 and -20 cancel out. The three stretches, 400 m in all, give three chunks.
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
    // The last stretch names no width and so ends at the standard one, 34 across; the first asked
    // for 28, checked below as a half of 14.
    EXPECT_NEAR(last.LastWaypoint().halfWidth, 17.0f, 0.001f);
    // An angle just under a full turn is level too: the remainder makes 359.995 into -0.005, which
    // is within the tolerance.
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
        // A source that compiles ends the test here, since there would be no error to read below.
        ASSERT_FALSE(segment) << source;
        EXPECT_THAT(segment.Error().Message, HasSubstr(fault)) << source;
    }
}

// The track keeps a chunk until the rider is 50 m past it and two chunks on: a rail may reach that far.
TEST_F(SegmentCompilerTest, ARailMayReachAsFarAsItsChunkIsKept) {
    // The first rail ends at 200 m, exactly 50 m past its chunk's end at 150 m. The second ends at
    // 240 m like the refused one above, but starts at 160 m, beyond that end, and so on a later
    // chunk.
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
    // The name and the text are both the same, so the two compiles must draw the same random
    // numbers. The turn shows in the last waypoint and the item's draws in its offset.
    constexpr std::string_view SOURCE = "track 300 turn=rand(-20,20)\nskully rand(10,200) rand(-8,8)";
    const auto first = Compile("1-Easy/Flat/Same", SOURCE);
    const auto second = Compile("1-Easy/Flat/Same", SOURCE);
    ASSERT_TRUE(first && second);
    EXPECT_EQ((*first)->chunks.front()->LastWaypoint().position, (*second)->chunks.front()->LastWaypoint().position);
    EXPECT_EQ((*first)->universalItemSet.items.front()->positionOffset,
              (*second)->universalItemSet.items.front()->positionOffset);
}

// A generator belongs to the chunks that its line spans, whichever set a use of the segment takes.
TEST_F(SegmentCompilerTest, AGeneratorGoesOnTheChunksOfItsStretch) {
    // The stretch from 10 to 210 m touches the chunks from 0 to 200 m and from 200 to 400 m, and
    // the generator at 450 m falls in the third.
    const auto segment = Compile("1-Easy/Flat/Test", R"(
        track 200
        track 200
        track 200
        generate scatter special 10 to=210 count=3 length=0.2 width=0.5 min-width=0.1 height=0.25 up=1.5 scale=2 scale-to=1,3,1
        generate random 450
          coins weight=3 count=6 separation=3
          scatter skully up=1
        end
        set
        skully 30 0
    )");
    ASSERT_TRUE(segment) << segment.Error().Message;
    const std::vector<std::shared_ptr<TrackChunk>>& chunks = (*segment)->chunks;
    ASSERT_EQ(chunks.size(), 3u);
    ASSERT_NE(chunks[0]->itemGenerator, nullptr);
    EXPECT_EQ(chunks[0]->itemGenerator, chunks[1]->itemGenerator) << "one generator, shared by the chunks it spans";
    // The cast to a reference throws std::bad_cast when the generator is of another kind, which
    // fails the test.
    const auto& scatter = dynamic_cast<const ItemGeneratorSimple&>(*chunks[0]->itemGenerator);
    EXPECT_EQ(scatter.itemId, "special");
    EXPECT_EQ(scatter.amount, 3);
    EXPECT_FLOAT_EQ(scatter.rangeLength, 0.2f);
    EXPECT_FLOAT_EQ(scatter.rangeWidth, 0.5f);
    EXPECT_FLOAT_EQ(scatter.minRangeWidth, 0.1f);
    EXPECT_FLOAT_EQ(scatter.normalizedHeight, 0.25f);
    EXPECT_FLOAT_EQ(scatter.heightOffset, 1.5f);
    EXPECT_EQ(scatter.scaleFrom, Vec3(2.0f));
    EXPECT_EQ(scatter.scaleTo, Vec3(1.0f, 3.0f, 1.0f));

    const auto& random = dynamic_cast<const ItemGeneratorRandom&>(*chunks[2]->itemGenerator);
    ASSERT_EQ(random.generators.size(), 2u);
    const auto& coins = dynamic_cast<const ItemGeneratorCoins&>(*random.generators[0]);
    EXPECT_FLOAT_EQ(coins.probability, 3.0f);
    EXPECT_EQ(coins.coinsAmount, 6);
    EXPECT_EQ(coins.coinsSeparation, 3);
    // No weight was given, so it is 1. Weights are kept as written, 3 and 1, and not scaled to a
    // sum of one.
    EXPECT_FLOAT_EQ(random.generators[1]->probability, 1.0f);
    EXPECT_EQ((*segment)->itemsSets->front().items.size(), 1u) << "a generator adds nothing to the sets";
}

TEST_F(SegmentCompilerTest, ACaveMayBeLitAndHungWithLights) {
    // "to=length" reaches the segment's end. The colours are hexadecimal pairs: FF, EE and DD are
    // 255, 238 and 221.
    const auto segment = Compile("1-Easy/Cave/Test", R"(
        track 150
        track 150
        generate lights 0 every=24 anywhere
        lighting 0 to=length every=18 lit=#FFEEDD dim=#102030
    )");
    ASSERT_TRUE(segment) << segment.Error().Message;
    const TrackChunk& chunk = *(*segment)->chunks.front();
    const auto& lights = dynamic_cast<const ItemGeneratorCaveDecoration&>(*chunk.itemGenerator);
    EXPECT_FLOAT_EQ(lights.lightsDistance, 24.0f);
    EXPECT_FALSE(lights.addLightsAtWaypointsOnly);
    const auto& lighting = dynamic_cast<const WaypointModifierCaveLighting&>(*chunk.waypointModifier);
    EXPECT_FLOAT_EQ(lighting.lightsDistance, 18.0f);
    EXPECT_EQ(lighting.lightColor, (Color32{255, 238, 221, 255}));
    EXPECT_EQ(lighting.noLightColor, (Color32{16, 32, 48, 255}));

    const auto plain = Compile("1-Easy/Cave/Test", "track 300\ngenerate lights 0\nlighting 0");
    ASSERT_TRUE(plain) << plain.Error().Message;
    const TrackChunk& lit = *(*plain)->chunks.front();
    EXPECT_TRUE(dynamic_cast<const ItemGeneratorCaveDecoration&>(*lit.itemGenerator).addLightsAtWaypointsOnly);
    EXPECT_LT(dynamic_cast<const WaypointModifierCaveLighting&>(*lit.waypointModifier).noLightColor.r, 128)
        << "the lighting keeps a cave dark between its lights";
}

TEST_F(SegmentCompilerTest, AGeneratorThatCannotWorkThereIsNamedWithItsLine) {
    const std::tuple<std::string_view, std::string_view, std::string_view> faults[] = {
        {"Flat", "track 300\ngenerate lights 0", "source.seg:2: lights hang on the walls of a cave"},
        {"Flat", "track 300\nlighting 0", "source.seg:2: lighting is for the walls of a cave"},
        {"Flat", "track 300\ngenerate scatter log 10", "source.seg:2: a generator lays only what is in no rider's"},
        {"Flat", "track 300\ngenerate coins 10\ngenerate lights 10",
         "source.seg:3: the chunk from 0 m has a generator"},
        {"Cave", "track 300\nlighting 0\nlighting 0", "source.seg:3: the chunk from 0 m is lit already"},
        {"Flat", "track 200\ntrack 100\ngenerate coins 250", "source.seg:3: the chunk from 200 m has"},
        {"Flat", "track 300\ngenerate random 0\ncoins\nscatter skully weight=0\nend", "source.seg:4: 'weight=' is"},
        {"Flat", "track 300\ngenerate random 0\nend", "source.seg:2: a random generator holds the generators"},
        {"Flat", "track 300\ngenerate sprinkle 0", "source.seg:2: 'sprinkle' is no generator"},
        {"Flat", "track 300\ngenerate coins 100 to=400", "source.seg:2: 100 m to 400 m is not a stretch"},
        {"Flat", "track 300\ngenerate scatter skully 0 length=2", "'length=' is a share of the chunk"},
        {"Flat", "track 300\ngenerate coins 0 weight=2", "'generate' does not take 'weight='"},
    };
    for (const auto& [look, source, fault] : faults) {
        const auto segment = Compile(fmt::format("1-Easy/{}/Test", look), source);
        ASSERT_FALSE(segment) << source;
        EXPECT_THAT(segment.Error().Message, HasSubstr(fault)) << source;
    }
}

// What the loader reads back from the compiled bytes makes the items on a placed chunk.
TEST_F(SegmentCompilerTest, ACompiledGeneratorComesBackFromTheStoredSegmentAndLaysItsItems) {
    const auto segment = Compile("1-Easy/Cave/Test", R"(
        track 200
        track 100
        generate random 0
          coins count=8 separation=2
        end
        generate lights 250 every=20
        lighting 250 every=20
    )");
    ASSERT_TRUE(segment) << segment.Error().Message;
    const std::shared_ptr<Segment> loaded =
        DataSerializer::Deserialize<SegmentFactory>(DataSerializer::Serialize<SegmentFactory>(**segment));
    auto* sequence = dynamic_cast<SegmentSequence*>(loaded.get());
    ASSERT_NE(sequence, nullptr);
    ASSERT_EQ(sequence->chunks.size(), 2u);

    sequence->Init(7);
    const std::shared_ptr<TrackChunk> first = sequence->GetNextChunk();
    // Chunks are placed in order, the first after nothing and the second after the first, before
    // items are made on them.
    first->PlaceAfter(nullptr);
    ASSERT_NE(first->itemGenerator, nullptr);
    const ItemReferences coins = first->itemGenerator->GenerateItems(*first, 11);
    ASSERT_EQ(coins.size(), 8u);
    // The source names no item for the coins; the generator supplies it, as it does "tree" for the
    // lights.
    EXPECT_EQ(coins.front()->itemId, "skully");
    // The lighting starts at 250 m, in the second chunk, which runs from 200 to 300 m.
    EXPECT_EQ(first->waypointModifier, nullptr);

    const std::shared_ptr<TrackChunk> second = sequence->GetNextChunk();
    second->PlaceAfter(first.get());
    ASSERT_NE(second->waypointModifier, nullptr);
    const auto& lighting = dynamic_cast<const WaypointModifierCaveLighting&>(*second->waypointModifier);
    EXPECT_FLOAT_EQ(lighting.lightsDistance, 20.0f);
    const ItemReferences lights = second->itemGenerator->GenerateItems(*second, 11);
    // Two pairs are enough here, though 100 m at 20 m apart has room for more; the even count
    // below checks that none hangs alone.
    ASSERT_GE(lights.size(), 4u) << "a pair of lights every 20 m of a 100 m chunk";
    EXPECT_EQ(lights.size() % 2, 0u);
    EXPECT_EQ(lights.front()->itemId, "tree");
}

}  // namespace
}  // namespace vallundo
