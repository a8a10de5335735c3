/*
 * Sends the cheat-code requests and turns their text answers into callback arguments. Each command
 * keeps one slot for the life of the program: the entry point fills the slot with a request and a
 * callback, and the Update of the same command drives that slot, so a caller must keep calling the
 * matching one. "gc" and "wc" go through SendJoined, which checks and joins their fields, while
 * "lc" and "dc" post the token as a form field of its own. The answers of "gc" and "lc" are split
 * up before the caller's handler sees them.
 */
#include "online/commands/cheat_commands.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/platform/data_folder.h"
#include "online/commands/backend_command.h"
#include "online/corvalune_info.h"

namespace vallundo {
namespace {

constexpr std::string_view GET_CHEAT_VERSION = "1";  ///< The second field of every "gc" payload.

/// The framing of "gc": the usual tags, and a parse failure that quotes the body alone.
constexpr ReplyForm GET_CHEAT_FORM{.longParseText = false};

/// Reads "gc" as the framing says, logging how a failed answer failed.
BackendAnswer ReadGetCheatReply(std::string_view text, std::string_view transportError) {
    BackendAnswer answer = BackendReply::Read(text, transportError, GET_CHEAT_FORM);
    // From here on the answer is settled: the rest picks a log line for a failure and does not
    // change what is returned.
    if (answer.result || !CorvaluneInfo::ShowDebugMessages()) {
        return answer;
    }
    std::string reason;
    // The transport error is looked at first because a failed transfer may leave no body to
    // search. Next comes the server's own reason between the error tags, and a body with neither
    // is quoted in part.
    if (!transportError.empty()) {
        Log::Info("CmdGetCheat. Error: {}", transportError);
    } else if (BackendReply::Between(text, CorvaluneInfo::RESERR_BEGIN, CorvaluneInfo::RESERR_END, reason)) {
        Log::Info("CmdGetCheat. Received with error: {}", reason);
    } else {
        Log::Info("CmdGetCheat. Received with error. Raw text: {}", BackendReply::Quoted(text));
    }
    return answer;
}

// Only the reader is set, because it replaces the other framing rules and applies GET_CHEAT_FORM
// itself. A change to the framing of "gc" belongs there, not here.
BackendCommand& GetSlot() {
    static BackendCommand slot("CmdGetCheat", ReplyForm{.reader = &ReadGetCheatReply});
    return slot;
}

BackendCommand& WriteSlot() {
    static BackendCommand slot("CmdWriteCheat", ReplyForm{});
    return slot;
}

BackendCommand& ListSlot() {
    static BackendCommand slot("CmdListCheats", ReplyForm{});
    return slot;
}

BackendCommand& DeleteSlot() {
    static BackendCommand slot("CmdDeleteAllCheats", ReplyForm{});
    return slot;
}

// Lists the slots by hand, so a slot added to this file needs its own line here or it keeps its
// state across a reset.
const StateReset RESET([] {
    GetSlot().Reset();
    WriteSlot().Reset();
    ListSlot().Reset();
    DeleteSlot().Reset();
});

/// Posts "op" and "dt": the fields joined by ".", with no check value. A field that holds a separator would shift
/// the others, so such a command fails at the next Update instead.
void SendJoined(BackendCommand& slot, std::string_view op, const std::vector<std::string>& fields,
                CorvaluneRes answer) {
    std::string dt;
    // Checks and joins in one pass, and posts nothing unless each field passes. The fields "T",
    // "1", "1234" and "QUJD" give "T.1.1234.QUJD"; a code of "12.4" would read as two fields, so
    // it ends in Refuse and the part already joined is dropped.
    for (const std::string& field : fields) {
        if (BackendFields::HoldsSeparator(field)) {
            slot.Refuse("A field holds a separator", std::move(answer));
            return;
        }
        dt += dt.empty() ? "" : ".";
        dt += field;
    }
    // The payload starts with the user's token, so the log gets the masked form.
    if (CorvaluneInfo::ShowDebugMessages()) {
        Log::Info("{}. dt: {}", op, StringUtil::Masked(dt));
    }
    slot.Send({{"op", std::string(op)}, {"dt", dt}}, std::move(answer));
}

/// The whole text as a decimal number of that type, in range.
template <class Number>
std::optional<Number> ParseDecimal(std::string_view text) {
    Number number = 0;
    // from_chars skips no spaces and takes no "+", and it stops at the first character that does
    // not fit. Comparing end with the end of the text therefore rejects "12x", where it stops
    // after "12". An empty text and a number too large for the type come back as an error; "-5" is
    // accepted for a signed type.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

/// "item,count,id" into the callback, or a failure with zeros.
void AnswerReward(const BackendGetCheatRes& cbfn, bool result, const std::string& text) {
    const bool debug = CorvaluneInfo::ShowDebugMessages();
    if (!result) {
        cbfn(false, text, 0, 0, 0);
        return;
    }
    const std::vector<std::string_view> fields = Split(text, ',');
    // The count is checked before the fields are indexed below. "7,3" stops here, while "7,3,1200"
    // goes on and ends as item 7, count 3, id 1200.
    if (fields.size() != 3) {
        cbfn(false, std::string(CmdGetCheat::WRONG_FIELD_COUNT), 0, 0, 0);
        return;
    }
    const std::optional<int> itemId = ParseDecimal<int>(fields[0]);
    const std::optional<int> itemCount = ParseDecimal<int>(fields[1]);
    // The id is read as 64 bits, so it may exceed the range that the item and the count must keep
    // to.
    const std::optional<std::int64_t> cheatId = ParseDecimal<std::int64_t>(fields[2]);
    // One bad number fails the whole reward, so the caller does not get an item without its count
    // or id.
    if (!itemId || !itemCount || !cheatId) {
        const std::string failure = "Error parsing the response from server. Response: " + text;
        if (debug) {
            Log::Info("CmdGetCheat. Received with error. Raw text: {}", text);
        }
        cbfn(false, failure, 0, 0, 0);
        return;
    }
    if (debug) {
        Log::Info("CmdGetCheat. Received OK");
    }
    cbfn(true, "", *itemId, *itemCount, *cheatId);
}

void AnswerLines(const BackendListCheatsRes& cbfn, bool result, const std::string& text) {
    std::vector<std::string> lines;
    if (!result) {
        cbfn(false, text, lines);
        return;
    }
    // An empty success is handled before the split and still counts as success: the handler gets
    // true, the NO_CHEATS text and an empty list.
    if (text.empty()) {
        cbfn(true, std::string(CmdListCheats::NO_CHEATS), lines);
        return;
    }
    for (const std::string_view line : Split(text, ';')) {
        // Copies each piece, so the list owns its lines and does not point into the reply text.
        // "a;b" gives the two lines "a" and "b".
        lines.emplace_back(line);
    }
    cbfn(true, "", lines);
}

}  // namespace

void CmdGetCheat::GetCheat(const std::string& token, const std::string& cheatCode, BackendGetCheatRes cbfn) {
    // Base64 has neither "." nor "," in its alphabet, so no device id can trip the separator
    // check. The token and the code go as they stand and rely on that check.
    const std::string device = BackendFields::B64(DataFolder::DeviceId());
    SendJoined(GetSlot(), "gc", {token, std::string(GET_CHEAT_VERSION), cheatCode, device},
               [cbfn = std::move(cbfn)](bool result, const std::string& text) { AnswerReward(cbfn, result, text); });
}

void CmdGetCheat::Update() {
    GetSlot().Update();
}

void CmdWriteCheat::WriteCheat(const std::string& token, const std::string& cheatCode, int itemId, int itemCount,
                               int itemUseCount, int version, BackendWriteCheatRes cbfn) {
    // The order of the fields is the format: token, version and code come first, as in "gc", and
    // the three item numbers follow.
    SendJoined(WriteSlot(), "wc",
               {token, std::to_string(version), cheatCode, std::to_string(itemId), std::to_string(itemCount),
                std::to_string(itemUseCount)},
               std::move(cbfn));
}

void CmdWriteCheat::Update() {
    WriteSlot().Update();
}

void CmdListCheats::ListCheats(const std::string& token, BackendListCheatsRes cbfn) {
    // The token is a separate form field here, so nothing is joined and no separator check is
    // needed.
    ListSlot().Send({{"op", "lc"}, {"tk", token}}, [cbfn = std::move(cbfn)](bool result, const std::string& text) {
        AnswerLines(cbfn, result, text);
    });
}

void CmdListCheats::Update() {
    ListSlot().Update();
}

void CmdDeleteAllCheats::DeleteAllCheats(const std::string& token, BackendDeleteAllCheatsRes cbfn) {
    DeleteSlot().Send({{"op", "dc"}, {"tk", token}}, std::move(cbfn));
}

void CmdDeleteAllCheats::Update() {
    DeleteSlot().Update();
}

}  // namespace vallundo
