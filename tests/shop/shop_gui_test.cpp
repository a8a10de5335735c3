/*
 * Covers the shop's screen parts against the real catalog and templates: tiles, upgrade marks,
 * tabs, badges, popups and the exchange of bucks for skullies. Tests set the cash in the save, act
 * through the shop, and read which elements of a tile or popup are visible. Some tiles redraw
 * through shop events and others only when refreshed, and several tests depend on that difference.
 * Items are edited in place to reach cases that the catalog does not offer, and popups get their
 * parameters while still inactive.
 */
#include "shop/gui/shop_gui.h"
#include "core/save/player_account.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_text.h"
#include "run/missions/mission.h"
#include "run/missions/missions_manager.h"
#include "shop/gui/gear_types.h"
#include "shop/gui/gui_enabler_by_state.h"
#include "shop/gui/shop_item.h"
#include "shop/gui/shop_page_slider.h"
#include "shop/gui/shop_popups.h"
#include "shop/gui/shop_widgets.h"
#include "shop/gui/wardrobe.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

// The cone costs 1,000 skullies, a price that several sums below rely on.
constexpr int CONE = 4200;
constexpr int TOP_HAT = 4203;

class ShopGuiTest : public EngineTest {
protected:
    static GameData& Save() { return *PlayerAccount::GameData(); }
    static Shop& TheShop() { return *Shop::Instance(); }

    static void SetCash(int skullies, int bucks) {
        Save().SetPlayerSoftCash(skullies);
        Save().SetPlayerHardCash(bucks);
    }

    /// A tile made from the shop's own template, showing the item.
    ShopItem& MakeTile(int id) {
        SceneObject& object = Spawn(R"({"template": "Shop/Gui/ShopTile"})");
        RunFrames();
        ShopItem& tile = *object.GetComponent<ShopItem>();
        tile.Create(TheShop().GetItem(id), {}, nullptr);
        tile.Refresh();
        return tile;
    }

    // A missing element counts as not shown. EXPECT_FALSE therefore also passes when a tile lacks
    // the element, while EXPECT_TRUE demands that it exists.
    static bool Shows(const IGUI3DObject* element) { return element != nullptr && element->IsVisible(); }

    /// Sets up every screen component below the object, as its screen would.
    static void InitScreen(SceneObject& root) {
        // Inactive children are included, since parts of a screen can start switched off and need
        // their setup too. The interface is found by dynamic_cast because not every component
        // implements it.
        for (Component* component : root.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
            if (auto* init = dynamic_cast<IGUI3DInit*>(component)) {
                init->GUI3DInit();
            }
        }
    }
};

TEST_F(ShopGuiTest, ATileDrawsPriceThenOwnershipAndFollowsTheShopsEvents) {
    SetCash(5000, 0);
    ShopItem& tile = MakeTile(CONE);
    EXPECT_EQ(tile.Name->Text, "Traffic Cone");
    EXPECT_TRUE(Shows(tile.Price.Get()));
    EXPECT_EQ(tile.Price->Text, "1,000");
    EXPECT_TRUE(Shows(tile.CoinIcon.Get()));
    EXPECT_FALSE(Shows(tile.HardCashIcon.Get()));

    ASSERT_TRUE(TheShop().Purchase(CONE));
    TheShop().Equip(CONE);  // The equip listener redraws the tile.
    EXPECT_FALSE(Shows(tile.Price.Get()));
    EXPECT_TRUE(Shows(tile.EquippedBackground.Get()));
    EXPECT_TRUE(Shows(tile.UnequipBackground.Get())) << "a hat can be taken off";
    EXPECT_TRUE(Shows(tile.Purchased.Get())) << "a worn hat is owned all the same";

    // No Refresh is called after this either: the tile must redraw itself when the shop takes the
    // hat off.
    TheShop().Unequip(CONE, false);
    EXPECT_TRUE(Shows(tile.UseBackground.Get()));
    EXPECT_TRUE(Shows(tile.Purchased.Get()));
}

