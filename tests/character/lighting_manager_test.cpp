/*
 * Checks how the lighting manager colours groups of materials: timed tints, flashes and a
 * brightness that scales them all. The fixture gives each group its own material, so a test can
 * read back exactly what was written to one group. Most tests request a change, let simulated time
 * pass and then compare the colours, since tints are written during the frame and not by the
 * request. The last part loads the run's track and camera for several locations and checks which
 * sky and light end up in the render settings.
 */
#include "character/lighting/lighting_manager.h"

#include "character/quality_manager.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

constexpr Color DUSK{0.4f, 0.3f, 0.6f, 1.0f};
constexpr Color STORM{0.2f, 0.2f, 0.3f, 1.0f};

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

/// One material for each group.
class LightingManagerTest : public EngineTest {
protected:
    LightingManagerTest() {
        // Each group gets its own copy, so a tint written to one can't show up in another.
        for (auto* material : {&scene, &terrain, &traps, &character, &sky}) {
            *material = Material::Load("Lit")->Copy();
        }
        sky->SetShader(Shader::Load("Sky"));
        SceneObject& object = CreateObject("Lighting");
        // The groups are filled while the object is off, so the manager finds them in place when
        // it becomes active.
        object.SetActive(false);
        lighting = &object.AddComponent<LightingManager>();
        lighting->tintedMaterials = {scene};
        lighting->terrainMaterials = {terrain};
        lighting->trapsMaterials = {traps};
        lighting->skyboxMaterial = sky;
        object.SetActive(true);
        lighting->AddCharacterMaterial(character);
        RunFrames();
    }

    Color Tint(const std::shared_ptr<Material>& material) const { return material->GetColor("_TintColor"); }
    Color SkyTint() const { return sky->GetColor("_Tint"); }

    std::shared_ptr<Material> scene, terrain, traps, character, sky;
    LightingManager* lighting = nullptr;
};

TEST_F(LightingManagerTest, WithHighQualityShadingTheTrapsAreNeverWrittenNotEvenAtTheStart) {
    ASSERT_TRUE(QualityManager::HasHighQualityShading());
    const std::shared_ptr<Material> trap = Material::Load("Lit")->Copy();
    trap->SetColor("_TintColor", DUSK);
    // The fixture's manager goes first, so that only the new one is there to write anything.
    DestroyImmediate(&lighting->Object());
    SceneObject& object = CreateObject("Other lighting");
    object.SetActive(false);
    LightingManager& other = object.AddComponent<LightingManager>();
    // STORM differs from the trap's DUSK, so a write of the default colour at the start would
    // show.
    other.DefaultColor = STORM;
    other.trapsMaterials = {trap};
    object.SetActive(true);
    RunFrames();
    ExpectColor(Tint(trap), DUSK, "trap");
}

TEST_F(LightingManagerTest, ATintOfNoLengthIsThereInTheNextFrameAlsoWhenSentInEveryFrame) {
    // The colours are for the scene, the sky and the terrain, in that order, followed by the
    // length in seconds.
    lighting->TintSceneTowards(DUSK, STORM, DUSK, 0.0f);
    RunFrames();
    ExpectColor(Tint(scene), DUSK, "scene");
    ExpectColor(SkyTint(), STORM, "sky");
    EXPECT_FALSE(lighting->IsTransitionActive());

    // Lava darkens the rider with one of these in every frame.
    for (int frame = 0; frame < 5; ++frame) {
        lighting->TintCharacter(Color::BLACK, 0.0f);
        RunFrames();
        const Color tint = Tint(character);
        // A length of zero must not end up as 0 / 0 in the blend, which would give NaN and spoil
        // the material's colour.
        EXPECT_FALSE(std::isnan(tint.r) || std::isnan(tint.a));
    }
    EXPECT_NEAR(Tint(character).r, 0.0f, 1e-4f);
}

