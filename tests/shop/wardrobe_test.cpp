/*
 * Checks the wardrobe screens against the real shop: the list of riders, the popup that offers
 * one, the screen showing what is worn and the panel for choosing. Each case spawns its scene
 * objects from JSON or templates, runs frames so that they set themselves up, then taps tiles or
 * changes the shop and reads the elements back. Prices and owned riders come from the shop and the
 * save, so most outcomes follow from the cash set beforehand.
 */
#include "shop/gui/wardrobe.h"

#include "core/save/player_account.h"
#include "gui3d/controls/gui3d_page_slider.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/gui/page_slider_item.h"
#include "shop/gui/shop_popups.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

constexpr int PIMO = 1;
constexpr int TOUGH_GUY = 2;    // 2,000 skullies
constexpr int ASTRO_NUVIA = 9;  // 20 bucks
constexpr int CONE = 4200;

class WardrobeTest : public EngineTest {
protected:
    static Shop& TheShop() { return *Shop::Instance(); }

    static void SetCash(int skullies, int bucks) {
        PlayerAccount::GameData()->SetPlayerSoftCash(skullies);
        PlayerAccount::GameData()->SetPlayerHardCash(bucks);
    }

    static bool Shows(const IGUI3DObject* element) { return element != nullptr && element->IsVisible(); }

    /// The rider selection's list, filled as its screen sets it up.
    PopulatePageSlider& MakeRiderList(std::string_view type = "Character") {
        SceneObject& object = Spawn(R"({"components": {"GUI3DPageSlider": {"ItemsCountPerWidth": 5,
            "ItemsCountPerHeight": 3}, "PopulatePageSlider": {"ShopItemTemplate": "@Shop/Gui/AvatarTile"}}})");
        RunFrames();
        auto& list = *object.GetComponent<PopulatePageSlider>();
        // Set before GUI3DInit, as the type decides which items get tiles; a type that no item has
        // leaves the list empty.
        list.Type = std::string(type);
        list.GUI3DInit();
        RunFrames();
        return list;
    }

    // Finds a tile by item id and passes over empty slots. A missing tile throws, which fails the
    // test at once instead of handing back a reference to nothing.
    static AvatarItem& TileOf(const PopulatePageSlider& list, int id) {
        for (const Ref<PageSliderItem>& tile : list.Tiles()) {
            if (tile && tile->Item->Id == id) {
                return *dynamic_cast<AvatarItem*>(tile.Get());
            }
        }
        throw std::runtime_error("no tile");
    }

    static GUI3DSkinType SkinOf(const ItemInfo& item, bool hd) {
        const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
        return hd ? skins.GetSkinType(item.HdPictureGroup, item.HdPictureName)
                  : skins.GetSkinType(item.PictureGroup, item.PictureName);
    }
};

