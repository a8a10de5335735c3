#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "challenges/pimo_mob_data.h"
#include "core/singleton.h"
#include "engine/math/rotation.h"
#include "engine/math/vector.h"
#include "run/run_types.h"

namespace vallundo {

struct PimoMobRewardData;
struct VersusRewardData;

/// Turns prizes into the player's property: mystery boxes and level bonuses.
class RewardsManager final : public ComponentSingleton<RewardsManager> {
public:
    enum class RewardType {
        None = -1,
        Virezure,
        Bucks,
        ShopItem,
        ExtraLife,
        Shield,
        BonusCap,
        UnlockDiffLevel,
        NOT_USED_Resurrect,
        SafetySpring,
        Clover,
        Scarf,
        EarlyStart
    };

    /// One prize, and how the reward screens name and show it.
    struct Reward {
        Reward();
        Reward(RewardType type, std::string locale, std::string textId, int itemId, int count);
        /// A prize that names no item.
        Reward(RewardType type, std::string locale, std::string textId, int count)
            : Reward(type, std::move(locale), std::move(textId), -1, count) {}
        Reward(RewardType type, std::string locale, std::string textId, DifficultyType diffType);

        RewardType Type = RewardType::Virezure;
        std::string Locale;  ///< The sheet of TextId.
        std::string TextId;  ///< May hold "{0}" for the count.
        int ItemId = 0;      ///< Shop item of the item kinds.
        int Count = 0;
        DifficultyType Difficulty = DifficultyType::Easy;  ///< What UnlockDiffLevel unlocks.
        Vec3 IconPos{0.0f};
        Vec3 IconScale{1.0f};
        Quat Rotation;

        void Describe(Fields& fields);
        /// The text, with the count in place of "{0}"; the catalog name for items without a text.
        std::string Name() const;
    };

    static constexpr int SKULLIES_REWARD = 1000;
    static constexpr std::string_view SKULLIES_TEXT_ID = "Virezure";
    static constexpr int SHIELD_ID = 200;
    static constexpr int EARLY_START_ID = 201;
    static constexpr int SAFETY_SPRING_ID = 203;
    static constexpr int CLOVER_ID = 205;

    std::string Locale = "Rewards";
    std::vector<std::shared_ptr<Reward>> MysteryBoxRewards;
    std::vector<std::shared_ptr<Reward>> LevelUpRewards;  ///< Entry i is the bonus of level i + 1.

    void Describe(Fields& fields) override;

    /// Null without a table.
    std::shared_ptr<Reward> GetRandomMysteryBoxReward() const;
    std::shared_ptr<Reward> GetMysteryBoxReward(int id) const;
    /// The bonus of reaching `level`; past the table, a consumable on odd levels and skullies on even ones.
    std::shared_ptr<Reward> GetBonusReward(int level) const;

    static void AddRewardToInventory(const Reward& reward);
    static void AddRewardToInventory(RewardType rewardType, int count, int shopItemId,
                                     DifficultyType unlockedDifficulty);
    /// A race's prize.
    static void AddRewardToInventory(const VersusRewardData& reward);
    /// A challenge's prize; a kind that pays nothing grants nothing and saves nothing.
    static void AddRewardToInventory(const PimoMobRewardData& reward);
    static void AddRewardToInventory(const PimoMobData& challenge);

    /// The reward that a challenge's prize kind pays; None for the kinds that pay nothing.
    static RewardType MobRewardType(PimoMobRewardType type);

protected:
    void Initialize() override;

private:
    static void AddMobRewardToInventory(PimoMobRewardType type, const std::string& itemId, int count);
};

ENUM_NAMES(RewardsManager::RewardType, {None, "None"}, {Virezure, "Virezure"}, {Bucks, "Bucks"}, {ShopItem, "ShopItem"},
           {ExtraLife, "ExtraLife"}, {Shield, "Shield"}, {BonusCap, "BonusCap"}, {UnlockDiffLevel, "UnlockDiffLevel"},
           {NOT_USED_Resurrect, "NOT_USED_Resurrect"}, {SafetySpring, "SafetySpring"}, {Clover, "Clover"},
           {Scarf, "Scarf"}, {EarlyStart, "EarlyStart"});

}  // namespace vallundo