TEST_F(LightingManagerTest, ASecondTintStartsFromTheFirstOnesTargetsNotFromTheScreen) {
    lighting->TintSceneTowards(DUSK, STORM, DUSK, 10.0f);
    RunSeconds(1.0);
    // The first tint is a tenth done here: red is on its way from 1.0 to 0.4, so the screen shows
    // about 0.94. The new one starts from 0.4 instead, and one frame of 1/60 s is 1/120 of its two
    // seconds, which gives 0.4 + 0.6 / 120 = 0.405.
    lighting->TintSceneTowards(Color::WHITE, Color::GRAY, Color::WHITE, 2.0f);
    RunFrames();
    // Close to the first one's target, not to the tenth of the way that the screen showed.
    EXPECT_NEAR(Tint(scene).r, 0.4f + 0.6f / 120.0f, 2e-3f);
    RunSeconds(2.0);
    ExpectColor(Tint(scene), Color::WHITE, "scene");
    EXPECT_FALSE(lighting->IsTransitionActive());
}

TEST_F(LightingManagerTest, AFlashBlendsTheGradientInAndFadesOutWhileTheTrapsAndTheHeldTintStay) {
    const Color trapsBefore = Tint(traps);
    const Gradient red({{0.0f, Color::RED}, {1.0f, Color::RED}});
    // The flash weakens evenly over 0.4 s, so after 0.2 s the scene is half red and half its held
    // white: (1, 0.5, 0.5).
    lighting->enterFlashMode(red, 0.4f);
    RunSeconds(0.2);
    ExpectColor(Tint(scene), Color::RED * 0.5f + Color::WHITE * 0.5f, "half way");
    EXPECT_EQ(Tint(traps), trapsBefore) << "with high quality shading the traps are not tinted";
    RunSeconds(0.25);
    EXPECT_FALSE(lighting->IsFlashActive());
    // One more frame after the flash has ended, for the held tint to be back on the material.
    RunFrames();
    ExpectColor(Tint(scene), Color::WHITE, "after");
}

TEST_F(LightingManagerTest, AFlashOfOnlyTheCharacterTouchesTheSkyAlone) {
    const Color characterBefore = Tint(character);
    const Color sceneBefore = Tint(scene);
    lighting->enterFlashMode(Gradient({{0.0f, Color::BLUE}}), 0.2f, true);
    RunSeconds(0.1);
    EXPECT_EQ(Tint(character), characterBefore);
    EXPECT_EQ(Tint(scene), sceneBefore);
    // Half way through, the sky's blue is half of the flash's 1.0 plus half of the resting gray's
    // 0.5, which makes 0.75.
    EXPECT_NEAR(SkyTint().b, 0.5f * 1.0f + 0.5f * 0.5f, 0.02f);
}

TEST_F(LightingManagerTest, AtRestNothingIsWrittenAndABrightnessOnlyChangeWaitsForTheNextTint) {
    // Green is a marker written behind the manager's back: if the manager wrote the scene at rest,
    // the marker would be gone.
    scene->SetColor("_TintColor", Color::GREEN);
    // With the last argument true, the new brightness is kept but no material is written for it.
    lighting->SetBrightness(0.2f, 0.1f, true);
    RunSeconds(1.0);
    EXPECT_EQ(Tint(scene), Color::GREEN);
    EXPECT_NEAR(lighting->Brightness(), 0.2f, 1e-6f);

    // Even a tint towards the default colours is a write, so it picks up the waiting brightness:
    // white * 0.2.
    lighting->TintSceneTowardsDefaultColors(0.0f);
    RunFrames();
    ExpectColor(Tint(scene), Color::WHITE * 0.2f, "dimmed");
}

