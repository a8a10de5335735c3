/*
 * Checks how template names split into an id and a skin, and how the manager resolves worn gear
 * through the Shop singleton. The fixture tests edit the shop's current items in place and then
 * query the manager again, so the order of statements within each test matters.
 */
#include "character/accessory_manager.h"

#include "shop/catalog/item_info.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

TEST(AccessoryNames, ATemplateNameIsAnIdAndMaybeOneSkin) {
    struct Case {
        const char* name;
        const char* unskinned;
        const char* skin;
    };
    // A second underscore still cuts the id at the first one but drops the skin, so
    // Basic_Tiger_Two gives Basic and an empty skin. Skull_Base stays whole because its suffix
    // belongs to the id.
    const Case cases[] = {
        {"BasicJetpack", "BasicJetpack", ""},
        {"Basic_Tiger", "Basic", "Tiger"},
        {"Basic_Tiger_Two", "Basic", ""},
        {"Skull_Base", "Skull_Base", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessoryManager::UnskinString(c.name), c.unskinned) << c.name;
        EXPECT_EQ(AccessoryManager::GetSkinFromString(c.name), c.skin) << c.name;
    }
}

// GoogleTest builds the fixture anew for each test, so each starts with a newly added manager; the
// IsDirty test needs that for its first check.
class AccessoryManagerTest : public EngineTest {
protected:
    AccessoryManagerTest() : accessories(CreateObject("Gear").AddComponent<AccessoryManager>()) {}

    AccessoryManager& accessories;
};

TEST_F(AccessoryManagerTest, EveryCharacterAndGearOnOfferHasItsResourcesAndAMissingOneIsNamed) {
    AccessoryManager::ValidateAll();
    EXPECT_EQ(TakeErrors(), "");

    // The pass above must report nothing first, so that the error matched below comes from this
    // edit.
    Shop::Instance()->GetCurrentCharacter()->Template = "Nobody";
    AccessoryManager::ValidateAll();
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Avatar body Nobody does not exist"));
}

TEST_F(AccessoryManagerTest, TheSelectionComesFromTheShopAndElseFromTheDefaults) {
    EXPECT_EQ(accessories.GetSelectedAccessoryTemplateValue(AccessoryManager::BODY_KEY), "Pimo");
    EXPECT_NE(accessories.GetSelectedAccessoryTemplate(AccessoryManager::BODY_KEY), nullptr);
    EXPECT_NE(accessories.GetSelectedAccessoryTemplate(AccessoryManager::SNOWBOARD_KEY), nullptr);

    // A board on the shelf but not worn falls back to the default; a skinned board loads its skin.
    const std::shared_ptr<GearInfo> board = Shop::Instance()->GetCurrentSnowboard();
    // The pointer refers to the shop's own item, so this write shows up in the manager's next
    // lookup.
    board->Template = "Basic_Tiger";
    EXPECT_EQ(accessories.GetSelectedAccessorySkin(AccessoryManager::SNOWBOARD_KEY), "Tiger");
    ASSERT_TRUE(accessories.GetSelectedAccessorySkinTexture(AccessoryManager::SNOWBOARD_KEY));
    board->Equipped = false;
    EXPECT_EQ(accessories.GetSelectedAccessoryTemplateValue(AccessoryManager::SNOWBOARD_KEY), "Basic");
    EXPECT_EQ(accessories.GetSelectedAccessoryTemplate("unknownID"), nullptr);
}

TEST_F(AccessoryManagerTest, AChangeOfGearIsSeenOnceBetweenRuns) {
    EXPECT_FALSE(accessories.IsDirty()) << "nothing is remembered before the first run";
    // Unload records the current gear as the baseline IsDirty compares with, so the scarf change
    // below reads as dirty until the next Unload.
    accessories.Unload();
    EXPECT_FALSE(accessories.IsDirty());
    Shop::Instance()->GetCurrentScarf()->Template = "Scarf_Candy";
    EXPECT_TRUE(accessories.IsDirty());
    accessories.Unload();
    EXPECT_FALSE(accessories.IsDirty());
}

}  // namespace
}  // namespace vallundo
