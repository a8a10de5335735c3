/*
 * Checks how objects are stored as bytes and read back, and what happens when the bytes are old,
 * damaged or of the wrong shape. The lowest layer is a tree of DataObject nodes, which ToBytes
 * writes and FromBytes reads; DataSerializer fills the fields of objects from such a tree, and the
 * factories choose the type to build by its stored id. Nodes and small arrays that are read come
 * from a shared pool. ReturnAllAllocatedObjects clears and recycles them, so a test may call it
 * only after its last look at a tree. The final test goes through the whole path, from files in a
 * folder to a sorted list of usable segments.
 */
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/waypoint_modifier.h"
#include "track/meshes/extra_sidewall_mesh_generators.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/meshes/track_mesh_generators.h"
#include "track/segments/item_generators.h"
#include "track/segments/segment.h"
#include "track/segments/segments_loader.h"
#include "track/serialization/data_serializer.h"
#include "track/serialization/data_serializer_pool.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

// The path goes without its extension, which is passed separately. If the file cannot be read, the
// test is marked as failed but goes on with empty bytes, so a caller that needs content has to
// check the size itself.
Bytes SegmentBytes(std::string_view path) {
    const Result<Bytes> bytes = Resources::ReadBytes(path, SegmentsLoader::EXTENSION);
    EXPECT_TRUE(bytes) << path;
    return bytes ? *bytes : Bytes();
}

class StoredDataTest : public EngineTest {};

// T has to be named by the caller, because it cannot be deduced from a braced list.
template <class T>
std::shared_ptr<std::vector<T>> ArrayOf(std::vector<T> elements) {
    return std::make_shared<std::vector<T>>(std::move(elements));
}

TEST_F(StoredDataTest, ATreeComesBackAsItWasWritten) {
    const auto child = std::make_shared<DataObject>();
    child->type = 7;
    child->SetString("name", "pine");
    DataObject root;
    root.SetInt("count", -3);
    // Setting a key again appends a second entry and does not replace the first. Both are written,
    // and a lookup finds the earlier one, -3.
    root.SetInt("count", 4);
    root.SetFloat("ratio", 0.25f);
    root.SetDataObject("child", child);
    root.SetFloatArray("list", ArrayOf<float>({1.0f, -2.5f}));
    root.SetStringArray("texts", ArrayOf<std::string>({"pine", "rock", ""}));
    // The same node is put in three places of the tree, once by itself and twice in this list;
    // each place is written out.
    root.SetDataObjectArray("nodes", ArrayOf<DataObject::Node>({child, child}));
    root.SetIntArray("colour", ArrayOf<int>({1, 2, 3, 4}));

    const DataObject::Node read = DataObject::FromBytes(DataObject::ToBytes(root));

    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetInt("count", 0), -3) << "the first of two entries with one key";
    EXPECT_EQ(read->data.size(), root.data.size());
    EXPECT_EQ(read->GetFloat("ratio", 0.0f), 0.25f);
    EXPECT_EQ(read->GetDataObject("child", nullptr)->type, 7);
    EXPECT_EQ(read->GetDataObject("child", nullptr)->GetString("name", ""), "pine");
    EXPECT_EQ(*read->GetStringArray("texts", nullptr), (std::vector<std::string>{"pine", "rock", ""}));
    EXPECT_EQ(read->GetDataObjectArray("nodes", nullptr)->size(), 2u);
    EXPECT_EQ(*read->GetIntArray("colour", nullptr), (std::vector<int>{1, 2, 3, 4}));
    // "count" is there, but as an int, so asking for a float gives the caller's default.
    EXPECT_EQ(read->GetFloat("count", 9.0f), 9.0f) << "nothing is converted";
    EXPECT_EQ(read->GetString("missing", "none"), "none");
    DataObject::DataValue found;
    EXPECT_FALSE(read->FindValue("missing", found));
    // A failed search must leave no key of another entry in the result.
    EXPECT_TRUE(found.key.empty());
    DataSerializerPool::ReturnAllAllocatedObjects();
}

