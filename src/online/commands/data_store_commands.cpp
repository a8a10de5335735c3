/*
 * Reads, stores and deletes the user's cloud record through three slots, one for each command, so
 * that each can wait on its own. A call signs the token and its fields and leaves the request in
 * its slot; Update drives it and IsWaiting asks about it. When the reply is in, the slot's reader
 * turns body and transport error into the answer. Reading has its own reader, while writing and
 * removing share one, and the two readers weigh a transport error differently.
 */
#include "online/commands/data_store_commands.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "online/corvalune_info.h"

namespace vallundo {
namespace {

constexpr std::string_view RES_OK = "[ok]";
constexpr std::string_view OK_END = "[/ok]";
// Compared with the whole payload, case included: "[ok]null[/ok]" answers "", but
// "[ok]nullable[/ok]" answers "nullable".
constexpr std::string_view NO_RECORD = "null";

BackendCommand& ReadSlot() {
    static BackendCommand slot("CmdReadData", ReplyForm{.reader = &CmdReadData::ReadReply});
    return slot;
}

BackendCommand& WriteSlot() {
    static BackendCommand slot("CmdWriteData", ReplyForm{.reader = &CmdWriteData::WriteReply});
    return slot;
}

BackendCommand& RemoveSlot() {
    static BackendCommand slot("CmdRemoveData", ReplyForm{.reader = &CmdWriteData::WriteReply});
    return slot;
}

// Each slot of this file must be named here, or it would carry its state over a reset.
const StateReset RESET([] {
    ReadSlot().Reset();
    WriteSlot().Reset();
    RemoveSlot().Reset();
});

}  // namespace

BackendAnswer CmdReadData::ReadReply(std::string_view text, std::string_view transportError) {
    // Any transport error ends the read before the body is searched, so text from a failed
    // transfer is not handed on as the user's record.
    if (!transportError.empty()) {
        if (CorvaluneInfo::ShowDebugMessages()) {
            Log::Info("CmdReadData. Error: {}", transportError);
        }
        return {false, fmt::format("Error parsing the response from server. Error: {}", transportError)};
    }
    std::string payload;
    // Both tags are needed here because the text between them is the record. A body cut off after
    // "[ok]abc" does not match, and without error tags it ends as the unknown error below.
    if (BackendReply::Between(text, RES_OK, OK_END, payload)) {
        if (payload == NO_RECORD) {
            Log::Info("CmdReadData.ReadData. res: empty");
            payload.clear();
        }
        return {true, std::move(payload)};
    }
    if (BackendReply::Between(text, CorvaluneInfo::RESERR_BEGIN, CorvaluneInfo::RESERR_END, payload)) {
        Log::Info("CmdReadData.Error: {}", payload);
        return {false, std::move(payload)};
    }
    return {false, "Error parsing the response from server. Unknown Error"};
}

/// The transport error is read last, so a body that says "[ok]" wins over it.
BackendAnswer CmdWriteData::WriteReply(std::string_view text, std::string_view transportError) {
    // The opening tag is enough, since a write has no payload to cut out.
    if (text.find(RES_OK) != std::string_view::npos) {
        return {true, ""};
    }
    std::string reason;
    if (BackendReply::Between(text, CorvaluneInfo::RESERR_BEGIN, CorvaluneInfo::RESERR_END, reason)) {
        return {false, std::move(reason)};
    }
    // Reached when the body has neither "[ok]" nor a complete pair of error tags. With an empty
    // body the transport error is the useful part of this message.
    return {false, fmt::format("Error parsing the response from server. Response: {} Error: {}", text, transportError)};
}

void CmdReadData::ReadData(const std::string& token, const std::string& username, CorvaluneRes cbfn) {
    // Base64 keeps a "." or "," in the user name from splitting it into more fields.
    ReadSlot().SendSigned("rd", token, {BackendFields::B64(username)}, std::move(cbfn));
}

void CmdReadData::Update() {
    ReadSlot().Update();
}

bool CmdReadData::IsWaiting() {
    return ReadSlot().IsWaiting();
}

void CmdWriteData::WriteData(const std::string& token, const std::string& username, const std::string& data,
                             CorvaluneRes cbfn) {
    // The name comes before the data, and only the name is encoded.
    WriteSlot().SendSigned("wr", token, {BackendFields::B64(username), data}, std::move(cbfn));
}

void CmdWriteData::Update() {
    WriteSlot().Update();
}

bool CmdWriteData::IsWaiting() {
    return WriteSlot().IsWaiting();
}

void CmdRemoveData::RemoveData(const std::string& token, const std::string& username, CorvaluneRes cbfn) {
    RemoveSlot().SendSigned("rm", token, {BackendFields::B64(username)}, std::move(cbfn));
}

void CmdRemoveData::Update() {
    RemoveSlot().Update();
}

bool CmdRemoveData::IsWaiting() {
    return RemoveSlot().IsWaiting();
}

}  // namespace vallundo
