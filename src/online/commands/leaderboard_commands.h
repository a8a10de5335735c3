#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/commands/backend_command.h"
#include "online/leaderboards/game_leaderboard.h"

namespace vallundo {

/// Adds a score to a board ("lbas2"), after a fresh token; the answer's text is passed on as it is.
class CmdLeaderboardAddScore {
public:
    static void AddScore(const std::string& playerId, const std::string& playerAlias, const std::string& lbId,
                         int score, int playerLevel, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// One player's score on a board ("lbgsid"), as decimal text.
class CmdLeaderboardGetScoreById {
public:
    static void GetScore(const std::string& playerId, const std::string& lbId, CorvaluneRes cbfn);
    static void Update();
};

/// A page of a board ("lbgs"): the rows as text, decoded from base64. It takes no token and no check value.
class CmdLeaderboardGetScores {
public:
    static void GetScores(const std::string& lbId, int startPos, int pageLen, LeaderboardTime lbt, CorvaluneRes cbfn);
    static void Update();
};

/// The scores of the given friends ("lbgsf"), decoded from base64. With no friend list at all nothing is sent and
/// the callback gets (true, "") inside the call; with an empty list the payload ends at the player id.
class CmdLeaderboardGetScoresFriends {
public:
    static void GetScoresFriends(const std::string& lbId, LeaderboardTime lbt, const std::string& playerId,
                                 const std::optional<std::vector<std::string>>& friends, CorvaluneRes cbfn);
    static void Update();
};

/// Seconds until the boards are reset ("lbttr"), as decimal text.
class CmdLeaderboardTimeLeftForReset {
public:
    static void GetTimeLeftForReset(CorvaluneRes cbfn);
    static void Update();
};

/// Defines a board on the server ("lta"), for developers.
class CmdLeaderboardTypeAdd {
public:
    static void Add(const std::string& id, const std::string& name, bool lowToHigh, int minScore, int maxScore,
                    CorvaluneRes cbfn);
    static void Update();
};

/// The boards that the server defines ("ltl"), decoded from base64, for developers.
class CmdLeaderboardTypeList {
public:
    static void List(CorvaluneRes cbfn);
    static void Update();
};

}  // namespace vallundo
