/*
 * Keeps the best score of each board, decides whether a new one beats it, and hands unsent scores
 * to the online backend at timed checks. ReportScore marks an entry unsent and raises a flag; Tick
 * turns the flag into a CheckQueue call once the interval is over, and OnScoreReportFinish records
 * how the send went. A score that cannot go out is written to the stored preferences, from which
 * LoadPendingsFromLocal brings it back. Ids, sort flags and entries share one index, so Initialize
 * must run before a score is reported.
 */
#include "online/leaderboards/mirtel_leaderboards.h"

#include <fmt/format.h>

#include <utility>

#include "core/stored_prefs_wrapper.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "online/leaderboards/game_player.h"
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"

namespace vallundo {
namespace {

using Facade = MirtelLeaderboardsAndAchievementsBackEnd;

/// "score,level", or none when the text is not two decimal numbers.
std::optional<std::pair<int, int>> ReadPending(std::string_view text) {
    // The pieces are views into the text, which must outlive them; the result holds plain numbers
    // and does not depend on it. Empty pieces are dropped, so "450,,12" reads as 450 and 12, while
    // "450" alone gives none.
    std::vector<std::string_view> pieces;
    for (const std::string_view piece : Split(text, ',')) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<int> score = ParseInt(pieces[0]);
    const std::optional<int> level = ParseInt(pieces[1]);
    if (!score || !level) {
        return std::nullopt;
    }
    return std::pair{*score, *level};
}

}  // namespace

REGISTER_COMPONENT(MirtelLeaderboards);

void MirtelLeaderboards::Describe(Fields& fields) {
    fields.Add("leaderboardsIds", leaderboardsIds);
    fields.Add("lowToHighOrder", lowToHighOrder);
}

void MirtelLeaderboards::Initialize() {
    KeepAcrossLoads(Object());
    // A mismatch is logged and the start goes on. With three ids and two flags, IsLowToHigh
    // answers false for the third board.
    if (leaderboardsIds.size() != lowToHighOrder.size()) {
        Log::Error("[Mirtel] Please, specify the sort type of the leaderboards in Mirtel.GameLeaderboards");
    }
    scoreEntries.clear();
    // Entries are made in the order of the ids, so an index from getLeaderboardIdx fits both
    // lists.
    for (const std::string& id : leaderboardsIds) {
        scoreEntries.push_back({.leaderboardName = id});
    }
    lastTime = Time::RealTime();
}

// Storing, loading and deleting must all build the key here: player "p1" and board "speed" give
// "user:p1:lb:speed". A changed format would leave scores stored under the old keys unfound.
std::string MirtelLeaderboards::PendingKey(std::string_view playerName, std::string_view id) {
    return fmt::format("user:{}:lb:{}", playerName, id);
}

void MirtelLeaderboards::Tick() {
    const float now = Time::RealTime();
    if (checkScoreQueue && Facade::GetBackendLeaderboards() != nullptr) {
        // Time adds up only while a check is wanted and a backend exists; lastTime moves on at
        // each tick, so idle time is not counted later.
        accumTime += now - lastTime;
        if (accumTime > CHECK_EVERY_SECS) {
            accumTime = 0.0f;
            // Cleared before CheckQueue runs, so that a callback asking for another check from
            // inside it does not lose its request.
            checkScoreQueue = false;
            if (Facade::IsServiceAvailable()) {
                CheckQueue();
            }
        }
    }
    lastTime = now;
}

bool MirtelLeaderboards::IsLowToHigh(int index) const {
    return index < static_cast<int>(lowToHighOrder.size()) && lowToHighOrder[static_cast<std::size_t>(index)];
}

void MirtelLeaderboards::ReportScore(const std::string& lbId, int newScore, int playerLevel) {
    if (!Facade::IsEnabled()) {
        return;
    }
    const int index = getLeaderboardIdx(lbId);
    if (index < 0) {
        Log::Error("[Mirtel] The leaderboard {} is not configured.", lbId);
        return;
    }
    ScoreEntry& entry = scoreEntries[static_cast<std::size_t>(index)];
    // The -1 test comes first because a first score of 450 on a low-to-high board would otherwise
    // lose to -1. With 500 held, such a board takes 450 and a high-to-low one takes 510; an equal
    // 500 is refused by both.
    const bool better = entry.score == -1 || (IsLowToHigh(index) ? newScore < entry.score : newScore > entry.score);
    if (!better) {
        Log::Info("[Mirtel] Score is not better than a previous already sent.");
        return;
    }
    entry.score = newScore;
    entry.playerLevel = playerLevel;
    entry.submitted = false;
    sendingScoreLbIdx = index;
    // With no backend at all the score waits as it does while the service is away.
    if (Facade::IsServiceAvailable()) {
        Log::Info("[Mirtel] Leaderboards checkScoreQueue.");
        checkScoreQueue = true;
        return;
    }
    StorePending(entry);
    Log::Info("[Mirtel] Service not available.");
}

void MirtelLeaderboards::StorePending(const ScoreEntry& entry) {
    // Writes the form that ReadPending parses, such as "450,12" for score 450 at level 12, over
    // whatever the key held.
    StoredPrefsWrapper::SetString(PendingKey(GamePlayer::PlayerName(), entry.leaderboardName),
                                  fmt::format("{},{}", entry.score, entry.playerLevel));
}

void MirtelLeaderboards::ReportPendingScores(MirtelCommandResult callback) {
    cmdResult = std::move(callback);
    LoadPendingsFromLocal(GamePlayer::PlayerName());
    // Tick tests for more than the interval, so starting at exactly 6.0 lets the next tick that
    // adds time run the check instead of waiting a full interval.
    accumTime = CHECK_EVERY_SECS;
    checkScoreQueue = true;
}

void MirtelLeaderboards::LoadPendingsFromLocal() {
    LoadPendingsFromLocal(GamePlayer::PlayerName());
}

void MirtelLeaderboards::LoadPendingsFromLocal(const std::string& playerName) {
    for (ScoreEntry& entry : scoreEntries) {
        const std::string key = PendingKey(playerName, entry.leaderboardName);
        const std::optional<std::pair<int, int>> pending =
            StoredPrefsWrapper::HasKey(key) ? ReadPending(StoredPrefsWrapper::GetString(key)) : std::nullopt;
        if (!pending) {
            // Missing and unreadable text are treated alike: the board has nothing to send, and
            // its held score stays for ReportScore to compare with.
            entry.submitted = true;
            continue;
        }
        entry.score = pending->first;
        entry.playerLevel = pending->second;
        entry.submitted = false;
    }
}

// Sends at most one board per call, the first unsent one at or after the current index. When it
// finds none, it returns the index to 0 and reports completion.
void MirtelLeaderboards::CheckQueue() {
    for (int index = std::max(sendingScoreLbIdx, 0); index < static_cast<int>(scoreEntries.size()); ++index) {
        const ScoreEntry& entry = scoreEntries[static_cast<std::size_t>(index)];
        if (!entry.submitted) {
            // Set before the send because OnScoreReportFinish finds its entry through this index,
            // even if the backend answers inside the call.
            sendingScoreLbIdx = index;
            Facade::GetBackendLeaderboards()->ReportScore(entry.leaderboardName, entry.score, entry.playerLevel,
                                                          {this, &MirtelLeaderboards::OnScoreReportFinish});
            return;
        }
    }
    sendingScoreLbIdx = 0;
    // The member is emptied before the call, so a callback is told once and may set a new one
    // through ReportPendingScores without having it wiped.
    const MirtelCommandResult finished = std::exchange(cmdResult, nullptr);
    finished(true, std::string());
}

void MirtelLeaderboards::OnScoreReportFinish(bool finishOk, const std::string&) {
    if (sendingScoreLbIdx < 0 || sendingScoreLbIdx >= static_cast<int>(scoreEntries.size())) {
        return;
    }
    ScoreEntry& entry = scoreEntries[static_cast<std::size_t>(sendingScoreLbIdx)];
    const std::string key = PendingKey(GamePlayer::PlayerName(), entry.leaderboardName);
    if (finishOk) {
        entry.submitted = true;
        StoredPrefsWrapper::DeleteKey(key);
    } else if (++entry.attempts == MAX_ATTEMPS) {
        // Failures one to four store the score again; the fifth raises attempts from 4 to 5 and
        // removes the stored copy.
        StoredPrefsWrapper::DeleteKey(key);
    } else {
        StorePending(entry);
    }
    // The next check starts after this board. With three boards the index can reach 3, where
    // CheckQueue skips its loop and finishes.
    ++sendingScoreLbIdx;
}

// The match is exact, and with duplicate ids the first one wins.
int MirtelLeaderboards::getLeaderboardIdx(const std::string& lbId) const {
    for (std::size_t index = 0; index < leaderboardsIds.size(); ++index) {
        if (leaderboardsIds[index] == lbId) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void MirtelLeaderboards::ShowDashboard() {
    if (BackendLeaderboardsBase* backend = Facade::GetBackendLeaderboards()) {
        backend->ShowDashboard();
    }
}

}  // namespace vallundo
