#include "engine/resources/resources.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/segments/segments_loader.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

Bytes SegmentBytes(std::string_view path) {
    const Result<Bytes> bytes = Resources::ReadBytes(path, SegmentsLoader::EXTENSION);
    EXPECT_TRUE(bytes) << path;
    return bytes ? *bytes : Bytes();
}

class StoredDataTest : public EngineTest {};

TEST_F(StoredDataTest, ATreeComesBackAsItWasWritten) {
    DataObject child;
    child.type = 7;
    child.AddValue("name", std::string("pine"));
    DataObject root;
    root.AddValue("count", -3);
    root.AddValue("ratio", 0.25f);
    root.AddValue("child", child);
    root.AddValue("list", std::vector<float>{1.0f, -2.5f});
    root.AddValue("texts", std::vector<std::string>{"pine", "rock", ""});
    root.AddValue("nodes", std::vector<DataObject>{child, child});

    const std::optional<DataObject> read = DataObject::FromBytes(DataObject::ToBytes(root));

    ASSERT_TRUE(read);
    EXPECT_EQ(*read->Get<int>("count"), -3);
    EXPECT_EQ(*read->Get<float>("ratio"), 0.25f);
    EXPECT_EQ(read->Get<DataObject>("child")->type, 7);
    EXPECT_EQ(*read->Get<DataObject>("child")->Get<std::string>("name"), "pine");
    EXPECT_EQ(*read->Get<std::vector<std::string>>("texts"), (std::vector<std::string>{"pine", "rock", ""}));
    EXPECT_EQ(read->Get<std::vector<DataObject>>("nodes")->size(), 2u);
    EXPECT_EQ(read->Get<float>("count"), nullptr) << "nothing is converted";
}

// A stream cut anywhere, or with any byte changed, is either read or refused with a logged error: it never reads out
// of bounds (the sanitizer build checks that) and never hangs.
TEST_F(StoredDataTest, ADamagedSegmentIsRefusedWithALoggedError) {
    const Bytes whole = SegmentBytes("Segments/1-Easy/Flat/Bends");
    ASSERT_GT(whole.size(), 100u);
    ASSERT_TRUE(DataSerializer::Deserialize<SegmentFactory>(whole));

    int refused = 0;
    for (std::size_t cut = 0; cut < whole.size(); cut += 13) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        refused += DataSerializer::Deserialize<SegmentFactory>(part) == nullptr;
    }
    EXPECT_EQ(refused, static_cast<int>((whole.size() + 12) / 13)) << "no shorter stream is whole";
    EXPECT_THAT(TakeErrors(), HasSubstr("Cannot read a data stream"));

    for (std::size_t at = 0; at < whole.size(); at += 7) {
        for (const std::uint8_t value : {0x00, 0x7F, 0xFF}) {
            Bytes damaged = whole;
            damaged[at] = value;
            DataSerializer::Deserialize<SegmentFactory>(damaged);
        }
    }
    TakeErrors();
}

