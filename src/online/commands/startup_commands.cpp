#include "online/commands/startup_commands.h"

#include "engine/base/log.h"
#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

BackendCommand& TokenSlot() {
    static BackendCommand slot("CmdGetToken", ReplyForm{}, "Timeout", "Corvalune - Timeout");
    return slot;
}

BackendCommand& StartupSlot() {
    static BackendCommand slot("CmdStartupQuery.GetStartupInfo", ReplyForm{.base64 = true, .longParseText = false});
    return slot;
}

const StateReset RESET([] {
    TokenSlot().Reset();
    StartupSlot().Reset();
});

}  // namespace

void CmdGetToken::GetToken(CorvaluneRes cbfn) {
    if (TokenSlot().IsWaiting()) {
        Log::Warning("CmdGetToken.GetToken() called while another query was in progress");
        cbfn(false, std::string(IN_PROGRESS));
        return;
    }
    TokenSlot().Send({{"op", "gt"}}, std::move(cbfn));
}

void CmdGetToken::Update() {
    TokenSlot().Update();
}

bool CmdGetToken::IsWaiting() {
    return TokenSlot().IsWaiting();
}

void CmdStartupQuery::SendStartupQuery(const std::string& devId, const std::string& playerId,
                                       std::string_view languageCode, bool testingMobs, int cmdFilter,
                                       const std::string& token, CorvaluneRes cbfn) {
    StartupSlot().SendSigned("sq4", token,
                             {BackendFields::B64(devId), BackendFields::B64(playerId), std::string(languageCode),
                              testingMobs ? "1" : "0", std::to_string(cmdFilter)},
                             std::move(cbfn));
}

void CmdStartupQuery::Update() {
    StartupSlot().Update();
}

bool CmdStartupQuery::IsWaiting() {
    return StartupSlot().IsWaiting();
}

}  // namespace vallundo
