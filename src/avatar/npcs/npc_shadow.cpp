/*
 * Drives a blob shadow that is cast down from a body joint onto the track. The first frame gathers
 * the transforms, the mesh and the squared radii, and each tick then decides from the player's
 * distance whether to place, fade or hide the blob. Nothing is placed until that first frame has
 * found a mesh, since the tick returns early without one.
 */
#include "avatar/npcs/npc_shadow.h"

#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(NpcShadow);

namespace {

/// Squared metres of height at which the shadow has grown to twice its size.
constexpr float GROWTH_HEIGHT_SQR = 10.0f;

}  // namespace

void NpcShadow::Describe(Fields& fields) {
    fields.Require("bodyJoint", bodyJoint);
    fields.Add("visibleRadius", visibleRadius);
    fields.Add("alphaThresholdDistance", alphaThresholdDistance);
}

bool NpcShadow::Shown() const {
    return shadowRenderer && shadowRenderer->Enabled() && Object().ActiveInHierarchy();
}

float NpcShadow::Growth() const {
    // Reads 1 until the first frame has stored the transform and the original scale, which also
    // avoids a division by zero.
    return trans && originalScale.x != 0.0f ? trans->LocalScale().x / originalScale.x : 1.0f;
}

void NpcShadow::OnFirstFrame() {
    if (QualityManager::GetQuality() == Quality::LOW) {
        Object().SetActive(false);
        return;
    }
    bodyTransform = &bodyJoint->GetTransform();
    trans = &GetTransform();
    originalScale = trans->LocalScale();
    shadowRenderer = GetComponent<MeshRenderer>();
    if (shadowRenderer) {
        // Must come before the mesh is fetched, so that the colours written later go to this
        // renderer's own mesh.
        shadowRenderer->OwnMesh();
        shadowMesh = shadowRenderer->SharedMesh();
    }
    if (!shadowMesh) {
        Log::Error("Shadow needs mesh filter and renderer");
        return;
    }
    vColors.assign(shadowMesh->VertexCount(), Color32{255, 255, 255, 255});
    // Kept squared to spare a root on most ticks: the defaults of 150 and 50 give 40000 here and
    // 22500 below.
    fullVisibleSqr = Square(visibleRadius + alphaThresholdDistance);
    visibleRadiusSqr = Square(visibleRadius);
}

void NpcShadow::Tick() {
    if (PauseManager::Pause() || !shadowMesh || !bodyTransform || !CharHelper::Available()) {
        return;
    }
    const float distanceSqr = LengthSquared(trans->Position() - CharHelper::GetAvatarPosition());
    // The distance is tested first, so no ray is cast for a shadow too far off to show.
    const bool visible = distanceSqr < fullVisibleSqr && PlaceOnFloor();
    if (visible && distanceSqr > visibleRadiusSqr) {
        FadeWithDistance(distanceSqr);
    }
    if (shadowRenderer->Enabled() != visible) {
        shadowRenderer->SetEnabled(visible);
    }
}

bool NpcShadow::PlaceOnFloor() {
    const Ray down{bodyTransform->Position(), -UP};
    const std::optional<RaycastHit> hit =
        Physics::Raycast(down, MAX_FLOOR_DISTANCE, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
    if (!hit) {
        return false;
    }
    // Up along the floor's normal, and as long as the body is along its heading.
    const Vec3 heading = ProjectOnPlane(bodyTransform->Forward(), hit->Normal);
    trans->SetPose(hit->Point + hit->Normal * FLOOR_LIFT, LookRotation(heading, hit->Normal));
    // A body 2 metres up gives 4 / 10, so 1.4 times the size; from about 3.2 metres it stays at
    // twice.
    trans->SetLocalScale(originalScale * (1.0f + std::min(Square(hit->Distance) / GROWTH_HEIGHT_SQR, 1.0f)));
    return true;
}

void NpcShadow::FadeWithDistance(float distanceSqr) {
    // With the defaults, a player 175 metres away is 25 beyond, which gives a fade of 0.5 and an
    // alpha of 127.
    const float beyond = std::sqrt(distanceSqr) - visibleRadius;
    const float fade = alphaThresholdDistance > 0.0f ? std::min(beyond / alphaThresholdDistance, 1.0f) : 1.0f;
    const auto alpha = static_cast<std::uint8_t>(255.0f * (1.0f - fade));
    std::ranges::fill(vColors, Color32{255, 255, 255, alpha});
    shadowMesh->SetColors(vColors);
}

}  // namespace vallundo
