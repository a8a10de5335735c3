#pragma once

#include <memory>

#include "avatar/avatar_inventory.h"

namespace vallundo {

class ItemInfo;

/// The player's consumables: shields, safety springs, lucky-break clovers and early starts are counted by the shop
/// and spent only where the game mode allows them; lives belong to the run; a resurrection costs bucks, twice as
/// many each time in a run.
class PlayerInventory final : public AvatarInventory {
public:
    int maxLives = 1;  ///< Outside challenges: one respawn.
    int MinResurrectCost = 1;
    int MaxResurrectCost = 32;

    void Describe(Fields& fields) override;

    int GetShields() override;
    void ConsumeShield() override;
    void AddShield() override;
    int GetMaxLives() override;
    int GetLives() override { return lives; }
    void ConsumeLife() override { lives = std::max(lives - 1, 0); }
    void AddLife() override { ++lives; }
    void AddLifeNextSession() override { ++livesNextSession; }
    int GetSafetySprings() override;
    void ConsumeSafetySpring() override;
    int GetLuckyBreakClovers() override;
    void ConsumeLuckyBreakClover() override;
    void Reset() override;
    int GetEarlyStarts() override;
    void ConsumeEarlyStart() override;
    int GetResurrectCost() override;
    void ConsumeResurrect() override;

    /// Owned counts; 0 when the catalog lacks the item.
    int Shields();
    int SafetySprings();
    int LuckyBreakClovers();
    int EarlyStarts();

private:
    /// The catalog record, looked up while unknown and kept once found.
    static int CountOf(std::shared_ptr<ItemInfo>& record, int id);
    static bool IsFirstPlay();

    int lives = 0;
    int livesNextSession = 0;
    std::shared_ptr<ItemInfo> shieldItem;
    std::shared_ptr<ItemInfo> safetySpringItem;
    std::shared_ptr<ItemInfo> cloverItem;
    std::shared_ptr<ItemInfo> earlyStartItem;
};

}  // namespace vallundo
