/*
 * Picks prizes from the mystery box and level tables, and turns a prize into property of the
 * player. The getters hand out a Reward. The AddRewardToInventory overloads reduce a reward, a
 * race's prize or a challenge's prize to a kind, a count, an item id and a difficulty, and meet in
 * one switch that changes the save, the shop, the player or the start preferences and then saves.
 * Granting is static and reads neither table, so a caller can pick a prize, show it by Name and
 * grant that same object later.
 */
#include "run/progression/rewards_manager.h"

#include <fmt/format.h>

#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "challenges/versus_data.h"
#include "character/char_helper.h"
#include "core/save/player_account.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_localization.h"
#include "run/level_start_preferences.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(RewardsManager);

namespace {

constexpr float ICON_TILT_DEGREES = 15.0f;

// The kinds that Name may look up in the shop catalog when they carry no text. Virezure, Bucks,
// ExtraLife, BonusCap and UnlockDiffLevel are left out, so their names come from the localized
// text alone.
bool IsItemKind(RewardsManager::RewardType type) {
    using enum RewardsManager::RewardType;
    return type == ShopItem || type == Shield || type == NOT_USED_Resurrect || type == SafetySpring || type == Clover ||
           type == Scarf || type == EarlyStart;
}

/// A prize's item id text: -1, which no catalog holds, when it is not a number.
int MobRewardItemId(const std::string& text) {
    return ParseInt(text).value_or(-1);
}

}  // namespace

// The other constructors delegate here, directly or through one another, so each starts from the
// tilted icon; Describe exposes Rotation, so data can replace it.
RewardsManager::Reward::Reward() : Rotation(Euler(ICON_TILT_DEGREES, 0.0f, 0.0f)) {}

RewardsManager::Reward::Reward(RewardType type, std::string locale, std::string textId, int itemId, int count)
    : Reward() {
    // A delegating constructor can hold no member initialisers of its own, so the fields are
    // assigned in the body, over the defaults.
    Type = type;
    Locale = std::move(locale);
    TextId = std::move(textId);
    ItemId = itemId;
    Count = count;
}

// A DifficultyType as last argument, not an int, selects this constructor over the one that takes
// a count. The count of 0 makes Name leave the text as it is written.
RewardsManager::Reward::Reward(RewardType type, std::string locale, std::string textId, DifficultyType diffType)
    : Reward(type, std::move(locale), std::move(textId), 0, 0) {
    Difficulty = diffType;
}

void RewardsManager::Reward::Describe(Fields& fields) {
    fields.Add("Type", Type);
    fields.Add("Locale", Locale);
    fields.Add("TextId", TextId);
    fields.Add("ItemId", ItemId);
    fields.Add("Count", Count);
    fields.Add("Difficulty", Difficulty);
    fields.Add("IconPos", IconPos);
    fields.Add("IconScale", IconScale);
    fields.Add("Rotation", Rotation);
}

// A consumable from GetBonusReward has no text, so the catalog names it by ItemId. The skullies
// bonus has a text and a count of 1000, so "{0}" in that text becomes "1000". With a count of zero
// or less, "{0}" stays in the text.
std::string RewardsManager::Reward::Name() const {
    if (IsItemKind(Type) && TextId.empty()) {
        const std::shared_ptr<ItemInfo> item = ShopBase::Instance()->GetItem(ItemId);
        return item ? item->Name : "!ITEM_NOT_FOUND!";
    }
    const std::string text(GUI3DLocalization::Instance().GetText(Locale, TextId, "!BAD_TEXT!"));
    return Count > 0 ? ReplaceAll(text, "{0}", std::to_string(Count)) : text;
}

void RewardsManager::Describe(Fields& fields) {
    fields.Add("Locale", Locale);
    fields.Add("MysteryBoxRewards", MysteryBoxRewards);
    fields.Add("LevelUpRewards", LevelUpRewards);
}

