#pragma once

#include <optional>
#include <string>

#include "engine/platform/date_time.h"
#include "online/commands/backend_command.h"

namespace vallundo {

// The player reports. Each answers the "[res]" text unchanged. Three of them refuse a send while their previous one
// is pending: the pending one goes on, and the new callback fails at once, so that its caller never waits for ever.

/// The player's social profile ("api"), after a fresh token.
class CmdPlayerInfoAdd {
public:
    static void AddInfo(const std::string& playerId, const std::string& devId, const std::string& playerName,
                        const std::string& playerUserName, bool isMale, DateTime birthdate, const std::string& email,
                        const std::string& location, const std::string& locId, const std::string& token,
                        CorvaluneRes cbfn);
    static void Update();
};

/// The device ("adi"), after a fresh token.
class CmdDevInfoAdd {
public:
    static void AddDevInfo(const std::string& devId, const std::string& platformName, const std::string& modelName,
                           const std::string& soVersion, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// An item bought with skullies ("pib"), after a fresh token.
class CmdPlayerItemBuy {
public:
    static constexpr std::string_view STILL_WAITING =
        "ItemBuy was called but the command is still waiting for a previous response.";

    static void ItemBuy(const std::string& devId, int itemId, int skPrice, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// A hard-currency pack bought ("pvcb"), its price sent in hundredths and cut toward zero.
class CmdPlayerVirtualCurrencyBuy {
public:
    static constexpr std::string_view STILL_WAITING =
        "VirtualCurrencyBuy was called but the command is still waiting for a previous response.";

    static void VirtualCurrencyBuy(const std::string& devId, int vcItemId, float price, const std::string& token,
                                   CorvaluneRes cbfn);
    static void Update();
};

/// A named player variable with one to three values ("pivar" inserts, "puvar" updates), without a token. The
/// values after the first missing one are not sent; without a first value nothing is sent and the callback fails
/// at once, so that its caller never waits for ever.
class CmdPlayerInsertVar {
public:
    static constexpr std::string_view STILL_WAITING =
        "InsertVar was called but the command is still waiting for a previous response.";
    static constexpr std::string_view NO_FIRST_VALUE = "InsertVar/UpdateVar. varParam1 is null";

    static void InsertVar(const std::string& devId, const std::string& varName,
                          const std::optional<std::string>& varParam1, const std::optional<std::string>& varParam2,
                          const std::optional<std::string>& varParam3, CorvaluneRes cbfn);
    static void UpdateVar(const std::string& devId, const std::string& varName,
                          const std::optional<std::string>& varParam1, const std::optional<std::string>& varParam2,
                          const std::optional<std::string>& varParam3, CorvaluneRes cbfn);
    static void Update();
};

/// The length of a play session ("pisl"), without a token.
class CmdPlayerSessionLength {
public:
    static void SessionLength(const std::string& devId, const std::string& sessionId, int sessionLen,
                              CorvaluneRes cbfn);
    static void Update();
};

/// Play statistics ("aps"), after a fresh token. No player id is sent as the empty text.
class CmdPlayerStatsAdd {
public:
    static void AddStat(const std::optional<std::string>& playerId, int installDate, int firstBuyDate,
                        int lastBuyPriceUSD, int tapjoyValue, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

}  // namespace vallundo
