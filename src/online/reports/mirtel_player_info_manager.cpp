/*
 * Queues reports about the player and hands them to PlayerInfoManager one at a time. The public
 * methods copy their arguments into a record, Enqueue appends it, and TakeNext moves the front one
 * into curCmd when nothing is in progress. ProcessCommand makes the call that fits the record's
 * cmd, and OnResult then goes on to the next record or tries the same one again. Sending singly
 * matters because PlayerInfoManager refuses a request while it is busy. The queue is held in
 * memory, so waiting records do not outlast the program.
 */
#include "online/reports/mirtel_player_info_manager.h"

#include "engine/base/log.h"
#include "engine/platform/web_request.h"
#include "engine/scene/scene_object.h"
#include "online/mirtel_config.h"
#include "online/reports/player_info_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MirtelPlayerInfoManager);

void MirtelPlayerInfoManager::Initialize() {
    KeepAcrossLoads(Object());
    // The configuration is looked up on this same object. Having none counts as NONE, and either
    // way Enqueue then drops each record it is given.
    const MirtelConfig* config = GetComponent<MirtelConfig>();
    const MirtelStatSystemType type = config != nullptr ? config->StatSystemType() : MirtelStatSystemType::NONE;
    if (type == MirtelStatSystemType::NONE) {
        Log::Info("[Mirtel] MirtelPlayerInfoManager it is disabled");
        isEnabled = false;
    }
}

void MirtelPlayerInfoManager::AddPlayerInfo(const std::string& playerId, const std::string& devId,
                                            const std::string& playerName, const std::string& playerUserName,
                                            bool isMale, DateTime birthdate, const std::string& email,
                                            const std::string& location, const std::string& locId) {
    // The record owns copies of all the values, because it may wait behind others or for the
    // network long after the caller's strings are gone.
    auto record = std::make_unique<CmdParamAddInfo>(Cmd::ADD_PLAYER_INFO, devId);
    record->playerId = playerId;
    record->playerName = playerName;
    record->playerUserName = playerUserName;
    record->isMale = isMale;
    record->birthdate = birthdate;
    record->email = email;
    record->location = location;
    record->locId = locId;
    Enqueue(std::move(record));
}

void MirtelPlayerInfoManager::AddPlayerStats(const std::optional<std::string>& playerId, int installDate,
                                             int firstBuyDate, int priceUSD, int tapjoyValue) {
    // Made without a device id: these figures are keyed by the player id alone, which may be
    // absent and is passed on as such.
    auto record = std::make_unique<CmdParamAddStats>(Cmd::ADD_PLAYER_STATS);
    record->playerId = playerId;
    record->installDate = installDate;
    record->firstBuyDate = firstBuyDate;
    record->priceUSD = priceUSD;
    record->tapjoyValue = tapjoyValue;
    Enqueue(std::move(record));
}

void MirtelPlayerInfoManager::AddDevInfo(const std::string& devId, const std::string& platformName,
                                         const std::string& modelName, const std::string& soVersion) {
    auto record = std::make_unique<CmdParamDevInfo>(Cmd::ADD_DEV_INFO, devId);
    record->platformName = platformName;
    record->modelName = modelName;
    record->soVersion = soVersion;
    Enqueue(std::move(record));
}

void MirtelPlayerInfoManager::AddItemBuyInfo(const std::string& devId, int itemId, int skPrice) {
    auto record = std::make_unique<CmdParamItemBuy>(Cmd::ITEM_BUY, devId);
    record->itemId = itemId;
    record->skPrice = skPrice;
    Enqueue(std::move(record));
}

void MirtelPlayerInfoManager::AddVirtualCurrencyBuyInfo(const std::string& devId, int vcItemId, float price) {
    // The pack's id travels in itemId, as for an item, but the price is a float where ITEM_BUY
    // carries a whole skPrice.
    auto record = std::make_unique<CmdParamVKBuy>(Cmd::VC_BUY, devId);
    record->itemId = vcItemId;
    record->price = price;
    Enqueue(std::move(record));
}

void MirtelPlayerInfoManager::InsertVar(const std::string& devId, const std::string& varName,
                                        const std::optional<std::string>& varParam1,
                                        const std::optional<std::string>& varParam2,
                                        const std::optional<std::string>& varParam3) {
    // The parameters stay optional in the record, so an absent one reaches PlayerInfoManager as
    // absent and not as an empty string.
    auto record = std::make_unique<CmdParamInsertVar>(Cmd::INSERT_VAR, devId);
    record->varName = varName;
    record->param1 = varParam1;
    record->param2 = varParam2;
    record->param3 = varParam3;
    Enqueue(std::move(record));
}

void MirtelPlayerInfoManager::UpdateVar(const std::string& devId, const std::string& varName,
                                        const std::optional<std::string>& varParam1,
                                        const std::optional<std::string>& varParam2,
                                        const std::optional<std::string>& varParam3) {
    auto record = std::make_unique<CmdParamUpdateVar>(Cmd::UPDATE_VAR, devId);
    record->varName = varName;
    record->param1 = varParam1;
    record->param2 = varParam2;
    record->param3 = varParam3;
    Enqueue(std::move(record));
}

void MirtelPlayerInfoManager::PlayerSessionStart(const std::string& devId) {
    // A session start needs nothing beyond the device id, so the common base record is enough.
    Enqueue(std::make_unique<CmdParamCommon>(Cmd::SESSION_START, devId));
}

// Goes around the queue, since ending a session only writes stored preferences and has no answer
// to wait for. It therefore takes effect at once, even while reports are waiting.
void MirtelPlayerInfoManager::PlayerSessionEnd() {
    if (isEnabled && PlayerInfoManager::IsAvailable()) {
        PlayerInfoManager::Instance()->PlayerSessionEnd();
    }
}

