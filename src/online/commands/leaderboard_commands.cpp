/*
 * Sends the leaderboard requests and passes the reply text on without parsing rows or numbers.
 * Each command pairs a static slot, which fixes its reply form, with an entry point that posts and
 * an Update that drives the same slot. Requests about scores put their values in an ordered field
 * list, where ids and aliases are base64 and numbers are plain decimal. The board definition
 * commands and the time-left query post named form fields instead.
 */
#include "online/commands/leaderboard_commands.h"

#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

// Four mixes of two switches: whether a success payload is base64, and whether a parse failure
// also names the request's error text. Tags and error handling keep their defaults. The form must
// fit what the server sends for that command, since a plain payload read through a base64 form
// fails or comes out wrong.
constexpr ReplyForm TEXT_P1{};
constexpr ReplyForm TEXT_P2{.longParseText = false};
constexpr ReplyForm BASE64_P1{.base64 = true};
constexpr ReplyForm BASE64_P2{.base64 = true, .longParseText = false};

// A static inside a function is built on first use, so the reset below and the commands reach the
// same slot whatever the order of static initialisation.
BackendCommand& AddScoreSlot() {
    static BackendCommand slot("CmdLeaderboardAddScore", TEXT_P1);
    return slot;
}

BackendCommand& ScoreByIdSlot() {
    static BackendCommand slot("CmdLeaderboardGetScoreById", TEXT_P2);
    return slot;
}

BackendCommand& ScoresSlot() {
    static BackendCommand slot("CmdLeaderboardGetScores", BASE64_P1);
    return slot;
}

BackendCommand& FriendsSlot() {
    static BackendCommand slot("CmdLeaderboardGetScoresFriends", BASE64_P2);
    return slot;
}

BackendCommand& TimeLeftSlot() {
    static BackendCommand slot("CmdLeaderboardTimeLeftForReset", TEXT_P2);
    return slot;
}

BackendCommand& TypeAddSlot() {
    static BackendCommand slot("CmdLeaderboardTypeAdd", TEXT_P1);
    return slot;
}

BackendCommand& TypeListSlot() {
    static BackendCommand slot("CmdLeaderboardTypeList", BASE64_P1);
    return slot;
}

// Covers the seven slots above. A slot left out would keep its pending request and callback
// through a reset.
const StateReset RESET([] {
    AddScoreSlot().Reset();
    ScoreByIdSlot().Reset();
    ScoresSlot().Reset();
    FriendsSlot().Reset();
    TimeLeftSlot().Reset();
    TypeAddSlot().Reset();
    TypeListSlot().Reset();
});

// The enumerator's number itself goes into the request, so renumbering LeaderboardTime changes
// which period the server is asked for.
std::string PeriodNumber(LeaderboardTime lbt) {
    return std::to_string(static_cast<int>(lbt));
}

}  // namespace

void CmdLeaderboardAddScore::AddScore(const std::string& playerId, const std::string& playerAlias,
                                      const std::string& lbId, int score, int playerLevel, const std::string& token,
                                      CorvaluneRes cbfn) {
    // The server tells these fields apart by position, so their order must stay. The alias is free
    // text and could hold a separator, which is why it is encoded; the two integers cannot hold
    // one.
    AddScoreSlot().SendSigned("lbas2", token,
                              {BackendFields::B64(playerId), BackendFields::B64(playerAlias), BackendFields::B64(lbId),
                               std::to_string(score), std::to_string(playerLevel)},
                              std::move(cbfn));
}

void CmdLeaderboardAddScore::Update() {
    AddScoreSlot().Update();
}

void CmdLeaderboardGetScoreById::GetScore(const std::string& playerId, const std::string& lbId, CorvaluneRes cbfn) {
    ScoreByIdSlot().SendFields("lbgsid", {BackendFields::B64(playerId), BackendFields::B64(lbId)}, true,
                               std::move(cbfn));
}

void CmdLeaderboardGetScoreById::Update() {
    ScoreByIdSlot().Update();
}

void CmdLeaderboardGetScores::GetScores(const std::string& lbId, int startPos, int pageLen, LeaderboardTime lbt,
                                        CorvaluneRes cbfn) {
    ScoresSlot().SendFields(
        "lbgs", {BackendFields::B64(lbId), std::to_string(startPos), std::to_string(pageLen), PeriodNumber(lbt)}, false,
        std::move(cbfn));
}

void CmdLeaderboardGetScores::Update() {
    ScoresSlot().Update();
}

void CmdLeaderboardGetScoresFriends::GetScoresFriends(const std::string& lbId, LeaderboardTime lbt,
                                                      const std::string& playerId,
                                                      const std::optional<std::vector<std::string>>& friends,
                                                      CorvaluneRes cbfn) {
    // A missing list differs from an empty one. Without a list the callback runs before this
    // function returns, and the slot is not touched, so a caller must be ready for its handler to
    // run at once.
    if (!friends) {
        cbfn(true, std::string());
        return;
    }
    // The friends come last because their number varies. Two friends make five fields: board,
    // period, player and the two ids; an empty list leaves the first three.
    std::vector<std::string> fields{BackendFields::B64(lbId), PeriodNumber(lbt), BackendFields::B64(playerId)};
    for (const std::string& id : *friends) {
        fields.push_back(BackendFields::B64(id));
    }
    FriendsSlot().SendFields("lbgsf", fields, false, std::move(cbfn));
}

void CmdLeaderboardGetScoresFriends::Update() {
    FriendsSlot().Update();
}

void CmdLeaderboardTimeLeftForReset::GetTimeLeftForReset(CorvaluneRes cbfn) {
    TimeLeftSlot().Send({{"op", "lbttr"}}, std::move(cbfn));
}

void CmdLeaderboardTimeLeftForReset::Update() {
    TimeLeftSlot().Update();
}

void CmdLeaderboardTypeAdd::Add(const std::string& id, const std::string& name, bool lowToHigh, int minScore,
                                int maxScore, CorvaluneRes cbfn) {
    // Named fields do not depend on position, so the id and the name go without base64, and a "."
    // in a name shifts nothing.
    TypeAddSlot().Send({{"op", "lta"},
                        {"id", id},
                        {"name", name},
                        {"lowToHigh", lowToHigh ? "true" : "false"},
                        {"minScore", std::to_string(minScore)},
                        {"maxScore", std::to_string(maxScore)}},
                       std::move(cbfn));
}

void CmdLeaderboardTypeAdd::Update() {
    TypeAddSlot().Update();
}

void CmdLeaderboardTypeList::List(CorvaluneRes cbfn) {
    TypeListSlot().Send({{"op", "ltl"}}, std::move(cbfn));
}

void CmdLeaderboardTypeList::Update() {
    TypeListSlot().Update();
}

}  // namespace vallundo
