#include "character/quality_manager.h"

#include "character/char_builder.h"
#include "core/config_params.h"
#include "engine/platform/stored_prefs.h"
#include "engine/render/shader.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class QualityManagerTest : public EngineTest {
protected:
    QualityManagerTest() { QualityManager::ReloadQuality(); }
    ~QualityManagerTest() override { QualityManager::ReloadQuality(); }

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
    EXPECT_EQ(QualityManager::GetQuality(), Quality::HIGH);
    EXPECT_FALSE(QualityManager::IsTegra4());
    EXPECT_FALSE(QualityManager::IsNvidiaShield());
    EXPECT_FALSE(QualityManager::IsKINDLE());
}

TEST_F(QualityManagerTest, TheLevelHoldsUntilTheOptionsStoreAnother) {
    StoreSetting(1);
    EXPECT_EQ(QualityManager::GetQuality(), Quality::STANDARD);
    StoredPrefs::SetInt("Quality", 0);
    EXPECT_EQ(QualityManager::GetQuality(), Quality::STANDARD) << "nothing has asked for a new level";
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
        builder.shaderParameters = c.entries;
        EXPECT_EQ(builder.GetCharacterShader(false), c.expected) << c.what;
    }

    StoreSetting(2);
    builder.shaderParameters = {{high, gore, Quality::LOW}};
    EXPECT_EQ(builder.GetCharacterShader(true), gore);
    EXPECT_EQ(builder.GetCharacterShader(false), high);
    ConfigParams::Instance()->useGore = false;
    EXPECT_EQ(builder.GetCharacterShader(true), high) << "with gore off, no blood";
    ConfigParams::Instance()->useGore = true;
    builder.shaderParameters = {{high, nullptr, Quality::LOW}};
    EXPECT_EQ(builder.GetCharacterShader(true), high) << "an entry without a gore shader";
}

}  // namespace
}  // namespace vallundo
