/*
 * Checks the shop end to end: buying, wearing, upgrading, sales, item lists and the daily reward.
 * The cases act on the shop's shared instance and read the outcome from the save, the stored
 * preferences or the events they listen for. Those that need goods of their own write the XML
 * lists first and have the shop read them afterwards. Calendar is moved by hand, so sales and
 * streaks run out without waiting.
 */
#include "shop/shop.h"

#include <random>

#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "core/stored_prefs_wrapper.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "shop/offers/daily_reward_mgr.h"
#include "shop/offers/sales_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

class ShopTest : public EngineTest {
protected:
    static constexpr int CONE = 4200;
    static constexpr int SURVIVAL_KIT = 220;

    static GameData& Save() { return *PlayerAccount::GameData(); }
    static Shop& TheShop() { return *Shop::Instance(); }

    static void SetCash(int skullies, int bucks) {
        Save().SetPlayerSoftCash(skullies);
        Save().SetPlayerHardCash(bucks);
    }

    // Replaces the whole list file, so what it held before is gone for the test. The shop has to
    // read its lists after this call for the new items to count.
    void WriteList(std::string_view name, std::string_view items) {
        WriteAsset(fmt::format("Shop/Def/{}.xml", name),
                   fmt::format("<itemslist><items>{}</items></itemslist>", items));
    }
};

TEST_F(ShopTest, WhatIsBoughtAndWornSurvivesARestart) {
    SetCash(1200, 0);
    EXPECT_EQ(TheShop().GetCurrentHat(), nullptr);
    EXPECT_EQ(TheShop().GetCurrentScarf()->Id, 4300);
    ASSERT_TRUE(TheShop().Purchase(CONE));
    TheShop().Equip(CONE);
    // Taken off on purpose: the null scarf after the restart shows that loading keeps an emptied
    // slot empty and does not bring the default back.
    TheShop().Unequip(4300, false);

    Restart();
    Save().Load();
    EXPECT_EQ(Save().PlayerSoftCash(), 200);
    EXPECT_TRUE(TheShop().HasPurchasedItem(CONE));
    EXPECT_EQ(TheShop().GetCurrentHat()->Template, "TrafficCone");
    EXPECT_EQ(TheShop().GetCurrentScarf(), nullptr) << "the default scarf is only for the first session";
}

TEST_F(ShopTest, EachUpgradeStepHasItsPriceAndCountsOnceForMissions) {
    SetCash(100000, 0);
    TheShop().Reset();
    std::vector<int> paid;
    GameEventDispatcher::AddListener(ShopItemEvent::ITEM_BOUGHT, [&paid](const Referable*, const GameEvent& event) {
        paid.push_back(event.As<ShopItemEvent>()->shopItem->PricePaid);
    });
    // The magnet has four paid steps. The fifth purchase still answers true and sends its event,
    // but at a price of 0: 150 + 1500 + 3500 + 8000 = 13150, and 100000 - 13150 = 86850.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(TheShop().Purchase(Shop::MAGNET_ID));
    }
    EXPECT_THAT(paid, testing::ElementsAre(150, 1500, 3500, 8000, 0));
    EXPECT_EQ(Save().PlayerSoftCash(), 86850);
    EXPECT_EQ(TheShop().GetItemUpgradeVal(Shop::MAGNET_ID, 0.0f), 6.0f);
}

TEST_F(ShopTest, AnUpgradeMaxedOnAnotherDeviceShowsAsOwnedAtTheFirstRefresh) {
    Save();
    TheShop();
    // Four is the number of paid magnet steps, so this completes the upgrade in the save without a
    // purchase. One RefreshItems must then bring the shop's item up to date.
    Save().AddItemsWithoutCounting(Shop::MAGNET_ID, 4, 0);
    TheShop().RefreshItems();
    EXPECT_TRUE(TheShop().HasPurchasedItem(Shop::MAGNET_ID));
}

