#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"

namespace vallundo {

class StartupInfo;

/// Success and the answer, or failure and none.
using CorvaluneStartupQueryRes = Handler<bool, std::shared_ptr<const StartupInfo>>;

/// Runs the start-up query: a fresh token, then the command. One at a time; it lives for the whole program.
class StartupQuery final : public ComponentSingleton<StartupQuery> {
public:
    enum class CurCmd { NONE, GET_TOKEN, STARTUP_QUERY };

    // The parts of the answer; the request asks for their sum.
    static constexpr int CMD_DAILY_OFFER = 1;
    static constexpr int CMD_PIMO_MOBS = 2;
    static constexpr int CMD_GAME_DATA = 4;
    static constexpr int TIME_LEFT_TO_RESET_LB = 8;
    static constexpr int ALL_PARTS = CMD_DAILY_OFFER | CMD_PIMO_MOBS | CMD_GAME_DATA | TIME_LEFT_TO_RESET_LB;
    static constexpr int ALL_BUT_GAME_DATA = ALL_PARTS & ~CMD_GAME_DATA;

    /// While one runs, the new callback fails at once and the running one goes on.
    static void SendStartupInfo(const std::string& devId, const std::string& playerId, std::string_view languageCode,
                                int cmdFilter, CorvaluneStartupQueryRes callback);
    /// SendStartupInfo with all parts, with all but the game data, and with the mob challenges alone.
    static void SendStartupInfoAll(const std::string& devId, const std::string& playerId, std::string_view languageCode,
                                   CorvaluneStartupQueryRes callback);
    static void SendStartupInfoAllButGameData(const std::string& devId, const std::string& playerId,
                                              std::string_view languageCode, CorvaluneStartupQueryRes callback);
    static void SendStartupInfoPimoMobsOnly(const std::string& devId, const std::string& playerId,
                                            std::string_view languageCode, CorvaluneStartupQueryRes callback);

    CurCmd Current() const { return curCmd; }

private:
    void Initialize() override;
    void Tick() override;

    void Start(const std::string& devId, const std::string& playerId, std::string_view languageCode, int cmdFilter,
               CorvaluneStartupQueryRes callback);
    void GetToken();
    void OnToken(bool result, const std::string& token);
    void OnStartupQueryRes(bool result, const std::string& text);
    /// Idle again, then the callback.
    void Answer(bool result, std::shared_ptr<const StartupInfo> info);

    CurCmd curCmd = CurCmd::NONE;
    std::string devId;
    std::string playerId;
    std::string mobLanguage;
    int cmdFilter = 0;
    CorvaluneStartupQueryRes startupQueryRes;
};

}  // namespace vallundo
