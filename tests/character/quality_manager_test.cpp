/*
 * Checks how the stored quality setting becomes a level and what depends on that level: feature
 * switches, the character's shader, and the shaders and maps of the track's surfaces. The level is
 * held in static state and read from the preferences only on a reload, so the tests store a value
 * and reload before they ask. The two shader tests then call their component again after each
 * change of level, with tables that give the expected result for each setting.
 */
#include "character/quality_manager.h"

#include "character/char_builder.h"
#include "core/config_params.h"
#include "engine/platform/stored_prefs.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class QualityManagerTest : public EngineTest {
protected:
    // The level outlives a single test, so it is read again here. Otherwise a test could start
    // with the level that an earlier one left.
    QualityManagerTest() { QualityManager::ReloadQuality(); }
    ~QualityManagerTest() override { QualityManager::ReloadQuality(); }

    // Storing the number alone changes nothing until the reload.
    static void StoreSetting(int setting) {
        StoredPrefs::SetInt("Quality", setting);
        QualityManager::ReloadQuality();
    }
};

TEST_F(QualityManagerTest, TheStoredSettingChoosesTheLevelAndItsFeatures) {
    struct Case {
        int setting;
        Quality level;
        bool shading;
        bool weather;
    };
    // Only 1 and 2 lead above LOW. Numbers outside the range, here 3 and -1, also fall back to LOW
    // and not to the nearest level. The shading column also stands for decorations and turning
    // pickups, which come with the same levels.
    const Case cases[] = {
        {0, Quality::LOW, false, false}, {1, Quality::STANDARD, true, false}, {2, Quality::HIGH, true, true},
        {3, Quality::LOW, false, false}, {-1, Quality::LOW, false, false},
    };
    for (const Case& c : cases) {
        StoreSetting(c.setting);
        EXPECT_EQ(QualityManager::GetQuality(), c.level) << c.setting;
        EXPECT_EQ(QualityManager::HasHighQualityShading(), c.shading) << c.setting;
        EXPECT_EQ(QualityManager::HasDecorations(), c.shading) << c.setting;
        EXPECT_EQ(QualityManager::HasRotatePickups(), c.shading) << c.setting;
        EXPECT_EQ(QualityManager::HasWeatherParticles(), c.weather) << c.setting;
        // Fog and real shadows belong to no reachable level; the GUI is always at its best.
        EXPECT_FALSE(QualityManager::HasFog()) << c.setting;
        EXPECT_FALSE(QualityManager::HasShadows()) << c.setting;
        EXPECT_TRUE(QualityManager::HasHDIcons()) << c.setting;
        EXPECT_EQ(QualityManager::GetGUIQuality(), Quality::HIGH) << c.setting;
    }
}

TEST_F(QualityManagerTest, ADesktopWithoutAStoredSettingIsHigh) {
    // Nothing has been stored here, so this is the platform's default and not the LOW that a bad
    // number gives.
    EXPECT_EQ(QualityManager::GetQuality(), Quality::HIGH);
    EXPECT_FALSE(QualityManager::IsTegra4());
    EXPECT_FALSE(QualityManager::IsNvidiaShield());
    EXPECT_FALSE(QualityManager::IsKINDLE());
}

TEST_F(QualityManagerTest, TheLevelHoldsUntilTheOptionsStoreAnother) {
    StoreSetting(1);
    EXPECT_EQ(QualityManager::GetQuality(), Quality::STANDARD);
    // Written straight to the preferences, without a reload, to show that the held level does not
    // follow.
    StoredPrefs::SetInt("Quality", 0);
    EXPECT_EQ(QualityManager::GetQuality(), Quality::STANDARD) << "nothing has asked for a new level";
    // The options' own way both stores the setting and makes the new level count at once.
    ConfigParams::Instance()->SetQualitySettings(ConfigParams::Quality::Low);
    EXPECT_EQ(QualityManager::GetQuality(), Quality::LOW);
    EXPECT_FALSE(QualityManager::HasDecorations());
}

