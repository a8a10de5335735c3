/*
 * Turns the quality level into a viewing distance and applies it to the follow camera. Initialize
 * picks a far and near pair, builds lookup tables in both directions from the two material arrays,
 * and then applies the pair through SetFogFar. The static lookups read those tables through the
 * singleton and hand the material back while there is no instance.
 */
#include "track/scenery/fog_shader_manager.h"

#include "character/camera/camera_follow_player.h"
#include "character/quality_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

using MaterialPairs = FogShaderManager::MaterialPairs;

/// The material itself when it has no partner.
std::shared_ptr<Material> PartnerOf(const std::shared_ptr<Material>& material, const MaterialPairs& pairs) {
    // A null material skips the lookup and comes back as null.
    const auto partner = material ? pairs.find(material.get()) : pairs.end();
    return partner != pairs.end() ? partner->second : material;
}

}  // namespace

REGISTER_COMPONENT(FogShaderManager);

void FogShaderManager::Describe(Fields& fields) {
    fields.Add("highQualityFar", highQualityFar);
    fields.Add("highQualityNear", highQualityNear);
    fields.Add("lowQualityFar", lowQualityFar);
    fields.Add("lowQualityNear", lowQualityNear);
    fields.Add("originalMaterialArray", originalMaterialArray);
    fields.Add("fogMaterialArray", fogMaterialArray);
}

void FogShaderManager::Initialize() {
    // Either condition is enough, so a level below STANDARD that has fog still gets the high
    // distances.
    const bool seesFar = QualityManager::HasFog() || QualityManager::IsAtLeastQuality(Quality::STANDARD);
    fogFar = seesFar ? highQualityFar : lowQualityFar;
    fogNear = seesFar ? highQualityNear : lowQualityNear;
    originalMaterialToFogMaterial.clear();
    fogMaterialToOriginalMaterial.clear();
    // A later pair wins over an earlier one.
    for (int i = 0; i < std::min(Count(originalMaterialArray), Count(fogMaterialArray)); ++i) {
        originalMaterialToFogMaterial[originalMaterialArray[i].get()] = fogMaterialArray[i];
        fogMaterialToOriginalMaterial[fogMaterialArray[i].get()] = originalMaterialArray[i];
    }
    // Comes last because it passes on the fogFar and fogNear chosen above.
    ResetFogSettings();
}

// Measured against the usual distances, not those last given to SetFogFar. With 500 and 300 the
// margin is 20, so the answer is true below 280; with 300 and 100 it is true below 80.
bool FogShaderManager::IsWellBeforeFog(float distance) const {
    constexpr float MARGIN = 0.1f;  // Of the fog's depth.
    return distance < fogNear - MARGIN * (fogFar - fogNear);
}

void FogShaderManager::SetFogFar(float far, float near) {
    if (!CameraFollowPlayer::IsAvailable()) {
        return;
    }
    Camera& camera = *CameraFollowPlayer::Instance()->GetComponentInChildren<Camera>(Search::IncludeInactive);
    // Without fog only the far clip moves; `near` and the layer distances are not used.
    if (!QualityManager::HasFog()) {
        camera.FarClip = far;
        return;
    }
    for (const std::shared_ptr<Material>& material : fogMaterialArray) {
        material->SetFloat("_FogFar", far);
        material->SetFloat("_FogNear", near);
    }
    camera.FarClip = MAX_FAR_CLIP;
    // The clip plane stays at its maximum and the layers do the culling instead: a far of 300
    // gives 325.
    camera.LayerCullDistances.fill(far + FAR_CLIP_OFFSET);
    if (const std::optional<int> farLayer = LayerNamed("FarClip")) {
        camera.LayerCullDistances[*farLayer] = 0.0f;
    }
}

std::shared_ptr<Material> FogShaderManager::GetFogMaterial(const std::shared_ptr<Material>& material) {
    if (!IsAvailable() || QualityManager::GetQuality() == Quality::LOW) {
        return material;
    }
    return PartnerOf(material, Instance()->originalMaterialToFogMaterial);
}

std::shared_ptr<Material> FogShaderManager::GetOriginalMaterial(const std::shared_ptr<Material>& material) {
    return IsAvailable() ? PartnerOf(material, Instance()->fogMaterialToOriginalMaterial) : material;
}

}  // namespace vallundo
