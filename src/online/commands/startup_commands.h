#pragma once

#include <string>

#include "online/commands/backend_command.h"

namespace vallundo {

/// The token ("gt"), fetched right before each command that needs one and used by that command alone. There is one
/// token request for the whole game; managers read IsWaiting before they ask.
class CmdGetToken {
public:
    static constexpr std::string_view IN_PROGRESS = "GetToken() call already in progress";

    /// While one is pending, the new callback fails at once and the pending one stays.
    static void GetToken(CorvaluneRes cbfn);
    static void Update();
    static bool IsWaiting();
};

/// The start-up answer ("sq4"), base64 in "[res]" tags.
class CmdStartupQuery {
public:
    /// `languageCode` is two letters; `cmdFilter` is the sum of the parts asked for. A token holding "." or ","
    /// would shift the fields, so such a command fails.
    static void SendStartupQuery(const std::string& devId, const std::string& playerId, std::string_view languageCode,
                                 bool testingMobs, int cmdFilter, const std::string& token, CorvaluneRes cbfn);
    static void Update();
    static bool IsWaiting();
};

}  // namespace vallundo
