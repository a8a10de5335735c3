/*
 * Turns the bytes of a binary glTF file into a ModelFile. ReadGltf lets tinygltf parse them, then
 * a GltfReader walks one scene: first all its nodes, then the meshes and skins of those nodes,
 * then the clips. Skins and clips name nodes by the file's numbering, so `places` has to be filled
 * before PlaceOf can translate them. Numbers come out of the buffers through Rows as Vec4s and are
 * mirrored in x where they are stored. Check keeps the first fault met on the way, and Read then
 * returns it in place of the model.
 */
#include "engine/render/gltf_reader.h"

#include <tiny_gltf.h>

#include <cstring>
#include <numeric>

#include "engine/base/text.h"
#include "engine/render/mesh.h"

namespace vallundo {
namespace {

constexpr std::string_view DEFAULT_MATERIAL = "Lit";
// Below every real index, so it cannot be taken for a place in the model.
constexpr int UNPLACED = -1;
constexpr Vec4 MIRROR_POINT{-1.0f, 1.0f, 1.0f, 1.0f};
// Mirroring in x keeps a turn about x and reverses those about y and z: the quaternion (0, 0.6, 0,
// 0.8) becomes (0, -0.6, 0, 0.8).
constexpr Vec4 MIRROR_ROTATION{1.0f, -1.0f, -1.0f, 1.0f};
constexpr Vec4 FULL{1.0f, 1.0f, 1.0f, 1.0f};
// Serves as the quaternion of no rotation, as a zero vector, and as the weights of a vertex that
// hangs on one bone.
constexpr Vec4 ONLY_W{0.0f, 0.0f, 0.0f, 1.0f};

template <class T>
const T* ItemAt(const std::vector<T>& list, int index) {
    // An absent reference is -1 in tinygltf, so absent and out of range both come out as null, and
    // callers need a single test.
    return index >= 0 && index < Count(list) ? &list[index] : nullptr;
}

template <class T>
float NumberAt(const unsigned char* bytes, bool normalized) {
    T number;
    // Copied rather than cast, because the bytes need not be aligned for T.
    std::memcpy(&number, bytes, sizeof(number));
    const bool scaled = normalized && std::is_integral_v<T>;
    // A normalized integer is a share of its type's largest value: the unsigned byte 51 gives 51 /
    // 255 = 0.2. Floats are left as they are even when marked normalized.
    return static_cast<float>(number) / (scaled ? static_cast<float>(std::numeric_limits<T>::max()) : 1.0f);
}

using NumberReader = float (*)(const unsigned char*, bool normalized);

// Null for a component type that is not listed, which Rows reports as a fault.
NumberReader ReaderFor(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return &NumberAt<std::int8_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return &NumberAt<std::uint8_t>;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return &NumberAt<std::int16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return &NumberAt<std::uint16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return &NumberAt<std::uint32_t>;
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return &NumberAt<float>;
        default:
            return nullptr;
    }
}

/// The standard sRGB curve.
float ToDisplay(float linear) {
    // For example, 0.5 becomes about 0.735, while 0 and 1 stay where they are.
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// Replaces only the components that the list has. A translation of three numbers keeps the
// fallback's w, and an empty list gives the whole fallback.
Vec4 VectorOr(const std::vector<double>& numbers, Vec4 fallback) {
    for (int i = 0; i < std::min(Count(numbers), Vec4::length()); ++i) {
        fallback[i] = static_cast<float>(numbers[i]);
    }
    return fallback;
}

Mat4 Mirrored(Mat4 matrix) {
    for (int column = 0; column < Mat4::length(); ++column) {
        // Mirrors on both sides of the matrix: an element changes sign when either its row or its
        // column is x, but not when both are. So the first element of column 0 stays, and the
        // translation's x in column 3 is negated.
        matrix[column] *= MIRROR_POINT * MIRROR_POINT[column];
    }
    return matrix;
}

/// The lists of a mesh while its primitives are joined.
struct MeshData {
    // Entry i of each list belongs to vertex i. The skin alone stays empty for a mesh without
    // bones.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<BoneWeights> skin;
};

/// Goes on past a fault with empty data, and reports the first one at the end.
class GltfReader {
public:
    // Only a reference is kept, so the parsed file must outlive the reader.
    explicit GltfReader(const tinygltf::Model& parsed) : gltf(parsed), places(parsed.nodes.size(), UNPLACED) {}

    Result<ModelFile> Read();

private:
    void Check(bool condition, std::string_view fault);
    /// A vector for each element, filled up with `rest`; four for a matrix.
    std::vector<Vec4> Rows(int accessorIndex, Vec4 rest = ONLY_W);
    /// Exactly `count` rows: `rest` for each when the attribute is absent.
    std::vector<Vec4> Attribute(const tinygltf::Primitive& primitive, const char* name, std::size_t count, Vec4 rest);
    int PlaceOf(int nodeIndex);

    void AddNode(int nodeIndex, int parent);
    void ReadShape(const tinygltf::Node& source, ModelFile::Node& node);
    /// The primitives joined into one mesh, a submesh each, with the names of their materials.
    std::shared_ptr<Mesh> ReadMesh(const tinygltf::Mesh& shape, int boneCount, MeshData& data,
                                   std::vector<std::string>& materials);
    /// The node's extras may name cheaper meshes to draw from afar: `"far": [{"mesh": 3, "distance": 40}, ...]`.
    void ReadFarLooks(const tinygltf::Node& source, ModelFile::Node& node);
    std::vector<int> ReadPrimitive(const tinygltf::Primitive& primitive, int boneCount, MeshData& data);
    void ReadWeights(const tinygltf::Primitive& primitive, std::size_t count, int boneCount, MeshData& data);
    std::vector<Mat4> ReadBindPoses(const tinygltf::Skin& skin);
    void AddChannel(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& source,
                    ModelFile::Clip& clip);

    const tinygltf::Model& gltf;
    std::vector<int> places;  ///< For each of the file's nodes, its index in the model.
    // Parents come before their children here, because AddNode adds a node before it goes down to
    // them.
    ModelFile model;
    // Empty as long as nothing is wrong.
    std::string firstFault;
};

Result<ModelFile> GltfReader::Read() {
    // A file that names no default scene has -1 here, and its first scene is taken.
    const tinygltf::Scene* scene = ItemAt(gltf.scenes, std::max(gltf.defaultScene, 0));
    if (scene == nullptr) {
        return Fail("it has no scene");
    }
    for (const int root : scene->nodes) {
        AddNode(root, ModelFile::NO_PARENT);
    }
    // Waits until all nodes are placed: a skin may name joints anywhere in the tree, and ReadShape
    // holds a reference into model.Nodes that another push could invalidate. Nodes outside the
    // scene are passed over.
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] != UNPLACED && gltf.nodes[i].mesh >= 0) {
            ReadShape(gltf.nodes[i], model.Nodes[places[i]]);
        }
    }
    for (const tinygltf::Animation& animation : gltf.animations) {
        ModelFile::Clip& clip = model.Clips.emplace_back();
        clip.Name = animation.name;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            AddChannel(animation, channel, clip);
        }
    }
    if (!firstFault.empty()) {
        // One fault is enough to give up the whole model, so the fillers put in after a fault
        // never reach the caller.
        return Failure{firstFault};
    }
    // A member is not moved by a plain return. The reader is spent afterwards, so Read is for one
    // call only.
    return std::move(model);
}

