/*
 * Tints the shared materials of scene, terrain, traps, characters and sky as the light changes. A
 * tick first moves the brightness, then runs either a flash or a blend, and both end in SetColors,
 * which writes only the groups whose colour has changed. Blends keep their colours without
 * brightness, which is multiplied in on the way to SetColors, so the two can change independently.
 * A flash holds the running blend, which goes on when the flash is over.
 */
#include "character/lighting/lighting_manager.h"

#include <algorithm>

#include "character/lighting/sun_cycle_manager.h"
#include "character/quality_manager.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/scene/fields.h"
#include "track/generators/default_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr std::string_view TINT = "_TintColor";
constexpr std::string_view SKY_TINT = "_Tint";
/// Below this the brightness counts as arrived.
constexpr float BRIGHTNESS_ARRIVED = 0.001f;
constexpr float UNCHANGED = 1e-10f;
constexpr std::string_view SKY_DIM = "_Dim";

float DistanceSquared(Color a, Color b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

Color Uniform(float value) {
    return {value, value, value, value};
}

void Apply(const std::vector<std::shared_ptr<Material>>& materials, std::string_view property, Color color) {
    for (const auto& material : materials) {
        if (material) {
            material->SetColor(property, color);
        }
    }
}

/// The tint with `brightness` on it, and the brightness itself, which the sky's shader takes out of the tint for the
/// sky's look and puts back as a plain darkening.
void TintSky(Material& sky, Color tint, float brightness) {
    sky.SetColor(SKY_TINT, tint);
    // A sky material without this property gets the tint alone.
    if (sky.HasProperty(SKY_DIM)) {
        sky.SetFloat(SKY_DIM, brightness);
    }
}

bool Contains(const std::vector<std::shared_ptr<Material>>& materials, const Material& material) {
    return std::ranges::any_of(materials, [&material](const auto& each) { return each.get() == &material; });
}

}  // namespace

REGISTER_COMPONENT(LightingManager);

void LightingManager::Describe(Fields& fields) {
    fields.Add("DefaultColor", DefaultColor);
    fields.Add("DefaultTerrainColor", DefaultTerrainColor);
    fields.Add("DefaultSkyboxColor", DefaultSkyboxColor);
    fields.Add("DefaultCharacterTint", DefaultCharacterTint);
    fields.Add("DefaultCavesColor", DefaultCavesColor);
    fields.Add("DefaultCavesSkyboxColor", DefaultCavesSkyboxColor);
    fields.Add("DefaultCavesTerrainColor", DefaultCavesTerrainColor);
    fields.Add("CliffsSkyMesh", CliffsSkyMesh);
    fields.Add("CliffsSkybox", CliffsSkybox);
    fields.Add("CliffsAmbientLight", CliffsAmbientLight);
    fields.Add("CliffsSunColor", CliffsSunColor);
    fields.Add("characterAttenuation", characterAttenuation);
    fields.Add("trapsAttenuation", trapsAttenuation);
    fields.Add("skyboxMaterial", skyboxMaterial);
    fields.Add("tintedMaterials", tintedMaterials);
    fields.Add("terrainMaterials", terrainMaterials);
    fields.Add("trapsMaterials", trapsMaterials);
    fields.Add("particleMaterials", particleMaterials);
}

// The new blend sets out from the target of the last one, not from the mix reached by then. The
// old `towards` must be saved in `from` before it is overwritten.
void LightingManager::Blend::Start(Color target) {
    from = towards;
    towards = target;
    diff = towards - from;
}

void LightingManager::Blend::Settle(Color color) {
    from = color;
    towards = color;
    diff = Color::CLEAR;
}

void LightingManager::Initialize() {
    // Decided before the reset, which writes the colours: with high-quality shading the traps are never tinted.
    tintTraps = !QualityManager::HasHighQualityShading();
    Reset();
}

void LightingManager::Destroy() {
    // The materials are shared with later scenes: leave them at rest.
    Reset();
}

void LightingManager::Reset() {
    activeTransition = false;
    flashMode = false;
    flashCounter = 0.0f;
    brightnessMode = false;
    brightnessOnly = false;
    brightnessVel = 0.0f;
    brightnessTarget = 1.0f;
    brightness = 1.0f;
    // Comes after the brightness is back at 1, as it multiplies the defaults by it.
    ResetToDefaultColors();
}

