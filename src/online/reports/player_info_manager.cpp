/*
 * Sends one player report at a time to the backend and keeps the length of play sessions between
 * runs. A request passes Accept, stores its values and callback, and in most cases fetches a
 * token, after which OnToken sends the command named by nextCmd. Variables and session lengths go
 * out without that token step. Tick polls whatever curCmd names, and results come back through
 * OnReport to Answer, which frees the manager and calls the callback. PlayerSessionEnd leaves the
 * finished session in stored preferences for a later PlayerSessionStart to report.
 */
#include "online/reports/player_info_manager.h"

#include <utility>

#include "core/stored_prefs_wrapper.h"
#include "engine/base/log.h"
#include "online/commands/player_info_commands.h"
#include "online/commands/startup_commands.h"

namespace vallundo {
namespace {

/// A session's id is its start in tenths of a second since the year 1.
constexpr std::int64_t TICKS_PER_SESSION_ID_UNIT = 1'000'000;
// Stands for a missing stored length. Zero would not do, as a session that ends within the second
// it began has that length.
constexpr int NO_LENGTH = -1;

// Both ends of a session are measured here, so that they can be subtracted: a start of 1000 and an
// end of 1090 give 90 seconds.
std::int64_t SecondsSince1970(DateTime local) {
    return (local - DateTime::Epoch()).WholeSeconds();
}

}  // namespace

REGISTER_COMPONENT(PlayerInfoManager);

void PlayerInfoManager::Initialize() {
    KeepAcrossLoads(Object());
    sessionId.reset();
}

// Claims the manager for one request until Answer releases it. A refused caller hears false at
// once, and callers must return then without storing anything, since the members still hold the
// values of the request in progress.
bool PlayerInfoManager::Accept(const CorvaluneRes& ber) {
    if (busy) {
        Log::Warning("{}", BUSY);
        ber(false, std::string(BUSY));
        return false;
    }
    busy = true;
    return true;
}

void PlayerInfoManager::AddPlayerInfo(const std::string& id, const std::string& device, const std::string& name,
                                      const std::string& userName, bool male, DateTime birth, const std::string& mail,
                                      const std::string& place, const std::string& placeId, CorvaluneRes ber) {
    if (!Accept(ber)) {
        return;
    }
    // Copied into members because the command is sent from OnToken, when the arguments may no
    // longer exist.
    playerId = id;
    devId = device;
    playerName = name;
    playerUserName = userName;
    isMale = male;
    birthdate = birth;
    email = mail;
    location = place;
    locId = placeId;
    cb = std::move(ber);
    GetTokenFor(NextCmd::ADD_PLAYER_INFO);
}

void PlayerInfoManager::AddPlayerStat(const std::optional<std::string>& id, int install, int firstBuy, int usd,
                                      int tapjoy, CorvaluneRes ber) {
    if (!Accept(ber)) {
        return;
    }
    // Has a member of its own because this id may be absent, and it is handed to the command in
    // that form.
    statsPlayerId = id;
    installDate = install;
    firstBuyDate = firstBuy;
    priceUSD = usd;
    tapjoyValue = tapjoy;
    cb = std::move(ber);
    GetTokenFor(NextCmd::ADD_PLAYER_STATS);
}

void PlayerInfoManager::AddDevInfo(const std::string& device, const std::string& platform, const std::string& model,
                                   const std::string& version, CorvaluneRes ber) {
    if (!Accept(ber)) {
        return;
    }
    devId = device;
    platformName = platform;
    modelName = model;
    soVersion = version;
    cb = std::move(ber);
    GetTokenFor(NextCmd::ADD_DEV_INFO);
}

void PlayerInfoManager::AddItemBuyInfo(const std::string& device, int item, int skullies, CorvaluneRes ber) {
    if (!Accept(ber)) {
        return;
    }
    devId = device;
    itemId = item;
    skPrice = skullies;
    cb = std::move(ber);
    GetTokenFor(NextCmd::ITEM_BUY);
}

void PlayerInfoManager::AddVirtualCurrencyBuyInfo(const std::string& device, int vcItemId, float cost,
                                                  CorvaluneRes ber) {
    if (!Accept(ber)) {
        return;
    }
    devId = device;
    // Shares itemId with AddItemBuyInfo; the two cannot mix, since Accept lets one request in at a
    // time.
    itemId = vcItemId;
    price = cost;
    cb = std::move(ber);
    GetTokenFor(NextCmd::VC_BUY);
}

void PlayerInfoManager::InsertVar(const std::string& device, const std::string& varName,
                                  const std::optional<std::string>& varParam1,
                                  const std::optional<std::string>& varParam2,
                                  const std::optional<std::string>& varParam3, CorvaluneRes ber) {
    SendVar(CurCmd::INSERT_VAR, device, varName, varParam1, varParam2, varParam3, std::move(ber));
}

void PlayerInfoManager::UpdateVar(const std::string& device, const std::string& varName,
                                  const std::optional<std::string>& varParam1,
                                  const std::optional<std::string>& varParam2,
                                  const std::optional<std::string>& varParam3, CorvaluneRes ber) {
    SendVar(CurCmd::UPDATE_VAR, device, varName, varParam1, varParam2, varParam3, std::move(ber));
}

// The common path of InsertVar and UpdateVar. There is no token to wait for, so the values go
// straight to the command and are not kept in members; kind selects the call and tells Tick what
// to poll.
void PlayerInfoManager::SendVar(CurCmd kind, const std::string& device, const std::string& varName,
                                const std::optional<std::string>& varParam1,
                                const std::optional<std::string>& varParam2,
                                const std::optional<std::string>& varParam3, CorvaluneRes ber) {
    if (!Accept(ber)) {
        return;
    }
    cb = std::move(ber);
    curCmd = kind;
    const CorvaluneRes answer{this, &PlayerInfoManager::OnReport};
    if (kind == CurCmd::INSERT_VAR) {
        CmdPlayerInsertVar::InsertVar(device, varName, varParam1, varParam2, varParam3, answer);
    } else {
        CmdPlayerInsertVar::UpdateVar(device, varName, varParam1, varParam2, varParam3, answer);
    }
}

// Opens a session and reports the length of the one before it. The length of the new session
// becomes known in PlayerSessionEnd and is sent at a later start.
void PlayerInfoManager::PlayerSessionStart(const std::string& device, CorvaluneRes ber) {
    if (!Accept(ber)) {
        return;
    }
    // Stored before the early exits below, because Answer calls whatever is in cb.
    cb = std::move(ber);
    devId = device;
    // A session is already open, so its id is kept and the caller is told true without anything
    // being sent.
    if (sessionId) {
        Answer(true, std::string());
        return;
    }
    const DateTime now = DateTime::Now();
    // Whole division drops the remainder: 12,345,678 ticks would give 12, and two starts within
    // the same tenth of a second get the same id.
    sessionId = std::to_string(now.Ticks() / TICKS_PER_SESSION_ID_UNIT);
    StoredPrefsWrapper::SetInt(SESSION_DATE_KEY, static_cast<int>(SecondsSince1970(now)));
    const CorvaluneRes answer{this, &PlayerInfoManager::OnReport};
    // PlayerSessionEnd writes this key and the code below deletes it. It is therefore also absent
    // when the previous session never got as far as PlayerSessionEnd, not just on the first run.
    // The new session's own id is then sent with length 0.
    if (!StoredPrefsWrapper::HasKey(SESSION_ID_KEY)) {
        Log::Info("First Session. No previous session length data.");
        curCmd = CurCmd::SESSION_LENGTH;
        CmdPlayerSessionLength::SessionLength(devId, *sessionId, 0, answer);
        return;
    }
    const int length = StoredPrefsWrapper::GetInt(SESSION_LEN_KEY, NO_LENGTH);
    // Read before its key is deleted, as the length must be sent under the id of the session it
    // belongs to.
    const std::string lastSession = StoredPrefsWrapper::GetString(SESSION_ID_KEY);
    Log::Info("Sending last session time. Len: {}", length);
    StoredPrefsWrapper::DeleteKey(SESSION_ID_KEY);
    // An id without a length is what PlayerSessionEnd leaves when it finds no start date. There is
    // nothing to report, so the caller gets true.
    if (length == NO_LENGTH) {
        Answer(true, std::string());
        return;
    }
    // Removed with the id, so that a later start does not take this length for that of another
    // session.
    StoredPrefsWrapper::DeleteKey(SESSION_LEN_KEY);
    curCmd = CurCmd::SESSION_LENGTH;
    CmdPlayerSessionLength::SessionLength(devId, lastSession, length, answer);
}

void PlayerInfoManager::PlayerSessionEnd() {
    if (!sessionId) {
        return;
    }
    StoredPrefsWrapper::SetString(SESSION_ID_KEY, *sessionId);
    const int started = StoredPrefsWrapper::GetInt(SESSION_DATE_KEY);
    // Zero counts as having no start date. The id has been stored by then, but no length goes with
    // it.
    if (started != 0) {
        const std::int64_t length = SecondsSince1970(DateTime::Now()) - started;
        StoredPrefsWrapper::SetInt(SESSION_LEN_KEY, static_cast<int>(length));
        StoredPrefsWrapper::DeleteKey(SESSION_DATE_KEY);
        StoredPrefsWrapper::Save();
    }
    // A second call then does nothing, and the next start makes a new id.
    sessionId.reset();
}

void PlayerInfoManager::GetTokenFor(NextCmd next) {
    nextCmd = next;
    // Set before the command starts, so that an answer arriving within the call would not have its
    // own change to curCmd overwritten.
    curCmd = CurCmd::GET_TOKEN;
    CmdGetToken::GetToken({this, &PlayerInfoManager::OnToken});
}

// Second half of the requests that need a token. A failure passes its text on to the caller;
// otherwise curCmd moves to the report before the command is called, and Tick polls that from then
// on.
void PlayerInfoManager::OnToken(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    if (!result) {
        Answer(false, text);
        return;
    }
    token = text;
    const CorvaluneRes answer{this, &PlayerInfoManager::OnReport};
    switch (nextCmd) {
        case NextCmd::ADD_PLAYER_INFO:
            curCmd = CurCmd::ADD_PLAYER_INFO;
            CmdPlayerInfoAdd::AddInfo(playerId, devId, playerName, playerUserName, isMale, birthdate, email, location,
                                      locId, token, answer);
            return;
        case NextCmd::ADD_DEV_INFO:
            curCmd = CurCmd::ADD_DEV_INFO;
            CmdDevInfoAdd::AddDevInfo(devId, platformName, modelName, soVersion, token, answer);
            return;
        case NextCmd::ITEM_BUY:
            curCmd = CurCmd::ITEM_BUY;
            CmdPlayerItemBuy::ItemBuy(devId, itemId, skPrice, token, answer);
            return;
        case NextCmd::VC_BUY:
            curCmd = CurCmd::VC_BUY;
            CmdPlayerVirtualCurrencyBuy::VirtualCurrencyBuy(devId, itemId, price, token, answer);
            return;
        case NextCmd::ADD_PLAYER_STATS:
            curCmd = CurCmd::ADD_PLAYER_STATS;
            CmdPlayerStatsAdd::AddStat(statsPlayerId, installDate, firstBuyDate, priceUSD, tapjoyValue, token, answer);
            return;
    }
}

void PlayerInfoManager::Tick() {
    switch (curCmd) {
        case CurCmd::GET_TOKEN:
            CmdGetToken::Update();
            return;
        case CurCmd::ADD_PLAYER_INFO:
            CmdPlayerInfoAdd::Update();
            return;
        case CurCmd::ADD_DEV_INFO:
            CmdDevInfoAdd::Update();
            return;
        case CurCmd::ITEM_BUY:
            CmdPlayerItemBuy::Update();
            return;
        case CurCmd::VC_BUY:
            CmdPlayerVirtualCurrencyBuy::Update();
            return;
        case CurCmd::INSERT_VAR:
        case CurCmd::UPDATE_VAR:
            CmdPlayerInsertVar::Update();
            return;
        case CurCmd::SESSION_LENGTH:
            CmdPlayerSessionLength::Update();
            return;
        case CurCmd::ADD_PLAYER_STATS:
            CmdPlayerStatsAdd::Update();
            return;
        case CurCmd::NONE:
            return;
    }
}

void PlayerInfoManager::OnReport(bool result, const std::string& text) {
    // Idle before the callback runs, because the callback may start the next request and set
    // curCmd again.
    curCmd = CurCmd::NONE;
    Answer(result, text);
}

// Releases the manager first and calls back last. MirtelPlayerInfoManager sends its next record
// from inside this callback: Accept would refuse it if busy were still set, and its new callback
// would be lost if cb were cleared after the call.
void PlayerInfoManager::Answer(bool result, const std::string& text) {
    busy = false;
    const CorvaluneRes answer = std::exchange(cb, nullptr);
    answer(result, text);
}

}  // namespace vallundo