void GltfReader::Check(bool condition, std::string_view fault) {
    // Later faults are often mere results of the first, so they do not replace it.
    if (!condition && firstFault.empty()) {
        firstFault = fault;
    }
}

std::vector<Vec4> GltfReader::Rows(int accessorIndex, Vec4 rest) {
    const tinygltf::Accessor* accessor = ItemAt(gltf.accessors, accessorIndex);
    const tinygltf::BufferView* view = accessor ? ItemAt(gltf.bufferViews, accessor->bufferView) : nullptr;
    const tinygltf::Buffer* buffer = view ? ItemAt(gltf.buffers, view->buffer) : nullptr;
    const NumberReader readNumber = accessor ? ReaderFor(accessor->componentType) : nullptr;
    // A buffer that is not null implies an accessor and a view that are not null either, which the
    // lines below rely on. Sparse accessors are refused because their replacement values are not
    // read here.
    if (buffer == nullptr || readNumber == nullptr || accessor->ByteStride(*view) <= 0 || accessor->sparse.isSparse) {
        Check(false, "an accessor has no data, or data of an unknown form");
        return {};
    }
    const std::size_t stride = accessor->ByteStride(*view);
    const std::size_t numberSize = tinygltf::GetComponentSizeInBytes(accessor->componentType);
    const std::size_t width = tinygltf::GetNumComponentsInType(accessor->type);
    const std::size_t start = view->byteOffset + accessor->byteOffset;
    const std::size_t size = buffer->data.size();
    // Turns away huge values from the file before they enter the sum and the product of the next
    // test.
    const bool sane = std::max({view->byteOffset, accessor->byteOffset, accessor->count, stride}) <= size;
    // The last element needs only its own numbers, not a full stride: 3 elements of three floats
    // at stride 16 take 2 * 16 + 12 = 44 bytes. A count of 0 must be caught before count - 1 is
    // worked out, as that would wrap round.
    if (!sane || accessor->count == 0 || start + (accessor->count - 1) * stride + width * numberSize > size) {
        Check(false, "an accessor reaches beyond its buffer");
        return {};
    }

    std::vector<Vec4> rows;
    for (std::size_t element = 0; element < accessor->count; ++element) {
        const unsigned char* bytes = buffer->data.data() + start + element * stride;
        for (std::size_t i = 0; i < width; ++i) {
            const int column = static_cast<int>(i % Vec4::length());
            // Every fourth number opens a new row. Three numbers make one row whose w comes from
            // `rest`; the 16 of a matrix make four rows, one for each column.
            Vec4& row = column == 0 ? rows.emplace_back(rest) : rows.back();
            row[column] = readNumber(bytes + i * numberSize, accessor->normalized);
            Check(std::isfinite(row[column]), "a number is not finite");
        }
    }
    return rows;
}

