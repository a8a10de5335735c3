#pragma once

#include "core/save/save_codec.h"
#include "engine/base/result.h"

namespace vallundo {

/// The most that a player can hold. A cloud copy, a start-up answer or a code that gives more, or less than nothing,
/// is damaged: it is refused, and the player's own amounts stay. Earning stops at these amounts too, so that what
/// the game writes is never refused when it comes back.
struct SaveLimits {
    static constexpr int MOST_SKULLIES = 100'000'000;
    static constexpr int MOST_BUCKS = 10'000'000;
    static constexpr int MOST_OF_AN_ITEM = 100'000;  ///< Of a consumable's count.
    static constexpr int MOST_UPGRADES = 100;
    static constexpr int MOST_MATCHES_PER_DAY = 1'000;
    static constexpr int MOST_MATCH_COST = 1'000;  ///< In bucks.

    /// Whether 0 <= amount <= most.
    static bool Holdable(int amount, int most) { return amount >= 0 && amount <= most; }
};

/// Fails, naming the first key, when the record's cash or an item's count or upgrades are not holdable.
Status CheckHoldableAmounts(const SaveRecord& record);

}  // namespace vallundo
