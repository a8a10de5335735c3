/*
 * Runs the start-up query as a small state machine. Start stores the request and gets a token,
 * OnToken sends the command with it, and OnStartupQueryRes reads the reply. curCmd names the step
 * under way: it tells Tick which command to update and makes Start refuse a second request. A
 * query that has started ends in Answer, whether it succeeded or failed.
 */
#include "online/startup/startup_query.h"

#include <utility>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "online/commands/startup_commands.h"
#include "online/startup/startup_info.h"

namespace vallundo {
namespace {

constexpr float TOKEN_RETRY_SECONDS = 1.0f;

std::string_view Name(StartupQuery::CurCmd command) {
    switch (command) {
        case StartupQuery::CurCmd::NONE:
            return "NONE";
        case StartupQuery::CurCmd::GET_TOKEN:
            return "GET_TOKEN";
        case StartupQuery::CurCmd::STARTUP_QUERY:
            return "STARTUP_QUERY";
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler can warn
    // when a new step is left out.
    return "NONE";
}

}  // namespace

REGISTER_COMPONENT(StartupQuery);

void StartupQuery::Initialize() {
    KeepAcrossLoads(Object());
}

void StartupQuery::SendStartupInfo(const std::string& devId, const std::string& playerId, std::string_view languageCode,
                                   int cmdFilter, CorvaluneStartupQueryRes callback) {
    // Without an instance the callback still runs, so that the caller is not left waiting.
    StartupQuery* query = IsAvailable() ? Instance() : nullptr;
    if (query == nullptr) {
        Log::Warning("StartupQuery. There is no instance to send the query.");
        callback(false, nullptr);
        return;
    }
    query->Start(devId, playerId, languageCode, cmdFilter, std::move(callback));
}

void StartupQuery::SendStartupInfoAll(const std::string& devId, const std::string& playerId,
                                      std::string_view languageCode, CorvaluneStartupQueryRes callback) {
    SendStartupInfo(devId, playerId, languageCode, ALL_PARTS, std::move(callback));
}

void StartupQuery::SendStartupInfoAllButGameData(const std::string& devId, const std::string& playerId,
                                                 std::string_view languageCode, CorvaluneStartupQueryRes callback) {
    SendStartupInfo(devId, playerId, languageCode, ALL_BUT_GAME_DATA, std::move(callback));
}

void StartupQuery::SendStartupInfoPimoMobsOnly(const std::string& devId, const std::string& playerId,
                                               std::string_view languageCode, CorvaluneStartupQueryRes callback) {
    SendStartupInfo(devId, playerId, languageCode, CMD_PIMO_MOBS, std::move(callback));
}

void StartupQuery::Start(const std::string& device, const std::string& player, std::string_view languageCode,
                         int filter, CorvaluneStartupQueryRes callback) {
    // Tested before any field is written, since the fields and the stored callback belong to the
    // running query.
    if (curCmd != CurCmd::NONE) {
        Log::Warning("PimoMobManager. Warning. Cannot send StartupQuery command because the current command is: {}",
                     Name(curCmd));
        callback(false, nullptr);
        return;
    }
    devId = device;
    playerId = player;
    mobLanguage = languageCode;
    cmdFilter = filter;
    startupQueryRes = std::move(callback);
    // Set before GetToken, which may only schedule a retry: the query counts as running during
    // that wait too, and refuses others.
    curCmd = CurCmd::GET_TOKEN;
    GetToken();
}

// Calls itself again after a second for as long as the token request is taken. curCmd stays
// GET_TOKEN meanwhile.
void StartupQuery::GetToken() {
    if (CmdGetToken::IsWaiting()) {
        // Another manager holds the one token request.
        CallLater(TOKEN_RETRY_SECONDS, {this, &StartupQuery::GetToken});
        return;
    }
    CmdGetToken::GetToken({this, &StartupQuery::OnToken});
}

void StartupQuery::Tick() {
    if (curCmd == CurCmd::GET_TOKEN) {
        CmdGetToken::Update();
    } else if (curCmd == CurCmd::STARTUP_QUERY) {
        CmdStartupQuery::Update();
    }
}

void StartupQuery::OnToken(bool result, const std::string& token) {
    if (!result) {
        Answer(false, nullptr);
        return;
    }
    // The step changes before the command goes out, so that Tick updates the start-up command from
    // here on and no longer the token request.
    curCmd = CurCmd::STARTUP_QUERY;
    CmdStartupQuery::SendStartupQuery(devId, playerId, mobLanguage, /*testingMobs=*/false, cmdFilter, token,
                                      {this, &StartupQuery::OnStartupQueryRes});
}

void StartupQuery::OnStartupQueryRes(bool result, const std::string& text) {
    // The reply holds the player's save game: the log shows its length alone.
    Log::Info("---> onStartupQueryRes. res: {} str: {}", StringUtil::ToString(result), StringUtil::Masked(text));
    if (!result) {
        Answer(false, nullptr);
        return;
    }
    std::shared_ptr<const StartupInfo> info = StartupInfo::Read(text);
    if (info == nullptr) {
        Log::Warning("StartupQuery. The answer cannot be read.");
    }
    // Worked out before the call, because the order in which arguments are evaluated is not fixed:
    // a null test beside std::move(info) could see the pointer already emptied.
    const bool readable = info != nullptr;
    Answer(readable, std::move(info));
}

void StartupQuery::Answer(bool result, std::shared_ptr<const StartupInfo> info) {
    // Idle before the callback runs, so that the callback can start the next query without being
    // refused.
    curCmd = CurCmd::NONE;
    // Moved out of the member first: a query started inside the callback stores its own callback
    // there, and must not overwrite the one being run.
    const CorvaluneStartupQueryRes callback = std::exchange(startupQueryRes, nullptr);
    callback(result, std::move(info));
}

}  // namespace vallundo