std::vector<Vec4> GltfReader::Attribute(const tinygltf::Primitive& primitive, const char* name, std::size_t count,
                                        Vec4 rest) {
    std::vector<Vec4> rows;
    if (const auto found = primitive.attributes.find(name); found != primitive.attributes.end()) {
        rows = Rows(found->second, rest);
        Check(rows.size() == count, "the attributes of a mesh differ in length");
    }
    // Also evens out a list that was faulty or of the wrong length, so that callers can index it
    // up to `count`.
    rows.resize(count, rest);
    return rows;
}

int GltfReader::PlaceOf(int nodeIndex) {
    const int* place = ItemAt(places, nodeIndex);
    const bool placed = place != nullptr && *place != UNPLACED;
    Check(placed, "a skin or a clip names a node that is not in the scene");
    // The 0 is only a filler, since the fault already makes Read fail.
    return placed ? *place : 0;
}

void GltfReader::AddNode(int nodeIndex, int parent) {
    const tinygltf::Node* source = ItemAt(gltf.nodes, nodeIndex);
    // A node that already has a place was reached twice, through a second parent or a cycle. Going
    // on would add it again, and in a cycle the recursion would not end.
    if (source == nullptr || places[nodeIndex] != UNPLACED) {
        Check(false, "the nodes do not form a tree");
        return;
    }
    Check(source->matrix.empty(), "a node has a matrix in place of translation, rotation and scale");
    const Vec4 turn = VectorOr(source->rotation, ONLY_W) * MIRROR_ROTATION;
    // Set before the children are visited, so that a cycle back to this node is noticed. A root
    // with two leaf children, first in the scene, gets places 0, 1 and 2, and both children get
    // parent 0.
    places[nodeIndex] = Count(model.Nodes);
    model.Nodes.push_back({
        .Name = source->name,
        .Parent = parent,
        .Position = VectorOr(source->translation, ONLY_W) * MIRROR_POINT,
        .Rotation = Quat(turn.w, turn.x, turn.y, turn.z),
        .Scale = VectorOr(source->scale, FULL),
    });
    for (const int child : source->children) {
        AddNode(child, places[nodeIndex]);
    }
}