TEST_F(WardrobeTest, TheRiderListHasATileForEveryRiderOnOffer) {
    // A rider not on offer keeps a slot in the list but gets no tile, so the slots still match the
    // shop's riders by index. Code that walks Tiles() has to expect null entries.
    TheShop().GetItem(14)->Enabled = false;
    PopulatePageSlider& list = MakeRiderList();
    const ItemList riders = TheShop().GetItemsByType("Character");
    ASSERT_EQ(list.Tiles().size(), riders.size()) << "a slot for every rider";
    for (std::size_t i = 0; i < riders.size(); ++i) {
        EXPECT_EQ(list.Tiles()[i].Get() != nullptr, riders[i]->Enabled) << riders[i]->Name;
    }
    EXPECT_EQ(TileOf(list, TOUGH_GUY).Object().Name(), "Item2");
    EXPECT_EQ(TileOf(list, TOUGH_GUY).Name->Text, "Tough Guy");
    SetCash(5000, 0);
    ASSERT_TRUE(TheShop().Purchase(TOUGH_GUY)) << "the list looks for its tile past the empty slot";
    EXPECT_FALSE(Shows(TileOf(list, TOUGH_GUY).PriceContainer.Get()));

    // A type without items is an ordinary case: no tiles, and nothing in the error log.
    PopulatePageSlider& none = MakeRiderList("NoSuchType");
    EXPECT_TRUE(none.Tiles().empty());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(WardrobeTest, ARiderTileShowsItsPriceUntilOwnedAndRidesAnOwnedRiderAtATap) {
    SetCash(5000, 0);
    PopulatePageSlider& list = MakeRiderList();
    AvatarItem& pimo = TileOf(list, PIMO);
    EXPECT_FALSE(Shows(pimo.PriceContainer.Get())) << "the first rider costs nothing";

    AvatarItem& tough = TileOf(list, TOUGH_GUY);
    EXPECT_TRUE(Shows(tough.PriceContainer.Get()));
    EXPECT_EQ(tough.Price->Text, "2,000");
    EXPECT_TRUE(Shows(tough.CoinIcon.Get()));
    EXPECT_FALSE(Shows(tough.HardCashIcon.Get()));

    AvatarItem& astro = TileOf(list, ASTRO_NUVIA);
    EXPECT_EQ(astro.Price->Text, "20");
    EXPECT_TRUE(Shows(astro.HardCashIcon.Get())) << "sold for bucks";
    EXPECT_FALSE(Shows(astro.CoinIcon.Get()));

    // Bought through the shop, the tile follows at once.
    ASSERT_TRUE(TheShop().Purchase(TOUGH_GUY));
    EXPECT_FALSE(Shows(tough.PriceContainer.Get()));
    EXPECT_FALSE(Shows(tough.Price.Get()));

    // A tap on an owned rider puts that rider on and charges nothing: 5,000 - 2,000 = 3,000 is
    // still there afterwards.
    tough.OnRelease();
    EXPECT_EQ(TheShop().GetCurrentCharacter()->Id, TOUGH_GUY);
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), 3000);
}

TEST_F(WardrobeTest, TheOfferOfARiderShowsThePriceInItsOwnCurrency) {
    SceneObject& gui = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {"GUI3DManager": {}}, "children": [
        {"name": "Popups", "tag": "GUI", "components": {"GUI3DPopupManager": {"SetState": false}},
         "children": [{"template": "Shop/Gui/Popups/BuyPopup"}]}]})");
    GUI3DManager::Instance();
    RunFrames(2);
    PopulatePageSlider& list = MakeRiderList();
    // The popup is not open yet, so the search has to include inactive objects.
    const BuyPopup& offer = *gui.GetComponentInChildren<BuyPopup>(Search::IncludeInactive);
    const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    // The expected icons are looked up through the popup's own group and skin names, so the table
    // holds no picture names that could drift from the template.
    const struct {
        int rider;
        std::string_view price;
        GUI3DSkinType cash;
    } rows[] = {{ASTRO_NUVIA, "20", skins.GetSkinType(offer.HardCashGroup, offer.HardCashSkin)},
                {TOUGH_GUY, "2,000", skins.GetSkinType(offer.SoftCashGroup, offer.SoftCashSkin)}};
    for (const auto& row : rows) {
        // Neither rider is owned here, so the tap opens the offer instead of putting the rider on.
        TileOf(list, row.rider).OnRelease();
        RunFrames(2);
        ASSERT_EQ(GUI3DPopupManager::Instance()->CurrentPopupName(), "BuyPopup");
        EXPECT_EQ(offer.Price->Text, row.price);
        EXPECT_EQ(offer.CashIcon->Skin, row.cash) << row.rider;
        EXPECT_EQ(offer.PackCount->Text, "");
        GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::No);
        // Gives the closed popup time to go away before the next rider is tapped.
        RunFrames(30);
    }
}

