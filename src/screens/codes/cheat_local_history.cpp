/*
 * Keeps redeemed codes with their times in one list that the static methods share. AddCheat prunes
 * and then appends, which keeps the entries in order of insertion. A lookup tests the age of
 * entries itself, so its answer does not depend on an earlier pruning.
 */
#include "screens/codes/cheat_local_history.h"

#include <algorithm>

#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

std::vector<std::pair<std::string, DateTime>> recentCheats;
const StateReset RESET([] { recentCheats.clear(); });

// Strictly less: an entry exactly 1440 minutes old no longer counts.
bool IsRecent(DateTime redeemed, DateTime now) {
    return (now - redeemed).TotalMinutes() < CheatLocalHistory::REMEMBERED_MINUTES;
}

}  // namespace

void CheatLocalHistory::AddCheat(const std::string& code) {
    PruneList();
    recentCheats.emplace_back(code, DateTime::Now());
}

bool CheatLocalHistory::IsCodeInList(const std::string& code) {
    const DateTime now = DateTime::Now();
    return std::ranges::any_of(recentCheats, [&](const std::pair<std::string, DateTime>& entry) {
        return entry.first == code && IsRecent(entry.second, now);
    });
}

void CheatLocalHistory::PruneList() {
    const DateTime now = DateTime::Now();
    std::erase_if(recentCheats,
                  [&](const std::pair<std::string, DateTime>& entry) { return !IsRecent(entry.second, now); });
}

const std::vector<std::pair<std::string, DateTime>>& CheatLocalHistory::RecentCheats() {
    return recentCheats;
}

}  // namespace vallundo
