/*
 * Checks how the day and night cycle turns its parameter sets into a visible sky. The fixture
 * builds a camera, a sun with a flare, a directional light and a private disc material; Start then
 * wires them to a cycle beside a LightingManager and lets it run. The tests read the results where
 * they land: the disc's texture and tint, the sun's position, the flare, and the default colours
 * of the lighting. A parameterised suite repeats the setup at two quality settings.
 */
#include "character/lighting/sun_cycle_manager.h"

#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "core/config_params.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class SunCycleManagerTest : public EngineTest {
protected:
    SunCycleManagerTest() {
        // The camera stands away from the origin, so a disc placed around the world's centre
        // instead of the camera would fail the distance checks.
        Spawn(R"({"tag": "MainCamera", "position": [0, 10, 100], "components": {"Camera": {}}})");
        // The cycle writes texture and tint into this material, so it works on a copy and leaves
        // the loaded one as it was.
        disc = Material::Load("Celestial")->Copy();
        sun = &Spawn(R"({"name": "Sun", "components": {"LensFlare": {"Materials": ["Flare"]}}})").GetTransform();
        sunLight =
            Spawn(R"({"name": "SunLight", "components": {"Light": {"Type": "Directional"}}})").GetComponent<Light>();
    }

    /// Starts the cycle on these sets, as a run scene holds them.
    SunCycleManager& Start(std::vector<SunCycleManager::ParametersByDifficulty> sets) {
        SceneObject& object = CreateObject("Sky");
        // Both components are added while the object is inactive, so that they first run with the
        // references and sets already assigned.
        object.SetActive(false);
        lighting = &object.AddComponent<LightingManager>();
        SunCycleManager& cycle = object.AddComponent<SunCycleManager>();
        cycle.sun = sun;
        cycle.sunLight = sunLight;
        cycle.sunMaterial = disc;
        cycle.sunTexture = Texture::Load("Textures/sun");
        cycle.moonTexture = Texture::Load("Textures/moon");
        cycle.parameters = std::move(sets);
        object.SetActive(true);
        RunFrames(2);
        return cycle;
    }

    std::shared_ptr<Material> disc;
    Transform* sun = nullptr;
    Light* sunLight = nullptr;
    LightingManager* lighting = nullptr;
};

TEST_F(SunCycleManagerTest, ARunThatStartsOnTheLastSetHoldsItsNightWithoutBreakingTheLight) {
    // Nothing lies beyond the last set: the way from it to the next spans no distance at all.
    SunCycleManager& cycle =
        Start({{DifficultyType::Nightmare, {0.5f, 0.56f, 0.86f, 1}, {0.85f, 0.9f, 1, 1}, -30, 9000}});
    RunFrames(3);
    EXPECT_FLOAT_EQ(cycle.SunHeight(), -30.0f);
    EXPECT_FALSE(cycle.IsDay());
    EXPECT_EQ(disc->GetTexture("_MainTex"), Texture::Load("Textures/moon"));
    const Color tint = disc->GetColor("_TintColor");
    // A share computed as zero over zero would be NaN and would spread into each colour blended
    // with it.
    EXPECT_FALSE(std::isnan(tint.r) || std::isnan(tint.a));
    // The default light lies halfway between the set's tint and white: for blue, (0.86 + 1) / 2 =
    // 0.93.
    EXPECT_NEAR(lighting->DefaultColor.b, (0.86f + 1.0f) * 0.5f, 1e-5f);
    EXPECT_NEAR(lighting->DefaultSkyboxColor.r, 0.25f, 1e-5f);

    cycle.Reset();
    EXPECT_TRUE(cycle.IsDay()) << "a new run starts in the day, until the cycle finds the night again";
    RunFrames();
    EXPECT_FALSE(cycle.IsDay());
}

