/*
 * Checks how a recorded ghost path becomes bytes and comes back, from single half floats over
 * delta columns to whole paths. Path builds repeatable samples, GhostRecorderSerializer::Write
 * lays them out as plain bytes, and Packed gzips those, so a test can alter the layout in between
 * before Deserialize reads it. The layout is eight header bytes, a version and then a count,
 * followed by 32 bytes a sample. Bad input has to end in an empty path and not in a crash.
 */
#include <bit>
#include <cmath>
#include <limits>

#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/ghosts/half_utils.h"
#include "challenges/ghosts/optimized_binary.h"
#include "engine/data/gzip.h"
#include "engine/math/random.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;
using Flags = GhostRecorderAnimationFlags;

class GhostPathTest : public EngineTest {
protected:
    // The samples depend on the index alone, so two calls give the same path. Chunk and distance
    // turn over together: sample 49 lies at 0.98 of chunk 1 and sample 50 at 0.0 of chunk 2, so
    // the distance also steps backwards.
    static std::vector<GhostRecordedPosition> Path(int count) {
        std::vector<GhostRecordedPosition> samples(count);
        for (int i = 0; i < count; ++i) {
            GhostRecordedPosition& s = samples[i];
            s.time = 0.02f * i;
            s.chunkNumber = 1 + i / 50;
            s.trackDistanceNormalized = (i % 50) / 50.0f;
            s.localRotation = Quat(0.98f, 0.0f, 0.2f, 0.0f);
            s.trackPositionOffset = Vec3(std::sin(i * 0.1f) * 4.0f, 1.0f, 0.5f);
            s.animationFlags = i % 7 == 0 ? Flags::Jumping : Flags::OnFloor;
            s.animationTrackRotation = -0.3f;
        }
        return samples;
    }

    static Bytes Packed(const Bytes& plain) { return *Gzip(plain); }
};

TEST_F(GhostPathTest, HalvesTruncateTowardZeroAtTheEdgesOfTheirRange) {
    // 0.7 is the row that tells truncation from rounding: it is 1.4 times 2^-1, and 0.4 * 1024 =
    // 409.6 is cut to 409 (0x199), giving 0x3999 where rounding would give 0x399A. Likewise
    // 65535.9 stays at the largest finite half, 65504.
    const struct {
        float value;
        std::uint16_t half;
    } cases[] = {
        {65504.0f, 0x7BFF},
        {65535.9f, 0x7BFF},
        {65536.0f, 0x7C00},
        {-0.0f, 0x8000},
        {0x1p-25f, 0x0000},
        {0x1p-24f, 0x0001},
        {1.0f, 0x3C00},
        {-2.5f, 0xC100},
        {0.7f, 0x3999},
        {0.1f, 0x2E66},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::numeric_limits<float>::max(), 0x7C00},
        {std::numeric_limits<float>::lowest(), 0xFC00},
        {std::numeric_limits<float>::denorm_min(), 0x0000},
        {-std::numeric_limits<float>::denorm_min(), 0x8000},
        {std::numeric_limits<float>::quiet_NaN(), 0x7E00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HalfUtils::Pack(c.value), c.half) << c.value;
    }
    // Every half comes back exactly, and packs to itself again (but the NaNs, which only stay NaN).
    for (std::uint32_t h = 0; h <= 0xFFFF; ++h) {
        // The counter has 32 bits because a 16-bit one would wrap after 0xFFFF and the loop would
        // never end.
        const float value = HalfUtils::Unpack(static_cast<std::uint16_t>(h));
        if (std::isnan(value)) {
            EXPECT_TRUE((h & 0x7C00) == 0x7C00 && (h & 0x3FF) != 0) << h;
        } else {
            ASSERT_EQ(HalfUtils::Pack(value), h) << h;
        }
    }
}