TEST_F(QualityManagerTest, TheCharacterShaderIsTheHighestEntryNotAboveTheLevel) {
    const std::shared_ptr<Shader> low = Shader::Load("Lit");
    const std::shared_ptr<Shader> standard = Shader::Load("Shiny");
    const std::shared_ptr<Shader> high = Shader::Load("Character");
    const std::shared_ptr<Shader> gore = Shader::Load("CharacterGore");
    const std::shared_ptr<Shader> fallback = Shader::Load("Glow");
    using Entry = CharBuilder::CharacterShaderParameter;
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int setting;
        std::shared_ptr<Shader> expected;
    };
    // An entry is a shader, its gore shader and its level. At STANDARD the HIGH entry is too high,
    // so LOW wins. When no entry is low enough, a higher one is still better than the fallback,
    // which serves only for an empty list or an entry without a shader.
    const Case cases[] = {
        {"LOW and HIGH at STANDARD", {{low, nullptr, Quality::LOW}, {high, nullptr, Quality::HIGH}}, 1, low},
        {"LOW and HIGH at HIGH", {{low, nullptr, Quality::LOW}, {high, nullptr, Quality::HIGH}}, 2, high},
        {"only HIGH at LOW", {{high, nullptr, Quality::HIGH}}, 0, high},
        {"a tie goes to the later",
         {{low, nullptr, Quality::STANDARD}, {standard, nullptr, Quality::STANDARD}},
         2,
         standard},
        {"no entry", {}, 2, fallback},
        {"an unset shader", {{nullptr, nullptr, Quality::LOW}}, 2, fallback},
    };
    CharBuilder& builder = CreateObject("Builder").AddComponent<CharBuilder>();
    builder.fallbackShader = fallback;
    for (const Case& c : cases) {
        StoreSetting(c.setting);
        // The same builder gets a new list for each case, so it has to choose afresh in each call
        // and can't keep an earlier answer.
        builder.shaderParameters = c.entries;
        EXPECT_EQ(builder.GetCharacterShader(false), c.expected) << c.what;
    }

    StoreSetting(2);
    // The argument asks for the gore shader, which is given only if gore is on and the entry has
    // one; otherwise the entry's plain shader is used.
    builder.shaderParameters = {{high, gore, Quality::LOW}};
    EXPECT_EQ(builder.GetCharacterShader(true), gore);
    EXPECT_EQ(builder.GetCharacterShader(false), high);
    ConfigParams::Instance()->useGore = false;
    EXPECT_EQ(builder.GetCharacterShader(true), high) << "with gore off, no blood";
    ConfigParams::Instance()->useGore = true;
    builder.shaderParameters = {{high, nullptr, Quality::LOW}};
    EXPECT_EQ(builder.GetCharacterShader(true), high) << "an entry without a gore shader";
}

TEST_F(QualityManagerTest, TheSurfaceManagerGivesEachMaterialTheShaderOfTheLevelAndItsMapsWhereTheShaderReadsThem) {
    const std::shared_ptr<Texture> sphere = Texture::Load("Textures/Surface/daylight");
    const std::shared_ptr<Texture> bumps = Texture::Load("Textures/Surface/crust");
    const std::shared_ptr<Material> snow = Material::Load("Track/Snow")->Copy();
    SurfaceLightingManager& manager = CreateObject("Surfaces").AddComponent<SurfaceLightingManager>();
    manager.parameters = {{snow,
                           Shader::Load("Snow"),
                           Shader::Load("SnowShaded"),
                           Shader::Load("SnowCrust"),
                           Shader::Load("SnowCrust"),
                           sphere,
                           bumps,
                           {0.5f, 0.5f}}};
    struct Case {
        int setting;
        const char* shader;
        bool sphereMap;
        bool bumpMap;
    };
    // The sphere map is expected from STANDARD on, but the bump map only with SnowCrust, the one
    // shader here that reads it.
    const Case cases[] = {{0, "Snow", false, false}, {1, "SnowShaded", true, false}, {2, "SnowCrust", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        StoreSetting(c.setting);
        // Set to 1 first, so that the 0 below must have been written by the load.
        snow->SetFloat("_TexContribution", 1.0f);
        manager.LoadSelectedQualityShaders();
        EXPECT_EQ(snow->GetShader()->Name(), c.shader);
        EXPECT_FLOAT_EQ(snow->GetFloat("_TexContribution"), 0.0f);
        EXPECT_EQ(snow->GetTexture("_SphereMap") == sphere, c.sphereMap);
        EXPECT_EQ(snow->GetTexture("_BumpMap") == bumps, c.bumpMap);
        // The scale of 0.5 belongs to the bump map, so it is checked only where that map is set.
        if (c.bumpMap) {
            EXPECT_EQ(snow->TextureScale("_BumpMap"), Vec2(0.5f, 0.5f));
        }
        EXPECT_EQ(snow->GetTexture("_MainTex"), Texture::Load("Textures/Track/atlas")) << "its own picture stays";
    }

    // The setting is still 2 from the last case, so the return to Snow comes from the reset and
    // not from the level.
    manager.ResetMaterialShaders();
    EXPECT_EQ(snow->GetShader()->Name(), "Snow");
    // Without a low shader the reset has nothing to go back to. The load then puts SnowCrust on
    // again, as the level is still HIGH.
    manager.parameters[0].lowShader = nullptr;
    manager.LoadSelectedQualityShaders();
    snow->SetFloat("_TexContribution", 1.0f);
    // The contribution is cleared even though the shader stays, so the two steps don't depend on
    // each other.
    manager.ResetMaterialShaders();
    EXPECT_EQ(snow->GetShader()->Name(), "SnowCrust") << "without a low shader the material keeps the one it has";
    EXPECT_FLOAT_EQ(snow->GetFloat("_TexContribution"), 0.0f);
}

}  // namespace
}  // namespace vallundo
