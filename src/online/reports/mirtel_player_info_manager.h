#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "engine/base/enum_names.h"
#include "engine/platform/date_time.h"

namespace vallundo {

/// The queue of player reports: one report at a time, a failed one sent again 2 s later, at most four sends in all,
/// then dropped. The queue lives in memory only. It is off when the platform names no report system, and it starts
/// nothing while the internet is unreachable: the records wait for the next one queued while it is.
class MirtelPlayerInfoManager final : public ComponentSingleton<MirtelPlayerInfoManager> {
public:
    enum class Cmd {
        NONE = 0,
        GET_TOKEN = 1,
        ADD_PLAYER_INFO = 2,
        ADD_DEV_INFO = 3,
        ITEM_BUY = 4,
        VC_BUY = 5,
        INSERT_VAR = 6,
        UPDATE_VAR = 7,
        SESSION_START = 8,
        ADD_PLAYER_STATS = 9
    };

    static constexpr int MAX_ATTEMPS = 3;                     ///< Retries after the first send.
    static constexpr float WAIT_TIME_BETWEEN_ATTEMPS = 2.0f;  ///< Seconds.

    /// A queued record; a session start is one of these alone.
    struct CmdParamCommon {
        explicit CmdParamCommon(Cmd kind, std::string device = "unknown") : cmd(kind), devId(std::move(device)) {}
        virtual ~CmdParamCommon() = default;
        Cmd cmd;
        std::string devId;
        int attempt = 0;
    };
    struct CmdParamAddInfo final : CmdParamCommon {
        using CmdParamCommon::CmdParamCommon;
        std::string playerId;
        std::string playerName;
        std::string playerUserName;
        bool isMale = false;
        DateTime birthdate;
        std::string email;
        std::string location;
        std::string locId;
    };
    struct CmdParamAddStats final : CmdParamCommon {
        using CmdParamCommon::CmdParamCommon;
        std::optional<std::string> playerId;
        int installDate = 0;
        int firstBuyDate = 0;
        int priceUSD = 0;
        int tapjoyValue = 0;
    };
    struct CmdParamDevInfo final : CmdParamCommon {
        using CmdParamCommon::CmdParamCommon;
        std::string platformName;
        std::string modelName;
        std::string soVersion;
    };
    struct CmdParamItemBuy final : CmdParamCommon {
        using CmdParamCommon::CmdParamCommon;
        int itemId = 0;
        int skPrice = 0;
    };
    struct CmdParamVKBuy final : CmdParamCommon {
        using CmdParamCommon::CmdParamCommon;
        int itemId = 0;
        float price = 0.0f;
    };
    struct CmdParamInsertVar final : CmdParamCommon {
        using CmdParamCommon::CmdParamCommon;
        std::string varName;
        std::optional<std::string> param1;
        std::optional<std::string> param2;
        std::optional<std::string> param3;
    };
    /// An update carries what an insert does.
    using CmdParamUpdateVar = CmdParamInsertVar;

    void AddPlayerInfo(const std::string& playerId, const std::string& devId, const std::string& playerName,
                       const std::string& playerUserName, bool isMale, DateTime birthdate, const std::string& email,
                       const std::string& location, const std::string& locId);
    void AddPlayerStats(const std::optional<std::string>& playerId, int installDate, int firstBuyDate, int priceUSD,
                        int tapjoyValue);
    void AddDevInfo(const std::string& devId, const std::string& platformName, const std::string& modelName,
                    const std::string& soVersion);
    void AddItemBuyInfo(const std::string& devId, int itemId, int skPrice);
    void AddVirtualCurrencyBuyInfo(const std::string& devId, int vcItemId, float price);
    void InsertVar(const std::string& devId, const std::string& varName, const std::optional<std::string>& varParam1,
                   const std::optional<std::string>& varParam2, const std::optional<std::string>& varParam3);
    void UpdateVar(const std::string& devId, const std::string& varName, const std::optional<std::string>& varParam1,
                   const std::optional<std::string>& varParam2, const std::optional<std::string>& varParam3);
    void PlayerSessionStart(const std::string& devId);
    /// At once, not queued.
    void PlayerSessionEnd();

    bool IsEnabled() const { return isEnabled; }
    bool IsRunning() const { return curCmd != nullptr; }
    std::size_t QueuedCount() const { return cmdQueue.size(); }

private:
    void Initialize() override;

    void Enqueue(std::unique_ptr<CmdParamCommon> record);
    void TakeNext();
    void ProcessCommand();
    void OnResult(bool result, const std::string& text);

    std::deque<std::unique_ptr<CmdParamCommon>> cmdQueue;
    std::unique_ptr<CmdParamCommon> curCmd;
    bool isEnabled = true;
};

ENUM_NAMES(MirtelPlayerInfoManager::Cmd, {NONE, "NONE"}, {GET_TOKEN, "GET_TOKEN"}, {ADD_PLAYER_INFO, "ADD_PLAYER_INFO"},
           {ADD_DEV_INFO, "ADD_DEV_INFO"}, {ITEM_BUY, "ITEM_BUY"}, {VC_BUY, "VC_BUY"}, {INSERT_VAR, "INSERT_VAR"},
           {UPDATE_VAR, "UPDATE_VAR"}, {SESSION_START, "SESSION_START"}, {ADD_PLAYER_STATS, "ADD_PLAYER_STATS"});

}  // namespace vallundo
