/*
 * Posts a command to the backend as a form and turns its answer, a refusal or a time-out into one
 * callback, made from Update. The methods that build a "dt" end in Send or Refuse, and both only
 * arm the slot. The owner must therefore keep calling Update, or the callback never comes.
 * Transfers given up by a new post or a time-out move to a list shared by all commands, where they
 * can finish.
 */
#include "online/commands/backend_command.h"

#include <utility>
#include <vector>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/time.h"
#include "online/corvalune_info.h"

namespace vallundo {
namespace {

// Shared by all commands and raised only where a request is really posted, so refused commands do
// not count.
int sentCount = 0;
/// Transfers whose answers are no longer read: they run to their end, so that what they send still reaches the
/// backend.
std::vector<std::unique_ptr<WebRequest>> unread;
const StateReset RESET([] {
    sentCount = 0;
    unread.clear();
});

void LetFinishUnread(std::unique_ptr<WebRequest> request) {
    // Finished transfers are dropped at each call, so the list does not grow with every request
    // given up. A null request, as on a command's first send, does only this cleaning.
    std::erase_if(unread, [](const std::unique_ptr<WebRequest>& late) { return late->IsDone(); });
    if (request && !request->IsDone()) {
        unread.push_back(std::move(request));
    }
}

}  // namespace

BackendCommand::BackendCommand(std::string commandName, ReplyForm replyForm, std::string timeout, std::string log)
    : name(std::move(commandName)), form(replyForm), timeoutText(std::move(timeout)), timeoutLog(std::move(log)) {}

void BackendCommand::Send(std::vector<FormField> fields, CorvaluneRes answer) {
    const std::string url = CorvaluneInfo::IsAvailable() ? CorvaluneInfo::Instance()->GetURL() : std::string();
    if (!IsWebAddress(url)) {
        Refuse("No backend address", std::move(answer));
        return;
    }
    beRes = std::move(answer);
    // An earlier refusal may not have been delivered yet. If the flag stayed set, the next Update
    // would give that refusal to the new callback.
    refused = false;
    // The old transfer has to be moved out before www is assigned, because the assignment would
    // destroy it while it is still sending.
    LetFinishUnread(std::move(www));
    www = WebRequest::Post(url, fields);
    ++sentCount;
    waiting = true;
    accumTime = 0.0;
    lastTime = Time::PreciseRealTime();
}

void BackendCommand::SendSigned(std::string_view op, const std::string& token, const std::vector<std::string>& fields,
                                CorvaluneRes answer) {
    std::vector<std::string> signedFields;
    signedFields.reserve(fields.size() + 1);
    // The token goes in front as an ordinary field, so the separator test and the check value
    // cover it too.
    signedFields.push_back(token);
    signedFields.insert(signedFields.end(), fields.begin(), fields.end());
    SendFields(op, signedFields, true, std::move(answer));
}

void BackendCommand::SendFields(std::string_view op, const std::vector<std::string>& fields, bool withCheck,
                                CorvaluneRes answer) {
    std::string dt;
    bool shifts = false;
    for (const std::string& field : fields) {
        shifts = shifts || BackendFields::HoldsSeparator(field);
        // Compares addresses, not texts, to find the first field. Two equal fields "a" and "a"
        // therefore still give "a.a".
        if (&field != &fields.front()) {
            dt += '.';
        }
        dt += field;
    }
    if (shifts) {
        Refuse("A field holds a separator", std::move(answer));
        return;
    }
    if (withCheck) {
        // The check value is worked out from dt before anything is appended. Fields "tok" and "5"
        // give "tok.5", then a dot and the check value of "tok.5".
        dt += "." + BackendFields::Chk(dt);
    }
    PostDt(op, dt, std::move(answer));
}

void BackendCommand::SendSignedData(std::string_view op, const std::string& token, std::string_view data,
                                    CorvaluneRes answer) {
    if (BackendFields::HoldsSeparator(token)) {
        Refuse("A field holds a separator", std::move(answer));
        return;
    }
    const std::string head = token + "." + std::string(data);
    PostDt(op, head + "." + BackendFields::Chk(head), std::move(answer));
}

void BackendCommand::PostDt(std::string_view op, const std::string& dt, CorvaluneRes answer) {
    if (CorvaluneInfo::ShowDebugMessages()) {
        // dt can contain the token, so it is logged only in masked form.
        Log::Info("{}. dt: {}", name, StringUtil::Masked(dt));
    }
    Send({{"op", std::string(op)}, {"dt", dt}}, std::move(answer));
}

void BackendCommand::Refuse(std::string reason, CorvaluneRes answer) {
    beRes = std::move(answer);
    www.reset();
    refused = true;
    refusal = std::move(reason);
    waiting = true;
    accumTime = 0.0;
    lastTime = Time::PreciseRealTime();
}

void BackendCommand::Update() {
    if (!waiting) {
        return;
    }
    const double now = Time::PreciseRealTime();
    const double elapsed = now - lastTime;
    lastTime = now;
    // Must come before www is used, which is null after Refuse. The flag is cleared before the
    // callback, which may arm the slot again.
    if (refused) {
        refused = false;
        Deliver(false, refusal);
        return;
    }
    if (www->IsDone()) {
        const BackendAnswer answer = BackendReply::Read(www->Body(), www->Error(), form);
        if (CorvaluneInfo::ShowDebugMessages()) {
            Log::Info("{}. Result: {} ({})", name, StringUtil::ToString(answer.result),
                      StringUtil::Masked(answer.text));
            // A command with a reader of its own logs its failures there.
            if (!answer.result && form.reader == nullptr) {
                LogFailure(www->Body(), www->Error());
            }
        }
        // The answer has been copied out, so the request can go. Doing this after Deliver would
        // destroy a new request that the callback had just sent.
        www.reset();
        Deliver(answer.result, answer.text);
        return;
    }
    // Time is added only after the test for an answer, so an answer that has arrived is delivered
    // even if a long frame went past the limit. With a limit of 10 seconds, 9.9 plus a frame of
    // 0.2 times out, while exactly 10 still waits.
    accumTime += elapsed;
    if (accumTime > CorvaluneInfo::Timeout()) {
        LetFinishUnread(std::move(www));
        if (!timeoutLog.empty()) {
            Log::Info("{}", timeoutLog);
        } else if (CorvaluneInfo::ShowDebugMessages()) {
            Log::Info("{}. Command timeout", name);
        }
        Deliver(false, timeoutText);
    }
}

// Logs the first cause that fits: a transport error, an empty body, the server's own error text,
// then a reply that cannot be read. Only the last quotes the body, and Quoted keeps that short.
void BackendCommand::LogFailure(std::string_view body, std::string_view transportError) const {
    const std::string text = StringUtil::ASCIIGetString(AsBytes(body));
    std::string reason;
    if (!transportError.empty()) {
        Log::Info("{}. Error parsing the response from server. Error: {}", name, transportError);
    } else if (text.empty()) {
        Log::Info("{}. Server Response: null", name);
    } else if (BackendReply::Between(text, CorvaluneInfo::RESERR_BEGIN, CorvaluneInfo::RESERR_END, reason)) {
        Log::Info("{}. Response: {}", name, reason);
    } else {
        Log::Info("{}. Error parsing the response from server. Response: {}", name, BackendReply::Quoted(text));
    }
}

// Drops the request and its callback without answering. The shared count and the list of unread
// transfers stay as they are.
void BackendCommand::Reset() {
    www.reset();
    waiting = false;
    refused = false;
    beRes = nullptr;
}

int BackendCommand::SentCount() {
    return sentCount;
}

void BackendCommand::Deliver(bool result, const std::string& text) {
    // Cleared before the callback runs. A callback that sends again sets it to true, and clearing
    // it afterwards would leave that request without polling.
    waiting = false;
    // The callback may send this command again, which replaces beRes.
    const CorvaluneRes answer = std::exchange(beRes, nullptr);
    answer(result, text);
}

}  // namespace vallundo