void GltfReader::ReadShape(const tinygltf::Node& source, ModelFile::Node& node) {
    const tinygltf::Mesh* shape = ItemAt(gltf.meshes, source.mesh);
    if (shape == nullptr) {
        Check(false, "a node names a mesh that is not there");
        return;
    }
    const tinygltf::Skin* skin = ItemAt(gltf.skins, source.skin);
    // Zero stands for a mesh without a skin, and ReadPrimitive then reads no weights.
    const int boneCount = skin != nullptr ? Count(skin->joints) : 0;
    MeshData data;
    node.Shape = ReadMesh(*shape, boneCount, data, node.Materials);
    node.Shape->Name = node.Name;
    if (boneCount > 0) {
        for (const int joint : skin->joints) {
            // Bones keeps the order of the skin's joints, because the vertices name their bones by
            // position in that list.
            node.Bones.push_back(PlaceOf(joint));
        }
        // ReadMesh does not hand over the skin itself; that is why the lists are passed in from
        // here and are still at hand.
        node.Shape->SetSkin(data.skin, ReadBindPoses(*skin));
    }
    // Comes after the node's own mesh, whose materials the far ones are compared with.
    ReadFarLooks(source, node);
}

std::shared_ptr<Mesh> GltfReader::ReadMesh(const tinygltf::Mesh& shape, int boneCount, MeshData& data,
                                           std::vector<std::string>& materials) {
    auto mesh = std::make_shared<Mesh>();
    for (const tinygltf::Primitive& primitive : shape.primitives) {
        // The count so far is the index of the next submesh, so submesh i and entry i of
        // `materials` come from the same primitive.
        mesh->SetTriangles(ReadPrimitive(primitive, boneCount, data), mesh->SubmeshCount());
        const tinygltf::Material* material = ItemAt(gltf.materials, primitive.material);
        materials.emplace_back(material != nullptr ? material->name : DEFAULT_MATERIAL);
    }
    // The vertices can be set only after the loop, since each primitive adds its own to the same
    // lists.
    mesh->SetVertices(data.positions);
    mesh->SetNormals(data.normals);
    mesh->SetUvs(data.uvs);
    mesh->SetColors(data.colors);
    return mesh;
}

void GltfReader::ReadFarLooks(const tinygltf::Node& source, ModelFile::Node& node) {
    if (!source.extras.IsObject() || !source.extras.Has("far")) {
        return;
    }
    const tinygltf::Value& looks = source.extras.Get("far");
    // A "far" that is not an array is passed over without a fault.
    for (std::size_t i = 0; looks.IsArray() && i < looks.ArrayLen(); ++i) {
        const tinygltf::Value& look = looks.Get(static_cast<int>(i));
        const bool complete = look.IsObject() && look.Has("mesh") && look.Has("distance");
        const tinygltf::Mesh* shape = complete ? ItemAt(gltf.meshes, look.Get("mesh").GetNumberAsInt()) : nullptr;
        const double distance = complete ? look.Get("distance").GetNumberAsDouble() : 0.0;
        // An incomplete entry arrives here with a null shape. Skinned nodes are refused because
        // the far mesh is read with no bones and would get no skin.
        if (shape == nullptr || distance <= 0.0 || source.skin >= 0) {
            Check(false, "a node's far mesh is not there, has no distance, or is skinned");
            return;
        }
        MeshData data;
        std::vector<std::string> materials;
        FarLook& far = node.FarLooks.emplace_back(ReadMesh(*shape, 0, data, materials), static_cast<float>(distance));
        far.Shape->Name = node.Name;
        // The far mesh's own list is dropped, so its names must match the node's one by one, in
        // the same order of submeshes.
        Check(materials == node.Materials, "a node's far mesh has other materials than its own");
    }
}