TEST_F(SunCycleManagerTest, TheDiscStandsFarAroundTheCameraAtTheSetsHeightAndFacesIt) {
    SunCycleManager& cycle = Start({{DifficultyType::Easy, Color::WHITE, Color::WHITE, 35, 0},
                                    {DifficultyType::Normal, Color::WHITE, Color::WHITE, 15, 3000}});
    EXPECT_TRUE(cycle.IsDay());
    EXPECT_FLOAT_EQ(cycle.SunHeight(), 35.0f);
    const Vec3 fromCamera = sun->Position() - Vec3(0, 10, 100);
    // 400 m around the camera, and raised by the sine of the height.
    const float rise = std::sin(35.0f * DEG_TO_RAD);
    EXPECT_NEAR(Length(WithY(fromCamera, 0.0f)), 400.0f, 1.0f);
    // With a height of 35 degrees the rise is 400 * 0.574, about 229. It comes on top of the
    // horizontal 400, so the straight distance to the disc is about 461.
    EXPECT_NEAR(fromCamera.y, 400.0f * rise, 1.0f);
    // Forward has to point away from the camera, along the line from camera to disc, for the back
    // to be seen.
    EXPECT_GT(Dot(sun->Forward(), fromCamera), 0.0f) << "its picture, on its back, faces the camera";
}

TEST_F(SunCycleManagerTest, TheDiscAndItsFlareKeepTheCyclesColoursWhileTheSceneDimsBehindAPanel) {
    const Color tint{0.78f, 0.66f, 0.82f, 1.0f};
    const Color sunColor{0.9f, 0.92f, 1.0f, 1.0f};
    Start({{DifficultyType::Easy, tint, sunColor, 30, 0}});
    lighting->SetBrightness(0.2f, 0.1f, false);
    RunSeconds(1.0);
    // Makes sure that the scene has really dimmed; otherwise the unchanged colours below would
    // prove nothing.
    ASSERT_LT(lighting->Brightness(), 0.3f);
    // The local colour hides the fixture's material of the same name, hence the explicit this.
    const Color disc = this->disc->GetColor("_TintColor");
    // The two colours of a set go to different places: the disc takes the second, the flare and
    // the scene's light take the first.
    EXPECT_NEAR(disc.r, sunColor.r, 1e-5f);
    EXPECT_NEAR(disc.b, sunColor.b, 1e-5f);
    EXPECT_NEAR(disc.a, 1.0f, 1e-5f) << "well above the horizon it shows whole";
    const Color flare = sun->Object().GetComponent<LensFlare>()->Tint;
    EXPECT_NEAR(flare.g, tint.g, 1e-5f);
    // Halfway from the tint to white, green is (0.66 + 1) / 2 = 0.83, with no trace of the lowered
    // brightness.
    EXPECT_NEAR(lighting->DefaultColor.g, (tint.g + 1.0f) * 0.5f, 1e-5f) << "the day's light, as the cycle gives it";
    EXPECT_NEAR(lighting->DefaultTerrainColor.r, (tint.r + 1.0f) * 0.5f, 1e-5f);
}

struct QualityCase {
    ConfigParams::Quality setting;
    bool lit;  ///< The sun light and the flare.
    // Horizontal distance from the camera to the disc, without its rise.
    float distance;
};

class SunCycleQualityTest : public SunCycleManagerTest, public testing::WithParamInterface<QualityCase> {
protected:
    // Runs after the base fixture is built but before the test body calls Start, so the cycle
    // begins under the tested quality.
    SunCycleQualityTest() { ConfigParams::Instance()->SetQualitySettings(GetParam().setting); }
    // The quality setting lives outside the fixture, so it is reloaded when the test ends.
    ~SunCycleQualityTest() override { QualityManager::ReloadQuality(); }
};

TEST_P(SunCycleQualityTest, TheSunLightShinesOnlyWithHighQualityShadingAndTheCheapestSkyIsNearerWithoutAFlare) {
    Start({{DifficultyType::Easy, Color::WHITE, Color::WHITE, 35, 0}});
    EXPECT_EQ(sunLight->Object().ActiveSelf(), GetParam().lit);
    EXPECT_EQ(sun->Object().GetComponent<LensFlare>()->Enabled(), GetParam().lit);
    EXPECT_NEAR(Length(WithY(sun->Position() - Vec3(0, 10, 100), 0.0f)), GetParam().distance, 1.0f);
}

// Low loses the light and the flare and brings the disc 110 closer; Med already has the full
// picture.
INSTANTIATE_TEST_SUITE_P(Levels, SunCycleQualityTest,
                         testing::Values(QualityCase{ConfigParams::Quality::Low, false, 290.0f},
                                         QualityCase{ConfigParams::Quality::Med, true, 400.0f}));

}  // namespace
}  // namespace vallundo