TEST_F(GhostPathTest, ColumnsAreDeltasThatReadBackAsRunningSums) {
    OptimizedBinaryWriter writer;
    writer.StartHalfFloatArray();
    for (float value : {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}) {
        writer.WriteHalfFloatArray(value);
    }
    writer.StartInt32Array();
    for (std::int32_t value : {-5, 3, 2147483647}) {
        writer.WriteInt32Array(value);
    }
    const Bytes& bytes = writer.GetBytes();
    ASSERT_EQ(bytes.size(), 10u + 12u);
    // A delta is taken from the value before it as given, not from what the reader will have
    // summed up so far. Against the running sum the step to 0.3 would be 0.3 - 0.199951 =
    // 0.100049, which packs to 0x2E67 instead of 0x2E66. So the truncation error adds up along the
    // column, and 0.4 reads back as 0.39990234375.
    const Bytes halves(bytes.begin(), bytes.begin() + 10);
    EXPECT_EQ(halves, (Bytes{0x00, 0x00, 0x66, 0x2E, 0x66, 0x2E, 0x66, 0x2E, 0x66, 0x2E}));

    // The bytes hold no column markers, as 5 * 2 + 3 * 4 = 22 already fills them, so the reader
    // has to start the columns in the writer's order.
    OptimizedBinaryReader reader(bytes);
    reader.StartHalfFloatArray();
    for (float expected : {0.0f, 0.0999755859375f, 0.199951171875f, 0.2999267578125f, 0.39990234375f}) {
        EXPECT_EQ(reader.ReadHalfFloatArray(), expected);
    }
    reader.StartInt32Array();
    for (std::int32_t expected : {-5, 3, 2147483647}) {
        EXPECT_EQ(reader.ReadInt32Array(), expected);
    }
    EXPECT_FALSE(reader.Failed());
    reader.ReadInt32();
    EXPECT_TRUE(reader.Failed());
}

TEST_F(GhostPathTest, APathComesBackThroughItsBytes) {
    EXPECT_TRUE(GhostRecorderSerializer::Serialize({}).empty());
    EXPECT_TRUE(GhostRecorderSerializer::Deserialize({}).empty());
    EXPECT_EQ(TakeErrors(), "") << "zero bytes are a path of no samples, as an empty path writes them";

    const std::vector<GhostRecordedPosition> one = Path(1);
    // Eight header bytes and 32 for the sample; 400 samples give the 12808 bytes logged below.
    EXPECT_EQ(GhostRecorderSerializer::Write(one).size(), 40u);

    const std::vector<GhostRecordedPosition> path = Path(400);
    const std::vector<GhostRecordedPosition> read =
        GhostRecorderSerializer::Deserialize(GhostRecorderSerializer::Serialize(path));
    ASSERT_EQ(read.size(), path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(read[i].chunkNumber, path[i].chunkNumber);
        EXPECT_EQ(read[i].animationFlags, path[i].animationFlags);
        // Time is held tighter than the columns of halves: 0.02 as a truncated half loses about
        // 0.000011, and 399 such steps would drift by about 0.004, far past this bound.
        EXPECT_NEAR(read[i].time, path[i].time, 1e-4f);
        // Truncated halves drift a little along the column.
        EXPECT_NEAR(read[i].trackPositionOffset.x, path[i].trackPositionOffset.x, 0.1f);
        EXPECT_NEAR(read[i].localRotation.w, path[i].localRotation.w, 0.05f);
    }
    EXPECT_THAT(LoggedText(), HasSubstr("Original Size: 12808 Compressed size:"));
}

