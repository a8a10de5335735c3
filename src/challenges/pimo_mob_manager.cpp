/*
 * Carries a challenge request from a static call to its callback, one request at a time. A call
 * that the caches do not answer stores its callback and arguments in the manager, and Start asks
 * for a token; OnToken then sends the command chosen by nextCmd, and the matching reply method
 * reads the text, fills the cache where there is one and answers. Tick drives the command named by
 * curCmd, which is also the lock: CanStart refuses until it is back at NONE. Callback, arguments
 * and nextCmd thus belong to the running request, and a new one may write them only after CanStart
 * has agreed.
 */
#include "challenges/pimo_mob_manager.h"

#include <utility>

#include "challenges/pimo_mob_commands.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "engine/base/log.h"
#include "online/commands/startup_commands.h"
#include "online/leaderboards/game_player.h"

namespace vallundo {
namespace {

// Sent as plain text in place of JSON. OnGetChallengeRes takes it as success without a record,
// OnGetChallengeStatusRes as a failure.
constexpr std::string_view EMPTY_REPLY = "empty";

std::string_view Name(PimoMobManager::CurCmd command) {
    using enum PimoMobManager::CurCmd;
    switch (command) {
        case NONE:
            return "NONE";
        case GET_TOKEN:
            return "GET_TOKEN";
        case ADD_NEW:
            return "ADD_NEW";
        case GET_CHALLENGE:
            return "GET_CHALLENGE";
        case GET_CHALLENGE_LIST:
            return "GET_CHALLENGE_LIST";
        case REMOVE_CHALLENGES:
            return "REMOVE_CHALLENGES";
        case PLAYER_UPDATE:
            return "PLAYER_UPDATE";
        case GET_CHALLENGE_STATUS:
            return "GET_CHALLENGE_STATUS";
        case CLAIM_PRIZE:
            return "CLAIM_PRIZE";
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler's
    // switch warning can still point out an enumerator added later.
    return "NONE";
}

/// The reply as a JSON object; empty for anything else.
std::optional<Json> ReadObject(const std::string& text) {
    Result<Json> parsed = Json::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        return std::nullopt;
    }
    return std::move(*parsed);
}

/// A list of challenges whose elements are objects or nulls; empty for anything else. Unfinished records stay in the
/// list: the developer tools edit them and number new challenges after the highest id listed.
std::optional<PimoMobDataList> ReadChallengeList(const std::string& text) {
    const Result<Json> parsed = Json::Parse(text);
    if (!parsed || !parsed->IsArray()) {
        return std::nullopt;
    }
    PimoMobDataList list;
    for (const Json& element : parsed->Items()) {
        // One element of another kind rejects the whole list: [{}, null] gives two records, [{},
        // 7] gives none.
        if (!element.IsObject() && !element.IsNull()) {
            return std::nullopt;
        }
        // A null is read as an empty object, so it becomes a record of default values. The list
        // keeps its length and holds no null pointers.
        list.push_back(std::make_shared<PimoMobData>(element.IsObject() ? element : Json::Object()));
    }
    return list;
}

}  // namespace

REGISTER_COMPONENT(PimoMobManager);

void PimoMobManager::Initialize() {
    // A request spans several ticks while its callback and arguments live in this object, so the
    // object has to outlast a load.
    KeepAcrossLoads(Object());
}

// Lets the static operations refuse with a null check; Instance() is asked for only once
// IsAvailable() has agreed.
PimoMobManager* PimoMobManager::Running() {
    return IsAvailable() ? Instance() : nullptr;
}

bool PimoMobManager::IsWaiting() {
    const PimoMobManager* manager = Running();
    return manager != nullptr && manager->curCmd != CurCmd::NONE;
}

// Only checks and reserves nothing: curCmd changes later, in Start. The operation's text serves
// the warning alone.
bool PimoMobManager::CanStart(std::string_view operation) const {
    if (curCmd == CurCmd::NONE) {
        return true;
    }
    Log::Warning("PimoMobManager. Warning. Cannot send {} command because the current command is: {}", operation,
                 Name(curCmd));
    return false;
}

// A cache hit answers inside this call, needs no manager and works while another request runs. The
// lookup takes the id alone; language counts only when the backend is asked.
void PimoMobManager::GetChallenge(int id, PimoMobLanguage language, bool forceQueryOnDB,
                                  PimoMobGetChallengeRes callback) {
    if (!forceQueryOnDB) {
        if (std::shared_ptr<PimoMobData> cached = PimoMobDataCache::GetChallenge(id)) {
            callback(true, std::move(cached));
            return;
        }
    }
    PimoMobManager* manager = Running();
    if (manager == nullptr || !manager->CanStart("GetChallenge")) {
        callback(false, nullptr);
        return;
    }
    // From here the manager's fields are this request's. They are filled before Start because
    // OnToken reads them.
    manager->getChallengeCb = std::move(callback);
    manager->challengeId = id;
    manager->language = language;
    manager->Start(NextCmd::GET_CHALLENGE);
}

void PimoMobManager::GetChallengeList(PimoMobLanguage language, bool includeTesting, bool includeAll,
                                      PimoMobGetChallengeListRes callback) {
    // The short form lets the cache answer, as forceQueryOnDB is false.
    GetChallengeList(language, includeTesting, includeAll, false, std::move(callback));
}

void PimoMobManager::GetChallengeList(PimoMobLanguage language, bool includeTesting, bool includeAll,
                                      bool forceQueryOnDB, PimoMobGetChallengeListRes callback) {
    if (!forceQueryOnDB) {
        // The lookup takes neither the language nor the two include flags, so a hit does not
        // depend on them. A caller that needs them applied passes forceQueryOnDB.
        if (std::shared_ptr<PimoMobDataList> cached = PimoMobChallengeListCache::GetChallengeList()) {
            Log::Info("Returned from cache");
            callback(true, std::move(cached));
            return;
        }
    }
    PimoMobManager* manager = Running();
    if (manager == nullptr || !manager->CanStart("GetChallengeList")) {
        callback(false, nullptr);
        return;
    }
    manager->getChallengeListCb = std::move(callback);
    manager->language = language;
    manager->includeTesting = includeTesting;
    manager->includeAll = includeAll;
    manager->Start(NextCmd::GET_CHALLENGE_LIST);
}

// There is no way to force a query here: as long as the cache returns a status for the id, the
// backend is not asked.
void PimoMobManager::GetChallengeStatus(int id, PimoMobGetChallengeStatusRes callback) {
    if (std::shared_ptr<PimoMobStatus> cached = PimoMobStatusCache::GetChallengeStatus(id)) {
        callback(true, std::move(cached));
        return;
    }
    PimoMobManager* manager = Running();
    if (manager == nullptr || !manager->CanStart("GetChallengeStatus")) {
        callback(false, nullptr);
        return;
    }
    manager->getGetChallengeStatusCb = std::move(callback);
    manager->challengeId = id;
    manager->Start(NextCmd::GET_CHALLENGE_STATUS);
}

// No cache is consulted, so an accepted call goes to the backend. The player id is taken now,
// ahead of the token, and OnToken passes on what playerId then holds.
void PimoMobManager::PlayerUpdate(int id, PimoMobUpdateChallengeRes callback) {
    PimoMobManager* manager = Running();
    if (manager == nullptr) {
        Log::Warning("PimoMobManager is not available");
        callback(false, false);
        return;
    }
    manager->RefreshPlayerId();
    if (!manager->CanStart("UpdateChallenge")) {
        callback(false, false);
        return;
    }
    manager->onUpdateChallengeCb = std::move(callback);
    manager->challengeId = id;
    manager->Start(NextCmd::PLAYER_UPDATE);
}

// Follows the same path as PlayerUpdate, player id included, but a missing manager is refused
// without a log line.
void PimoMobManager::ClaimPrize(int id, PimoMobClaimPrizeRes callback) {
    PimoMobManager* manager = Running();
    if (manager == nullptr) {
        callback(false, nullptr);
        return;
    }
    manager->RefreshPlayerId();
    if (!manager->CanStart("ClaimPrize")) {
        callback(false, nullptr);
        return;
    }
    manager->onClaimPrizeCb = std::move(callback);
    manager->challengeId = id;
    manager->Start(NextCmd::CLAIM_PRIZE);
}

// Answers without a manager or a token and leaves curCmd alone, so a running request is not
// disturbed.
void PimoMobManager::Add(const PimoMobData&, CorvaluneRes callback) {
    callback(false, {});
}

void PimoMobManager::RemoveChallanges(const std::vector<int>&, CorvaluneRes callback) {
    callback(false, {});
}

void PimoMobManager::RefreshPlayerId() {
    playerId = GamePlayer::FacebookPlayerId();
}

// Both fields are set before the token is requested, so that OnToken would find them even if it
// were called during GetToken, and its own change of curCmd would not be overwritten.
void PimoMobManager::Start(NextCmd next) {
    curCmd = CurCmd::GET_TOKEN;
    nextCmd = next;
    CmdGetToken::GetToken({this, &PimoMobManager::OnToken});
}

// Only the current command gets its Update, so curCmd must name the command in flight at each
// stage, first the token's and then the operation's.
void PimoMobManager::Tick() {
    switch (curCmd) {
        case CurCmd::NONE:
            break;
        case CurCmd::GET_TOKEN:
            CmdGetToken::Update();
            break;
        case CurCmd::ADD_NEW:
            CmdPimoMobAddChallenge::Update();
            break;
        case CurCmd::GET_CHALLENGE:
            CmdPimoMobGetChallenge::Update();
            break;
        case CurCmd::GET_CHALLENGE_LIST:
            CmdPimoMobGetChallengeList::Update();
            break;
        case CurCmd::REMOVE_CHALLENGES:
            CmdPimoMobRemoveChallenges::Update();
            break;
        case CurCmd::PLAYER_UPDATE:
            CmdPimoMobPlayerUpdate::Update();
            break;
        case CurCmd::GET_CHALLENGE_STATUS:
            CmdPimoMobGetChallengeStatus::Update();
            break;
        case CurCmd::CLAIM_PRIZE:
            CmdPimoMobClaimPrize::Update();
            break;
    }
}

void PimoMobManager::OnToken(bool result, const std::string& token) {
    if (!result) {
        // Released before the callback runs, so that the callback can start a new request; with
        // GET_TOKEN still set, CanStart would refuse it.
        curCmd = CurCmd::NONE;
        FailPending();
        return;
    }
    // In each case curCmd moves on before the command is sent, for the same reason as in Start: a
    // reply during the call must be able to set it back to NONE.
    switch (nextCmd) {
        case NextCmd::GET_CHALLENGE:
            curCmd = CurCmd::GET_CHALLENGE;
            CmdPimoMobGetChallenge::GetChallenge(challengeId, language, token,
                                                 {this, &PimoMobManager::OnGetChallengeRes});
            break;
        case NextCmd::GET_CHALLENGE_LIST:
            curCmd = CurCmd::GET_CHALLENGE_LIST;
            CmdPimoMobGetChallengeList::GetChallengeList(token, language, includeTesting, includeAll,
                                                         {this, &PimoMobManager::OnGetChallengeListRes});
            break;
        case NextCmd::PLAYER_UPDATE:
            curCmd = CurCmd::PLAYER_UPDATE;
            CmdPimoMobPlayerUpdate::UpdateChallenge(challengeId, playerId, token,
                                                    {this, &PimoMobManager::OnPlayerUpdateRes});
            break;
        case NextCmd::GET_CHALLENGE_STATUS:
            curCmd = CurCmd::GET_CHALLENGE_STATUS;
            CmdPimoMobGetChallengeStatus::GetChallengeStatus(challengeId, token,
                                                             {this, &PimoMobManager::OnGetChallengeStatusRes});
            break;
        case NextCmd::CLAIM_PRIZE:
            curCmd = CurCmd::CLAIM_PRIZE;
            CmdPimoMobClaimPrize::ClaimPrize(challengeId, playerId, token, {this, &PimoMobManager::OnClaimPrizeRes});
            break;
        case NextCmd::ADD_NEW:
        case NextCmd::REMOVE_CHALLENGES:
            // Never started: Add and RemoveChallanges fail at once.
            curCmd = CurCmd::NONE;
            break;
    }
}

// Answers the one callback that nextCmd names with a failure. The exchange empties the member
// before the call, so a callback that starts another request of the same kind can store a new one
// there without losing it afterwards.
void PimoMobManager::FailPending() {
    switch (nextCmd) {
        case NextCmd::GET_CHALLENGE:
            std::exchange(getChallengeCb, nullptr)(false, nullptr);
            break;
        case NextCmd::GET_CHALLENGE_LIST:
            std::exchange(getChallengeListCb, nullptr)(false, nullptr);
            break;
        case NextCmd::PLAYER_UPDATE:
            std::exchange(onUpdateChallengeCb, nullptr)(false, false);
            break;
        case NextCmd::GET_CHALLENGE_STATUS:
            std::exchange(getGetChallengeStatusCb, nullptr)(false, nullptr);
            break;
        case NextCmd::CLAIM_PRIZE:
            std::exchange(onClaimPrizeCb, nullptr)(false, nullptr);
            break;
        case NextCmd::ADD_NEW:
        case NextCmd::REMOVE_CHALLENGES:
            break;
    }
}

void PimoMobManager::OnGetChallengeRes(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    // Taken out of the member together with the release of curCmd, before anything is answered:
    // the callback may itself call GetChallenge and fill the member again.
    const PimoMobGetChallengeRes callback = std::exchange(getChallengeCb, nullptr);
    if (!result) {
        callback(false, nullptr);
        return;
    }
    if (text.empty() || text == EMPTY_REPLY) {
        // No such challenge.
        callback(true, nullptr);
        return;
    }
    const std::optional<Json> json = ReadObject(text);
    if (!json) {
        Log::Error("PimoMobManager. The challenge {} cannot be read.", challengeId);
        callback(false, nullptr);
        return;
    }
    auto record = std::make_shared<PimoMobData>(*json);
    // The cache and the caller get the same record, not copies. This comes before the callback,
    // which may start another request and so change challengeId.
    PimoMobDataCache::UpdateChallenge(challengeId, record);
    callback(true, std::move(record));
}

void PimoMobManager::OnGetChallengeListRes(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const PimoMobGetChallengeListRes callback = std::exchange(getChallengeListCb, nullptr);
    std::optional<PimoMobDataList> list = result ? ReadChallengeList(text) : std::nullopt;
    // Tests whether a list was read, not whether it has elements: the reply [] is a success with
    // an empty list.
    if (!list) {
        // Logged only when the request itself succeeded and its text was at fault.
        if (result) {
            Log::Error("PimoMobManager. The challenge list cannot be read.");
        }
        callback(false, nullptr);
        return;
    }
    PimoMobChallengeListCache::UpdateChallengeList(std::move(*list));
    // The caller is handed the list that the cache now returns, as a later cache hit would be.
    callback(true, PimoMobChallengeListCache::GetChallengeList());
}

void PimoMobManager::OnGetChallengeStatusRes(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const PimoMobGetChallengeStatusRes callback = std::exchange(getGetChallengeStatusCb, nullptr);
    // Unlike in OnGetChallengeRes, the empty reply is a failure here, though it is not logged as
    // an unreadable one.
    if (!result || text == EMPTY_REPLY) {
        callback(false, nullptr);
        return;
    }
    const std::optional<Json> json = ReadObject(text);
    if (!json) {
        Log::Error("Received null json: {}", text);
        callback(false, nullptr);
        return;
    }
    auto status = std::make_shared<PimoMobStatus>(*json);
    PimoMobStatusCache::UpdateStatus(challengeId, status);
    callback(true, std::move(status));
}

void PimoMobManager::OnPlayerUpdateRes(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    // The first value is the request's success, the second the backend's verdict: "ok" gives true
    // and true, another text true and false, a failed request false and false.
    std::exchange(onUpdateChallengeCb, nullptr)(result, result && text == "ok");
}

void PimoMobManager::OnClaimPrizeRes(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    const PimoMobClaimPrizeRes callback = std::exchange(onClaimPrizeCb, nullptr);
    // Anything but an object is a failure, to be asked again: read as defaults it would drop the prize for good.
    const std::optional<Json> json = result ? ReadObject(text) : std::nullopt;
    if (!json) {
        callback(false, nullptr);
        return;
    }
    callback(true, std::make_shared<PimoMobClaimPrize>(*json));
}

}  // namespace vallundo
