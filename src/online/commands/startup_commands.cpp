/*
 * Fetches the token and sends the start-up query, each through a BackendCommand slot of its own.
 * GetToken turns a second caller away while a request is pending; SendStartupQuery makes no such
 * test, so its callers can read IsWaiting first. The start-up slot has a custom reader,
 * ReadStartupReply, which decodes the reply and, when debug messages are on, logs how it went. The
 * Update methods forward to the slots, and RESET clears both.
 */
#include "online/commands/startup_commands.h"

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

// Used by ReadStartupReply itself; the form given to StartupSlot names only the reader.
constexpr ReplyForm STARTUP_FORM{.base64 = true, .longParseText = false};

/// Reads "sq4" as the framing says, logging what came. The answer holds the player's save: only its length shows.
BackendAnswer ReadStartupReply(std::string_view text, std::string_view transportError) {
    // Decoding comes before the debug test, so switching messages on or off changes the log but
    // not the answer.
    BackendAnswer answer = BackendReply::Read(text, transportError, STARTUP_FORM);
    if (!CorvaluneInfo::ShowDebugMessages()) {
        return answer;
    }
    std::string reason;
    if (answer.result) {
        Log::Info("CmdStartupQuery.GetStartupInfo. Received: {}", StringUtil::Masked(answer.text));
    } else if (!transportError.empty()) {
        // Tested before the empty text, so a transport failure that brought no text is logged
        // under its own error and not as a parsing problem.
        Log::Info("CmdStartupQuery.GetStartupInfo. Error: {}", transportError);
    } else if (text.empty()) {
        Log::Info("CmdStartupQuery.GetStartupInfo. Error parsing the response from server. Response: null");
    } else if (BackendReply::Between(text, CorvaluneInfo::RESERR_BEGIN, CorvaluneInfo::RESERR_END, reason)) {
        Log::Info("CmdStartupQuery.GetStartupInfo. Received with error: {}", reason);
    } else {
        // Reached when there is text but neither a good result nor an error between the "[err]"
        // tags, so the text itself is the only clue left to log.
        Log::Info("CmdStartupQuery.GetStartupInfo. Received with error. Raw text: {}", BackendReply::Quoted(text));
    }
    return answer;
}

BackendCommand& StartupSlot() {
    static BackendCommand slot("CmdStartupQuery.GetStartupInfo", ReplyForm{.reader = &ReadStartupReply});
    return slot;
}

const StateReset RESET([] {
    TokenSlot().Reset();
    StartupSlot().Reset();
});

}  // namespace

void CmdGetToken::GetToken(CorvaluneRes cbfn) {
    // The pending request keeps its own callback, and only the new caller hears false, before
    // GetToken returns.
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
    // The order of the fields is the format. The ids pass through B64, but the language code goes
    // as given and so must hold no separator.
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