TEST_F(ShopGuiTest, ADestroyedTileHearsTheShopNoMore) {
    SetCash(5000, 0);
    ShopItem& tile = MakeTile(CONE);
    // The tile reference dangles once the frame has run, so nothing below may use it. The shop
    // calls that follow would each reach a listener left behind.
    Destroy(&tile.Object());
    RunFrames();
    // Under the sanitizers a call into the dead tile fails here.
    TheShop().Purchase(CONE);
    TheShop().Equip(CONE);
    TheShop().Unequip(CONE, false);
    TheShop().Refresh();
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(ShopGuiTest, UpgradeMarksShowTheBoughtStepsAndStayWithinTheTile) {
    SetCash(100000, 0);
    // The two steps are bought before the tile exists, so its first drawing must already show
    // them. The price of 3,500 below is that of the third step.
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(TheShop().Purchase(Shop::MAGNET_ID));
    }
    ShopItem& tile = MakeTile(Shop::MAGNET_ID);
    ASSERT_EQ(tile.Upgrades.size(), 4u);
    const GUI3DSkinType lit = GUI3DGlobalParameters::Instance().GetSkinType("Shop", "Upgrade_Meter_On");
    for (std::size_t step = 0; step < tile.Upgrades.size(); ++step) {
        EXPECT_EQ(Shows(tile.Upgrades[step].Get()), step < 2) << "mark " << step;
    }
    EXPECT_EQ(tile.Upgrades[1]->Skin, lit);
    EXPECT_TRUE(Shows(tile.UpgradeContainer.Get()));
    EXPECT_EQ(tile.Price->Text, "3,500");

    // An item of more steps than the tile has marks.
    TheShop().GetItem(Shop::MAGNET_ID)->Upgradeable = 6;
    tile.Refresh();
    EXPECT_TRUE(Shows(tile.Upgrades[1].Get()));
    EXPECT_FALSE(Shows(tile.Upgrades[2].Get()));

    // The same tile drawing an item of one step, none bought: no mark of the magnet stays.
    tile.Create(TheShop().GetItem(Shop::STOMP_ID), {}, nullptr);
    tile.Refresh();
    for (std::size_t step = 0; step < tile.Upgrades.size(); ++step) {
        EXPECT_FALSE(Shows(tile.Upgrades[step].Get())) << "mark " << step;
    }
    ASSERT_TRUE(TheShop().Purchase(Shop::STOMP_ID));
    tile.Refresh();
    EXPECT_TRUE(Shows(tile.Upgrades[0].Get()));
    EXPECT_FALSE(Shows(tile.Upgrades[1].Get())) << "the stomp has one step";
}

