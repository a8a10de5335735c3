#include "online/commands/startup_commands.h"

#include <fmt/format.h>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "online/corvalune_info.h"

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
    if (BackendFields::HoldsSeparator(token)) {
        StartupSlot().Refuse("The token holds a separator", std::move(cbfn));
        return;
    }
    const std::string head =
        fmt::format("{}.{}.{}.{}.{}.{}", token, BackendFields::B64(devId), BackendFields::B64(playerId), languageCode,
                    testingMobs ? "1" : "0", cmdFilter);
    const std::string dt = head + "." + BackendFields::Chk(head);
    if (CorvaluneInfo::ShowDebugMessages()) {
        Log::Info("CmdStartupQuery. dt: {}", StringUtil::Masked(dt));
    }
    StartupSlot().Send({{"op", "sq4"}, {"dt", dt}}, std::move(cbfn));
}

void CmdStartupQuery::Update() {
    StartupSlot().Update();
}

bool CmdStartupQuery::IsWaiting() {
    return StartupSlot().IsWaiting();
}

}  // namespace vallundo
