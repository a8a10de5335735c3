/*
 * Answers how many consumables the player may use now, and spends them through the shop. The Get
 * methods lay the rules of the run (game mode, finished challenge, first play) over the raw counts
 * from CountOf, while spending goes through one helper that does nothing where consumables are
 * barred or there is no shop. Lives are kept here and refilled by Reset; the price of a
 * resurrection follows from the rider's flags.
 */
#include "avatar/player/player_inventory.h"

#include "avatar/avatar_flags.h"
#include "challenges/mob_mission_manager.h"
#include "core/config_params.h"
#include "core/save/player_account.h"
#include "engine/scene/fields.h"
#include "run/game_mode_manager.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerInventory);

namespace {

bool InFinishedChallenge() {
    return GameModeManager::GetMode() == GameMode::Mob && MobMissionManager::IsAvailable() &&
           MobMissionManager::Instance()->CurrentMobFinished();
}

void Consume(int id) {
    if (GameModeManager::AllowConsumables() && Shop::IsAvailable()) {
        Shop::Instance()->ConsumeItem(id);
    }
}

}  // namespace

void PlayerInventory::Describe(Fields& fields) {
    AvatarInventory::Describe(fields);
    fields.Add("maxLives", maxLives);
    fields.Add("MinResurrectCost", MinResurrectCost);
    fields.Add("MaxResurrectCost", MaxResurrectCost);
}

int PlayerInventory::CountOf(std::shared_ptr<ItemInfo>& record, int id) {
    if (!record && Shop::IsAvailable()) {
        record = Shop::Instance()->GetItem(id);
    }
    return record ? record->Count : 0;
}

bool PlayerInventory::IsFirstPlay() {
    return ConfigParams::Instance()->PlaysCount == 1;
}

int PlayerInventory::Shields() {
    return CountOf(shieldItem, Shop::SHIELD_ID);
}

int PlayerInventory::SafetySprings() {
    return CountOf(safetySpringItem, Shop::SAFETY_SPRING_ID);
}

int PlayerInventory::LuckyBreakClovers() {
    return CountOf(cloverItem, Shop::CLOVER_ID);
}

int PlayerInventory::EarlyStarts() {
    return CountOf(earlyStartItem, Shop::EARLY_START_ID);
}

int PlayerInventory::GetShields() {
    // Comes before the mode check, so a finished challenge gives 999 even where consumables are
    // barred.
    if (InFinishedChallenge()) {
        return 999;
    }
    if (!GameModeManager::AllowConsumables()) {
        return 0;
    }
    const int owned = Shields();
    // The very first run comes with one shield as a gift.
    return IsFirstPlay() && owned == 0 ? 1 : owned;
}

void PlayerInventory::ConsumeShield() {
    // The gift shield is not in the shop's count, so there is nothing to take.
    if (IsFirstPlay() && Shields() == 0) {
        return;
    }
    Consume(Shop::SHIELD_ID);
}

void PlayerInventory::AddShield() {
    if (GameModeManager::AllowConsumables() && Shop::IsAvailable()) {
        Shop::Instance()->AddItemToInventory(Shop::SHIELD_ID, 1, true);
    }
}

int PlayerInventory::GetMaxLives() {
    if (GameModeManager::GetMode() == GameMode::Mob && MobMissionManager::IsAvailable()) {
        const PimoMobRequirements* requirements = MobMissionManager::Instance()->CurrentRequirements();
        // A challenge without a positive MaxDeaths falls back to maxLives.
        if (requirements != nullptr && requirements->MaxDeaths > 0) {
            return requirements->MaxDeaths;
        }
    }
    return maxLives;
}

int PlayerInventory::GetSafetySprings() {
    if (InFinishedChallenge() || !GameModeManager::AllowConsumables()) {
        return 0;
    }
    return SafetySprings();
}

void PlayerInventory::ConsumeSafetySpring() {
    Consume(Shop::SAFETY_SPRING_ID);
}

int PlayerInventory::GetLuckyBreakClovers() {
    return GameModeManager::AllowConsumables() ? LuckyBreakClovers() : 0;
}

void PlayerInventory::ConsumeLuckyBreakClover() {
    Consume(Shop::CLOVER_ID);
}

void PlayerInventory::Reset() {
    // Lives saved for the next session count once: with maxLives 1 and two saved, this run starts
    // with 3 and the next with 1.
    lives = GetMaxLives() + livesNextSession;
    livesNextSession = 0;
}

int PlayerInventory::GetEarlyStarts() {
    return GameModeManager::AllowConsumables() ? EarlyStarts() : 0;
}

void PlayerInventory::ConsumeEarlyStart() {
    Consume(Shop::EARLY_START_ID);
}

int PlayerInventory::GetResurrectCost() {
    // The inventory rides on the player, beside his flags.
    const AvatarFlags* flags = GetComponent<AvatarFlags>();
    const int used = flags != nullptr ? flags->numberOfUsedResurrects : 0;
    int cost = MinResurrectCost;
    // With the defaults 1 and 32, a rider with 0, 1, 3 or 5 earlier uses pays 1, 2, 8 or 32, and
    // 32 from then on. Stopping at the maximum also keeps the doubling from overflowing. The clamp
    // matters for a maximum that doubling jumps past: with 20, 16 becomes 32 and is cut to 20.
    for (int i = 0; i < used && cost < MaxResurrectCost; ++i) {
        cost *= 2;
    }
    return Clamp(cost, MinResurrectCost, MaxResurrectCost);
}

void PlayerInventory::ConsumeResurrect() {
    GameData& data = *PlayerAccount::GameData();
    // The price must be taken before numberOfUsedResurrects is raised: after one earlier use it is
    // 2, but with this use already counted it would be 4.
    data.SetPlayerHardCash(data.PlayerHardCash() - GetResurrectCost());
}

}  // namespace vallundo
