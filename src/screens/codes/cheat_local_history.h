#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/date_time.h"

namespace vallundo {

/// The codes redeemed on this device since the program started, kept in memory only: a code redeemed less than a day
/// ago is refused without asking the server. The lasting once-per-device rule is the stored "CHEAT-" preference.
class CheatLocalHistory {
public:
    static constexpr double REMEMBERED_MINUTES = 1440.0;

    /// Prunes the list, then notes the code with the local time.
    static void AddCheat(const std::string& code);
    static bool IsCodeInList(const std::string& code);
    /// Keeps only the entries younger than REMEMBERED_MINUTES.
    static void PruneList();

    /// Code and local time of redemption, oldest first.
    static const std::vector<std::pair<std::string, DateTime>>& RecentCheats();
};

}  // namespace vallundo