void MirtelPlayerInfoManager::Enqueue(std::unique_ptr<CmdParamCommon> record) {
    if (!isEnabled) {
        return;
    }
    cmdQueue.push_back(std::move(record));
    // A record in curCmd may be with PlayerInfoManager or waiting for its next attempt. In both
    // cases the new one stays queued, and OnResult gets to it later.
    if (!curCmd) {
        TakeNext();
    }
}

// Starts the front record if the network can be reached. When it cannot, the queue is left as it
// is with curCmd empty, so the next Enqueue tries again, beginning with the oldest record.
void MirtelPlayerInfoManager::TakeNext() {
    if (!Network::IsReachable()) {
        return;
    }
    // Reached with an empty queue when OnResult has just dropped the last record.
    if (cmdQueue.empty()) {
        curCmd.reset();
        return;
    }
    curCmd = std::move(cmdQueue.front());
    cmdQueue.pop_front();
    ProcessCommand();
}

// Sends the record in curCmd, for the first time or again after a wait. The record stays in curCmd
// until OnResult is told how it went.
void MirtelPlayerInfoManager::ProcessCommand() {
    PlayerInfoManager* reports = PlayerInfoManager::IsAvailable() ? PlayerInfoManager::Instance() : nullptr;
    if (!curCmd) {
        return;
    }
    if (reports == nullptr) {
        // Counts as a failed attempt, so the record is retried and gets through if the manager
        // appears in time.
        OnResult(false, "There is no PlayerInfoManager");
        return;
    }
    const CorvaluneRes answer{this, &MirtelPlayerInfoManager::OnResult};
    const CmdParamCommon& record = *curCmd;
    // cmd tells which record type was queued, and each cast relies on the matching pair set in the
    // methods above. A new kind needs both its record there and its case here.
    switch (record.cmd) {
        case Cmd::ADD_PLAYER_INFO: {
            const auto& info = static_cast<const CmdParamAddInfo&>(record);
            reports->AddPlayerInfo(info.playerId, info.devId, info.playerName, info.playerUserName, info.isMale,
                                   info.birthdate, info.email, info.location, info.locId, answer);
            return;
        }
        case Cmd::ADD_PLAYER_STATS: {
            const auto& stats = static_cast<const CmdParamAddStats&>(record);
            reports->AddPlayerStat(stats.playerId, stats.installDate, stats.firstBuyDate, stats.priceUSD,
                                   stats.tapjoyValue, answer);
            return;
        }
        case Cmd::ADD_DEV_INFO: {
            const auto& device = static_cast<const CmdParamDevInfo&>(record);
            reports->AddDevInfo(device.devId, device.platformName, device.modelName, device.soVersion, answer);
            return;
        }
        case Cmd::ITEM_BUY: {
            const auto& item = static_cast<const CmdParamItemBuy&>(record);
            reports->AddItemBuyInfo(item.devId, item.itemId, item.skPrice, answer);
            return;
        }
        case Cmd::VC_BUY: {
            const auto& pack = static_cast<const CmdParamVKBuy&>(record);
            reports->AddVirtualCurrencyBuyInfo(pack.devId, pack.itemId, pack.price, answer);
            return;
        }
        case Cmd::INSERT_VAR:
        case Cmd::UPDATE_VAR: {
            // Both kinds are read through CmdParamInsertVar, so the update record has to remain a
            // type derived from it.
            const auto& variable = static_cast<const CmdParamInsertVar&>(record);
            if (record.cmd == Cmd::INSERT_VAR) {
                reports->InsertVar(variable.devId, variable.varName, variable.param1, variable.param2, variable.param3,
                                   answer);
            } else {
                reports->UpdateVar(variable.devId, variable.varName, variable.param1, variable.param2, variable.param3,
                                   answer);
            }
            return;
        }
        case Cmd::SESSION_START:
            // The answer can come before this call returns, as it does when a session is already
            // open. OnResult may by then have replaced curCmd and destroyed the record, so it must
            // not be touched after the call.
            reports->PlayerSessionStart(record.devId, answer);
            return;
        case Cmd::NONE:
        case Cmd::GET_TOKEN:
            break;
    }
    // Kinds that are not reports take the usual failure path and are dropped once their attempts
    // run out.
    OnResult(false, "Not a report");
}

// On success the next record is sent straight away, without the network check that TakeNext makes.
// On failure the same record stays in curCmd for another attempt, so later records keep their
// order behind it.
void MirtelPlayerInfoManager::OnResult(bool result, const std::string& text) {
    if (result) {
        if (cmdQueue.empty()) {
            Log::Info("[Mirtel] No more commands to process.");
            // Emptying curCmd marks the manager as idle; otherwise Enqueue would append records
            // without starting them.
            curCmd.reset();
            return;
        }
        curCmd = std::move(cmdQueue.front());
        cmdQueue.pop_front();
        ProcessCommand();
        return;
    }
    if (!curCmd) {
        return;
    }
    ++curCmd->attempt;
    // The count is raised before the test, so a count equal to MAX_ATTEMPS still earns a retry.
    // With a limit of 3 and a count starting at 0, failures one to three are retried and the
    // fourth drops the record.
    if (curCmd->attempt <= MAX_ATTEMPS) {
        CallLater(WAIT_TIME_BETWEEN_ATTEMPS, {this, &MirtelPlayerInfoManager::ProcessCommand});
        return;
    }
    Log::Info("[Mirtel] Cmd: {} exceeds the number of attemps. It will be removed from queue. Last error: {}",
              NameOf(curCmd->cmd), text);
    // Cleared before moving on, because TakeNext returns early when offline and would otherwise
    // leave the dropped record looking as if it were in progress.
    curCmd.reset();
    TakeNext();
}

}  // namespace vallundo