void LightingManager::OnFirstFrame() {
    if (!TrackManager::IsAvailable()) {
        return;
    }
    auto* generator = dynamic_cast<DefaultTrackGenerator*>(TrackManager::Instance()->MainTrackGenerator.Get());
    if (generator == nullptr) {
        return;
    }
    if (generator->ActiveLocation() == LocationType::DangerCliffs) {
        SetCliffsScene();
        return;
    }
    if (generator->ActiveLocation() != LocationType::IcyCaves) {
        return;
    }
    DefaultColor = DefaultCavesColor;
    DefaultSkyboxColor = DefaultCavesSkyboxColor - Color::GRAY;
    DefaultTerrainColor = DefaultCavesTerrainColor;
}

void LightingManager::SetCliffsScene() {
    RenderSettings& scene = RenderSettings::Current();
    // Each part of the cliffs' look is optional: an unset reference or a colour with alpha 0
    // leaves that part of the scene as it is.
    if (CliffsSkyMesh) {
        scene.SkyMesh = CliffsSkyMesh;
    }
    if (CliffsSkybox) {
        // The sky's tint goes where the sky is drawn; the scene's own sky is left at rest.
        if (skyboxMaterial) {
            TintSky(*skyboxMaterial, Color::GRAY, 1.0f);
        }
        scene.Skybox = CliffsSkybox;
        skyboxMaterial = CliffsSkybox;
        // Forgets the colour of the old sky material; otherwise SetColors could find it unchanged
        // and leave the new one untinted.
        lastSkyboxColor = NEVER_APPLIED;
        ResetToDefaultColors();
    }
    if (CliffsAmbientLight.a > 0.0f) {
        scene.AmbientLight = CliffsAmbientLight;
    }
    if (CliffsSunColor.a > 0.0f) {
        scene.SunColor = CliffsSunColor;
        // Where the run's own sun light shines, it stands in for the scene's sun.
        if (SunCycleManager::IsAvailable() && SunCycleManager::Instance()->sunLight) {
            Light& sunLight = *SunCycleManager::Instance()->sunLight;
            sunLight.Tint = CliffsSunColor.WithAlpha(1.0f);
            sunLight.Intensity = 1.0f;
        }
    }
}

void LightingManager::OnActivated() {
    // Time spent switched off is left out of the first step.
    lastTime = Time::PreciseRealTime();
}

// Each group is compared with the colour last written to it, not last asked for, so steps too
// small to write add up until they are. Callers leave a group alone by passing its last colour.
void LightingManager::SetColors(Color sceneColor, Color terrainColor, Color trapColor, Color characterColor,
                                Color skyboxColor) {
    if (DistanceSquared(sceneColor, lastTintedColor) >= UNCHANGED) {
        lastTintedColor = sceneColor;
        Apply(tintedMaterials, TINT, sceneColor);
    }
    if (DistanceSquared(terrainColor, lastTerrainColor) >= UNCHANGED) {
        lastTerrainColor = terrainColor;
        Apply(terrainMaterials, TINT, terrainColor);
    }
    if (tintTraps && DistanceSquared(trapColor, lastTrapColor) >= UNCHANGED) {
        lastTrapColor = trapColor;
        Apply(trapsMaterials, TINT, trapColor);
    }
    if (DistanceSquared(characterColor, lastCharColor) >= UNCHANGED) {
        lastCharColor = characterColor;
        Apply(characterMaterials, TINT, characterColor);
    }
    if (DistanceSquared(skyboxColor, lastSkyboxColor) >= UNCHANGED) {
        lastSkyboxColor = skyboxColor;
        if (skyboxMaterial) {
            TintSky(*skyboxMaterial, skyboxColor, brightness);
        }
    }
    ShowBrightnessOnParticles();
}

