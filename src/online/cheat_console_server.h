#pragma once

#include <string>

#include "core/singleton.h"
#include "online/commands/cheat_commands.h"

namespace vallundo {

/// The client of the backend's gift codes. The game asks a code's reward; a developer also writes, lists and deletes
/// codes. Each operation fetches a fresh token first. It lives for the whole program, from the start-up scene on.
///
/// One operation at a time: a call made before the previous one has answered takes over, and the previous caller
/// hears false at once.
class CheatConsoleServer final : public ComponentSingleton<CheatConsoleServer> {
public:
    enum class CurCmd { NONE, GET_TOKEN, GET_CHEAT, WRITE_CHEAT, LIST_CHEATS, DELETE_ALL_CHEATS };
    enum class NextCmd { GET_CHEAT, WRITE_CHEAT, LIST_CHEATS, DELETE_ALL_CHEATS };

    void GetCheat(const std::string& code, BackendGetCheatRes callback);
    void WriteCheat(const std::string& code, int newItemId, int newItemCount, int newItemUseCount, int newVersion,
                    BackendWriteCheatRes callback);
    void ListCheats(BackendListCheatsRes callback);
    void DeleteAllCheats(BackendDeleteAllCheatsRes callback);

    CurCmd Current() const { return curCmd; }

private:
    void Initialize() override;
    void Tick() override;

    /// Takes the pending callbacks out; the handler returned answers them false.
    Handler<> TakePending();
    void TakeOver(NextCmd next, const Handler<>& answerDisplaced);
    void GetToken();
    void getTokenRes(bool result, const std::string& text);
    void getCheatRes(bool result, const std::string& resStr, int answeredItemId, int answeredItemCount,
                     std::int64_t cheatId);
    void writeCheatRes(bool result, const std::string& resStr);
    void listCheatsRes(bool result, const std::string& resStr, const std::vector<std::string>& cheats);
    void deleteAllCheatsRes(bool result, const std::string& resStr);

    CurCmd curCmd = CurCmd::NONE;
    NextCmd nextCmd = NextCmd::GET_CHEAT;
    std::string token;
    BackendGetCheatRes gccb;
    BackendWriteCheatRes wccb;
    BackendListCheatsRes lccb;
    BackendDeleteAllCheatsRes dccb;
    std::string cheatCode;
    int itemId = 0;
    int itemCount = 0;
    int itemUseCount = 0;
    int version = 0;
};

}  // namespace vallundo
