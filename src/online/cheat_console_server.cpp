#include "online/cheat_console_server.h"

#include <utility>

#include "engine/base/log.h"
#include "online/commands/startup_commands.h"

namespace vallundo {
namespace {

/// True, after failing the call through its own callback with the rest of the values, while the client is busy.
template <class... Args, class... Rest>
bool RefusedWhileBusy(bool busy, const Handler<bool, const std::string&, Args...>& callback, Rest... rest) {
    if (!busy) {
        return false;
    }
    Log::Warning("{}", CheatConsoleServer::BUSY);
    callback(false, std::string(CheatConsoleServer::BUSY), rest...);
    return true;
}

}  // namespace

REGISTER_COMPONENT(CheatConsoleServer);

void CheatConsoleServer::Initialize() {
    KeepAcrossLoads(Object());
}

void CheatConsoleServer::GetCheat(const std::string& code, BackendGetCheatRes callback) {
    if (RefusedWhileBusy(busy, callback, 0, 0, std::int64_t{0})) {
        return;
    }
    busy = true;
    cheatCode = code;
    gccb = std::move(callback);
    nextCmd = NextCmd::GET_CHEAT;
    GetToken();
}

void CheatConsoleServer::WriteCheat(const std::string& code, int newItemId, int newItemCount, int newItemUseCount,
                                    int newVersion, BackendWriteCheatRes callback) {
    if (RefusedWhileBusy(busy, callback)) {
        return;
    }
    busy = true;
    cheatCode = code;
    itemId = newItemId;
    itemCount = newItemCount;
    itemUseCount = newItemUseCount;
    version = newVersion;
    wccb = std::move(callback);
    nextCmd = NextCmd::WRITE_CHEAT;
    GetToken();
}

void CheatConsoleServer::ListCheats(BackendListCheatsRes callback) {
    if (RefusedWhileBusy(busy, callback, std::vector<std::string>())) {
        return;
    }
    busy = true;
    lccb = std::move(callback);
    nextCmd = NextCmd::LIST_CHEATS;
    GetToken();
}

void CheatConsoleServer::DeleteAllCheats(BackendDeleteAllCheatsRes callback) {
    if (RefusedWhileBusy(busy, callback)) {
        return;
    }
    busy = true;
    dccb = std::move(callback);
    nextCmd = NextCmd::DELETE_ALL_CHEATS;
    GetToken();
}

void CheatConsoleServer::GetToken() {
    curCmd = CurCmd::GET_TOKEN;
    // While another feature waits for its token, this answers at once with the token command's text.
    CmdGetToken::GetToken({this, &CheatConsoleServer::getTokenRes});
}

void CheatConsoleServer::Tick() {
    switch (curCmd) {
        case CurCmd::NONE:
            return;
        case CurCmd::GET_TOKEN:
            CmdGetToken::Update();
            return;
        case CurCmd::GET_CHEAT:
            CmdGetCheat::Update();
            return;
        case CurCmd::WRITE_CHEAT:
            CmdWriteCheat::Update();
            return;
        case CurCmd::LIST_CHEATS:
            CmdListCheats::Update();
            return;
        case CurCmd::DELETE_ALL_CHEATS:
            CmdDeleteAllCheats::Update();
            return;
    }
}

void CheatConsoleServer::getTokenRes(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    if (!result) {
        switch (nextCmd) {
            case NextCmd::GET_CHEAT:
                getCheatRes(false, text, 0, 0, 0);
                return;
            case NextCmd::WRITE_CHEAT:
                writeCheatRes(false, text);
                return;
            case NextCmd::LIST_CHEATS:
                listCheatsRes(false, text, {});
                return;
            case NextCmd::DELETE_ALL_CHEATS:
                deleteAllCheatsRes(false, text);
                return;
        }
        return;
    }
    token = text;
    switch (nextCmd) {
        case NextCmd::GET_CHEAT:
            curCmd = CurCmd::GET_CHEAT;
            CmdGetCheat::GetCheat(token, cheatCode, {this, &CheatConsoleServer::getCheatRes});
            return;
        case NextCmd::WRITE_CHEAT:
            curCmd = CurCmd::WRITE_CHEAT;
            CmdWriteCheat::WriteCheat(token, cheatCode, itemId, itemCount, itemUseCount, version,
                                      {this, &CheatConsoleServer::writeCheatRes});
            return;
        case NextCmd::LIST_CHEATS:
            curCmd = CurCmd::LIST_CHEATS;
            CmdListCheats::ListCheats(token, {this, &CheatConsoleServer::listCheatsRes});
            return;
        case NextCmd::DELETE_ALL_CHEATS:
            curCmd = CurCmd::DELETE_ALL_CHEATS;
            CmdDeleteAllCheats::DeleteAllCheats(token, {this, &CheatConsoleServer::deleteAllCheatsRes});
            return;
    }
}

// Each answer frees the client before its callback, which may start the next operation.

void CheatConsoleServer::getCheatRes(bool result, const std::string& resStr, int answeredItemId, int answeredItemCount,
                                     std::int64_t cheatId) {
    busy = false;
    const BackendGetCheatRes callback = std::exchange(gccb, nullptr);
    callback(result, resStr, answeredItemId, answeredItemCount, cheatId);
}

void CheatConsoleServer::writeCheatRes(bool result, const std::string& resStr) {
    busy = false;
    const BackendWriteCheatRes callback = std::exchange(wccb, nullptr);
    callback(result, resStr);
}

void CheatConsoleServer::listCheatsRes(bool result, const std::string& resStr, const std::vector<std::string>& cheats) {
    busy = false;
    const BackendListCheatsRes callback = std::exchange(lccb, nullptr);
    callback(result, resStr, cheats);
}

void CheatConsoleServer::deleteAllCheatsRes(bool result, const std::string& resStr) {
    busy = false;
    const BackendDeleteAllCheatsRes callback = std::exchange(dccb, nullptr);
    callback(result, resStr);
}

}  // namespace vallundo