TEST_F(ShopGuiTest, ALockedItemIsASilhouetteWithoutPriceOrName) {
    const std::shared_ptr<ItemInfo> hat = TheShop().GetItem(TOP_HAT);
    // Switched off before the tile is made, so the first drawing is already the locked one.
    hat->Enabled = false;
    ShopItem& tile = MakeTile(TOP_HAT);
    EXPECT_EQ(tile.Name->Text, "");
    EXPECT_FALSE(Shows(tile.Button.Get()));
    EXPECT_FALSE(Shows(tile.Price.Get()));
    EXPECT_TRUE(Shows(tile.CoinIcon.Get()));
    EXPECT_TRUE(Shows(tile.HardCashIcon.Get()));
    // Black with full alpha keeps the outline of the picture and hides its details. Both currency
    // icons stay, so neither gives away what the hat would cost.
    EXPECT_EQ(tile.Icon->color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ShopGuiTest, SmallRulesOfTheScreen) {
    // A single digit is all the badge shows; from 10 on it is a plus sign.
    EXPECT_EQ(AvailableItems::CountText(1), "1");
    EXPECT_EQ(AvailableItems::CountText(9), "9");
    EXPECT_EQ(AvailableItems::CountText(10), "+");
    const struct {
        int count;
        std::vector<float> x;
    } rows[] = {{1, {0}}, {3, {-50, 0, 50}}, {4, {-75, -25, 25, 75}}};
    // The row is centred on 0 with 50 between bullets. For 4 bullets the first lies 1.5 steps to
    // the left, at -75. Such values are exact in a float, so plain equality will do.
    for (const auto& row : rows) {
        for (int index = 0; index < row.count; ++index) {
            EXPECT_EQ(PageCounter::BulletX(index, row.count, 50.0f), row.x[static_cast<std::size_t>(index)])
                << row.count << " bullets, bullet " << index;
        }
    }
    // The scale swings by an eighth around 1: lowest at 3.0, highest at 3.5 and back at its middle
    // value halfway between.
    EXPECT_FLOAT_EQ(ShopItem::PulseScale(3.0f), 0.875f);
    EXPECT_FLOAT_EQ(ShopItem::PulseScale(3.5f), 1.125f);
    EXPECT_FLOAT_EQ(ShopItem::PulseScale(3.25f), 1.0f);
}

TEST_F(ShopGuiTest, TheListShowsAPostRewardOnlyOnceItsDaysHavePassedAndHidesWhatIsNotOnOffer) {
    MarketItemInfo post;
    post.Tag = MarketItemInfo::TWITTER_TAG;
    post.Days = 7;
    const struct {
        int daysSincePost;
        bool shown;
    } posts[] = {{8, true}, {7, false}, {0, false}};
    // The comparison is strict: with Days at 7, a post made exactly 7 days ago is still held back
    // and 8 days is the first that passes.
    for (const auto& row : posts) {
        Save().LastTwitterDate = DateTime::Today().AddDays(-row.daysSincePost);
        EXPECT_EQ(IsShownInShop(post), row.shown) << row.daysSincePost << " days after the last post";
    }

    ItemInfo& hat = *TheShop().GetItem(TOP_HAT);
    EXPECT_TRUE(IsShownInShop(hat));
    hat.HiddenItem = true;
    EXPECT_FALSE(IsShownInShop(hat)) << "a hidden item shows once owned, not before";
    // Cleared again so that the next refusal can only come from the Tegra flag. That check must
    // also leave the item disabled, not merely unlisted.
    hat.HiddenItem = false;
    hat.IsTegraItem = true;
    EXPECT_FALSE(IsShownInShop(hat)) << "no Tegra 4 here";
    EXPECT_FALSE(hat.Enabled);
}

TEST_F(ShopGuiTest, AListOfATypeWithoutItemsStaysEmpty) {
    SceneObject& root =
        Spawn(R"({"components": {"ShopPageSlider": {}, "PopulatePooledPageSlider": {"Type": "Nothing"}}})");
    RunFrames();
    root.GetComponent<PopulatePooledPageSlider>()->GUI3DInit();
    EXPECT_TRUE(root.GetComponent<PopulatePooledPageSlider>()->Items().empty());
    EXPECT_EQ(root.GetComponent<ShopPageSlider>()->PagesCount(), 0);
    SetCash(5000, 0);
    // The list listens to the shop although it has no items, so the purchase event must cope with
    // finding no tile for the cone.
    EXPECT_TRUE(TheShop().Purchase(CONE)) << "a purchase reaches a list that has nothing of it";
}

TEST_F(ShopGuiTest, TheShopOpensOnTheFirstTabWithSomethingAffordable) {
    SceneObject& screen = Spawn(R"({"template": "Shop/Gui/ShopScreen"})");
    InitScreen(screen);
    RunFrames();
    ShopGUI& shop = *screen.GetComponent<ShopGUI>();
    // The names of all active tabs are joined, so two tabs active at once would give a longer
    // string and fail the comparison.
    const auto active = [&shop] {
        std::string names;
        for (int index = 0; index < ShopGUI::TAB_COUNT; ++index) {
            const GUI3DTab* tab = shop.Tab(static_cast<ShopGUI::ShopTab>(index));
            if (tab != nullptr && tab->TabActive()) {
                names += tab->Object().Name();
            }
        }
        return names;
    };

    // These two would otherwise be affordable as well, and the search could stop at a tab other
    // than Boosts.
    for (const int cheapest : {Shop::MAGNET_ID, Shop::WARP_ID}) {
        TheShop().GetItem(cheapest)->Enabled = false;
    }
    SetCash(300, 0);  // Two boosts and nothing else.
    EXPECT_EQ(shop.GetItemsCountAvailableInTab(ShopGUI::ShopTab::Boosts, true, false), 2);
    shop.ShowTabWithSomethingToBuyInSkullies();
    EXPECT_EQ(active(), "Boosts");

    SetCash(0, 0);
    // Worlds is chosen by hand so that the next call can be seen to leave it alone when nothing is
    // affordable.
    shop.ShowTab(ShopGUI::ShopTab::Worlds, 12345);  // An unknown id only switches the tab.
    shop.ShowTabWithSomethingToBuyInSkullies();
    EXPECT_EQ(active(), "Worlds");

    SetCash(0, 25);
    shop.ShowTabWithSomethingToBuyInBucks();
    EXPECT_EQ(active(), "Characters") << "the alien costs 25 bucks";
}

class ExchangeTest : public ShopGuiTest {
protected:
    /// The exchange popup shown for the missing skullies of the item, as the buy popup would show it.
    NotEnoughSkulliesPopup& Show(int missing, int id) {
        SceneObject& object =
            Spawn(R"({"active": false, "components": {"GUI3DPopup": {}, "NotEnoughSkulliesPopup": {}}})");
        // The popup is spawned inactive and given its parameters before it is activated, so they
        // are there when it starts. std::any is read back by exact type: the first must be an int
        // and the second the shared pointer to the item.
        object.GetComponent<GUI3DPopup>()->Params = {std::any(missing), std::any(TheShop().GetItem(id))};
        object.SetActive(true);
        return *object.GetComponent<NotEnoughSkulliesPopup>();
    }

    void Confirm(NotEnoughSkulliesPopup& popup) {
        // The close event is raised directly, since no popup manager exists here to close the
        // popup.
        popup.GetComponent<GUI3DPopup>()->CloseEvent.Raise(GUI3DPopupResult::Yes);
    }
};

TEST_F(ExchangeTest, TheMissingSkulliesAreBoughtWithBucksAndTheItemIsWorn) {
    // The cone costs 1,000: the player's 300 skullies and the missing 700 are used up, and the 700
    // cost 2 of the 5 bucks. The cash is set before the listeners are added, so they count only
    // what the exchange does.
    SetCash(300, 5);
    int softEvents = 0;
    int hardEvents = 0;
    Save().PlayerSoftCashChangeEvent.Add([&softEvents](int) { ++softEvents; });
    Save().PlayerHardCashChangeEvent.Add([&hardEvents](int) { ++hardEvents; });
    NotEnoughSkulliesPopup& popup = Show(700, CONE);
    Confirm(popup);
    EXPECT_EQ(Save().PlayerSoftCash(), 0);
    EXPECT_EQ(Save().PlayerHardCash(), 3);
    EXPECT_TRUE(TheShop().HasPurchasedItem(CONE));
    EXPECT_EQ(TheShop().GetCurrentHat()->Id, CONE);
    // At least one event is asked for, not exactly one, because the exchange may change a balance
    // in more than one step.
    EXPECT_GE(softEvents, 1) << "the counters hear of the skullies spent";
    EXPECT_GE(hardEvents, 1);
}

TEST_F(ExchangeTest, ShortOfBothNothingIsSpent) {
    // One buck is less than the 2 that 700 skullies cost. The exchange must be all or nothing, so
    // the 300 skullies stay too.
    SetCash(300, 1);
    Confirm(Show(700, CONE));
    EXPECT_EQ(Save().PlayerSoftCash(), 300);
    EXPECT_EQ(Save().PlayerHardCash(), 1);
    EXPECT_FALSE(TheShop().HasPurchasedItem(CONE));
}

TEST_F(ExchangeTest, AMissionSkipPaidInBucksIsSavedAndHidesItsButton) {
    Spawn(R"({"components": {"MissionsManager": {"missionsShop": [
        {"id": 11, "identifier": "spend", "missionType": "SpendCash",
         "amountPerDifficulty": [{"amount": 5000}, {"amount": 5000}, {"amount": 5000}, {"amount": 5000}]}]}}})");
    RunFrames(1);
    Mission* mission = MissionsManager::Instance()->GetActiveMission(0);
    ASSERT_NE(mission, nullptr);
    SceneObject& button = Spawn(R"({"components": {"GUI3DButton": {}}})");
    SceneObject& object = Spawn(R"({"active": false, "components": {"GUI3DPopup": {}, "NotEnoughSkulliesPopup": {}}})");
    // Here the second parameter is a mission and not an item. The third and fourth stay empty,
    // because the button to hide is expected at the fifth place.
    object.GetComponent<GUI3DPopup>()->Params = {std::any(300), std::any(mission), std::any(), std::any(),
                                                 std::any(button.GetComponent<GUI3DButton>())};
    object.SetActive(true);
    // The 200 in hand and the missing 300 make up the price of the skip; the 300 cost one buck,
    // which leaves 3.
    SetCash(200, 4);
    int softEvents = 0;
    Save().PlayerSoftCashChangeEvent.Add([&softEvents](int) { ++softEvents; });
    Confirm(*object.GetComponent<NotEnoughSkulliesPopup>());
    EXPECT_TRUE(mission->completed);
    EXPECT_EQ(Save().PlayerSoftCash(), 0);
    EXPECT_EQ(Save().PlayerHardCash(), 3);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_GE(softEvents, 1);
    ASSERT_FALSE(Save().ActiveMissionProgress.empty());
    // The progress is read from the save and not from the mission object, which proves that the
    // skip was written at once.
    EXPECT_FLOAT_EQ(Save().ActiveMissionProgress[0].percent, 1.0f) << "the skip outlives the scene";
}

