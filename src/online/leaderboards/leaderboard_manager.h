#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "online/commands/backend_command.h"
#include "online/leaderboards/game_leaderboard.h"

namespace vallundo {

/// Success and the rows; on failure no rows.
using CorvaluneGetScoresRes = Handler<bool, const std::vector<GameLeaderboard>&>;
/// Success and the time left; on failure TimeSpan::Min().
using CorvaluneGetTimeLeftToResetRes = Handler<bool, TimeSpan>;
/// Success and the score; on failure 0.
using CorvaluneGetScoreByIdRes = Handler<bool, int>;

/// Runs the player-facing leaderboard commands one at a time from a queue without bound, and answers repeated
/// queries from short-lived caches. It lives for the whole program.
///
/// A record starts only after the previous one's callback has returned; a call made meanwhile, from inside a
/// callback too, only joins the queue. Nothing is retried: a failure goes to the record's callback and the queue
/// moves on.
class LeaderboardManager final : public ComponentSingleton<LeaderboardManager> {
public:
    enum class CurCmd {
        NONE = 0,
        GET_TOKEN = 1,
        LB_REPORT_SCORE = 2,
        LB_GET_SCORES = 3,
        LB_GET_SCORES_FRIENDS = 4,
        GET_TIME_LEFT_TO_RESET = 5,
        LB_GET_SCORE_BY_ID = 6
    };
    enum class NextCmd { LB_REPORT_SCORE = 0 };

    /// One answer kept for a while: the decoded reply, before any parsing.
    struct PageCacheEntry {
        static constexpr double EXPIRATION_TIME_SECS = 20.0;

        DateTime time;  ///< Local time.
        std::string lbResult;

        /// More than 20 s old; exactly 20 s is still fresh.
        bool IsExpired() const;
    };

    static constexpr double TIME_LEFT_CACHE_SECS = 3600.0;

    struct CmdParamCommon {
        explicit CmdParamCommon(CurCmd kind) : cmd(kind) {}
        virtual ~CmdParamCommon() = default;
        CurCmd cmd;
    };
    struct CmdReportScore final : CmdParamCommon {
        CmdReportScore() : CmdParamCommon(CurCmd::LB_REPORT_SCORE) {}
        std::string playerId;
        std::string playerAlias;
        std::string lbId;
        int score = 0;
        int playerLevel = 0;
        CorvaluneRes ber;
    };
    struct CmdGetScores final : CmdParamCommon {
        CmdGetScores() : CmdParamCommon(CurCmd::LB_GET_SCORES) {}
        std::string lbId;
        int startPos = 0;
        int pageLen = 0;
        LeaderboardTime timeScope = LeaderboardTime::DAY;
        CorvaluneGetScoresRes ber;
    };
    struct CmdGetScoresFriends final : CmdParamCommon {
        CmdGetScoresFriends() : CmdParamCommon(CurCmd::LB_GET_SCORES_FRIENDS) {}
        std::string lbId;
        LeaderboardTime timeScope = LeaderboardTime::DAY;
        std::string playerId;
        std::optional<std::vector<std::string>> friends;
        CorvaluneGetScoresRes ber;
    };
    struct CmdGetTimeLeftToReset final : CmdParamCommon {
        CmdGetTimeLeftToReset() : CmdParamCommon(CurCmd::GET_TIME_LEFT_TO_RESET) {}
        CorvaluneGetTimeLeftToResetRes ber;
    };
    struct CmdGetScoreById final : CmdParamCommon {
        CmdGetScoreById() : CmdParamCommon(CurCmd::LB_GET_SCORE_BY_ID) {}
        std::string playerId;
        std::string lbId;
        CorvaluneGetScoreByIdRes ber;
    };

    /// `ber` may be empty; it gets the server's text, or a failure (with no text when the token failed).
    void ReportScore(const std::string& playerId, const std::string& playerAlias, const std::string& lbId, int score,
                     int playerLevel, CorvaluneRes ber);
    /// One page of a board, ranked from `startPos`.
    void GetScores(const std::string& lbId, int startPos, int pageLen, LeaderboardTime lbt, CorvaluneGetScoresRes ber);
    /// The friends' scores, sorted as the server says and ranked from 0. The cache key holds neither the player
    /// nor the friends, so a second query for the same board and period within 20 s gets the first one's answer.
    void GetScoresFriends(const std::string& lbId, LeaderboardTime lbt, const std::string& playerId,
                          std::optional<std::vector<std::string>> friends, CorvaluneGetScoresRes ber);
    /// Asks the server at most once an hour; in between the last answer comes back unchanged.
    void GetTimeLeftToReset(CorvaluneGetTimeLeftToResetRes ber);
    /// A text that is no number is a score of 0, still a success.
    void GetScoreById(const std::string& playerId, const std::string& lbId, CorvaluneGetScoreByIdRes ber);

    CurCmd Current() const { return curCmd; }
    std::size_t QueuedCount() const { return cmdQueue.size(); }

private:
    void Initialize() override;
    void Tick() override;

    void Enqueue(std::unique_ptr<CmdParamCommon> record);
    /// Starts queued records until one waits for the server.
    void TakeNext();
    void ProcessCommand();
    /// The record is done: its callback has run.
    void Finish();

    void ProcessReportScore();
    void ProcessGetScores(const CmdGetScores& record);
    void ProcessGetScoresFriends(const CmdGetScoresFriends& record);
    void ProcessTimeLeft(const CmdGetTimeLeftToReset& record);

    void OnToken(bool result, const std::string& text);
    void OnReportScore(bool result, const std::string& text);
    void OnScoresPage(bool result, const std::string& text);
    void OnScoresFriends(bool result, const std::string& text);
    void OnTimeLeftToReset(bool result, const std::string& text);
    void OnScoreById(bool result, const std::string& text);

    /// Keeps the text under currentKey when the answer came from the server.
    void CacheAnswer(const std::string& text);
    /// A fresh entry for the key, or null.
    const PageCacheEntry* FreshEntry(const std::string& key) const;

    template <class Record>
    Record& CurrentRecord() {
        return static_cast<Record&>(*curClassCmd);
    }

    std::deque<std::unique_ptr<CmdParamCommon>> cmdQueue;
    std::unique_ptr<CmdParamCommon> curClassCmd;
    CurCmd curCmd = CurCmd::NONE;
    NextCmd nextCmd = NextCmd::LB_REPORT_SCORE;
    std::map<std::string, PageCacheEntry> lbPageCache;
    std::string currentKey;
    bool addResultToCache = true;
    DateTime lastQueryTimeStamp;  ///< Local time of the last good time-left answer.
    TimeSpan lastQueryTimeLeftToReset;

    bool processing = false;      ///< Inside ProcessCommand.
    bool finishedInline = false;  ///< The record being processed answered inside ProcessCommand.
};

/// The pieces of a reply between its "[sep]" marks, empty ones left out.
std::vector<std::string_view> SplitLeaderboardRows(std::string_view text);

/// The rows of a score page, "[sep]" between them. A row that has not five fields, or whose numbers or base64 cannot
/// be read, is skipped with a log line. Ranks count from `firstRank` over the rows kept, and stop at the largest int.
std::vector<GameLeaderboard> ReadLeaderboardRows(std::string_view text, int firstRank);

}  // namespace vallundo