void RewardsManager::Initialize() {
    // Loads the manager's own sheet. Name looks in the sheet that each reward names, which may be
    // another one.
    GUI3DLocalization::Instance().Load(Locale);
}

std::shared_ptr<RewardsManager::Reward> RewardsManager::GetRandomMysteryBoxReward() const {
    if (MysteryBoxRewards.empty()) {
        return nullptr;
    }
    // This is the table's own entry, not a copy: a change made through the pointer stays in the
    // table.
    return MysteryBoxRewards[Random().Range(0, static_cast<int>(MysteryBoxRewards.size()))];
}

std::shared_ptr<RewardsManager::Reward> RewardsManager::GetMysteryBoxReward(int id) const {
    // The id is a position in the table: with 5 entries, 0 to 4 are found, while -1 and 5 give
    // null.
    if (id < 0 || id >= static_cast<int>(MysteryBoxRewards.size())) {
        return nullptr;
    }
    return MysteryBoxRewards[id];
}

std::shared_ptr<RewardsManager::Reward> RewardsManager::GetBonusReward(int level) const {
    // Levels count from 1, so level 3 reads entry 2. A null entry is treated like a level past the
    // table and takes the odd or even rule below.
    if (level >= 1 && level <= static_cast<int>(LevelUpRewards.size()) && LevelUpRewards[level - 1]) {
        const std::shared_ptr<Reward>& reward = LevelUpRewards[level - 1];
        if (reward->Type != RewardType::ShopItem) {
            return reward;
        }
        const std::shared_ptr<ItemInfo> item = ShopBase::Instance()->GetItem(reward->ItemId);
        // The table's item is given when it is neither purchased nor upgraded, or when the catalog
        // does not know it. Otherwise control drops to the skullies at the end, on odd levels too,
        // since the consumables belong to the else branch of the table test.
        if (!item || (!item->Purchased && item->Upgrades == 0)) {
            return reward;
        }
    } else if (level % 2 != 0) {
        static constexpr std::pair<RewardType, int> CONSUMABLES[] = {{RewardType::Clover, CLOVER_ID},
                                                                     {RewardType::Shield, SHIELD_ID},
                                                                     {RewardType::ShopItem, EARLY_START_ID},
                                                                     {RewardType::SafetySpring, SAFETY_SPRING_ID}};
        // Drawn anew at each call, so two calls for the same odd level past the table may give
        // different prizes. Keep the returned reward when the prize shown must be the prize
        // granted. The texts are empty, so Name takes the item's name from the catalog.
        const auto [type, item] = CONSUMABLES[Random().Range(0, 4)];
        return std::make_shared<Reward>(type, std::string(), std::string(), item, 1);
    }
    return std::make_shared<Reward>(RewardType::Virezure, Locale, std::string(SKULLIES_TEXT_ID), SKULLIES_REWARD);
}

void RewardsManager::AddRewardToInventory(const Reward& reward) {
    AddRewardToInventory(reward.Type, reward.Count, reward.ItemId, reward.Difficulty);
}

