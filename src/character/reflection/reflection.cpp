#include "character/reflection/reflection.h"

#include "character/char_helper.h"
#include "character/reflection/reflection_materials_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "run/layer_constants.h"
#include "track/meshes/track_mesh_generators.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// Squared metres that count as a move.
constexpr float MOVED = 1e-10f;

}  // namespace

REGISTER_COMPONENT(Reflection);

void Reflection::Describe(Fields& /*fields*/) {}

void Reflection::OnCreated() {
    firstMeshRenderer = Object().GetComponentInChildren<MeshRenderer>(Search::IncludeInactive);
}

void Reflection::LateTick() {
    if (LengthSquared(GetTransform().Position() - lastPosition) >= MOVED) {
        UpdateReflectionInfo();
    }
    if (!renderReflection || !reflectionMaterial || !CloseToPlayer()) {
        return;
    }
    Camera* camera = Camera::Main();
    const MeshRenderer* renderer = firstMeshRenderer.Get();
    if (camera == nullptr || renderer == nullptr || !renderer->SharedMesh()) {
        return;
    }
    // A spinning pickup turns without moving: its mirror image follows it every frame.
    UpdateMatrix();
    // The lighting tints the source material; its mirror image darkens with it at dusk and in a storm.
    if (const std::shared_ptr<Material> source = renderer->SharedMaterial()) {
        reflectionMaterial->SetColor("_TintColor", source->GetColor("_TintColor"));
    }
    camera->QueueMesh(renderer->SharedMesh(), reflectionMatrix, reflectionMaterial, LayerConstants::LAYER_REFLECTION);
}

bool Reflection::CloseToPlayer() const {
    if (CharHelper::GetAvatar() == nullptr) {
        return false;
    }
    return Length(lastPosition - CharHelper::GetAvatarPosition()) < REFLECTION_DRAW_DISTANCE;
}

void Reflection::UpdateReflectionInfo() {
    lastPosition = GetTransform().Position();
    renderReflection = false;
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (path == nullptr) {
        return;
    }
    const TrackChunkHitInfo below = path->GetChunkBelowInfo(lastPosition, -UP, GetTransform().Forward(), 0.0f);
    if (!below.chunk) {
        return;
    }
    waterHeight = below.waypoint.position.y;
    const MeshRenderer* renderer = firstMeshRenderer.Get();
    const bool overWater =
        below.chunk->trackMeshGenerator && below.chunk->trackMeshGenerator->Type() == TrackMeshGeneratorType::Water;
    renderReflection =
        renderer != nullptr && renderer->SharedMesh() && overWater && renderer->WorldBounds().Min().y > waterHeight;
    if (!renderReflection) {
        return;
    }
    UpdateMatrix();
    if (!reflectionMaterial && ReflectionMaterialsManager::IsAvailable()) {
        reflectionMaterial = ReflectionMaterialsManager::Instance()->GetReflectionMaterial(renderer->SharedMaterial());
    }
}

void Reflection::UpdateMatrix() {
    const MeshRenderer* renderer = firstMeshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // Turned upside down about the water's plane in world space, so that the mirror works whichever of the model's
    // own axes points up.
    Mat4 mirror{1.0f};
    mirror[1][1] = -1.0f;
    mirror[3][1] = 2.0f * waterHeight;
    reflectionMatrix = mirror * renderer->GetTransform().LocalToWorld();
}

}  // namespace vallundo