TEST_F(ShopGuiTest, TheOwnedItemPopupTurnsAndScalesTheIconAsTheItemAsks) {
    ItemInfo& cone = *TheShop().GetItem(CONE);
    // The rotation is in degrees around z and the scale is a percentage, so 50 becomes 0.5.
    cone.PopupRotation = 30;
    cone.PopupScale = 50;
    SceneObject& object = Spawn(R"({"template": "Shop/Gui/Popups/ItemInfo", "active": false})");
    GUI3DPopup& popup = *object.GetComponent<GUI3DPopup>();
    ASSERT_TRUE(popup.Icon);
    popup.Params = {std::any(TheShop().GetItem(CONE))};
    object.SetActive(true);
    const Transform& icon = popup.Icon->GetTransform();
    EXPECT_NEAR(icon.LocalEulerAngles().z, 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 0.5f);

    // The popup applies the item's values when it is activated, so it is switched off and on again
    // to pick up the new scale. Taken literally, 0 percent would make the icon vanish.
    object.SetActive(false);
    cone.PopupScale = 0;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f) << "no scale given is the icon's own size";
    cone.PopupRotation = 0;
}

TEST_F(ShopGuiTest, AScreenWithNoOutroToPlayHidesAtOnce) {
    SceneObject& root = Spawn(R"({"components": {"GUI3DManager": {}}, "children": [
        {"name": "Cash", "tag": "GUI", "components": {"GUI3D": {}, "GUIEnablerByState": {"EnabledStates": ["Shop"]}}}]})");
    RunFrames();
    auto& enabler = *root.GetTransform().Find("Cash")->Object().GetComponent<GUIEnablerByState>();
    enabler.GUI3DInit();
    enabler.Show();
    // Checked first, because hiding something that was never shown would prove nothing.
    ASSERT_TRUE(enabler.IsShown());
    enabler.Hide();
    EXPECT_FALSE(enabler.IsShown());
    EXPECT_FALSE(enabler.IsHiding()) << "no outro means no wait";
    EXPECT_FALSE(GUI3DManager::Instance()->IsActive("Cash"));
}

