#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace vallundo {

class Material;
class Mesh;

/// The mood of a run, as tints on shared materials: the scene, the terrain, the traps and the characters under
/// "_TintColor", the sky under "_Tint". Others ask it for timed blends toward new colours (weather, caves, portals,
/// lava), for short flashes along a gradient (lightning) and for a brightness factor (menus over the run).
///
/// It steps on the real clock, so a blend goes on while the game is paused. A new blend starts from the targets of
/// the one before it, not from the colours on screen.
class LightingManager final : public ComponentSingleton<LightingManager> {
public:
    Color DefaultColor = Color::WHITE;          ///< The scene's tint at rest.
    Color DefaultTerrainColor = Color::WHITE;   ///< The terrain's.
    Color DefaultSkyboxColor = Color::GRAY;     ///< The sky's; 0.5 changes nothing.
    Color DefaultCharacterTint = Color::WHITE;  ///< On top of DefaultColor, for the characters.
    Color DefaultCavesColor = Color::WHITE;     ///< DefaultColor in the Icy Caves.
    /// In the Icy Caves the sky's default is this less neutral grey, so that the default leaves it black.
    Color DefaultCavesSkyboxColor = Color::GRAY;
    Color DefaultCavesTerrainColor = Color::WHITE;
    /// The sky over the Danger Cliffs, whose ridges stand over a sea of cloud; none keeps the scene's.
    std::shared_ptr<Mesh> CliffsSkyMesh;
    /// The Danger Cliffs' own sky material, which then takes the sky's tints in place of `skyboxMaterial`; none keeps
    /// the scene's.
    std::shared_ptr<Material> CliffsSkybox;
    /// The scene's shade and sunlight on the Danger Cliffs, so that their own light tells them from the valley at a
    /// glance; a clear colour keeps the scene's.
    Color CliffsAmbientLight = Color::CLEAR;
    Color CliffsSunColor = Color::CLEAR;
    float characterAttenuation = 0.5f;  ///< The share of a character's tint that the scene's tint does not touch.
    float trapsAttenuation = 0.5f;      ///< The same for the traps.

    std::shared_ptr<Material> skyboxMaterial;
    std::vector<std::shared_ptr<Material>> tintedMaterials;
    std::vector<std::shared_ptr<Material>> terrainMaterials;
    std::vector<std::shared_ptr<Material>> trapsMaterials;
    /// Effects whose "_TintColor" follows the brightness alone: they keep their own colours in every weather.
    std::vector<std::shared_ptr<Material>> particleMaterials;

    void Describe(Fields& fields) override;

    /// Ends every blend, flash and brightness change, and puts the defaults on at full brightness.
    void Reset();

    bool IsFlashActive() const { return flashMode; }
    bool IsTransitionActive() const { return activeTransition; }
    float Brightness() const { return brightness; }

    /// Writes to a group only when its colour changed.
    void SetColors(Color scene, Color terrain, Color traps, Color character, Color skybox);
    /// The others keep what they last showed.
    void SetCharacterColor(Color color);
    void ResetToDefaultColors();

    /// Blends all four groups toward new targets over so many real seconds; 0 jumps there in the next frame.
    void TintSceneTowards(Color scene, Color skybox, Color terrain, float length, Color character);
    /// Keeps the character's target.
    void TintSceneTowards(Color scene, Color skybox, Color terrain, float length);
    void TintSceneTowardsDefaultColors(float length);
    void TintCharacter(Color color, float length);
    /// The scene and the terrain head back to where their last blend began.
    void TintSkyboxTowards(Color skybox, float length);

    /// A flash along the gradient over so many seconds, which holds the running blend meanwhile. Only the sky
    /// flashes when `onlyCharacter` is set.
    void enterFlashMode(const Gradient& gradient, float length, bool onlyCharacter = false);
    /// Smooths toward a brightness factor over about so many seconds. With `brightnessOnly` the factor is only
    /// kept, and shows with the next blend.
    void SetBrightness(float target, float length, bool brightnessOnly);

    void ClearCharacterMaterials() { characterMaterials.clear(); }
    /// Refuses the materials of the other groups, and skips one without "_TintColor".
    void AddCharacterMaterial(const std::shared_ptr<Material>& material);
    const std::vector<std::shared_ptr<Material>>& CharacterMaterials() const { return characterMaterials; }

private:
    /// The Danger Cliffs' sky and light, put on the scene at its first frame.
    void SetCliffsScene();
    /// One group's blend, over that group's three colours: from the start toward the target.
    struct Blend {
        Color& from;
        Color& towards;
        Color& diff;  ///< Target minus start, taken when the blend starts.

        Color At(float progress) const { return from + diff * progress; }
        void Start(Color target);
        void Settle(Color color);
    };

    void Initialize() override;
    void Destroy() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void Tick() override;

    void StepBrightness(float dt);
    void StepTransition(float dt);
    void StepFlash(float dt);
    void ShowBrightnessOnParticles();
    /// How far the blend has come; a blend of no length is there at once.
    float TransitionProgress() const;
    bool IsOtherGroupsMaterial(const Material& material) const;

    Blend SceneBlend() { return {colorFromTint, colorTowardsTint, colorDiff}; }
    Blend TerrainBlend() { return {terrainFromTint, terrainTowardsTint, terrainDiff}; }
    Blend SkyboxBlend() { return {skyboxFromTint, skyboxTowardsTint, skyboxDiff}; }
    Blend CharacterBlend() { return {characterFromTint, characterTowardsTint, characterDiff}; }

    // The traps follow the scene's blend.
    Color colorFromTint = Color::WHITE;
    Color colorTowardsTint = Color::WHITE;
    Color colorDiff = Color::CLEAR;
    Color terrainFromTint = Color::WHITE;
    Color terrainTowardsTint = Color::WHITE;
    Color terrainDiff = Color::CLEAR;
    Color skyboxFromTint = Color::GRAY;
    Color skyboxTowardsTint = Color::GRAY;
    Color skyboxDiff = Color::CLEAR;
    Color characterFromTint = Color::WHITE;
    Color characterTowardsTint = Color::WHITE;
    Color characterDiff = Color::CLEAR;

    float timeCounter = 0.0f;
    float transitionLength = 5.0f;
    bool activeTransition = false;

    Gradient flashGradient;
    bool flashMode = false;
    bool flashOnlyCharacter = false;
    float flashLength = 1.0f;
    float flashCounter = 0.0f;

    float brightnessTarget = 1.0f;
    float brightness = 1.0f;
    float brightnessVel = 0.0f;
    float brightnessLength = 0.0f;
    bool brightnessMode = false;
    bool brightnessOnly = false;
    float particlesBrightness = 1.0f;

    double lastTime = 0.0;

    std::vector<std::shared_ptr<Material>> characterMaterials;
    bool tintTraps = true;

    static constexpr Color NEVER_APPLIED{-1.0f, -1.0f, -1.0f, -1.0f};
    Color lastTintedColor = NEVER_APPLIED;
    Color lastTerrainColor = NEVER_APPLIED;
    Color lastTrapColor = NEVER_APPLIED;
    Color lastCharColor = NEVER_APPLIED;
    Color lastSkyboxColor = NEVER_APPLIED;
};

}  // namespace vallundo