void LightingManager::ShowBrightnessOnParticles() {
    if (std::abs(brightness - particlesBrightness) < BRIGHTNESS_ARRIVED) {
        return;
    }
    particlesBrightness = brightness;
    // Each keeps its own alpha: a decal's, above 1, is how solid it shows while it fades in.
    for (const auto& material : particleMaterials) {
        if (material) {
            material->SetColor(TINT, Uniform(brightness).WithAlpha(material->GetColor(TINT).a));
        }
    }
}

// Multiplied by the defaults, so white gives the character's default look. It is written at once,
// outside the blends, and lasts until a blend, flash or reset writes the next colour.
void LightingManager::SetCharacterColor(Color color) {
    SetColors(lastTintedColor, lastTerrainColor, lastTrapColor, color * DefaultColor * DefaultCharacterTint,
              lastSkyboxColor);
}

void LightingManager::ResetToDefaultColors() {
    const float b = brightness;
    SetColors(DefaultColor * b, DefaultTerrainColor * b, DefaultColor * b, DefaultColor * DefaultCharacterTint * b,
              DefaultSkyboxColor * b);
    // The blends are settled on the defaults without brightness, as each step multiplies it in
    // anew.
    SceneBlend().Settle(DefaultColor);
    TerrainBlend().Settle(DefaultTerrainColor);
    CharacterBlend().Settle(DefaultColor * DefaultCharacterTint);
    SkyboxBlend().Settle(DefaultSkyboxColor);
}

// Starts all four blends on one clock, so a new call replaces whatever blend was running. A length
// of zero or less lands on the targets in the next blend step.
void LightingManager::TintSceneTowards(Color sceneColor, Color skyboxColor, Color terrainColor, float length,
                                       Color characterColor) {
    SkyboxBlend().Start(skyboxColor);
    CharacterBlend().Start(characterColor);
    TerrainBlend().Start(terrainColor);
    SceneBlend().Start(sceneColor);
    activeTransition = true;
    transitionLength = length;
    timeCounter = 0.0f;
}

void LightingManager::TintSceneTowards(Color sceneColor, Color skyboxColor, Color terrainColor, float length) {
    TintSceneTowards(sceneColor, skyboxColor, terrainColor, length, characterTowardsTint);
}

void LightingManager::TintSceneTowardsDefaultColors(float length) {
    TintSceneTowards(DefaultColor, DefaultSkyboxColor, DefaultTerrainColor, length, DefaultCharacterTint);
}

void LightingManager::TintCharacter(Color color, float length) {
    TintSceneTowards(colorTowardsTint, skyboxTowardsTint, terrainTowardsTint, length, color);
}

void LightingManager::TintSkyboxTowards(Color skyboxColor, float length) {
    TintSceneTowards(colorFromTint, skyboxColor, terrainFromTint, length, characterTowardsTint);
}

// Restarts the clock, so a second call cuts off a running flash. While `flashMode` is set, the
// tick skips the blend step.
void LightingManager::enterFlashMode(const Gradient& gradient, float length, bool onlyCharacter) {
    flashLength = length;
    flashCounter = 0.0f;
    flashMode = true;
    flashOnlyCharacter = onlyCharacter;
    flashGradient = gradient;
}

// With `onlyStore` the value still moves but does not keep the blend step running, so it shows
// only when a blend or flash writes colours. Otherwise `brightnessMode` has the colours written
// even without a blend. The speed of an earlier change is dropped.
void LightingManager::SetBrightness(float target, float length, bool onlyStore) {
    brightnessVel = 0.0f;
    brightnessLength = length;
    brightnessTarget = target;
    brightnessMode = !onlyStore;
    brightnessOnly = onlyStore;
}

void LightingManager::AddCharacterMaterial(const std::shared_ptr<Material>& material) {
    if (!material) {
        return;
    }
    // A material in two groups would get two tints in turn, so the other group keeps it.
    if (IsOtherGroupsMaterial(*material)) {
        Log::Warning("LightingManager.AddMaterial(): Ignoring material {}", material->Name);
        return;
    }
    // Entered once, and only if it has the tint property. The tint itself follows when the
    // character colour next changes.
    if (material->HasProperty(TINT) && !Contains(characterMaterials, *material)) {
        characterMaterials.push_back(material);
    }
}

bool LightingManager::IsOtherGroupsMaterial(const Material& material) const {
    return Contains(tintedMaterials, material) || Contains(terrainMaterials, material) ||
           Contains(trapsMaterials, material);
}

