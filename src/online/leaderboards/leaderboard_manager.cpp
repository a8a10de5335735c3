/*
 * Runs leaderboard requests one at a time from a queue. A public call fills a record and gives it
 * to Enqueue; TakeNext moves it to curClassCmd, and ProcessCommand either answers it from a cache
 * or starts an online command. Tick then updates the command that curCmd names until its handler
 * runs, calls the record's callback and ends with Finish, which starts the next record. A record
 * that never reached Finish would stall the queue, because curClassCmd would stay set. Score pages
 * and friends' lists are cached as text and parsed again for each answer.
 */
#include "online/leaderboards/leaderboard_manager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "online/commands/leaderboard_commands.h"
#include "online/commands/startup_commands.h"

namespace vallundo {
namespace {

constexpr std::string_view ROW_SEPARATOR = "[sep]";
constexpr std::size_t ROW_FIELDS = 5;

std::string_view RecordName(LeaderboardManager::CurCmd kind) {
    switch (kind) {
        case LeaderboardManager::CurCmd::LB_REPORT_SCORE:
            return "CmdReportScore";
        case LeaderboardManager::CurCmd::LB_GET_SCORES:
            return "CmdGetScores";
        case LeaderboardManager::CurCmd::LB_GET_SCORES_FRIENDS:
            return "CmdGetScoresFriends";
        case LeaderboardManager::CurCmd::GET_TIME_LEFT_TO_RESET:
            return "CmdGetTimeLeftToReset";
        case LeaderboardManager::CurCmd::LB_GET_SCORE_BY_ID:
            return "CmdGetScoreById";
        case LeaderboardManager::CurCmd::NONE:
        case LeaderboardManager::CurCmd::GET_TOKEN:
            break;
    }
    return "CmdParamCommon";
}

}  // namespace

// Cuts the text at each separator and drops empty pieces: "a[sep][sep]b" gives "a" and "b". The
// views point into the text, which must outlive them.
std::vector<std::string_view> SplitLeaderboardRows(std::string_view text) {
    std::vector<std::string_view> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t cut = text.find(ROW_SEPARATOR, start);
        const std::string_view piece = text.substr(start, cut == std::string_view::npos ? cut : cut - start);
        if (!piece.empty()) {
            rows.push_back(piece);
        }
        if (cut == std::string_view::npos) {
            break;
        }
        start = cut + ROW_SEPARATOR.size();
    }
    return rows;
}

namespace {

std::optional<GameLeaderboard> ReadRow(std::string_view row, int rank) {
    const std::vector<std::string_view> fields = Split(row, ';');
    // The field count is checked first, because the lines below index up to fields[4].
    if (fields.size() != ROW_FIELDS) {
        Log::Info("LeaderboardManager. A row has {} fields; it is skipped.", fields.size());
        return std::nullopt;
    }
    const Result<std::string> id = StringUtil::DecodeFrom64(fields[0]);
    const Result<std::string> alias = StringUtil::DecodeFrom64(fields[1]);
    const std::optional<int> score = ParseInt(fields[2]);
    const std::optional<int> level = ParseInt(fields[3]);
    const std::optional<int> seconds = ParseInt(fields[4]);
    // One unreadable field drops the whole row, so a returned row never holds a default in place
    // of bad data.
    if (!id || !alias || !score || !level || !seconds) {
        Log::Info("LeaderboardManager. A row cannot be read; it is skipped.");
        return std::nullopt;
    }
    return GameLeaderboard(rank, *id, *alias, *score, *level, *seconds);
}

const std::vector<GameLeaderboard> NO_ROWS;

}  // namespace

