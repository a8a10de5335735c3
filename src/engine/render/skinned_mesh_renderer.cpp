/*
 * Bends a mesh by its bones on the CPU and gives the result to the renderer as an ordinary mesh.
 * ShapeFor works out a matrix for each bone, blends them for each vertex and writes positions and
 * normals into a mesh of the renderer's own, while CopyUnbentData brings over the rest only when
 * the source has changed. The scratch lists are shared by all renderers, so one call has to finish
 * before another begins.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/render/view.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

// Kept between calls for their memory.
std::vector<Mat4> boneMatrices;
std::vector<Vec3> bentVertices;
std::vector<Vec3> bentNormals;

// Weights of 0.75 and 0.25 give three quarters of the first matrix plus a quarter of the second.
// The first bone is read even at weight 0, so its index has to be valid; the others are skipped at
// 0.
Mat4 BlendedMatrix(const BoneWeights& skin) {
    Mat4 matrix = boneMatrices[skin.Bones[0]] * skin.Weights[0];
    for (int i = 1; i < Vec4::length(); ++i) {
        if (skin.Weights[i] > 0.0f) {
            matrix += boneMatrices[skin.Bones[i]] * skin.Weights[i];
        }
    }
    return matrix;
}

// Without bind poses, or with fewer skin entries than vertices, the mesh is drawn unbent.
bool IsSkinned(const Mesh& mesh) {
    return !mesh.BindPoses().empty() && mesh.Skin().size() >= mesh.Vertices().size();
}

}  // namespace

REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("Mesh", mesh);
    fields.Add("Bones", Bones);
}

const Transform* SkinnedMeshRenderer::Bone(std::size_t index) const {
    return index < Bones.size() ? Bones[index].Get() : nullptr;
}

template <class MatrixOf>
Bounds SkinnedMeshRenderer::BoundsBy(MatrixOf&& matrixOf) const {
    const Bounds unbent = (mesh ? mesh->LocalBounds() : Bounds()).Transformed(matrixOf(GetTransform()));
    std::optional<Bounds> all;
    for (std::size_t i = 0; mesh && i < mesh->BoneBounds().size(); ++i) {
        const Bounds& local = mesh->BoneBounds()[i];
        // A box of negative extent holds nothing and must not widen the sum.
        if (local.Extents.x < 0.0f) {
            continue;
        }
        // Vertices of a missing bone follow the renderer's own transform, so the whole unbent box
        // stands in for them.
        const Bounds box = Bone(i) != nullptr ? local.Transformed(matrixOf(*Bone(i))) : unbent;
        // Starts from the first box, since an empty Bounds would draw the origin in.
        all = all.value_or(box);
        all->Encapsulate(box);
    }
    return all.value_or(unbent);
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    return BoundsBy([](const Transform& bone) { return bone.LocalToWorld(); });
}

Bounds SkinnedMeshRenderer::DrawBounds() const {
    return BoundsBy([](const Transform& bone) { return bone.DrawPlacement().RelativeTo(DVec3()); });
}

// Bending here and not in the shaders spares each shader a second form, and costs little for meshes this small.
Renderer::Shape SkinnedMeshRenderer::ShapeFor(const View& view) {
    const Mat4 ownMatrix = GetTransform().DrawPlacement().RelativeTo(view.Position);
    if (!mesh || !IsSkinned(*mesh)) {
        return {mesh.get(), ownMatrix};
    }
    boneMatrices.clear();
    for (std::size_t i = 0; i < mesh->BindPoses().size(); ++i) {
        // The bind pose takes a vertex from the mesh's space into the bone's. A missing bone
        // leaves its vertices where the unbent mesh has them.
        const Transform* bone = Bone(i);
        boneMatrices.push_back(bone ? bone->DrawPlacement().RelativeTo(view.Position) * mesh->BindPoses()[i]
                                    : ownMatrix);
    }

    // Mirrored bones turn the winding round. The drawing tells that by the matrix, so the mirror is moved into it.
    Mat4 mirror(1.0f);
    // The first bone decides for the whole mesh. The mirror is applied here and again in drawing,
    // which cancels out: a vertex at x = 3 is stored at -3 and drawn at 3.
    mirror[0].x = Sign(glm::determinant(Mat3(boneMatrices.front())));
    for (Mat4& matrix : boneMatrices) {
        matrix = mirror * matrix;
    }

    const std::size_t count = mesh->Vertices().size();
    const bool hasNormals = mesh->Normals().size() >= count;
    bentVertices.resize(count);
    bentNormals.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Mat4 matrix = BlendedMatrix(mesh->Skin()[i]);
        bentVertices[i] = matrix * Vec4(mesh->Vertices()[i], 1.0f);
        bentNormals[i] = hasNormals ? Mat3(matrix) * mesh->Normals()[i] : ZERO;
    }
    CopyUnbentData();
    bent.SetVertices(bentVertices);
    bent.SetNormals(bentNormals);
    // Good until the next ShapeFor of this renderer, which bends the same mesh again for its own
    // view.
    return {&bent, mirror};
}

void SkinnedMeshRenderer::CopyUnbentData() {
    // Version tells when the same mesh has been edited in place.
    if (bentSource == mesh && bentVersion == mesh->Version()) {
        return;
    }
    bentSource = mesh;
    bentVersion = mesh->Version();
    bent.SetUvs(mesh->Uvs());
    bent.SetColors(mesh->Colors());
    bent.SetSubmeshCount(mesh->SubmeshCount());
    for (int submesh = 0; submesh < mesh->SubmeshCount(); ++submesh) {
        bent.SetTriangles(mesh->Triangles(submesh), submesh);
    }
}

}  // namespace vallundo