std::vector<int> GltfReader::ReadPrimitive(const tinygltf::Primitive& primitive, int boneCount, MeshData& data) {
    const auto positionAccessor = primitive.attributes.find("POSITION");
    // On a fault the primitive still becomes a submesh, one without triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES || positionAccessor == primitive.attributes.end()) {
        Check(false, "a mesh is not made of triangles");
        return {};
    }
    // Primitives share the vertex lists, but each counts its indices from 0. After a first
    // primitive of 24 vertices, index 5 of the second becomes 29.
    const int firstVertex = Count(data.positions);
    const std::vector<Vec4> positions = Rows(positionAccessor->second);
    const std::size_t count = positions.size();
    const std::vector<Vec4> normals = Attribute(primitive, "NORMAL", count, ONLY_W);
    const std::vector<Vec4> uvs = Attribute(primitive, "TEXCOORD_0", count, Vec4());
    const std::vector<Vec4> colors = Attribute(primitive, "COLOR_0", count, FULL);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec4 color = colors[i];
        data.positions.emplace_back(positions[i] * MIRROR_POINT);
        data.normals.emplace_back(normals[i] * MIRROR_POINT);
        // glTF measures v from the top of the picture, so 0.25 becomes 0.75.
        data.uvs.emplace_back(uvs[i].x, 1.0f - uvs[i].y);
        // Alpha is a coverage and not a light value, so it skips the curve. Without COLOR_0 the
        // vertex comes out as opaque white.
        data.colors.push_back(ToColor32({ToDisplay(color.r), ToDisplay(color.g), ToDisplay(color.b), color.a}));
    }
    if (boneCount > 0) {
        ReadWeights(primitive, count, boneCount, data);
    }

    std::vector<int> indices;
    // Without indices, the vertices themselves form the triangles, three by three in their order.
    if (primitive.indices < 0) {
        indices.resize(count);
        std::iota(indices.begin(), indices.end(), firstVertex);
    } else {
        for (const Vec4& row : Rows(primitive.indices)) {
            const bool inRange = row.x >= 0.0f && row.x < static_cast<float>(count);
            Check(inRange, "an index is beyond the vertices");
            // The range is tested before the offset is added, or a bad index could land in another
            // primitive's vertices. A bad one becomes the primitive's first vertex.
            indices.push_back(firstVertex + (inRange ? static_cast<int>(row.x) : 0));
        }
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Mirroring turns each triangle's front to the back; swapping its outer corners, (0, 1, 2)
        // to (2, 1, 0), turns it round again.
        std::swap(indices[i], indices[i + 2]);
    }
    return indices;
}

void GltfReader::ReadWeights(const tinygltf::Primitive& primitive, std::size_t count, int boneCount, MeshData& data) {
    const std::vector<Vec4> joints = Attribute(primitive, "JOINTS_0", count, Vec4());
    // Without weights, a vertex hangs wholly on the bone in its last slot, which is bone 0 if the
    // joints are absent too.
    const std::vector<Vec4> weights = Attribute(primitive, "WEIGHTS_0", count, ONLY_W);
    // A bone's number is stored in one byte, so a skin of 300 joints can be used only up to bone
    // 255.
    const int boneLimit = std::min(boneCount, std::numeric_limits<std::uint8_t>::max() + 1);
    for (std::size_t vertex = 0; vertex < count; ++vertex) {
        BoneWeights& entry = data.skin.emplace_back();
        entry.Weights = weights[vertex];
        for (int i = 0; i < Vec4::length(); ++i) {
            const int bone = TruncateToInt(joints[vertex][i]);
            Check(bone >= 0 && bone < boneLimit, "a vertex names a bone that its skin lacks");
            // The limit is at least 1, because ReadPrimitive comes here only for a mesh with
            // bones; the clamp's range is thus never empty.
            entry.Bones[i] = static_cast<std::uint8_t>(Clamp(bone, 0, boneLimit - 1));
        }
    }
}