void LightingManager::Tick() {
    const double now = Time::PreciseRealTime();
    const float dt = static_cast<float>(now - lastTime);
    // Goes first, so that flash or blend uses this frame's brightness.
    StepBrightness(dt);
    if (flashMode) {
        StepFlash(dt);
    } else {
        StepTransition(dt);
    }
    lastTime = now;
}

void LightingManager::StepBrightness(float dt) {
    if (brightnessMode || brightnessOnly) {
        brightness = SmoothDamp(brightness, brightnessTarget, brightnessVel, brightnessLength, dt);
    }
    // SmoothDamp only nears its target, so the rest is closed here. `brightnessMode` is left set
    // for the blend step, which must write the final brightness once before it clears the flag.
    if (std::abs(brightnessTarget - brightness) < BRIGHTNESS_ARRIVED) {
        brightness = brightnessTarget;
        brightnessOnly = false;
    }
}

float LightingManager::TransitionProgress() const {
    // A blend of no length, such as lava sends in every frame, is there at once.
    if (!activeTransition || transitionLength <= 0.0f) {
        return 1.0f;
    }
    return Clamp01(timeCounter / transitionLength);
}

void LightingManager::StepTransition(float dt) {
    if (!activeTransition && !brightnessMode) {
        return;
    }
    timeCounter += dt;
    // The flag falls before the progress is read, so the last step of a blend gets 1 and lands
    // exactly on the targets.
    if (timeCounter > transitionLength) {
        timeCounter = transitionLength;
        activeTransition = false;
    }
    if (std::abs(brightnessTarget - brightness) < BRIGHTNESS_ARRIVED) {
        brightness = brightnessTarget;
        brightnessMode = false;
    }
    const float o = TransitionProgress();
    const float b = brightness;
    const Color s = SceneBlend().At(o);
    const Color sceneColor = s * b;
    // The character takes only part of the scene's tint: with an attenuation of 0.4 and a scene of
    // 0.5 its share is 0.4 + 0.5 * 0.6 = 0.7. It uses `s` without brightness, which is multiplied
    // in separately below.
    const Color characterShare = Uniform(characterAttenuation) + s * (1.0f - characterAttenuation);
    // Traps are softened the same way, but from the colour with brightness, so they darken with it
    // no further than `trapsAttenuation`.
    SetColors(sceneColor, TerrainBlend().At(o) * b, Uniform(trapsAttenuation) + sceneColor * (1.0f - trapsAttenuation),
              CharacterBlend().At(o) * b * characterShare, SkyboxBlend().At(o) * b);
}

void LightingManager::StepFlash(float dt) {
    flashCounter += dt;
    // `timeCounter` does not advance in a flash, so this progress stands still until the flash is
    // over.
    const float o = TransitionProgress();
    const float p = flashLength > 0.0f ? flashCounter / flashLength : 1.0f;
    if (flashCounter > flashLength) {
        flashMode = false;
        flashCounter = 0.0f;
        // The held blend takes over again in the next frames and runs on.
        activeTransition = true;
    }
    const Color g = flashGradient.Evaluate(p);
    // Weight of the flash, from 1 down to 0: after a quarter of its length the colours are 0.75
    // gradient and 0.25 blend.
    const float k = 1.0f - p;
    const float b = brightness;
    const Color skyboxColor = g * k + SkyboxBlend().At(o) * b * (1.0f - k);
    if (flashOnlyCharacter) {
        SetColors(lastTintedColor, lastTerrainColor, lastTrapColor, lastCharColor, skyboxColor);
        return;
    }
    // In scene, terrain and sky the brightness dims only the blend's share; the flash colour
    // itself comes through undimmed.
    const Color a = SceneBlend().At(o) * b;
    SetColors(g * k + a * (1.0f - k), g * k + TerrainBlend().At(o) * b * (1.0f - k),
              Uniform(trapsAttenuation) + a * (1.0f - trapsAttenuation),
              g * (Uniform(characterAttenuation) + a * (1.0f - characterAttenuation)), skyboxColor);
}

}  // namespace vallundo
