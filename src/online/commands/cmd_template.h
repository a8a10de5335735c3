#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "online/commands/backend_command.h"

namespace vallundo {

/// A command whose payload is a list of fields, signed like any "dt" form: the token first, the check value last.
///
/// T selects the slot: each T has its own pending request, callback and time-out clock, and T::NAME names it in the
/// logs. Commands that share a T share one pending request, so a second call replaces the first.
template <class T>
class CmdTemplate {
public:
    /// The parameters joined by ".", as the payload of Call.
    static std::string FormatData(const std::vector<std::string>& parameters) {
        std::string& sb = Builder();
        sb.clear();
        for (const std::string& parameter : parameters) {
            if (&parameter != &parameters.front()) {
                sb += '.';
            }
            sb += parameter;
        }
        return sb;
    }

    /// Posts "op" = `operation` and "dt" = token, data and the check value. It does not refuse while one waits.
    static void Call(std::string_view data, std::string_view operation, const std::string& token, CorvaluneRes cbfn) {
        Slot().SendSignedData(operation, token, data, std::move(cbfn));
    }

    /// Once a frame from the owner while this command runs.
    static void Update() { Slot().Update(); }
    static bool IsWaiting() { return Slot().IsWaiting(); }
    /// Fails at the next Update with this text.
    static void Refuse(std::string reason, CorvaluneRes cbfn) { Slot().Refuse(std::move(reason), std::move(cbfn)); }

protected:
    /// Calls with these fields when none holds a separator; otherwise fails at the next Update, as Call would for a
    /// token that holds one. Each field goes as it stands.
    static void CallFields(const std::vector<std::string>& fields, std::string_view operation, const std::string& token,
                           CorvaluneRes cbfn) {
        for (const std::string& field : fields) {
            if (BackendFields::HoldsSeparator(field)) {
                Log::Warning("{}. A field holds a separator: {}", T::NAME, StringUtil::Masked(field));
                Slot().Refuse("A field holds a separator", std::move(cbfn));
                return;
            }
        }
        Call(FormatData(fields), operation, token, std::move(cbfn));
    }

private:
    static BackendCommand& Slot() {
        static BackendCommand slot(std::string(T::NAME), ReplyForm{});
        // Naming the reset here is what makes each T register its own.
        (void)&RESET;
        return slot;
    }

    static std::string& Builder() {
        static std::string sb;
        return sb;
    }

    static inline const StateReset RESET{[] { Slot().Reset(); }};
};

}  // namespace vallundo