TEST_F(ShopTest, ASlotHoldsOneItemAndTellsItsListenersInOrder) {
    std::vector<std::string> heard;
    const auto onEquip = [&heard](ItemInfo& item) { heard.push_back(fmt::format("on {}", item.Id)); };
    const auto onUnequip = [&heard](ItemInfo& item, bool next) {
        heard.push_back(fmt::format("off {} {}", item.Id, next));
    };
    TheShop().AddEquipEventListener(onEquip);
    TheShop().AddUnequipEventListener(onUnequip);
    ASSERT_EQ(TheShop().GetCurrentSnowboard()->Id, 4000);
    TheShop().Equip(4001);
    // The old item comes off before the new one goes on; true tells the listener that another item
    // follows into the slot.
    EXPECT_THAT(heard, testing::ElementsAre("off 4000 true", "on 4001"));
    EXPECT_EQ(StoredPrefsWrapper::GetInt("equipped_Snowboard_id", -1), 4001);

    // Item 4001 is worn, yet taking off 4000 clears the stored id. The item's Equipped flag is
    // separate and stays true, while LoadCurrentEquip goes by the stored id.
    TheShop().Unequip(4000, false);
    EXPECT_EQ(StoredPrefsWrapper::GetInt("equipped_Snowboard_id", -1), -1) << "the slot is emptied whatever it held";
    EXPECT_TRUE(TheShop().GetItem(4001)->Equipped);
    EXPECT_EQ(TheShop().LoadCurrentEquip("Snowboard"), nullptr);

    StoredPrefsWrapper::SetInt("equipped__id", Shop::SHIELD_ID);  // the slot of what names none
    EXPECT_FALSE(TheShop().IsEquipped(*TheShop().GetItem(Shop::SHIELD_ID))) << "a boost is not worn";
    StoredPrefsWrapper::SetInt("selected_World_id", 987654);
    EXPECT_EQ(TheShop().LoadCurrentSelect("World"), nullptr);
}

TEST_F(ShopTest, TakingAwayAListenerAddedTwiceTakesItsFirstCopy) {
    std::vector<std::string> heard;
    // Kept in named variables so that the very callback that was added can be passed again to
    // remove it.
    const ShopBase::OnEquip first = [&heard](ItemInfo&) { heard.emplace_back("first"); };
    const ShopBase::OnEquip second = [&heard](ItemInfo&) { heard.emplace_back("second"); };
    TheShop().AddEquipEventListener(first);
    TheShop().AddEquipEventListener(second);
    TheShop().AddEquipEventListener(first);
    TheShop().RemoveEquipEventListener(first);
    TheShop().Equip(4001);
    EXPECT_THAT(heard, testing::ElementsAre("second", "first"));
}

TEST_F(ShopTest, ShortMoneyAndUnknownIdsChangeNothing) {
    SetCash(999, 3);
    for (const int id : {CONE, SURVIVAL_KIT, Shop::SKULLIES_SK1, 987654}) {
        EXPECT_FALSE(TheShop().Purchase(id)) << id;
    }
    TheShop().ConsumeItem(987654);
    EXPECT_EQ(Save().PlayerSoftCash(), 999);
    EXPECT_EQ(Save().PlayerHardCash(), 3);
    EXPECT_TRUE(Save().PurchasedItems.empty());
}

TEST_F(ShopTest, NoSequenceOfPurchasesMakesMoneyOrTakesItWithoutDelivering) {
    struct Holding {
        int soft = 0;
        int hard = 0;
        std::vector<std::tuple<bool, int, int>> items;  ///< Purchased, upgrades and count of each item.
        bool operator==(const Holding&) const = default;
    };
    const auto holding = [] {
        Holding now{Save().PlayerSoftCash(), Save().PlayerHardCash(), {}};
        for (const std::shared_ptr<ItemInfo>& item : TheShop().GetItems()) {
            now.items.emplace_back(item->Purchased, item->Upgrades, item->Count);
        }
        return now;
    };
    const ItemList& items = TheShop().GetItems();
    // The fixed seed repeats the same run, so a failing step can be reproduced. Cash is dealt anew
    // every 40 steps, up to 19,999 skullies and 59 bucks, to mix purchases with refusals.
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        if (step % 40 == 0) {
            SetCash(static_cast<int>(random() % 20000), static_cast<int>(random() % 60));
        }
        const std::shared_ptr<ItemInfo>& item = items[random() % items.size()];
        SCOPED_TRACE(item->Id);
        const Holding before = holding();
        // Market items are paid for in bucks even where their HardCash flag is not set.
        const bool hardPrice = item->HardCash || AsMarketItem(*item) != nullptr;
        // Read before buying, because a purchase can change the price: after its 150 step the
        // magnet asks for 1,500.
        const int price = TheShop().GetItemPrice(item->Id);
        const bool bought = TheShop().Purchase(item->Id);
        const Holding after = holding();
        if (!bought) {
            EXPECT_EQ(after, before) << "a refused purchase changes nothing";
            continue;
        }
        // An item already owned also answers true, so only a changed balance shows that something
        // was really bought.
        const bool paid = after.soft != before.soft || after.hard != before.hard;
        if (!paid) {
            continue;  // Already owned: nothing moves.
        }
        EXPECT_EQ(before.hard - after.hard, hardPrice ? price : 0);
        if (AsMarketItem(*item) != nullptr) {
            EXPECT_EQ(after.soft - before.soft, item->PackCount) << "a pack exchanges bucks for its skullies";
        } else {
            EXPECT_EQ(before.soft - after.soft, hardPrice ? 0 : price);
            EXPECT_NE(after.items, before.items) << "what is paid for is delivered";
        }
        EXPECT_GT(price, 0);
    }
}