std::vector<Mat4> GltfReader::ReadBindPoses(const tinygltf::Skin& skin) {
    // Identity is what glTF prescribes for a skin without matrices, and it also fills in for those
    // missing after a fault.
    std::vector<Mat4> poses(skin.joints.size(), Mat4(1.0f));
    if (skin.inverseBindMatrices < 0) {
        return poses;
    }
    const std::vector<Vec4> columns = Rows(skin.inverseBindMatrices);
    // Each matrix takes four rows, so 20 joints need 80. Surplus matrices are ignored.
    Check(columns.size() >= poses.size() * Mat4::length(), "a skin has too few bind poses");
    for (std::size_t i = 0; i < std::min(poses.size(), columns.size() / Mat4::length()); ++i) {
        const Vec4* column = &columns[i * Mat4::length()];
        // Vertices and bones are both mirrored, so the matrix that leads from one to the other
        // must be mirrored on both sides.
        poses[i] = Mirrored(Mat4(column[0], column[1], column[2], column[3]));
    }
    return poses;
}

void GltfReader::AddChannel(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& source,
                            ModelFile::Clip& clip) {
    const tinygltf::AnimationSampler* sampler = ItemAt(animation.samplers, source.sampler);
    if (sampler == nullptr) {
        Check(false, "a clip names a sampler that is not there");
        return;
    }
    // The node is looked up before the path is known, so even a channel that is skipped below must
    // name a node of the scene.
    ModelFile::Channel channel{.Node = PlaceOf(source.target_node), .Stepped = sampler->interpolation == "STEP"};
    Vec4 mirror = FULL;
    // Translation leaves Target at its default; the other two paths set it.
    if (source.target_path == "translation") {
        mirror = MIRROR_POINT;
    } else if (source.target_path == "rotation") {
        channel.Target = ModelFile::Property::Rotation;
        mirror = MIRROR_ROTATION;
    } else if (source.target_path == "scale") {
        channel.Target = ModelFile::Property::Scale;
    } else {
        // Other paths, such as morph weights, are left out without a fault.
        return;
    }
    for (const Vec4& time : Rows(sampler->input)) {
        channel.Times.push_back(time.x);
        // The clip lasts as long as the latest key of all its channels that are kept.
        clip.Length = std::max(clip.Length, time.x);
    }
    for (const Vec4& value : Rows(sampler->output)) {
        // The keys replace a node's own values, so they are mirrored just as AddNode mirrors
        // those.
        channel.Values.push_back(value * mirror);
    }
    // Cubic keys carry two tangents beside each value: 10 times would come with 30 values and are
    // refused here.
    Check(channel.Times.size() == channel.Values.size(), "a clip's keys are neither linear nor stepped");
    Check(std::ranges::is_sorted(channel.Times), "a clip's keys are out of order");
    clip.Channels.push_back(std::move(channel));
}

}  // namespace

Result<ModelFile> ReadGltf(ByteView file) {
    tinygltf::Model parsed;
    std::string error;
    std::string warning;
    // What the parser throws becomes an ordinary Failure, so callers have one way of failing to
    // deal with.
    try {
        tinygltf::TinyGLTF parser;
        if (!parser.LoadBinaryFromMemory(&parsed, &error, &warning, file.data(), static_cast<unsigned>(file.size()))) {
            return Failure{std::string(Trim(error))};
        }
    } catch (const std::exception& exception) {
        return Failure{exception.what()};
    }
    return GltfReader(parsed).Read();
}

}  // namespace vallundo