TEST_F(ShopGuiTest, TheBigPictureFallsBackToTheHdNameForItsSkin) {
    const std::shared_ptr<AvatarInfo> pimo = TheShop().GetCurrentCharacter();
    const int skin = AvatarBigPicture::SkinFor(*pimo);
    EXPECT_EQ(skin, static_cast<int>(GUI3DGlobalParameters::Instance().GetSkinType("AvatarHDHeads", "PimoHead")));
    // Two failed lookups would both give None and count as equal above, so the skin must also be a
    // real one.
    EXPECT_NE(skin, static_cast<int>(GUI3DSkinType::None));
}

TEST_F(ShopGuiTest, AGearKindShowsWhatIsWornOfIt) {
    // The id of the kind of gear, not of a hat; the tile shows it as long as no hat is worn.
    constexpr int HATS = 3000;
    SceneObject& object = Spawn(R"({"template": "Shop/Gui/GearTypeTile"})");
    RunFrames();
    auto& tile = *object.GetComponent<FilterTypeSelectItem>();
    tile.Create(TheShop().GetItem(HATS), {}, nullptr);
    tile.Refresh();
    EXPECT_EQ(tile.ShownItem()->Id, HATS) << "no hat is worn";
    SetCash(5000, 0);
    ASSERT_TRUE(TheShop().Purchase(CONE));
    TheShop().Equip(CONE);
    // What counts as worn is looked up at the call, so the answer changes before the tile has been
    // redrawn.
    EXPECT_EQ(tile.ShownItem()->Id, CONE);
    tile.Refresh();
    const AvailableItems& badge = *object.GetComponentInChildren<AvailableItems>(Search::IncludeInactive);
    EXPECT_EQ(badge.Tag, "Hat");
    // The cone took 1,000 of the 5,000, which leaves 4,000 to spend. The cone itself no longer
    // counts, as it is owned.
    EXPECT_EQ(badge.Count(), 5) << "five of the hats left cost 4,000 or less";
}

