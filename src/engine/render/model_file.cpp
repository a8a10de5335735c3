/*
 * Loads .glb models, keeps each parsed one by its path, and builds scene objects from them.
 * ImportModel, registered for the extension, goes through the nodes twice: first it makes every
 * object, then it adds the renderers, whose bones may be any of those objects.
 */
#include "engine/render/model_file.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/gltf_reader.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

constexpr std::string_view EXTENSION = ".glb";

// By path without the extension. Failures are not kept, so a damaged file is read again at each
// Load.
TextMap<std::shared_ptr<const ModelFile>> loaded;

Renderer& AddRenderer(SceneObject& object, const ModelFile::Node& node, const std::vector<Transform*>& transforms) {
    if (node.Bones.empty()) {
        MeshRenderer& rigid = object.AddComponent<MeshRenderer>();
        // Before the far looks, which a new mesh would clear.
        rigid.SetSharedMesh(node.Shape);
        rigid.SetFarLooks(node.FarLooks);
        return rigid;
    }
    SkinnedMeshRenderer& skinned = object.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(node.Shape);
    for (const int bone : node.Bones) {
        skinned.Bones.emplace_back(transforms[bone]);
    }
    return skinned;
}

Status ImportModel(std::string_view path, SceneObject& root) {
    const auto model = ModelFile::Load(path);
    if (!model) {
        // As with every damaged asset, the game goes on without it.
        Log::Error("{}", model.Error().Message);
        return {};
    }
    const std::vector<ModelFile::Node>& nodes = (*model)->Nodes;
    std::vector<Transform*> transforms;
    for (const ModelFile::Node& node : nodes) {
        // A parent comes before its children, so its transform is already in the list.
        Transform* parent = node.Parent == ModelFile::NO_PARENT ? &root.GetTransform() : transforms[node.Parent];
        Transform& transform = CreateObject(node.Name, parent).GetTransform();
        transform.SetLocalPose(node.Position, node.Rotation);
        transform.SetLocalScale(node.Scale);
        transforms.push_back(&transform);
    }
    // A second pass, because a bone can stand later in the list than the mesh it moves.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].Shape) {
            continue;
        }
        Renderer::MaterialList materials;
        for (const std::string& name : nodes[i].Materials) {
            // A missing material fails the import, while a damaged one yields null and still takes
            // its place in the list, so that submesh n keeps material n.
            if (!Material::Exists(name)) {
                return Fail("{}{}: {}: there is no material '{}'", path, EXTENSION, nodes[i].Name, name);
            }
            materials.push_back(Material::Load(name));
        }
        AddRenderer(transforms[i]->Object(), nodes[i], transforms).SetSharedMaterials(std::move(materials));
    }
    return {};
}

// Registers the importer while the program's globals are set up; nothing reads the constant.
[[maybe_unused]] const bool IMPORTER_REGISTERED = Templates::RegisterImporter(EXTENSION, &ImportModel);

}  // namespace

bool ModelFile::Exists(std::string_view path) {
    return loaded.contains(path) || Resources::Exists(path, EXTENSION);
}

Result<std::shared_ptr<const ModelFile>> ModelFile::Load(std::string_view path) {
    if (const auto found = loaded.find(path); found != loaded.end()) {
        return found->second;
    }
    const Result<Bytes> file = Resources::ReadBytes(path, EXTENSION);
    if (!file) {
        return file.Error();
    }
    Result<ModelFile> model = ReadGltf(*file);
    if (!model) {
        return Fail("{}{} is damaged: {}", path, EXTENSION, model.Error().Message);
    }
    return loaded[std::string(path)] = std::make_shared<const ModelFile>(std::move(*model));
}

// Whoever holds a model or one of its meshes keeps it; a later Load makes new ones.
void ModelFile::ForgetLoaded() {
    loaded.clear();
}

const ModelFile::Clip* ModelFile::FindClip(std::string_view name) const {
    const auto found = std::ranges::find(Clips, name, &Clip::Name);
    return found != Clips.end() ? &*found : nullptr;
}

}  // namespace vallundo