TEST_F(GhostPathTest, VersionsZeroAndOneAreReadAndOthersGiveNothing) {
    Bytes plain = GhostRecorderSerializer::Write(Path(3));
    const struct {
        std::uint32_t version;
        std::size_t count;
    } cases[] = {{0, 3}, {1, 3}, {2, 0}, {0xFFFFFFFF, 0}};
    for (const auto& c : cases) {
        for (int b = 0; b < 4; ++b) {
            // The version is the first four bytes, lowest byte first. Nothing else changes, so
            // versions 0 and 1 share one body layout, and a refused version gives an empty path
            // without an error.
            plain[b] = static_cast<std::uint8_t>(c.version >> (8 * b));
        }
        EXPECT_EQ(GhostRecorderSerializer::Deserialize(Packed(plain)).size(), c.count) << c.version;
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(GhostPathTest, DamagedOrHostileBytesGiveAnEmptyPath) {
    const Bytes good = GhostRecorderSerializer::Write(Path(10));
    // Cuts the good bytes or pads them with zeros to the given length, then overwrites the count
    // in bytes 4 to 7, so the length must be at least eight.
    const auto withCount = [&good](std::int32_t count, std::size_t length) {
        Bytes bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(std::min(length, good.size())));
        bytes.resize(length);
        for (int b = 0; b < 4; ++b) {
            bytes[4 + b] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * b));
        }
        return bytes;
    };
    // Named because the cut stream below needs begin and end of one buffer; two calls to Packed
    // would give iterators into different ones.
    const Bytes packedGood = Packed(good);
    const struct {
        const char* what;
        Bytes packed;
        // Nine megabytes of zeros would read as version 0 with a count of 0, an empty path anyway,
        // so there the logged error is what shows the refusal.
        bool logsError;
    } cases[] = {
        {"not gzip", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {"a cut gzip stream", Bytes(packedGood.begin(), packedGood.end() - 6), true},
        {"fewer than eight bytes", Packed(Bytes{1, 0, 0, 0}), false},
        {"a count of ten over nine samples", Packed(withCount(10, 8 + 32 * 9)), true},
        {"a negative count", Packed(withCount(-1, good.size())), true},
        {"a count of two billion", Packed(withCount(2000000000, 64)), true},
        {"nine megabytes of zeros", Packed(Bytes(9u << 20, 0)), true},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(GhostRecorderSerializer::Deserialize(c.packed).empty()) << c.what;
        EXPECT_EQ(!TakeErrors().empty(), c.logsError) << c.what;
    }

    // Values that are no place: each gives the empty path.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto spoil : std::initializer_list<void (*)(GhostRecordedPosition&, float, float)>{
             [](GhostRecordedPosition&s, float n, float) { s.time = n; },
             [](GhostRecordedPosition&s, float, float i) { s.trackPositionOffset.y = i; },
             [](GhostRecordedPosition&s, float n, float) { s.localRotation.w = n; },
             [](GhostRecordedPosition&s, float, float) { s.chunkNumber = -3; },
         }) {
        std::vector<GhostRecordedPosition> path = Path(5);
        spoil(path[2], nan, inf);
        EXPECT_TRUE(GhostRecorderSerializer::Deserialize(Packed(GhostRecorderSerializer::Write(path))).empty());
    }
}

TEST_F(GhostPathTest, RandomlyDamagedBytesNeverCrash) {
    const Bytes plain = GhostRecorderSerializer::Write(Path(60));
    const Bytes packed = Packed(plain);
    RandomSource random(17);
    for (int trial = 0; trial < 300; ++trial) {
        // Even trials damage the plain bytes and gzip them afterwards, so the damage gets past
        // unpacking to the parser; odd trials damage the gzip stream itself.
        Bytes spoilt = trial % 2 == 0 ? plain : packed;
        const int flips = random.Range(1, 6);
        for (int f = 0; f < flips; ++f) {
            // The upper bound of Range is exclusive: the index stays below the size, and the mask
            // runs from 1 to 255, so a flip cannot leave its byte as it was.
            spoilt[random.Range(0, static_cast<int>(spoilt.size()))] ^= static_cast<std::uint8_t>(random.Range(1, 256));
        }
        spoilt.resize(random.Range(0, static_cast<int>(spoilt.size()) + 1));
        const std::vector<GhostRecordedPosition> read =
            GhostRecorderSerializer::Deserialize(trial % 2 == 0 ? Packed(spoilt) : spoilt);
        EXPECT_LE(read.size(), 60u);
        for (const GhostRecordedPosition& s : read) {
            ASSERT_TRUE(std::isfinite(s.time) && std::isfinite(s.trackPositionOffset.x) && s.chunkNumber >= 0);
        }
    }
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