// The common end of the overloads. The account's data must be loaded, since the save is used on
// each path. What count means depends on the kind: an amount of money, a number of consumables or
// the bonus cap; ShopItem, Scarf, ExtraLife and UnlockDiffLevel do not read it.
void RewardsManager::AddRewardToInventory(RewardType rewardType, int count, int shopItemId,
                                          DifficultyType unlockedDifficulty) {
    GameData* save = PlayerAccount::GameData();
    ShopBase* shop = ShopBase::Instance();
    switch (rewardType) {
        case RewardType::Virezure:
            save->AddPlayerSoftCash(count);
            break;
        case RewardType::Bucks:
            save->AddPlayerHardCash(count);
            break;
        case RewardType::ShopItem:
        case RewardType::Scarf: {
            shop->AddItemToInventory(shopItemId, true);
            // Looked up after the item is added, to learn whether it can be worn; an id that the
            // catalog lacks is not equipped.
            const std::shared_ptr<ItemInfo> item = shop->GetItem(shopItemId);
            if (item && item->Equippable) {
                shop->Equip(shopItemId);
            }
            break;
        }
        case RewardType::ExtraLife: {
            // The life goes to the player's own inventory, not through the shop or the save, so a
            // player must exist at this moment. Without one the grant is dropped and the method
            // goes on to the save.
            PlayerAvatar* player = CharHelper::GetAvatar();
            if (player == nullptr || player->GetInventory() == nullptr) {
                Log::Warning("An extra life was granted with no rider to take it; it is not given.");
                break;
            }
            player->GetInventory()->AddLifeNextSession();
            break;
        }
        case RewardType::Shield:
            shop->AddItemToInventory(SHIELD_ID, count, true);
            break;
        case RewardType::SafetySpring:
            shop->AddItemToInventory(SAFETY_SPRING_ID, count, true);
            break;
        case RewardType::Clover:
            shop->AddItemToInventory(CLOVER_ID, count, true);
            break;
        case RewardType::EarlyStart:
            shop->AddItemToInventory(EARLY_START_ID, count, true);
            break;
        case RewardType::BonusCap:
            // Here count is the cap itself, not a number of things to add.
            save->SetBonusCap(count);
            break;
        case RewardType::UnlockDiffLevel:
            // The location stays as it is and only the difficulty changes.
            // LevelUpManager::UnlockedLevel does not read this choice: it works out the unlocked
            // difficulty from the level bonuses.
            LevelStartPreferences::SelectLocation(LevelStartPreferences::Location(), unlockedDifficulty);
            break;
        // None and NOT_USED_Resurrect grant nothing, but the save below still runs.
        default:
            break;
    }
    save->Save();
}

// A kind without a case becomes None, which AddMobRewardToInventory takes as the sign to stop
// before anything is saved.
RewardsManager::RewardType RewardsManager::MobRewardType(PimoMobRewardType type) {
    switch (type) {
        case PimoMobRewardType::BUCKS:
            return RewardType::Bucks;
        case PimoMobRewardType::SKULLIES:
            return RewardType::Virezure;
        case PimoMobRewardType::SHOP_ITEM:
            return RewardType::ShopItem;
        case PimoMobRewardType::SHIELD:
            return RewardType::Shield;
        case PimoMobRewardType::SAFETY_SPRING:
            return RewardType::SafetySpring;
        case PimoMobRewardType::CLOVER:
            return RewardType::Clover;
        case PimoMobRewardType::SCARF:
            return RewardType::Scarf;
        case PimoMobRewardType::EARLY_START:
            return RewardType::EarlyStart;
        default:
            return RewardType::None;
    }
}

void RewardsManager::AddRewardToInventory(const VersusRewardData& reward) {
    // Easy only fills the parameter, which no kind but UnlockDiffLevel reads.
    AddRewardToInventory(reward.rewardType, reward.amount, reward.itemId, DifficultyType::Easy);
}

void RewardsManager::AddRewardToInventory(const PimoMobRewardData& reward) {
    AddMobRewardToInventory(reward.RewardType, reward.RewardItemId, reward.RewardItemCount);
}

void RewardsManager::AddRewardToInventory(const PimoMobData& challenge) {
    AddMobRewardToInventory(challenge.RewardType, challenge.RewardItemId, challenge.RewardItemCount);
}

// A SCARF prize with the text "310" goes on as Scarf with item 310. A CLOVER prize with a count of
// 2 adds two of CLOVER_ID, whatever its text holds.
void RewardsManager::AddMobRewardToInventory(PimoMobRewardType type, const std::string& itemId, int count) {
    const RewardType granted = MobRewardType(type);
    if (granted == RewardType::None) {
        return;
    }
    // Only a shop item and a scarf name their item; the consumables have theirs.
    const bool namesItem = granted == RewardType::ShopItem || granted == RewardType::Scarf;
    AddRewardToInventory(granted, count, namesItem ? MobRewardItemId(itemId) : -1, DifficultyType::Easy);
}

}  // namespace vallundo
