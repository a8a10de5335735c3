/*
 * Turns typed calls into signed backend requests, one command object for each kind of request. A
 * call builds its fields as text, in the order the request lists them, and hands them with the
 * token and the callback to SendSigned on its slot. The matching Update forwards to that same
 * slot, so sending and updating share one state. A state reset clears every slot at once.
 */
#include "challenges/pimo_mob_commands.h"

#include <fmt/ranges.h>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

// The function-local static is built on the first call and is the same object from then on, so
// sending, updating and resetting all work on one command. The other slot functions follow the
// same pattern.
BackendCommand& AddSlot() {
    static BackendCommand slot("CmdPimoMobAddChallenge", ReplyForm{});
    return slot;
}

BackendCommand& ClaimPrizeSlot() {
    static BackendCommand slot("CmdPimoMobClaimPrize", ReplyForm{});
    return slot;
}

BackendCommand& GetChallengeSlot() {
    static BackendCommand slot("CmdPimoMobGetChallenge", ReplyForm{});
    return slot;
}

BackendCommand& ListSlot() {
    static BackendCommand slot("CmdPimoMobGetChallengeList", ReplyForm{});
    return slot;
}

BackendCommand& StatusSlot() {
    static BackendCommand slot("CmdPimoMobGetChallengeStatus", ReplyForm{});
    return slot;
}

BackendCommand& PlayerUpdateSlot() {
    static BackendCommand slot("CmdPimoMobUpdateChallenge", ReplyForm{});
    return slot;
}

BackendCommand& RemoveSlot() {
    static BackendCommand slot("CmdPimoMobRemoveChallenges", ReplyForm{});
    return slot;
}

// Calling the slot functions also builds a slot that has not been used yet, so the reset does not
// depend on which commands were sent before. A new slot needs its own line here, or it keeps its
// state across a reset.
const StateReset RESET([] {
    AddSlot().Reset();
    ClaimPrizeSlot().Reset();
    GetChallengeSlot().Reset();
    ListSlot().Reset();
    StatusSlot().Reset();
    PlayerUpdateSlot().Reset();
    RemoveSlot().Reset();
});

// Request fields are text, so a switch travels as "1" or "0".
std::string Flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

void CmdPimoMobAddChallenge::AddChallenge(const std::string& json, const std::string& token, CorvaluneRes cbfn) {
    const std::string encoded = BackendFields::B64(json);
    // The check value is added when the form is sent, after this line: the log shows the fields it covers. The token is
    // masked: a log must not hold what signs the player's requests.
    Log::Info("CmdPimoMobAddChallenge. dt: {}.{}", StringUtil::Masked(token), encoded);
    AddSlot().SendSigned("fmi", token, {encoded}, std::move(cbfn));
}

void CmdPimoMobAddChallenge::Update() {
    AddSlot().Update();
}

void CmdPimoMobClaimPrize::ClaimPrize(int challengeId, const std::string& playerId, const std::string& token,
                                      CorvaluneRes cbfn) {
    ClaimPrizeSlot().SendSigned("fmcp", token, {std::to_string(challengeId), playerId}, std::move(cbfn));
}

void CmdPimoMobClaimPrize::Update() {
    ClaimPrizeSlot().Update();
}

// The language travels as the short code from GetLanguageString. That is a string_view, and the
// field list holds strings, hence the explicit conversion.
void CmdPimoMobGetChallenge::GetChallenge(int challengeId, PimoMobLanguage language, const std::string& token,
                                          CorvaluneRes cbfn) {
    Log::Info("GetChallenge. challengeId: {}", challengeId);
    GetChallengeSlot().SendSigned(
        "fmg", token, {std::to_string(challengeId), std::string(PimoMobLanguageUtil::GetLanguageString(language))},
        std::move(cbfn));
}

void CmdPimoMobGetChallenge::Update() {
    GetChallengeSlot().Update();
}

void CmdPimoMobGetChallengeList::GetChallengeList(const std::string& token, PimoMobLanguage language,
                                                  bool includeTesting, bool includeAll, CorvaluneRes cbfn) {
    // The fields are told apart by position alone: language, then testing, then all. For the
    // default language with only testing included they are "en", "1", "0".
    ListSlot().SendSigned(
        "fmgl", token,
        {std::string(PimoMobLanguageUtil::GetLanguageString(language)), Flag(includeTesting), Flag(includeAll)},
        std::move(cbfn));
}

void CmdPimoMobGetChallengeList::Update() {
    ListSlot().Update();
}

void CmdPimoMobGetChallengeStatus::GetChallengeStatus(int challengeId, const std::string& token, CorvaluneRes cbfn) {
    StatusSlot().SendSigned("fmgs", token, {std::to_string(challengeId)}, std::move(cbfn));
}

void CmdPimoMobGetChallengeStatus::Update() {
    StatusSlot().Update();
}

void CmdPimoMobPlayerUpdate::UpdateChallenge(int challengeId, const std::string& playerId, const std::string& token,
                                             CorvaluneRes cbfn) {
    Log::Info("CmdPimoMobPlayerUpdate.UpdateChallenge");
    PlayerUpdateSlot().SendSigned("fmpu", token, {std::to_string(challengeId), playerId}, std::move(cbfn));
}

void CmdPimoMobPlayerUpdate::Update() {
    PlayerUpdateSlot().Update();
}

// The space after the bracket is part of the format and stays when there are no ids: an empty list
// gives "[ ]".
std::string CmdPimoMobRemoveChallenges::IdListText(const std::vector<int>& challengeIds) {
    return fmt::format("[ {}]", fmt::join(challengeIds, ", "));
}

void CmdPimoMobRemoveChallenges::RemoveChallenges(const std::vector<int>& challengeIds, const std::string& token,
                                                  CorvaluneRes cbfn) {
    const std::string json = IdListText(challengeIds);
    // The list is logged before it is encoded, so the log shows readable ids; the token is not
    // logged.
    Log::Info("json: {}", json);
    RemoveSlot().SendSigned("fmr", token, {BackendFields::B64(json)}, std::move(cbfn));
}

void CmdPimoMobRemoveChallenges::Update() {
    RemoveSlot().Update();
}

}  // namespace vallundo
