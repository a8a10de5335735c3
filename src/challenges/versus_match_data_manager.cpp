/*
 * Carries each friend-match request through two steps, a token query and then the command itself,
 * and applies the answer to the cached lists. An accepted request stores its callback and data in
 * the manager, and nextCmd remembers which command is to follow the token. While curCmd is not
 * NONE, Tick drives the running step and new requests that need the server are refused. The answer
 * handlers free curCmd first, update the cache next and call the stored callback last, so the
 * caller finds the cache already up to date. Failures of either step end in one place, which picks
 * the callback by nextCmd.
 */
#include "challenges/versus_match_data_manager.h"

#include <utility>

#include "challenges/versus_match_data.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/text/date_util.h"
#include "core/text/json_table_utils.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/date_time.h"
#include "online/commands/startup_commands.h"
#include "online/commands/versus_match_commands.h"
#include "online/leaderboards/game_player.h"

namespace vallundo {
namespace {

// The answer to a list request that leaves the cached list in place; OnGetMatchesList compares it
// without regard to case.
constexpr std::string_view SAME_VERSION = "SameVersion";

/// Null when any element is no object: such an answer changes nothing.
const Json::Array* DescriptionElements(const Json& answer) {
    // All elements are checked before the caller uses the first, so one bad element cannot leave
    // the cache half updated. The result points into the answer, which must outlive it.
    for (const Json& element : answer.Items()) {
        if (!element.IsObject()) {
            return nullptr;
        }
    }
    return &answer.Items();
}

VersusMatchList PendingWithDescription() {
    // Reads the cache at the moment of the call, so descriptions must be stored before this is
    // asked for.
    return VersusMatchListDataCache::GetMatchesList()->GetReceivedAndNotFinishedMatchesWithDescription();
}

}  // namespace

REGISTER_COMPONENT(VersusMatchDataManager);

std::string_view VersusMatchDataManager::Name(CurCmd command) {
    switch (command) {
        case CurCmd::NONE:
            return "NONE";
        case CurCmd::GET_TOKEN:
            return "GET_TOKEN";
        case CurCmd::SEND_VERSUS_MATCH:
            return "SEND_VERSUS_MATCH";
        case CurCmd::SEND_REPLY_VERSUS_MATCH:
            return "SEND_REPLY_VERSUS_MATCH";
        case CurCmd::GET_VERSUS_MATCH_LIST:
            return "GET_VERSUS_MATCH_LIST";
        case CurCmd::GET_VERSUS_MATCH_DESCRIPTION:
            return "GET_VERSUS_MATCH_DESCRIPTION";
        case CurCmd::REMOVE_VERSUS_FINISHED_MATCH:
            return "REMOVE_VERSUS_FINISHED_MATCH";
    }
    // Reached only by a value outside the enum. The switch has no default case, which lets
    // compilers warn when a new command has no name.
    return "NONE";
}

void VersusMatchDataManager::Initialize() {
    // A request spans many ticks, and its callback and data live in this object, so it has to
    // survive a scene change in between.
    KeepAcrossLoads(Object());
}

bool VersusMatchDataManager::IsWaiting() {
    // The token query counts as waiting too, since curCmd is GET_TOKEN then. Without a manager the
    // answer is false.
    return IsAvailable() && Instance()->curCmd != CurCmd::NONE;
}

void VersusMatchDataManager::RefreshPlayerIdAndValidateCache() {
    if (!IsAvailable()) {
        return;
    }
    // The new id has to be stored before the comparison. If the cached list belongs to another id,
    // it is reset, so one player does not see or answer the matches of another.
    Instance()->playerId = GamePlayer::FacebookPlayerId();
    if (VersusMatchListDataCache::GetMatchesList()->PlayerId != Instance()->playerId) {
        VersusMatchListDataCache::ResetCache();
    }
}

VersusMatchDataManager* VersusMatchDataManager::Accepting(std::string_view operation) {
    VersusMatchDataManager* self = IsAvailable() ? Instance() : nullptr;
    // Two conditions must hold: this manager is idle, and no token query is under way. The second
    // is asked separately because other features use the same token command, which curCmd does not
    // show.
    if (self != nullptr && self->curCmd == CurCmd::NONE && !CmdGetToken::IsWaiting()) {
        return self;
    }
    // The log reads NONE in two cases: there is no manager, or the manager is idle and only a
    // token query of another feature is in the way.
    const std::string_view current = self != nullptr ? Name(self->curCmd) : "NONE";
    // The misspelling of the last warning is as the logs have always read.
    const std::string_view progress = operation == "RemoveFinishedMatches" ? "progess" : "progress";
    Log::Warning(
        "VersusMatchDataManager. Warning. Cannot send {} command because the current command is: {} or "
        "another token query is in {}",
        operation, current, progress);
    return nullptr;
}

void VersusMatchDataManager::SendMatchToServer(const std::shared_ptr<VersusMatchData>& matchData,
                                               VersusSendMatchResponse callback) {
    RefreshPlayerIdAndValidateCache();
    VersusMatchDataManager* self = Accepting("SendMatchToServer");
    // A refused request is answered through its own callback before anything is stored, so the
    // callback and data of the running request stay untouched.
    if (self == nullptr || matchData == nullptr) {
        callback(false, std::string());
        return;
    }
    self->versusSendMatchResponseCb = std::move(callback);
    // The record is shared with the caller, not copied: the sender id set here, and the match id
    // and date set in OnSendMatch, show up in the caller's object.
    self->matchData = matchData;
    matchData->SenderId = self->playerId;
    self->Start(NextCmd::SEND_VERSUS_MATCH);
}

void VersusMatchDataManager::SendMatchReplyToServer(const std::shared_ptr<VersusMatchData>& matchData,
                                                    VersusSendMatchReplyResponse callback) {
    // The reply takes the id of the last refresh, but never none: before the first one it refreshes too.
    if (IsAvailable() && Instance()->playerId.empty()) {
        RefreshPlayerIdAndValidateCache();
    }
    VersusMatchDataManager* self = Accepting("SendMatchReplyToServer");
    if (self == nullptr || matchData == nullptr) {
        callback(false);
        return;
    }
    // Stored only after both checks have passed, for the same reason as in SendMatchToServer.
    self->versusSendMatchReplyResponseCb = std::move(callback);
    self->matchData = matchData;
    // Set before the command starts, because OnToken hands the whole record over to be sent.
    matchData->ReceiverId = self->playerId;
    self->Start(NextCmd::SEND_REPLY_VERSUS_MATCH);
}

void VersusMatchDataManager::GetMatchesList(VersusGetMatchesListResponse callback) {
    RefreshPlayerIdAndValidateCache();
    VersusMatchDataManager* self = Accepting("GetMatchesList");
    if (self == nullptr) {
        callback(false, nullptr);
        return;
    }
    self->versusGetMatchesListResponseCb = std::move(callback);
    self->Start(NextCmd::GET_VERSUS_MATCH_LIST);
}

void VersusMatchDataManager::GetReceivedMatchesDescriptions(VersusGetMatchesDescriptionResponse callback) {
    RefreshPlayerIdAndValidateCache();
    // Must come after the refresh, which may have reset the cache, and before Accepting, so that a
    // busy manager does not stop an answer the cache can give by itself.
    if (VersusMatchListDataCache::GetMatchesList()->GetReceivedAndNotFinishedMatchesIdsWithoutDescription().empty()) {
        callback(true, PendingWithDescription());
        return;
    }
    VersusMatchDataManager* self = Accepting("GetReceivedMatchesDescriptions");
    if (self == nullptr) {
        callback(false, {});
        return;
    }
    self->versusGetMatchesDescriptionResponseCb = std::move(callback);
    self->Start(NextCmd::GET_VERSUS_MATCH_DESCRIPTION);
}

void VersusMatchDataManager::RemoveFinishedMatches(const VersusMatchList& matchesData,
                                                   VersusRemoveFinishedMatchesResponse callback) {
    RefreshPlayerIdAndValidateCache();
    VersusMatchDataManager* self = Accepting("RemoveFinishedMatches");
    if (self == nullptr) {
        callback(false);
        return;
    }
    self->versusRemoveFinishedMatchesResponseCb = std::move(callback);
    // Copies the list of pointers, so the caller may change its own list while the request runs.
    // OnRemoveFinishedMatches needs it again to know what to take out of the cache.
    self->matchesData = matchesData;
    self->Start(NextCmd::REMOVE_VERSUS_FINISHED_MATCHES);
}

void VersusMatchDataManager::Start(NextCmd next) {
    // Both fields are set before the query starts. Were the token to arrive within the call,
    // OnToken would need nextCmd, and setting curCmd afterwards would overwrite the state of the
    // next step.
    curCmd = CurCmd::GET_TOKEN;
    nextCmd = next;
    CmdGetToken::GetToken({this, &VersusMatchDataManager::OnToken});
}

void VersusMatchDataManager::Tick() {
    // Only the step named by curCmd is driven. A new CurCmd value needs a case here, or nothing in
    // this class moves its command on.
    switch (curCmd) {
        case CurCmd::NONE:
            return;
        case CurCmd::GET_TOKEN:
            CmdGetToken::Update();
            return;
        case CurCmd::SEND_VERSUS_MATCH:
            CmdVersusMatchSendMatch::Update();
            return;
        case CurCmd::SEND_REPLY_VERSUS_MATCH:
            CmdVersusMatchSendReplyMatch::Update();
            return;
        case CurCmd::GET_VERSUS_MATCH_LIST:
        case CurCmd::GET_VERSUS_MATCH_DESCRIPTION:
            CmdVersusMatchGetList::Update();
            return;
        case CurCmd::REMOVE_VERSUS_FINISHED_MATCH:
            CmdVersusMatchRemoveFinishedMatches::Update();
            return;
    }
}

void VersusMatchDataManager::OnToken(bool result, const std::string& text) {
    // Freed before the result is looked at, so on failure the manager is idle by the time the
    // callback runs. On success the matching case below occupies it again.
    curCmd = CurCmd::NONE;
    if (!result) {
        Fail();
        return;
    }
    token = text;
    const std::shared_ptr<VersusMatchListData>& cached = VersusMatchListDataCache::GetMatchesList();
    // nextCmd chooses the command, as curCmd told only of the token. Each case sets curCmd before
    // it sends, for the same reason as in Start.
    switch (nextCmd) {
        case NextCmd::SEND_VERSUS_MATCH:
            curCmd = CurCmd::SEND_VERSUS_MATCH;
            CmdVersusMatchSendMatch::SendMatch(playerId, *matchData, token,
                                               {this, &VersusMatchDataManager::OnSendMatch});
            return;
        case NextCmd::SEND_REPLY_VERSUS_MATCH:
            curCmd = CurCmd::SEND_REPLY_VERSUS_MATCH;
            CmdVersusMatchSendReplyMatch::SendMatchReply(playerId, *matchData, token,
                                                         {this, &VersusMatchDataManager::OnSendMatchReply});
            return;
        case NextCmd::GET_VERSUS_MATCH_LIST:
            curCmd = CurCmd::GET_VERSUS_MATCH_LIST;
            // The cached version is read now, after the token has come, so it belongs to the list
            // that the answer will be applied to.
            CmdVersusMatchGetList::GetList(playerId, cached->Version, token,
                                           {this, &VersusMatchDataManager::OnGetMatchesList});
            return;
        case NextCmd::GET_VERSUS_MATCH_DESCRIPTION:
            curCmd = CurCmd::GET_VERSUS_MATCH_DESCRIPTION;
            // The ids of now, not of when the request was taken.
            CmdVersusMatchGetDescription::GetDescriptions(
                playerId, cached->GetReceivedAndNotFinishedMatchesIdsWithoutDescription(), token,
                {this, &VersusMatchDataManager::OnGetMatchesDescription});
            return;
        case NextCmd::REMOVE_VERSUS_FINISHED_MATCHES:
            curCmd = CurCmd::REMOVE_VERSUS_FINISHED_MATCH;
            CmdVersusMatchRemoveFinishedMatches::RemoveFinishedMatches(
                playerId, matchesData, token, {this, &VersusMatchDataManager::OnRemoveFinishedMatches});
            return;
    }
}

void VersusMatchDataManager::Fail() {
    // Callers have already set curCmd to NONE, so the kind of request is known only from nextCmd,
    // which keeps its value until the next Start. If the token for a reply fails, nextCmd is
    // SEND_REPLY_VERSUS_MATCH and the reply callback gets false.
    switch (nextCmd) {
        case NextCmd::SEND_VERSUS_MATCH:
            versusSendMatchResponseCb(false, std::string());
            return;
        case NextCmd::SEND_REPLY_VERSUS_MATCH:
            versusSendMatchReplyResponseCb(false);
            return;
        case NextCmd::GET_VERSUS_MATCH_LIST:
            versusGetMatchesListResponseCb(false, nullptr);
            return;
        case NextCmd::GET_VERSUS_MATCH_DESCRIPTION:
            versusGetMatchesDescriptionResponseCb(false, {});
            return;
        case NextCmd::REMOVE_VERSUS_FINISHED_MATCHES:
            versusRemoveFinishedMatchesResponseCb(false);
            return;
    }
}

void VersusMatchDataManager::OnSendMatch(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    if (!result) {
        Fail();
        return;
    }
    // On success the text is the new match id. It must be in the record before AddSentMatch, or
    // the match would enter the cache under its former id, by default TEMP_MATCH_ID.
    matchData->MatchId = text;
    matchData->CreationDate = DateUtil::ConvertToInt32(DateTime::UtcNow());
    // The cached sent match carries no seed, look or path from here on, and the caller's shared
    // record loses them too.
    matchData->ClearDescription();
    VersusMatchListDataCache::AddSentMatch(matchData);
    VersusMatchListDataCache::SetCacheValid();
    versusSendMatchResponseCb(true, text);
}

void VersusMatchDataManager::OnSendMatchReply(bool result, const std::string&) {
    curCmd = CurCmd::NONE;
    if (!result) {
        Fail();
        return;
    }
    // The answer's text is not used; the stored record tells which match to remove.
    VersusMatchListDataCache::RemoveReceivedMatch(*matchData);
    VersusMatchListDataCache::SetCacheValid();
    versusSendMatchReplyResponseCb(true);
}

void VersusMatchDataManager::OnGetMatchesList(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    if (!result) {
        Fail();
        return;
    }
    // An unchanged list skips the update but still marks the cache valid and reports success with
    // the lists already held.
    if (!EqualIgnoringCase(text, SAME_VERSION)) {
        const std::shared_ptr<VersusMatchListData> list = VersusMatchListData::FromJson(text);
        // Anything but a list leaves the cache as it was.
        if (list == nullptr) {
            Log::Warning("VersusMatchDataManager. The match list answer is no JSON object.");
            Fail();
            return;
        }
        VersusMatchListDataCache::UpdateMatches(*list);
    }
    VersusMatchListDataCache::SetCacheValid();
    // Hands out the cached lists after the update, not the parsed answer, so the caller gets the
    // state the cache ended up with.
    versusGetMatchesListResponseCb(true, VersusMatchListDataCache::GetMatchesList());
}

void VersusMatchDataManager::OnGetMatchesDescription(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    if (!result) {
        Fail();
        return;
    }
    const Result<Json> answer = Json::Parse(text);
    if (answer && answer->IsArray()) {
        const Json::Array* elements = DescriptionElements(*answer);
        if (elements == nullptr) {
            Log::Warning("VersusMatchDataManager. A match description is no JSON object.");
            Fail();
            return;
        }
        for (const Json& element : *elements) {
            const std::string matchId = JsonTableUtils::GetString(element, "MatchId");
            const std::string description = JsonTableUtils::GetString(element, "Description");
            // An element without an id or a description is passed over, and the others are still
            // applied.
            if (!matchId.empty() && !description.empty()) {
                VersusMatchListDataCache::UpdateReceivedMatchDescription(matchId, description);
            }
        }
    }
    VersusMatchListDataCache::SetCacheValid();
    // The result holds all received matches that can be raced now, including those whose
    // descriptions were cached earlier, not just the ones in this answer.
    versusGetMatchesDescriptionResponseCb(true, PendingWithDescription());
}

void VersusMatchDataManager::OnRemoveFinishedMatches(bool result, const std::string&) {
    curCmd = CurCmd::NONE;
    if (!result) {
        Fail();
        return;
    }
    for (const std::shared_ptr<VersusMatchData>& match : matchesData) {
        // The request may contain null entries, so each is tested before it is dereferenced.
        if (match != nullptr) {
            VersusMatchListDataCache::RemoveFinishedMatch(*match);
        }
    }
    versusRemoveFinishedMatchesResponseCb(true);
}

}  // namespace vallundo