TEST_F(WardrobeTest, ADestroyedRiderTileHearsTheShopNoMore) {
    SetCash(5000, 0);
    PopulatePageSlider& list = MakeRiderList();
    Destroy(&TileOf(list, TOUGH_GUY).Object());
    // Lets the destruction take effect before the shop sends anything; the purchase, the change of
    // rider and the refresh then each give a leftover listener a chance to be called.
    RunFrames();
    // Under the sanitizers a call into a dead tile fails here.
    ASSERT_TRUE(TheShop().Purchase(TOUGH_GUY));
    TheShop().Equip(TOUGH_GUY);
    TheShop().Refresh();
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(WardrobeTest, TheRidersScreenShowsTheEmptyHatUntilOneIsWorn) {
    SceneObject& object = Spawn(R"({"template": "Shop/Gui/Preferences"})");
    RunFrames();
    // Shown again, as its screen shows it once its elements are set up.
    object.SetActive(true);
    RunFrames();
    // Switching the screen off and on makes it read again what is worn. The same step follows each
    // change further down.
    object.SetActive(false);
    object.SetActive(true);
    const Preferences& screen = *object.GetComponent<Preferences>();
    const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    // The ordinary and the HD picture group spell the name differently, NoHats and Nohats. The
    // icon may come from either group, so both skins are accepted.
    const GUI3DSkinType none[] = {skins.GetSkinType("Hats", "NoHats"), skins.GetSkinType("HatsHDIcons", "Nohats")};
    // Guards the comparison after it: if the name were not found and gave None, an icon with no
    // picture at all would pass as the empty hat.
    EXPECT_NE(none[0], GUI3DSkinType::None);
    EXPECT_TRUE(screen.HatIcon->Skin == none[0] || screen.HatIcon->Skin == none[1]);
    const ItemInfo& pimo = *TheShop().GetItem(PIMO);
    EXPECT_TRUE(screen.AvatarIcon->Skin == SkinOf(pimo, true) || screen.AvatarIcon->Skin == SkinOf(pimo, false));

    SetCash(5000, 0);
    ASSERT_TRUE(TheShop().Purchase(CONE));
    TheShop().Equip(CONE);
    object.SetActive(false);
    // Hiding the screen clears the icon, so the cone's picture checked next must have been set by
    // showing it again.
    EXPECT_EQ(screen.HatIcon->Skin, GUI3DSkinType::None) << "its pictures are let go";
    object.SetActive(true);
    const ItemInfo& cone = *TheShop().GetItem(CONE);
    EXPECT_TRUE(screen.HatIcon->Skin == SkinOf(cone, true) || screen.HatIcon->Skin == SkinOf(cone, false));

    // The scarf taken off, its slot shows its own empty picture.
    TheShop().Unequip(4300, false);
    object.SetActive(false);
    object.SetActive(true);
    const GUI3DSkinType noScarf[] = {skins.GetSkinType("Scarfs", "NoScarfs"),
                                     skins.GetSkinType("ScarfsHDIcons", "NoScarf")};
    EXPECT_NE(noScarf[0], GUI3DSkinType::None);
    EXPECT_TRUE(screen.ScarfIcon->Skin == noScarf[0] || screen.ScarfIcon->Skin == noScarf[1]);
}

TEST_F(WardrobeTest, TheRidersPanelOpensOnTheKindsWhateverWasLeftOpen) {
    // The children start the wrong way round, with the riders open and the kinds closed, so the
    // panel has to switch both when it is shown. It is spawned inactive to keep that moment under
    // the test's control.
    SceneObject& panel = Spawn(R"({"active": false,
        "components": {"SelectCharacterPanel": {"Characters": "Riders", "SelectType": "Kinds"}},
        "children": [{"name": "Kinds", "active": false, "components": {"GUI3DObject": {}}},
                     {"name": "Riders", "components": {"GUI3DObject": {}}}]})");
    SceneObject& kinds = panel.GetTransform().Find("Kinds")->Object();
    SceneObject& riders = panel.GetTransform().Find("Riders")->Object();
    panel.SetActive(true);
    // ActiveSelf reads the child's own flag, whatever the state of its parent.
    EXPECT_TRUE(kinds.ActiveSelf());
    EXPECT_FALSE(riders.ActiveSelf());

    // Left on the kinds, it stays there.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_TRUE(kinds.ActiveSelf());
    EXPECT_FALSE(riders.ActiveSelf());
}

}  // namespace
}  // namespace vallundo