// The rank counts rows kept, not pieces read, so a skipped row leaves no gap: with firstRank 10
// and the second of three rows unreadable, the other two get ranks 10 and 11.
std::vector<GameLeaderboard> ReadLeaderboardRows(std::string_view text, int firstRank) {
    std::vector<GameLeaderboard> rows;
    for (const std::string_view piece : SplitLeaderboardRows(text)) {
        // A page that starts near the largest rank ends on it rather than wrapping round.
        const std::int64_t counted = static_cast<std::int64_t>(firstRank) + static_cast<std::int64_t>(rows.size());
        const int rank = static_cast<int>(std::min<std::int64_t>(counted, std::numeric_limits<int>::max()));
        if (std::optional<GameLeaderboard> row = ReadRow(piece, rank)) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

REGISTER_COMPONENT(LeaderboardManager);

bool LeaderboardManager::PageCacheEntry::IsExpired() const {
    return (DateTime::Now() - time).TotalSeconds() > EXPIRATION_TIME_SECS;
}

void LeaderboardManager::Initialize() {
    KeepAcrossLoads(Object());
}

void LeaderboardManager::ReportScore(const std::string& playerId, const std::string& playerAlias,
                                     const std::string& lbId, int score, int playerLevel, CorvaluneRes ber) {
    auto record = std::make_unique<CmdReportScore>();
    record->playerId = playerId;
    record->playerAlias = playerAlias;
    record->lbId = lbId;
    record->score = score;
    record->playerLevel = playerLevel;
    record->ber = std::move(ber);
    Enqueue(std::move(record));
}

void LeaderboardManager::GetScores(const std::string& lbId, int startPos, int pageLen, LeaderboardTime lbt,
                                   CorvaluneGetScoresRes ber) {
    auto record = std::make_unique<CmdGetScores>();
    record->lbId = lbId;
    record->startPos = startPos;
    record->pageLen = pageLen;
    record->timeScope = lbt;
    record->ber = std::move(ber);
    Enqueue(std::move(record));
}

void LeaderboardManager::GetScoresFriends(const std::string& lbId, LeaderboardTime lbt, const std::string& playerId,
                                          std::optional<std::vector<std::string>> friends, CorvaluneGetScoresRes ber) {
    auto record = std::make_unique<CmdGetScoresFriends>();
    record->lbId = lbId;
    record->timeScope = lbt;
    record->playerId = playerId;
    record->friends = std::move(friends);
    record->ber = std::move(ber);
    Enqueue(std::move(record));
}

void LeaderboardManager::GetTimeLeftToReset(CorvaluneGetTimeLeftToResetRes ber) {
    auto record = std::make_unique<CmdGetTimeLeftToReset>();
    record->ber = std::move(ber);
    Enqueue(std::move(record));
}

void LeaderboardManager::GetScoreById(const std::string& playerId, const std::string& lbId,
                                      CorvaluneGetScoreByIdRes ber) {
    auto record = std::make_unique<CmdGetScoreById>();
    record->playerId = playerId;
    record->lbId = lbId;
    record->ber = std::move(ber);
    Enqueue(std::move(record));
}

void LeaderboardManager::Enqueue(std::unique_ptr<CmdParamCommon> record) {
    cmdQueue.push_back(std::move(record));
    // Both tests are needed: while a callback runs, curCmd is already NONE but curClassCmd still
    // holds its record. A request made from that callback is then only queued and starts after
    // Finish, instead of replacing the record in use.
    if (curCmd == CurCmd::NONE && !curClassCmd) {
        TakeNext();
    }
}

void LeaderboardManager::TakeNext() {
    // A loop rather than recursion: cached answers may finish many records in a row.
    while (true) {
        if (cmdQueue.empty()) {
            curCmd = CurCmd::NONE;
            curClassCmd.reset();
            return;
        }
        // Also destroys the previous record if that one was answered inline, since Finish leaves
        // it in place then.
        curClassCmd = std::move(cmdQueue.front());
        cmdQueue.pop_front();
        // processing tells Finish that the answer came inside ProcessCommand. finishedInline is
        // cleared for each record, or an earlier inline answer would make the loop move past a
        // request still in progress.
        processing = true;
        finishedInline = false;
        ProcessCommand();
        processing = false;
        // The command is still running; its handler will call Finish later, from outside this
        // loop.
        if (!finishedInline) {
            return;
        }
    }
}

// Ends the current record. Inside ProcessCommand it only sets a flag, so the record stays alive
// for the code still using it and the loop in TakeNext goes on; otherwise it drops the record and
// starts the next. References into the record must not be used after the call.
void LeaderboardManager::Finish() {
    if (processing) {
        finishedInline = true;
        return;
    }
    curClassCmd.reset();
    TakeNext();
}

void LeaderboardManager::ProcessCommand() {
    Log::Info("processCommand. curClassCmd.Count: {}", RecordName(curClassCmd->cmd));
    switch (curClassCmd->cmd) {
        case CurCmd::LB_REPORT_SCORE:
            ProcessReportScore();
            return;
        case CurCmd::LB_GET_SCORES:
            ProcessGetScores(CurrentRecord<CmdGetScores>());
            return;
        case CurCmd::LB_GET_SCORES_FRIENDS:
            ProcessGetScoresFriends(CurrentRecord<CmdGetScoresFriends>());
            return;
        case CurCmd::GET_TIME_LEFT_TO_RESET:
            ProcessTimeLeft(CurrentRecord<CmdGetTimeLeftToReset>());
            return;
        case CurCmd::LB_GET_SCORE_BY_ID: {
            const CmdGetScoreById& record = CurrentRecord<CmdGetScoreById>();
            curCmd = CurCmd::LB_GET_SCORE_BY_ID;
            CmdLeaderboardGetScoreById::GetScore(record.playerId, record.lbId,
                                                 {this, &LeaderboardManager::OnScoreById});
            return;
        }
        case CurCmd::NONE:
        case CurCmd::GET_TOKEN:
            break;
    }
    Finish();
}

void LeaderboardManager::ProcessReportScore() {
    // A score report takes two commands: OnToken passes the token fetched here to the one that
    // adds the score. curCmd is set before the request starts, so that a handler called inside it
    // can change curCmd without being overwritten.
    curCmd = CurCmd::GET_TOKEN;
    nextCmd = NextCmd::LB_REPORT_SCORE;
    CmdGetToken::GetToken({this, &LeaderboardManager::OnToken});
}

void LeaderboardManager::ProcessGetScores(const CmdGetScores& record) {
    // Every parameter of the query is in the key: board "b", position 0, 20 rows and WEEK give
    // "b-0-20-WEEK".
    currentKey = fmt::format("{}-{}-{}-{}", record.lbId, record.startPos, record.pageLen, NameOf(record.timeScope));
    if (const PageCacheEntry* entry = FreshEntry(currentKey)) {
        // A cached answer must not be stored again: that would renew its time, and a page asked
        // for often would never expire.
        addResultToCache = false;
        OnScoresPage(true, entry->lbResult);
        return;
    }
    addResultToCache = true;
    curCmd = CurCmd::LB_GET_SCORES;
    CmdLeaderboardGetScores::GetScores(record.lbId, record.startPos, record.pageLen, record.timeScope,
                                       {this, &LeaderboardManager::OnScoresPage});
}

void LeaderboardManager::ProcessGetScoresFriends(const CmdGetScoresFriends& record) {
    // The prefix keeps friends' answers, which start with a sort order, apart from the pages in
    // the same map.
    currentKey = fmt::format("fr-{}-{}", record.lbId, NameOf(record.timeScope));
    if (const PageCacheEntry* entry = FreshEntry(currentKey)) {
        addResultToCache = false;
        OnScoresFriends(true, entry->lbResult);
        return;
    }
    addResultToCache = true;
    curCmd = CurCmd::LB_GET_SCORES_FRIENDS;
    CmdLeaderboardGetScoresFriends::GetScoresFriends(record.lbId, record.timeScope, record.playerId, record.friends,
                                                     {this, &LeaderboardManager::OnScoresFriends});
}

void LeaderboardManager::ProcessTimeLeft(const CmdGetTimeLeftToReset& record) {
    if ((DateTime::Now() - lastQueryTimeStamp).TotalSeconds() > TIME_LEFT_CACHE_SECS) {
        curCmd = CurCmd::GET_TIME_LEFT_TO_RESET;
        CmdLeaderboardTimeLeftForReset::GetTimeLeftForReset({this, &LeaderboardManager::OnTimeLeftToReset});
        return;
    }
    const CorvaluneGetTimeLeftToResetRes ber = record.ber;
    ber(true, lastQueryTimeLeftToReset);
    Finish();
}

void LeaderboardManager::Tick() {
    // Only the command in progress is updated, so curCmd must name it for as long as it runs.
    switch (curCmd) {
        case CurCmd::GET_TOKEN:
            CmdGetToken::Update();
            return;
        case CurCmd::LB_REPORT_SCORE:
            CmdLeaderboardAddScore::Update();
            return;
        case CurCmd::LB_GET_SCORES:
            CmdLeaderboardGetScores::Update();
            return;
        case CurCmd::LB_GET_SCORES_FRIENDS:
            CmdLeaderboardGetScoresFriends::Update();
            return;
        case CurCmd::GET_TIME_LEFT_TO_RESET:
            CmdLeaderboardTimeLeftForReset::Update();
            return;
        case CurCmd::LB_GET_SCORE_BY_ID:
            CmdLeaderboardGetScoreById::Update();
            return;
        case CurCmd::NONE:
            return;
    }
}

void LeaderboardManager::OnToken(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    CmdReportScore& record = CurrentRecord<CmdReportScore>();
    if (!result) {
        const CorvaluneRes ber = record.ber;
        ber(false, std::string());
        Finish();
        return;
    }
    curCmd = CurCmd::LB_REPORT_SCORE;
    // The text is the token here. The record is kept, since OnReportScore still needs its
    // callback.
    CmdLeaderboardAddScore::AddScore(record.playerId, record.playerAlias, record.lbId, record.score, record.playerLevel,
                                     text, {this, &LeaderboardManager::OnReportScore});
}

void LeaderboardManager::OnReportScore(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const CorvaluneRes ber = CurrentRecord<CmdReportScore>().ber;
    ber(result, text);
    Finish();
}

void LeaderboardManager::OnScoresPage(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const CmdGetScores& record = CurrentRecord<CmdGetScores>();
    const CorvaluneGetScoresRes ber = record.ber;
    if (!result) {
        ber(false, NO_ROWS);
        Finish();
        return;
    }
    // Cached as received, so a later hit is parsed in the same way; an empty page is cached as
    // well.
    CacheAnswer(text);
    ber(true, ReadLeaderboardRows(text, record.startPos));
    Finish();
}

void LeaderboardManager::OnScoresFriends(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const CorvaluneGetScoresRes ber = CurrentRecord<CmdGetScoresFriends>().ber;
    // The text before the first ';' is the sort order and the rest is rows. An empty text is a
    // success with no rows and is not cached; a text without ';' counts as a failure.
    const std::size_t orderEnd = text.find(';');
    if (!result || (!text.empty() && orderEnd == std::string::npos)) {
        ber(false, NO_ROWS);
        Finish();
        return;
    }
    if (text.empty()) {
        ber(true, NO_ROWS);
        Finish();
        return;
    }
    CacheAnswer(text);
    std::vector<GameLeaderboard> rows = ReadLeaderboardRows(std::string_view(text).substr(orderEnd + 1), 0);
    // Any order other than "asc" sorts descending. The stable sort keeps rows with equal scores in
    // the order received.
    if (std::string_view(text).substr(0, orderEnd) == "asc") {
        std::stable_sort(rows.begin(), rows.end(), LeaderboardAscSort());
    } else {
        std::stable_sort(rows.begin(), rows.end(), LeaderboardDescSort());
    }
    // Ranks are given after sorting and start at 0, replacing those from reading: in descending
    // order, scores 10 and 30 get ranks 1 and 0.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index].rank = static_cast<int>(index);
    }
    ber(true, rows);
    Finish();
}

void LeaderboardManager::OnTimeLeftToReset(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const CorvaluneGetTimeLeftToResetRes ber = CurrentRecord<CmdGetTimeLeftToReset>().ber;
    const std::optional<int> seconds = result ? ParseInt(text) : std::nullopt;
    // Covers both a failed command and a text that is not a number. The stored time and span stay
    // unchanged, so a bad answer does not count as a fresh one.
    if (!seconds) {
        ber(false, TimeSpan::Min());
        Finish();
        return;
    }
    lastQueryTimeStamp = DateTime::Now();
    lastQueryTimeLeftToReset = TimeSpan::FromSeconds(*seconds);
    ber(true, lastQueryTimeLeftToReset);
    Finish();
}

void LeaderboardManager::OnScoreById(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const CorvaluneGetScoreByIdRes ber = CurrentRecord<CmdGetScoreById>().ber;
    if (!result) {
        ber(false, 0);
    } else {
        ber(true, ParseInt(text).value_or(0));
    }
    Finish();
}

void LeaderboardManager::CacheAnswer(const std::string& text) {
    if (addResultToCache) {
        lbPageCache[currentKey] = PageCacheEntry{DateTime::Now(), text};
    }
}

// An expired entry is passed over, not erased; CacheAnswer overwrites it when a new answer for the
// key arrives.
const LeaderboardManager::PageCacheEntry* LeaderboardManager::FreshEntry(const std::string& key) const {
    const auto found = lbPageCache.find(key);
    return found != lbPageCache.end() && !found->second.IsExpired() ? &found->second : nullptr;
}

}  // namespace vallundo