TEST_F(ShopGuiTest, AGearKindTileShowsWhatIsWornAgainWhenItsPageGoesOrItsPicturesReload) {
    constexpr int HATS = 3000;
    SetCash(5000, 0);
    ASSERT_TRUE(TheShop().Purchase(CONE));
    ASSERT_TRUE(TheShop().Purchase(TOP_HAT));
    // Both calls must lead to the same redraw, so they are held as member pointers and run through
    // one body.
    const std::vector<std::pair<const char*, void (FilterTypeSelectItem::*)()>> ways = {
        {"page gone", &FilterTypeSelectItem::InactivePage},
        {"pictures reloaded", &FilterTypeSelectItem::RefreshAssets}};
    for (const auto& [name, way] : ways) {
        // Each round puts the cone back on, because the previous round ended with the top hat.
        TheShop().Equip(CONE);
        SceneObject& object = Spawn(R"({"template": "Shop/Gui/GearTypeTile"})");
        RunFrames();
        auto& tile = *object.GetComponent<FilterTypeSelectItem>();
        tile.Create(TheShop().GetItem(HATS), {}, nullptr);
        tile.Refresh();
        const GUI3DSkinType coneSkin = tile.Icon->Skin;
        TheShop().Equip(TOP_HAT);
        // The picture must still be the old one here, or the check after the call would pass
        // without the call having done anything.
        ASSERT_EQ(tile.Icon->Skin, coneSkin) << name << ": the tile of the hats hears nothing of another hat";
        (tile.*way)();
        EXPECT_NE(tile.Icon->Skin, coneSkin) << name;
    }
}

TEST_F(ShopGuiTest, EverythingOnOfferHasANameADescriptionAPriceAndAnIcon) {
    const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    int offered = 0;
    for (const std::string_view type : {"Character", "Gear", "Upgrade", "Boost", "World", "Pack"}) {
        for (const std::shared_ptr<ItemInfo>& item : TheShop().GetItemsByType(type)) {
            if (!item->Enabled) {
                continue;
            }
            ++offered;
            // Adds the item's id to every failure below, which otherwise would not say which item
            // is meant.
            SCOPED_TRACE(item->Id);
            EXPECT_FALSE(item->Name.empty());
            EXPECT_FALSE(item->Description.empty());
            EXPECT_NE(skins.GetSkinType(item->PictureGroup, item->PictureName), GUI3DSkinType::None);
            EXPECT_NE(skins.GetSkinType(item->HdPictureGroup, item->HdPictureName), GUI3DSkinType::None);
            // A reward costs nothing: its tile asks before it starts, and its currency is the one it pays in.
            const MarketItemInfo* market = AsMarketItem(*item);
            const bool isReward = item->Tag == "OfferWall" || (market != nullptr && market->IsReward());
            // An item that is free from the start is accepted only if it can be worn or selected,
            // as the player's starting equipment is.
            const bool isDefault = item->OrigPrice == 0 && (item->Equippable || item->Selectable);
            EXPECT_TRUE(isReward || isDefault || ShopBase::GetItemPrice(*item) > 0);
            // A sale truncates a small price in bucks to nothing, which would then be owned for free.
            EXPECT_TRUE(isReward || !item->HardCash || item->OrigPrice >= 4);
        }
    }
    // Without this a catalog that failed to load would pass, because the loops would have nothing
    // to check.
    EXPECT_GT(offered, 60);
}

}  // namespace
}  // namespace vallundo