TEST_F(StoredDataTest, ANegativeCountOrATextBeyondTheTableIsRefused) {
    DataObject root;
    root.AddValue("list", std::vector<int>{1, 2, 3});
    const Bytes good = DataObject::ToBytes(root);

    // The list is stored as its count and its elements, each in four bytes.
    const Bytes list = {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    const auto countAt = std::search(good.begin(), good.end(), list.begin(), list.end()) - good.begin();
    ASSERT_LT(countAt, static_cast<std::ptrdiff_t>(good.size()));
    Bytes negative = good;
    for (int i = 0; i < 4; ++i) {
        negative[static_cast<std::size_t>(countAt + i)] = 0xFF;
    }
    EXPECT_FALSE(DataObject::FromBytes(negative));
    EXPECT_THAT(TakeErrors(), HasSubstr("a count is negative"));

    Bytes huge = good;
    huge[static_cast<std::size_t>(countAt + 3)] = 0x7F;
    EXPECT_FALSE(DataObject::FromBytes(huge)) << "a count beyond the stream ends at its end";
    TakeErrors();

    // Somewhere a key's index is stored; the table has only one text.
    bool refusedAnIndex = false;
    for (std::size_t at = 0; at + 1 < good.size() && !refusedAnIndex; ++at) {
        Bytes badIndex = good;
        badIndex[at] = 0x40;
        badIndex[at + 1] = 0x00;
        DataObject::FromBytes(badIndex);
        refusedAnIndex = TakeErrors().find("a text index lies outside the table") != std::string::npos;
    }
    EXPECT_TRUE(refusedAnIndex);
}

struct Stored final : IDataSerializable {
    int number = 5;
    TrackMaterialType kind = TrackMaterialType::Water;

    void Serialize(DataSerializer& serializer) override {
        serializer.Serialize("number", number);
        serializer.Serialize("kind", kind);
    }
};

TEST_F(StoredDataTest, FillingKeepsWhatTheStreamCannotGive) {
    Stored stored;
    DataSerializer::Deserialize(stored, Bytes{1, 2});
    EXPECT_EQ(stored.number, 5) << "an unreadable stream leaves the object as it is";
    EXPECT_THAT(TakeErrors(), HasSubstr("Cannot read a data stream"));

    DataObject root;
    root.AddValue("number", 9);
    root.AddValue("kind", std::string("Lava"));
    DataSerializer::Deserialize(stored, DataObject::ToBytes(root));
    EXPECT_EQ(stored.number, 9);
    EXPECT_EQ(stored.kind, TrackMaterialType::Water) << "an unknown name keeps the field";
}

// Vectors, rotations and colours are arrays of an exact length; another length, or another kind, keeps the field.
TEST_F(StoredDataTest, AnArrayOfTheWrongShapeKeepsTheField) {
    const Vec3 keptPoint(1.0f, 2.0f, 3.0f);
    const std::vector<float> pair{4.0f, 5.0f};
    const std::vector<float> triple{4.0f, 5.0f, 6.0f};
    EXPECT_EQ(DataSerializerHelpers::DeserializeVector3(&pair, keptPoint), keptPoint);
    EXPECT_EQ(DataSerializerHelpers::DeserializeVector3(nullptr, keptPoint), keptPoint);
    EXPECT_EQ(DataSerializerHelpers::DeserializeVector3(&triple, keptPoint), Vec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(DataSerializerHelpers::DeserializeVector2(&triple, Vec2(7.0f)), Vec2(7.0f));

    const std::vector<float> sevenNumbers{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    EXPECT_EQ(DataSerializerHelpers::DeserializeVector3Array(&sevenNumbers, {}),
              (std::vector<Vec3>{{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}}))
        << "what is left over after the last whole point is ignored";

    const std::vector<int> wide{256 + 10, 20, -1, 255};
    EXPECT_EQ(DataSerializerHelpers::DeserializeColor32(&wide, {}), (Color32{10, 20, 255, 255}));

    const Quat turn = AngleAxis(30.0f, UP);
    const std::vector<float> stored = DataSerializerHelpers::Serialize(turn);
    const Quat back = DataSerializerHelpers::DeserializeQuaternion(&stored, NO_ROTATION);
    EXPECT_EQ(back.w, turn.w);
    EXPECT_EQ(back.y, turn.y);
}

TEST_F(StoredDataTest, AFolderLeavesOutTheFilesThatCannotBeUsed) {
    const Bytes good = SegmentBytes("Segments/90-Rest/Flat/Meadow");
    WriteAsset("Segments/Test/b.bytes", AsText(good));
    WriteAsset("Segments/Test/A.bytes", AsText(Bytes(good.begin(), good.begin() + 40)));
    const auto bare = std::make_shared<SegmentSequence>();
    bare->chunks.push_back(std::make_shared<TrackChunk>());  // No generators and no waypoints: it cannot be built.
    WriteAsset("Segments/Test/d.bytes", AsText(DataSerializer::Serialize<SegmentFactory>(*bare)));
    WriteAsset("Segments/Test/C.bytes", AsText(good));

    const Segments segments = SegmentsLoader::LoadGroup("Test", "");

    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->id, "b") << "sorted ignoring case";
    EXPECT_EQ(segments[1]->id, "C");
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr("'Segments/Test/A' is left out"));
    EXPECT_THAT(errors, HasSubstr("'Segments/Test/d' is left out: a chunk lacks"));
    EXPECT_TRUE(SegmentsLoader::LoadGroup("Missing", "Folder").empty());
}

}  // namespace
}  // namespace vallundo
