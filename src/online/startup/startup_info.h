#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/date_time.h"
#include "online/daily_offer_info.h"

namespace vallundo {

class PimoMobData;

/// The start-up answer: the day's news and tuning from the backend, read from a JSON object. A key that is absent, or
/// whose number does not fit, keeps its default.
class StartupInfo {
public:
    static constexpr float NO_PRICE_MULTIPLIER = -1.0f;

    /// Empty for a text that is no JSON object, or whose daily offer cannot be read.
    static std::shared_ptr<const StartupInfo> Read(std::string_view json);

    DateTime serverDate;                       ///< The minimum date when absent or unreadable.
    std::optional<DailyOfferInfo> dailyOffer;  ///< When the answer carries one.
    /// The current challenge ("activeMob"), shared with the runs that play it; null without a valid one.
    std::shared_ptr<PimoMobData> mobCurrent;
    DateTime nextMobDate;                  ///< UTC; the minimum date for none.
    std::string playerGameData;            ///< The server copy of the save game; empty for none.
    TimeSpan timeLeftToResetLeaderboards;  ///< Zero when absent; the minimum span when unreadable.
    bool interstitialsEnabled = false;
    std::string json;  ///< The answer as received.
    int lbQueryIntervalInMinutes = 0;
    int groupPriceMultiplierNumber = 1;
    float priceMultiplier = -1.0f;  ///< -1 for none; else within 0.75..5.
    int maxMultiplayerMatchesPerDay = -1;
    int multiplayerMatchCostInGems = -1;
    int multiplayerQueryIntervalInMinutes = -1;
    bool useHeyZap = false;

    /// One more qualification for an open current challenge, never past its objective; then `json` with it written
    /// into its "activeMob". Unchanged without an open current challenge or such an object.
    std::string CompleteCurrentMobAndUpdateJson(const std::string& json) const;
    /// As above, raising the qualifications to `amount` when that is more.
    std::string UpdateCurrentMobProgressAndUpdateJson(int amount, const std::string& json) const;

private:
    std::string WriteCurrentMobInto(const std::string& json) const;
};

}  // namespace vallundo