TEST_F(ShopTest, PacksDeliverTheirContents) {
    // One skullies pack and two kits cost 12 bucks together, which leaves 8 of the 20.
    SetCash(0, 20);
    ASSERT_TRUE(TheShop().Purchase(Shop::SKULLIES_SK1));
    ASSERT_TRUE(TheShop().Purchase(SURVIVAL_KIT));
    ASSERT_TRUE(TheShop().Purchase(SURVIVAL_KIT));
    TheShop().ConsumeItem(Shop::SHIELD_ID);
    EXPECT_EQ(Save().PlayerSoftCash(), 1700);
    EXPECT_EQ(Save().PlayerHardCash(), 8);
    EXPECT_EQ(TheShop().GetItem(Shop::SHIELD_ID)->Count, 4);
}

TEST_F(ShopTest, ALinksRewardIsPaidAfterItsDelayAndOnlyOnceAndNotOfferedWithoutAPage) {
    WriteList("bucks", R"(<item id="9000" tag="OpenURL" type="Pack" count="5" hard_cash="1" one_time="true"/>)");
    Restart();
    EXPECT_EQ(TheShop().GetItem(9000), nullptr) << "as shipped the game names no page, and a visit to none is no offer";
    ASSERT_TRUE(ReplaceFile(DataFolder::PathOf("settings.json"), R"({"webPageUrl": "https://vallundo.example/"})"));
    Restart();
    ASSERT_NE(TheShop().GetItem(9000), nullptr);
    SetCash(0, 0);
    ASSERT_TRUE(TheShop().Purchase(9000));
    EXPECT_EQ(Save().PendingEarning, 5);
    RunSeconds(3.2);
    // Bought again after the first wait: a second wait must not turn the 5 bucks into 10.
    TheShop().Purchase(9000);
    RunSeconds(3.2);
    EXPECT_EQ(Save().PlayerHardCash(), 5);
    EXPECT_EQ(Save().PlayerSoftCash(), 0);
    EXPECT_EQ(Save().PendingEarning, 0);
}

TEST_F(ShopTest, FaultyRecordsAreLoggedAndSkipped) {
    // Item 9001 has no tag, 9002 a price that is not a number, 9003 a stray x in disable_for, and
    // id 1 already belongs to a rider. Item 9004 can be read but lists itself as its own content.
    WriteList("boosts", R"(<item id="9001" type="Boost"/>
        <item id="9002" tag="Boost" type="Boost" price="cheap"/>
        <item id="9003" tag="Boost" type="Boost" disable_for="x;13"/>
        <item id="1" tag="Boost" type="Boost"/>
        <item id="9004" tag="Boost" type="Boost" price="1" value_pack="true"><value_pack_item id="9004"/></item>)");
    WriteAsset("Shop/Def/hats.xml", "<itemslist>");
    SetCash(1, 0);
    // Of the boosts just 9004 is left. Buying it has to come to an end although its content leads
    // back to itself.
    EXPECT_EQ(TheShop().GetItemsByType("Boost").size(), 1u);
    EXPECT_TRUE(TheShop().Purchase(9004));
    EXPECT_THAT(TakeErrors(), testing::AllOf(HasSubstr("Couldn't load: Shop/Def/hats"), HasSubstr("item 1 is skipped"),
                                             HasSubstr("price=\"cheap\""), HasSubstr("'x' in disable_for"),
                                             HasSubstr("Duplicated id: 1"), HasSubstr("contains itself")));
}

TEST_F(ShopTest, ASaleCutsPricesUntilItExpiresEvenAcrossARestart) {
    Calendar::Set(*DateTime::Make(2026, 3, 1));
    // The text gives the first day, the number of days, the percent off and the item id. Three
    // days from March 1 end as March 4 begins, so the cone still costs 750 at 23:59 on March 3 and
    // 1,000 a minute later.
    SalesManager::Instance()->SetDailyOffer(*DailyOfferInfo::Parse("20260301;3;25;4200"));
    Restart();
    Calendar::Set(*DateTime::Make(2026, 3, 3, 23, 59));
    EXPECT_EQ(TheShop().GetItemPrice(CONE), 750);
    EXPECT_EQ(TheShop().GetItemPrice(Shop::MAGNET_ID), 150);
    Calendar::Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(TheShop().GetItemPrice(CONE), 1000);

    // The stored sale is scrambled with the build's key from the settings: another key reads nothing.
    Calendar::Set(*DateTime::Make(2026, 3, 2));
    EXPECT_TRUE(SalesManager::Instance()->LoadCurrentSale());
    const std::string shippedKey = Settings::Get("saleKey");
    Settings::Set("saleKey", "another build's key");
    EXPECT_FALSE(SalesManager::Instance()->LoadCurrentSale());
    Settings::Set("saleKey", shippedKey);

    // Refused in turn: more than 100 percent off, a day February does not have, a length of two
    // billion days, and a date of seven digits.
    for (const char* text : {"20260301;3;101;-1", "20260230;3;5;-1", "20260301;2000000000;5;-1", "2026031;3;5;-1"}) {
        EXPECT_FALSE(DailyOfferInfo::Parse(text)) << text;
    }

    // A discount past 100 that came some other way makes the item free, and buying it pays nobody.
    DailyOfferInfo generous = *DailyOfferInfo::Parse("20260303;3;5;4200");
    // Set by hand, since Parse refuses such a value. Worked out plainly, 150 percent off 1,000 is
    // -500, and buying would raise the balance from 10 to 510; the price has to stop at 0.
    generous.discount = 150;
    SalesManager::Instance()->SetDailyOffer(generous);
    EXPECT_EQ(TheShop().GetItemPrice(CONE), 0);
    SetCash(10, 0);
    TheShop().Purchase(CONE);
    EXPECT_EQ(Save().PlayerSoftCash(), 10);
}

TEST_F(ShopTest, TheWorkedPricesComeOutToTheDigit) {
    WriteList("boosts", R"(<item id="9100" tag="Boost" type="Boost" enabled="true" hard_cash="true" price="100"/>
        <item id="9101" tag="Boost" type="Boost" enabled="true" price="100"/>
        <item id="9102" tag="Boost" type="Boost" enabled="true" hard_cash="true" price="250"/>
        <item id="9103" tag="Skill" type="Upgrade" enabled="true" price="10" upgradeable="4" price1="20" price2="30"
              price3="40" price4="50" upgrade_val="1" upgrade_val_2="2" upgrade_val_3="3" upgrade_val_4="4" upgrade_val_5="5"/>)");
    WriteList("bucks", R"(<item id="9104" tag="Virezure" type="Pack" enabled="true" hard_cash="true" price="20"
        count="400"/>)");
    TheShop().Reset();
    Calendar::Set(*DateTime::Make(2026, 3, 1));

    // The backend's multiplier, held to 0.75 .. 5, is for prices in bucks only.
    for (const auto& [percent, inBucks] : {std::pair{0.5f, 75}, {1.0f, 100}, {7.0f, 500}}) {
        Save().Percent = percent;
        EXPECT_EQ(TheShop().GetItemPrice(9100), inBucks) << percent;
        EXPECT_EQ(TheShop().GetItemPrice(9101), 100) << percent;
    }
    Save().Percent = 1.0f;
    SalesManager::Instance()->SetDailyOffer(*DailyOfferInfo::Parse("20260301;1;15;9102"));
    EXPECT_EQ(TheShop().GetItemPrice(9102), 212) << "0.85 x 250 is cut to a whole buck";
    EXPECT_EQ(TheShop().GetItemPrice(9100), 100);
    // With -1 as the item id the sale is not tied to one item and reaches both currencies.
    SalesManager::Instance()->SetDailyOffer(*DailyOfferInfo::Parse("20260301;1;10;-1"));
    EXPECT_EQ(TheShop().GetItemPrice(9100), 90);
    EXPECT_EQ(TheShop().GetItemPrice(9101), 90);

    // Half price on a pack of 400 skullies for 20 bucks.
    SalesManager::Instance()->SetDailyOffer(*DailyOfferInfo::Parse("20260301;1;50;9104"));
    // Half of 20 is 10, so 9 bucks must not do. The sale cuts the price alone: all 400 skullies
    // arrive.
    SetCash(0, 9);
    EXPECT_FALSE(TheShop().CheckMoney(9104));
    SetCash(0, 10);
    ASSERT_TRUE(TheShop().Purchase(9104));
    EXPECT_EQ(Save().PlayerHardCash(), 0);
    EXPECT_EQ(Save().PlayerSoftCash(), 400);
    // A buck stands for 400 skullies, rounded up, so 401 already cost 2; even 0 cost 1.
    for (const auto& [skullies, bucks] : {std::pair{400, 1}, {401, 2}, {0, 1}, {800, 2}}) {
        EXPECT_EQ(TheShop().SoftCashPriceInHardCash(skullies), bucks) << skullies;
    }

    // A fifth step starts again at the first price and value; the engine's own lookup then answers the default.
    ItemInfo& upgrade = *TheShop().GetItem(9103);
    // Steps are written straight into the item to reach 5, one past the four it offers. The row
    // with 5 must stay last, because the lookup after the loop expects the default for that count.
    for (const auto& [steps, price, value] : {std::tuple{0, 10, 1.0f}, {1, 20, 2.0f}, {4, 50, 5.0f}, {5, 10, 1.0f}}) {
        upgrade.Upgrades = steps;
        EXPECT_EQ(upgrade.GetPrice(), static_cast<float>(price)) << steps;
        EXPECT_EQ(upgrade.GetUpgradeValue(), value) << steps;
    }
    EXPECT_EQ(TheShop().GetItemUpgradeVal(9103, -7.0f), -7.0f);

    const ItemInfo twin = upgrade;
    EXPECT_EQ(twin.CompareTo(upgrade), 0);
    // Different items give -1 in both directions, so the result tells same from different but is
    // no sort order.
    EXPECT_EQ(upgrade.CompareTo(*TheShop().GetItem(9100)), -1);
    EXPECT_EQ(TheShop().GetItem(9100)->CompareTo(upgrade), -1);

    const OnSale sale(*DateTime::Make(2026, 3, 1), 25.0f);
    // Discount is the factor left to pay, 1 - 25 / 100 = 0.75, while RealDiscount keeps the
    // percent. Without further arguments the sale names no item and lasts one day.
    EXPECT_EQ(sale.Discount, 0.75f);
    EXPECT_EQ(sale.RealDiscount, 25);
    EXPECT_EQ(sale.ItemId, -1);
    EXPECT_EQ(sale.ToDate, *DateTime::Make(2026, 3, 2));
}

TEST_F(ShopTest, TheAffordableCountGoesByBareCommas) {
    SetCash(100000, 0);
    const int characters = TheShop().CanPurchaseItemsCount("Character");
    const int gear = TheShop().CanPurchaseItemsCount("Gear");
    ASSERT_GT(characters, 0);
    ASSERT_GT(gear, 0);
    EXPECT_EQ(TheShop().CanPurchaseItemsCount("Character,Gear"), characters + gear);
    // The space stays part of the second name, which then matches no type, so the gear is not
    // counted.
    EXPECT_EQ(TheShop().CanPurchaseItemsCount("Character, Gear"), characters);
}

TEST_F(ShopTest, TheDailyRewardGrowsWithTheStreakAndIsPaidOnceADay) {
    // Days passed, then skullies paid. The first visit pays nothing; the following days pay 100,
    // 200, 300 and 500, then start again at 100. A gap of three days also starts again, and a
    // clock set back a day pays nothing.
    const std::pair<int, int> daysLaterAndPaid[] = {{0, 0},   {1, 100}, {0, 0},   {1, 200}, {1, 300},
                                                    {1, 500}, {1, 100}, {1, 200}, {3, 100}, {-1, 0}};
    for (const auto& [daysLater, paid] : daysLaterAndPaid) {
        Calendar::Advance(TimeSpan::FromDays(daysLater));
        const int before = Save().PlayerSoftCash();
        // A new manager for each visit, so the streak has to come from stored data and not from
        // the object.
        DailyRewardMgr().InitDailyReward();
        EXPECT_EQ(Save().PlayerSoftCash() - before, paid);
    }
}

}  // namespace
}  // namespace vallundo