TEST_F(StoredDataTest, TheBytesAreExactlyTheStoredForm) {
    DataObject one;
    one.SetInt("a", 1);
    // In order: four bytes of version, lowest byte first, four for the number of texts, the text
    // "a" behind its length, and the tree. The tree starts with a two-byte type and closes with E7
    // 03. The value 1 takes no four bytes of its own here, unlike the 5 in the next stream.
    EXPECT_EQ(DataObject::ToBytes(one), (Bytes{0x01, 0x10, 0, 0, 1, 0, 0, 0, 1, 'a', 0, 0, 0x65, 0, 0, 0, 0xE7, 0x03}));

    DataObject two;
    two.type = 3;
    two.SetInt("n", 5);
    two.SetString("s", "hi");
    const Bytes bytes = DataObject::ToBytes(two);
    // Version and text count take 8 bytes, the table of "n", "s" and "hi" takes 2 + 2 + 3 = 7, and
    // the tree takes 18, which makes 33.
    ASSERT_EQ(bytes.size(), 33u);
    const Bytes tree(bytes.end() - 18, bytes.end());
    // Type 3 comes first. Then "n" has a tag, key index 0 and the value 5 in four bytes, and "s"
    // has tag 2, key index 1 and text index 2, which is "hi". Names and texts thus share one table
    // and are referred to by two-byte indices.
    EXPECT_EQ(tree, (Bytes{3, 0, 0, 0, 0, 0, 5, 0, 0, 0, 2, 0, 1, 0, 2, 0, 0xE7, 0x03}));

    DataObject bare;
    bare.SetInt("minus", -1);
    bare.SetInt("two", 2);
    const DataObject::Node read = DataObject::FromBytes(DataObject::ToBytes(bare));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetInt("minus", 0), -1);
    EXPECT_EQ(read->GetInt("two", 0), 2);
    DataSerializerPool::ReturnAllAllocatedObjects();
}

// A null text, array or node leaves no bytes, yet its key takes a place in the table; an empty text is no null.
TEST_F(StoredDataTest, ANullEntryLeavesItsKeyButNoEntry) {
    DataObject root;
    root.SetString("nothing", std::nullopt);
    root.SetFloatArray("noArray", nullptr);
    root.SetDataObject("noNode", nullptr);
    root.SetString("empty", "");
    // Before writing, the entry exists and holds null, so the default is not used. After reading,
    // the entry is gone and the same question gives the default.
    EXPECT_EQ(root.GetString("nothing", "default"), std::nullopt) << "a null entry gives null, not the default";

    const Bytes bytes = DataObject::ToBytes(root);
    const DataObject::Node read = DataObject::FromBytes(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->data.size(), 1u);
    EXPECT_EQ(read->GetString("empty", "default"), "");
    EXPECT_EQ(read->GetString("nothing", "default"), "default");
    // Byte 4 is the lowest byte of the text count, right behind the version. The empty text takes
    // a place of its own, while the three nulls add only their keys.
    EXPECT_EQ(bytes[4], 5) << "four keys and the empty text";
    DataSerializerPool::ReturnAllAllocatedObjects();
}

TEST_F(StoredDataTest, NoMoreThanTenThousandTextsAreWritten) {
    DataObject root;
    // The keys all differ and the values are numbers, so this makes exactly 10000 texts, the
    // greatest count allowed.
    for (int i = 0; i < 10000; ++i) {
        root.SetInt(std::to_string(i), 0);
    }
    EXPECT_FALSE(DataObject::ToBytes(root).empty());
    // A null text adds just its key, yet that is text 10001. The whole tree is then refused and
    // the result is empty, not shortened.
    root.SetString("10000", std::nullopt);
    EXPECT_TRUE(DataObject::ToBytes(root).empty());
    EXPECT_THAT(TakeErrors(), HasSubstr("TOO MANY KEYS!!!! 10001"));
}

TEST_F(StoredDataTest, OlderStreamsAreReadAndNewerOnesRefused) {
    // Version 4096: four-byte type ids and tags, inline texts, no table.
    const Bytes older = {0x00, 0x10, 0, 0, 2,   0, 0,   0,   0xE6, 0x03, 0, 0, 2,
                         0,    0,    0, 1, 'k', 2, 'o', 'k', 0xE7, 0x03, 0, 0};
    // After the version come type 2, a Null tag E6 03 that has no key behind it, tag 2 with the
    // key "k" and the text "ok", and the closing E7 03. A reader that expected a key after the
    // Null tag would lose its place in the stream.
    const DataObject::Node read = DataObject::FromBytes(older);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->type, 2);
    EXPECT_EQ(read->GetString("k", ""), "ok") << "the Null tag is skipped and the next one read at once";

    Bytes newer = DataObject::ToBytes(DataObject());
    // The current version starts with the byte 0x01, so this raises it by one.
    newer[0] = 0x02;
    EXPECT_FALSE(DataObject::FromBytes(newer));
    TakeErrors();
    DataSerializerPool::ReturnAllAllocatedObjects();
}

