/*
 * Works out one graphics level, derives a set of feature flags from it, and keeps both in a
 * file-local state that the static getters fill on demand. Clearing the initialized flag is enough
 * to have the next getter rebuild the level and the flags together. The two components below read
 * the level at their first frame: one swaps the shaders of shared materials, the other switches
 * its object off.
 */
#include "character/quality_manager.h"

#include "core/config_params.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "run/introduction_manager.h"

namespace vallundo {

REGISTER_COMPONENT(QualityManager);
REGISTER_COMPONENT(SurfaceLightingManager);
REGISTER_COMPONENT(HighQualityEffect);

namespace {

constexpr std::size_t FEATURE_COUNT = static_cast<std::size_t>(QualityManager::Feature::SIZE);

struct QualityState {
    Quality quality = Quality::STANDARD;
    Quality guiQuality = Quality::STANDARD;
    bool qualityInitialized = false;
    bool tegra4 = false;
    bool nvidiaSHIELD = false;
    bool amazonKINDLE = false;
    std::array<bool, FEATURE_COUNT> features{};
};

QualityState state;

void Set(QualityManager::Feature feature) {
    state.features[static_cast<std::size_t>(feature)] = true;
}

// Anything but Med and High ends as LOW, so no stored setting leads to ULTRA; that level comes
// from the Tegra 4 flag in InitQuality.
Quality QualityOfSetting(ConfigParams::Quality setting) {
    switch (setting) {
        case ConfigParams::Quality::Med:
            return Quality::STANDARD;
        case ConfigParams::Quality::High:
            return Quality::HIGH;
        default:
            return Quality::LOW;
    }
}

}  // namespace

Quality QualityManager::GetQuality() {
    InitQuality();
    return state.quality;
}

Quality QualityManager::GetGUIQuality() {
    InitQuality();
    return state.guiQuality;
}

bool QualityManager::IsTegra4() {
    InitQuality();
    return state.tegra4;
}

bool QualityManager::IsNvidiaShield() {
    InitQuality();
    return state.nvidiaSHIELD;
}

bool QualityManager::IsKINDLE() {
    InitQuality();
    return state.amazonKINDLE;
}

// Only the initialized flag is dropped. The Tegra 4 flag survives, so after SetGPU(TEGRA4) a
// reload gives ULTRA again whatever the options stored.
void QualityManager::ReloadQuality() {
    state.qualityInitialized = false;
}

void QualityManager::SetGPU(GPU gpu) {
    if (gpu == GPU::TEGRA4) {
        state.tegra4 = true;
    }
}

bool QualityManager::HasFeature(Feature feature) {
    InitQuality();
    return state.features[static_cast<std::size_t>(feature)];
}

void QualityManager::InitQuality() {
    if (state.qualityInitialized) {
        return;
    }
    state.qualityInitialized = true;
    // The desktop reports no device model, so the device checks have nothing to match.
    state.nvidiaSHIELD = false;
    state.amazonKINDLE = false;
    // The GPU flag wins over the stored setting. It is read here alone, so a SetGPU call after the
    // level is known changes nothing until ReloadQuality.
    state.quality = state.tegra4 ? Quality::ULTRA : QualityOfSetting(ConfigParams::Instance()->GetQualitySettings());
    state.guiQuality = Quality::HIGH;
    InitFeatures();
}

void QualityManager::InitFeatures() {
    // The flags are cleared first because a reload may lower the level. The tests below add up:
    // HIGH (30) passes the checks for 20 and 30 but not 40, so it gets everything set here except
    // SHADOWS.
    state.features.fill(false);
    Set(Feature::HD_ICONS);
    if (state.quality >= Quality::STANDARD) {
        Set(Feature::DECORATIONS);
        Set(Feature::ROTATE_PICKUPS);
        Set(Feature::SURFACE_SHADING);
    }
    if (state.quality >= Quality::HIGH) {
        Set(Feature::WEATHER_PARTICLES);
    }
    if (state.quality >= Quality::ULTRA) {
        Set(Feature::SHADOWS);
    }
}

void SurfaceLightingManager::ShaderReplacement::Describe(Fields& fields) {
    fields.Add("material", material);
    fields.Add("lowShader", lowShader);
    fields.Add("standardShader", standardShader);
    fields.Add("highShader", highShader);
    fields.Add("ultraShader", ultraShader);
    fields.Add("brdfTexture", brdfTexture);
    fields.Add("bumpTexture", bumpTexture);
    fields.Add("bumpScale", bumpScale);
}

void SurfaceLightingManager::Describe(Fields& fields) {
    ComponentSingleton::Describe(fields);
    fields.Add("parameters", parameters);
}

void SurfaceLightingManager::OnFirstFrame() {
    if (IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive()) {
        return;
    }
    LoadSelectedQualityShaders();
}

void SurfaceLightingManager::LoadSelectedQualityShaders() {
    // The renderer has one way of drawing for every quality, so there is no camera path to choose first.
    SwitchMaterialShaders();
}

void SurfaceLightingManager::SwitchMaterialShaders() {
    const Quality quality = QualityManager::GetQuality();
    for (ShaderReplacement& entry : parameters) {
        if (!entry.material) {
            continue;
        }
        // The low shader stands for LOW and is replaced for the other levels. When the entry has
        // no shader for the chosen level, the material keeps the one it has; there is no fall back
        // to the low shader.
        std::shared_ptr<Shader> shader = entry.lowShader;
        if (quality == Quality::STANDARD) {
            shader = entry.standardShader;
        } else if (quality == Quality::HIGH) {
            shader = entry.highShader;
        } else if (quality == Quality::ULTRA) {
            shader = entry.ultraShader;
        }
        if (shader) {
            entry.material->SetShader(shader);
        }
        entry.material->SetFloat("_TexContribution", 0.0f);
        if (entry.material->HasProperty("_SphereMap")) {
            entry.material->SetTexture("_SphereMap", entry.brdfTexture);
        }
        if (entry.material->HasProperty("_BumpMap")) {
            entry.material->SetTexture("_BumpMap", entry.bumpTexture);
            entry.material->SetTextureScale("_BumpMap", entry.bumpScale);
        }
    }
}

// Puts back the low shader and the contribution value only; textures and bump scale stay as
// SwitchMaterialShaders left them.
void SurfaceLightingManager::ResetMaterialShaders() {
    for (ShaderReplacement& entry : parameters) {
        if (!entry.material) {
            continue;
        }
        if (entry.lowShader) {
            entry.material->SetShader(entry.lowShader);
        }
        entry.material->SetFloat("_TexContribution", 0.0f);
    }
}

void HighQualityEffect::OnFirstFrame() {
    if (QualityManager::GetQuality() == Quality::LOW) {
        Object().SetActive(false);
    }
}

}  // namespace vallundo
