#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handler.h"
#include "engine/platform/web_request.h"
#include "online/commands/backend_reply.h"

namespace vallundo {

/// The callback of every command: success and the payload, or failure and an error text, which may be empty.
using CorvaluneRes = Handler<bool, const std::string&>;

/// One command's slot: a single request at a time, posted as a form and polled by its owner once a frame.
///
/// The answer, or the time-out, goes to one callback, after the slot has become idle again, so that the callback may
/// send the same command anew. A second send while one is pending replaces it; the replaced callback is never called.
class BackendCommand {
public:
    /// `name` names the command in logs; `timeoutText` is what a time-out answers, `timeoutLog` what it logs.
    BackendCommand(std::string name, ReplyForm form, std::string timeoutText = {}, std::string timeoutLog = {});

    bool IsWaiting() const { return waiting; }

    /// Posts the form to the backend. With no usable address, or a field that cannot be sent, the failure comes at
    /// the next Update, never inside this call.
    void Send(std::vector<FormField> form, CorvaluneRes answer);
    /// Posts "op" and a signed "dt": the token, the fields, and the check value of all before it, joined by ".".
    /// Fields are sent unescaped, so one that holds "." or "," would shift the rest: such a command fails at the next
    /// Update. Encode texts with BackendFields::B64 first.
    void SendSigned(std::string_view op, const std::string& token, const std::vector<std::string>& fields,
                    CorvaluneRes answer);
    /// Posts "op" and a "dt" of the fields alone, joined by ".", for the operations that take no token; with
    /// `withCheck` the check value of all before it ends it. Fields that hold a separator fail as in SendSigned.
    void SendFields(std::string_view op, const std::vector<std::string>& fields, bool withCheck, CorvaluneRes answer);
    /// As SendSigned, with the fields already joined by the caller, who has seen that none holds a separator of its
    /// own. The token is still checked.
    void SendSignedData(std::string_view op, const std::string& token, std::string_view data, CorvaluneRes answer);
    /// As Send, but fails at the next Update with this text.
    void Refuse(std::string reason, CorvaluneRes answer);
    /// Once a frame while the owner's step is current. Time counts only here, in real time.
    void Update();

    /// Forgets the pending request, as at the program's start.
    void Reset();

    /// Requests posted by every command since the program's start: none at all while offline.
    static int SentCount();

private:
    /// Posts "op" and "dt" as they stand.
    void PostDt(std::string_view op, const std::string& dt, CorvaluneRes answer);
    void Deliver(bool result, const std::string& text);
    /// The debug line of a failed answer, by how it failed.
    void LogFailure(std::string_view body, std::string_view transportError) const;

    std::string name;
    ReplyForm form;
    std::string timeoutText;
    std::string timeoutLog;

    std::unique_ptr<WebRequest> www;
    bool waiting = false;
    double accumTime = 0.0;  ///< Seconds.
    double lastTime = 0.0;   ///< Real time since start-up, at the send or the last poll.
    CorvaluneRes beRes;
    bool refused = false;
    std::string refusal;
};

}  // namespace vallundo