TEST_F(StoredDataTest, SmallArraysComeFromPoolsUntilTheyAreReturned) {
    DataObject root;
    root.SetFloatArray("three", ArrayOf<float>({1.0f, 2.0f, 3.0f}));
    root.SetFloatArray("five", ArrayOf<float>({1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
    const Bytes bytes = DataObject::ToBytes(root);
    // Hands back whatever is still out, so the first read below starts with a full pool.
    DataSerializerPool::ReturnAllAllocatedObjects();

    const DataObject::Node first = DataObject::FromBytes(bytes);
    // The arrays are held separately, because returning the objects empties the node through which
    // they were found.
    const DataObject::Floats three = first->GetFloatArray("three", nullptr);
    const DataObject::Floats five = first->GetFloatArray("five", nullptr);
    DataSerializerPool::ReturnAllAllocatedObjects();
    EXPECT_TRUE(first->data.empty()) << "a returned node is cleared";

    const DataObject::Node second = DataObject::FromBytes(bytes);
    // The pool gives out the very same node, so a pointer kept from before the return now sees the
    // new content.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetFloatArray("three", nullptr), three) << "the pooled array is handed out again";
    // Since `five` still holds the old array, its address cannot have been used again, and a
    // different address really means a new array.
    EXPECT_NE(second->GetFloatArray("five", nullptr), five) << "a longer array is made anew";
    DataSerializerPool::ReturnAllAllocatedObjects();
}

// A stream cut anywhere, or with any byte changed, is either read or refused with a logged error: it never reads out
// of bounds (the sanitizer build checks that) and never hangs.
TEST_F(StoredDataTest, ADamagedSegmentIsRefusedWithALoggedError) {
    const Bytes whole = SegmentBytes("Segments/1-Easy/Flat/Bends");
    ASSERT_GT(whole.size(), 100u);
    // Shows that the undamaged stream can be read, so the refusals below come from the cuts alone.
    ASSERT_TRUE(DataSerializer::Deserialize<SegmentFactory>(whole));

    int refused = 0;
    // The cuts are at 0, 13, 26 and so on, always short of the full size. Their number is the size
    // divided by 13 and rounded up, which the expected count below writes as (size + 12) / 13: 100
    // bytes would give 8 cuts, the last at 91.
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
            // The result is not looked at, because a changed byte may still leave a readable
            // stream, and a byte may already have had that value. The call only has to come back.
            DataSerializer::Deserialize<SegmentFactory>(damaged);
        }
    }
    TakeErrors();
}

TEST_F(StoredDataTest, ANegativeCountOrATextBeyondTheTableIsRefused) {
    DataObject root;
    root.SetIntArray("list", ArrayOf<int>({1, 2, 3}));
    const Bytes good = DataObject::ToBytes(root);

    // The list is stored as its count and its elements, each in four bytes.
    const Bytes list = {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    // The search gives the offset of the count. If the list were not found, the offset would equal
    // the size, which the ASSERT catches before the bytes there are overwritten.
    const auto countAt = std::search(good.begin(), good.end(), list.begin(), list.end()) - good.begin();
    ASSERT_LT(countAt, static_cast<std::ptrdiff_t>(good.size()));
    Bytes negative = good;
    // Four bytes of 0xFF are -1 as a signed number.
    for (int i = 0; i < 4; ++i) {
        negative[static_cast<std::size_t>(countAt + i)] = 0xFF;
    }
    EXPECT_FALSE(DataObject::FromBytes(negative));
    EXPECT_THAT(TakeErrors(), HasSubstr("a count is negative"));

    Bytes huge = good;
    // Only the highest byte changes, so the count becomes 0x7F000003, over two thousand million.
    // It is positive and passes the check for negative counts; the end of the stream has to stop
    // it.
    huge[static_cast<std::size_t>(countAt + 3)] = 0x7F;
    EXPECT_FALSE(DataObject::FromBytes(huge)) << "a count beyond the stream ends at its end";
    TakeErrors();

    // Somewhere a key's index is stored; the table has only one text.
    bool refusedAnIndex = false;
    // Tries each position in turn, as the place of the index is not worked out here. The two bytes
    // make index 64, while 0 is the only valid one. Elsewhere the change may cause another error
    // or none, so the errors are taken after each try and the loop stops at the first match.
    for (std::size_t at = 0; at + 1 < good.size() && !refusedAnIndex; ++at) {
        Bytes badIndex = good;
        badIndex[at] = 0x40;
        badIndex[at + 1] = 0x00;
        DataObject::FromBytes(badIndex);
        refusedAnIndex = TakeErrors().find("a text index lies outside the table") != std::string::npos;
    }
    EXPECT_TRUE(refusedAnIndex);
}

// One Serialize method serves both directions: the fields are passed by reference, and the
// serializer either writes or fills them. The initial values 5 and Water are what the test expects
// to find when a field cannot be filled.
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
    // Two bytes are not even a whole version number, so reading fails before any field is reached.
    DataSerializer::Deserialize(stored, Bytes{1, 2});
    EXPECT_EQ(stored.number, 5) << "an unreadable stream leaves the object as it is";
    EXPECT_THAT(TakeErrors(), HasSubstr("Cannot read a data stream"));

    DataObject root;
    root.SetInt("number", 9);
    root.SetString("kind", "Lava");
    // Fields are filled one by one. The bad name costs only `kind`, while `number` from the same
    // stream is taken.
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
    // A list of points is less strict than a single vector: seven numbers give two points, and the
    // seventh is dropped.
    EXPECT_EQ(DataSerializerHelpers::DeserializeVector3Array(&sevenNumbers, {}),
              (std::vector<Vec3>{{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}}))
        << "what is left over after the last whole point is ignored";

    // Each channel keeps its lowest eight bits and is not clamped: 266 becomes 10 and -1 becomes
    // 255.
    const std::vector<int> wide{256 + 10, 20, -1, 255};
    EXPECT_EQ(DataSerializerHelpers::DeserializeColor32(&wide, {}), (Color32{10, 20, 255, 255}));

    const Quat turn = AngleAxis(30.0f, UP);
    const std::vector<float> stored = DataSerializerHelpers::Serialize(turn);
    const Quat back = DataSerializerHelpers::DeserializeQuaternion(&stored, NO_ROTATION);
    // Compared without a tolerance, since the stored components must come back unaltered and not
    // be normalized again.
    EXPECT_EQ(back.w, turn.w);
    EXPECT_EQ(back.y, turn.y);
}

/// A scene node as the authoring tools store it.
struct StoredNode final : IDataSerializable {
    // Not owned. It must be set before the object is written or read, because Serialize
    // dereferences it in both directions.
    Transform* node = nullptr;

    void Serialize(DataSerializer& serializer) override { serializer.Serialize("node", *node); }
};

// A scene node is written as its local placement, ten numbers, and reading it back changes nothing.
TEST_F(StoredDataTest, ASceneNodeIsWrittenAsItsLocalPlacementAndNeverRead) {
    Transform& parent = CreateObject("Parent").GetTransform();
    // The parent is moved and turned so that local and global placement differ; writing the global
    // one would not give 1, 2, 3.
    parent.SetPose({100.0f, 0.0f, 0.0f}, AngleAxis(90.0f, UP));
    Transform& written = CreateObject("Written", &parent).GetTransform();
    written.SetLocalPose({1.0f, 2.0f, 3.0f}, AngleAxis(30.0f, RIGHT));
    written.SetLocalScale({4.0f, 5.0f, 6.0f});
    const Quat turn = written.LocalRotation();
    StoredNode stored;
    stored.node = &written;
    const Bytes bytes = DataSerializer::Serialize(stored);

    // Position, scale, then the rotation as x, y, z, w. The order is part of the stored form.
    const std::vector<float> expected{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, turn.x, turn.y, turn.z, turn.w};
    const DataObject::Node root = DataObject::FromBytes(bytes);
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->GetFloatArray("node", nullptr));
    EXPECT_EQ(*root->GetFloatArray("node", nullptr), expected);
    EXPECT_EQ(DataSerializerHelpers::Serialize(written), expected);

    Transform& other = CreateObject("Other").GetTransform();
    other.SetLocalPose({7.0f, 8.0f, 9.0f}, NO_ROTATION);
    // The same holder now points to a node with another placement, and reading the bytes of the
    // first must leave it alone. The field is skipped even though the stream has valid numbers for
    // it.
    stored.node = &other;
    DataSerializer::Deserialize(stored, bytes);
    EXPECT_EQ(other.LocalPosition(), Vec3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(other.LocalScale(), ONE);
    EXPECT_EQ(DataSerializerHelpers::DeserializeTransform(&expected, &other), &other);
    DataSerializerPool::ReturnAllAllocatedObjects();
}

/// Each named type id of the family builds an object that the factory stores under that id.
template <IDataSerializableFactory Factory>
void ExpectTypesNamed(const std::map<int, std::string>& names, std::string_view family) {
    // The maps are compared whole, so an id that is added to a factory fails here just as a
    // missing or renamed one does.
    EXPECT_EQ(Factory::GetTypes(), names) << family;
    for (const auto& [type, name] : names) {
        // Goes from the id to an object and from the object back to its id. The two directions
        // must agree, or an object would be written under an id that builds something else.
        EXPECT_EQ(Factory::GetSerializableType(*Factory::GetInstance(type)), type) << family << " " << name;
    }
}

// These ids are stored with the objects, so giving one to another type would change how existing
// data is read. They need not start at 0, and the same number means different things in different
// families.
TEST_F(StoredDataTest, EachFactoryNamesTheTypesThatItBuilds) {
    ExpectTypesNamed<DefaultDataSerializableFactory<TrackChunk>>({{0, "Default"}}, "default");
    ExpectTypesNamed<SegmentFactory>({{1, "Sequence"}}, "segments");
    ExpectTypesNamed<WaypointModifierFactory>({{0, "None"}, {1, "CaveLightning"}}, "waypoint modifiers");
    ExpectTypesNamed<ItemGeneratorFactory>({{1, "Simple"}, {2, "Random"}, {3, "Coins"}, {4, "CaveDecoration"}},
                                           "item generators");
    ExpectTypesNamed<SegmentItemReferenceFactory>({{0, "Default"}, {1, "Rail"}, {2, "Selector"}}, "item references");
    ExpectTypesNamed<TrackMeshGeneratorFactory>({{1, "Default"}, {2, "Empty"}, {3, "Water"}}, "floors");
    ExpectTypesNamed<SidewallMeshGeneratorFactory>({{1, "Wall"}, {2, "Cave"}, {3, "Empty"}, {4, "Hill"}}, "sidewalls");
    ExpectTypesNamed<ExtraSidewallMeshGeneratorFactory>({{0, "None"}, {1, "BigCave"}}, "extra sidewalls");
}

TEST_F(StoredDataTest, AFolderLeavesOutTheFilesThatCannotBeUsed) {
    const Bytes good = SegmentBytes("Segments/90-Rest/Flat/Meadow");
    WriteAsset("Segments/Test/b.bytes", AsText(good));
    // Forty bytes are a cut stream, so this file already fails at reading. File "d" below can be
    // read, but is refused afterwards because its chunk cannot be built.
    WriteAsset("Segments/Test/A.bytes", AsText(Bytes(good.begin(), good.begin() + 40)));
    const auto bare = std::make_shared<SegmentSequence>();
    bare->chunks.push_back(std::make_shared<TrackChunk>());  // No generators and no waypoints: it cannot be built.
    WriteAsset("Segments/Test/d.bytes", AsText(DataSerializer::Serialize<SegmentFactory>(*bare)));
    WriteAsset("Segments/Test/C.bytes", AsText(good));

    // An empty subgroup means that the files lie directly in the group's folder.
    const Segments segments = SegmentsLoader::LoadGroup("Test", "");

    ASSERT_EQ(segments.size(), 2u);
    // By plain character codes "C" would come before "b". The id is the file's name without its
    // extension and keeps its case.
    EXPECT_EQ(segments[0]->id, "b") << "sorted ignoring case";
    EXPECT_EQ(segments[1]->id, "C");
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr("'Segments/Test/A' is left out"));
    EXPECT_THAT(errors, HasSubstr("'Segments/Test/d' is left out: a chunk lacks"));
    // A folder that does not exist gives an empty list, so a caller cannot tell it from one
    // without usable files by the result alone.
    EXPECT_TRUE(SegmentsLoader::LoadGroup("Missing", "Folder").empty());
}

}  // namespace
}  // namespace vallundo