TEST_F(LightingManagerTest, TheBrightnessScalesEveryGroupAndTellsTheSkyHowMuchOfItsTintIsTheDim) {
    std::shared_ptr<Material> spray = Material::Load("Effects/SnowSpray")->Copy();
    std::shared_ptr<Material> blood = Material::Load("Effects/BloodSplat")->Copy();
    // Read before the manager knows the material, so this is the alpha that the dim must leave as
    // it is.
    const float bloodAlpha = Tint(blood).a;
    lighting->particleMaterials = {spray, blood};
    const Color whiteOut{2.0f, 2.0f, 2.0f, 2.0f};
    lighting->TintSceneTowards(DUSK, whiteOut, STORM, 0.0f);
    RunFrames();
    // The character's share of the scene's tint: half of it ignores the scene.
    const Color characterShare = Color{0.5f, 0.5f, 0.5f, 0.5f} + DUSK * 0.5f;
    // The second pass goes back up to 1.0, which only works if the brightness scales the undimmed
    // tints and not the colours already dimmed in the materials.
    for (const float b : {0.2f, 1.0f}) {
        SCOPED_TRACE(b);
        lighting->SetBrightness(b, 0.1f, false);
        RunSeconds(1.0);
        ExpectColor(Tint(scene), DUSK * b, "scene");
        ExpectColor(Tint(terrain), STORM * b, "terrain");
        ExpectColor(Tint(character), characterShare * b, "character");
        ExpectColor(SkyTint(), whiteOut * b, "sky");
        EXPECT_NEAR(sky->GetFloat("_Dim"), b, 1e-3f);
        ExpectColor(Tint(spray), {b, b, b, 1.0f}, "effects");
        // A decal's alpha above 1 is how solid it shows: the dim leaves it.
        ExpectColor(Tint(blood), {b, b, b, bloodAlpha}, "blood on the snow");

        // The reset writes at once: no frame runs before the checks.
        lighting->ResetToDefaultColors();
        ExpectColor(Tint(scene), Color::WHITE * b, "scene at rest");
        ExpectColor(Tint(character), Color::WHITE * b, "character at rest");
        ExpectColor(SkyTint(), Color::GRAY * b, "sky at rest");
        EXPECT_NEAR(sky->GetFloat("_Dim"), b, 1e-3f);
        // Puts the tints back for the next pass, which expects them at its start.
        lighting->TintSceneTowards(DUSK, whiteOut, STORM, 0.0f);
        RunFrames();
    }
}

TEST_F(LightingManagerTest, TheCharacterGroupRefusesTheOtherGroupsMaterials) {
    // The terrain's material already belongs to another group, and the character's is already in
    // this one, so neither call makes the list longer.
    lighting->AddCharacterMaterial(terrain);
    lighting->AddCharacterMaterial(character);
    EXPECT_EQ(lighting->CharacterMaterials().size(), 1u);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("LightingManager.AddMaterial(): Ignoring material"));
}

/// The run's track and camera, in each location.
class LocationSkyTest : public EngineTest, public testing::WithParamInterface<LocationType> {};

TEST_P(LocationSkyTest, OnlyTheDangerCliffsRideUnderTheirSkyOfCloud) {
    LevelStartPreferences::SelectLocation(GetParam(), DifficultyType::Easy);
    Spawn(R"({"template": "Run/Track"})");
    Spawn(R"({"template": "Run/Camera"})");
    RunFrames(2);
    TakeErrors();  // The run has no game mode here, which the track reports.
    const std::shared_ptr<Mesh> cliffs = LightingManager::Instance()->CliffsSkyMesh;
    ASSERT_TRUE(cliffs);
    const std::shared_ptr<Mesh>& sky = RenderSettings::Current().SkyMesh;
    ASSERT_TRUE(sky);
    // Compares two booleans, so it fails both when the cliffs lack their sky and when another
    // location has it. The checks below work the same way.
    EXPECT_EQ(sky == cliffs, GetParam() == LocationType::DangerCliffs);

    // Their own sky material, which the lighting then tints, and their own cold light.
    const LightingManager& lighting = *LightingManager::Instance();
    const bool onCliffs = GetParam() == LocationType::DangerCliffs;
    ASSERT_TRUE(lighting.CliffsSkybox);
    EXPECT_EQ(RenderSettings::Current().Skybox == lighting.CliffsSkybox, onCliffs);
    EXPECT_TRUE(lighting.skyboxMaterial == RenderSettings::Current().Skybox) << "the tints reach the sky drawn";
    EXPECT_EQ(RenderSettings::Current().AmbientLight == lighting.CliffsAmbientLight, onCliffs);
    EXPECT_EQ(RenderSettings::Current().SunColor == lighting.CliffsSunColor, onCliffs);
}

INSTANTIATE_TEST_SUITE_P(Locations, LocationSkyTest,
                         testing::Values(LocationType::FrozenLane, LocationType::IcyCaves, LocationType::DangerCliffs));

}  // namespace
}  // namespace vallundo
