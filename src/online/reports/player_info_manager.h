#pragma once

#include <optional>
#include <string>

#include "core/singleton.h"
#include "engine/platform/date_time.h"
#include "online/commands/backend_command.h"

namespace vallundo {

/// Runs one player report at a time: it fetches a token when the report needs one, sends the command and hands the
/// result back. It also keeps the play sessions' bookkeeping in the stored preferences. It lives for the whole
/// program.
///
/// It is busy from accepting a report until just before that report's callback: a report asked for meanwhile fails
/// at once through its own callback and changes nothing. Taking it over instead would leave the first caller
/// waiting for an answer that never comes.
class PlayerInfoManager final : public ComponentSingleton<PlayerInfoManager> {
public:
    enum class CurCmd {
        NONE = 0,
        GET_TOKEN = 1,
        ADD_PLAYER_INFO = 2,
        ADD_DEV_INFO = 3,
        ITEM_BUY = 4,
        VC_BUY = 5,
        INSERT_VAR = 6,
        UPDATE_VAR = 7,
        SESSION_LENGTH = 8,
        ADD_PLAYER_STATS = 9
    };
    /// The report that follows the token.
    enum class NextCmd { ADD_PLAYER_INFO = 0, ADD_DEV_INFO = 1, ITEM_BUY = 2, VC_BUY = 3, ADD_PLAYER_STATS = 4 };

    static constexpr std::string_view BUSY = "PlayerInfoManager is busy with another report";
    static constexpr std::string_view SESSION_DATE_KEY = "SessionDateTime";
    static constexpr std::string_view SESSION_ID_KEY = "SessionId";
    static constexpr std::string_view SESSION_LEN_KEY = "SessionLen";

    void AddPlayerInfo(const std::string& playerId, const std::string& devId, const std::string& playerName,
                       const std::string& playerUserName, bool isMale, DateTime birthdate, const std::string& email,
                       const std::string& location, const std::string& locId, CorvaluneRes ber);
    void AddPlayerStat(const std::optional<std::string>& playerId, int installDate, int firstBuyDate, int priceUSD,
                       int tapjoyValue, CorvaluneRes ber);
    void AddDevInfo(const std::string& devId, const std::string& platformName, const std::string& modelName,
                    const std::string& soVersion, CorvaluneRes ber);
    void AddItemBuyInfo(const std::string& devId, int itemId, int skPrice, CorvaluneRes ber);
    void AddVirtualCurrencyBuyInfo(const std::string& devId, int vcItemId, float price, CorvaluneRes ber);
    /// A missing second or third value is none; without a first value the report fails.
    void InsertVar(const std::string& devId, const std::string& varName, const std::optional<std::string>& varParam1,
                   const std::optional<std::string>& varParam2, const std::optional<std::string>& varParam3,
                   CorvaluneRes ber);
    void UpdateVar(const std::string& devId, const std::string& varName, const std::optional<std::string>& varParam1,
                   const std::optional<std::string>& varParam2, const std::optional<std::string>& varParam3,
                   CorvaluneRes ber);
    /// Reports the length of the last ended session, or 0 for the first session ever; a start while a session
    /// runs reports nothing and succeeds.
    void PlayerSessionStart(const std::string& devId, CorvaluneRes ber);
    /// Stores the running session's id and length for the next start.
    void PlayerSessionEnd();

    CurCmd Current() const { return curCmd; }
    bool IsBusy() const { return busy; }
    bool IsSessionRunning() const { return sessionId.has_value(); }

private:
    void Initialize() override;
    void Tick() override;

    /// False, after failing `ber`, while another report runs.
    bool Accept(const CorvaluneRes& ber);
    void GetTokenFor(NextCmd next);
    void OnToken(bool result, const std::string& text);
    void OnReport(bool result, const std::string& text);
    /// Idle again, then the callback.
    void Answer(bool result, const std::string& text);
    void SendVar(CurCmd kind, const std::string& devId, const std::string& varName,
                 const std::optional<std::string>& varParam1, const std::optional<std::string>& varParam2,
                 const std::optional<std::string>& varParam3, CorvaluneRes ber);

    CurCmd curCmd = CurCmd::NONE;
    NextCmd nextCmd = NextCmd::ADD_PLAYER_INFO;
    CorvaluneRes cb;
    std::string token;
    std::string playerId;
    std::string playerName;
    std::string playerUserName;
    bool isMale = false;
    DateTime birthdate;
    std::string email;
    std::string location;
    std::string locId;
    std::string devId;
    int itemId = 0;
    int skPrice = 0;
    float price = 0.0f;
    std::string platformName;
    std::string modelName;
    std::string soVersion;
    std::optional<std::string> sessionId;  ///< None while no session runs.
    std::optional<std::string> statsPlayerId;
    int installDate = 0;
    int firstBuyDate = 0;
    int priceUSD = 0;
    int tapjoyValue = 0;
    bool busy = false;
};

}  // namespace vallundo
