/*
 * Runs the four gift code operations as two steps each: a token is fetched first, then the command
 * that nextCmd names is sent with it. A public call stores its arguments and callback in members,
 * because they are needed only once the token has come. curCmd tells Tick which command to poll,
 * and getTokenRes moves from the first step to the second. There is one set of members for all
 * operations, so a new call must take the pending callback out before it stores its own.
 */
#include "online/cheat_console_server.h"

#include <utility>

#include "online/commands/startup_commands.h"
#include "online/take_over.h"

namespace vallundo {
REGISTER_COMPONENT(CheatConsoleServer);

void CheatConsoleServer::Initialize() {
    KeepAcrossLoads(Object());
}

void CheatConsoleServer::GetCheat(const std::string& code, BackendGetCheatRes callback) {
    // This comes before the new callback is stored. In the other order a second GetCheat would
    // overwrite the callback that is still waiting, and would then answer its own caller false.
    const Handler<> displaced = TakePending();
    cheatCode = code;
    gccb = std::move(callback);
    TakeOver(NextCmd::GET_CHEAT, displaced);
}

void CheatConsoleServer::WriteCheat(const std::string& code, int newItemId, int newItemCount, int newItemUseCount,
                                    int newVersion, BackendWriteCheatRes callback) {
    const Handler<> displaced = TakePending();
    // getTokenRes reads these members when the token arrives, so they must stay unchanged until
    // then. A later WriteCheat replaces all of them together with the callback.
    cheatCode = code;
    itemId = newItemId;
    itemCount = newItemCount;
    itemUseCount = newItemUseCount;
    version = newVersion;
    wccb = std::move(callback);
    TakeOver(NextCmd::WRITE_CHEAT, displaced);
}

void CheatConsoleServer::ListCheats(BackendListCheatsRes callback) {
    const Handler<> displaced = TakePending();
    lccb = std::move(callback);
    TakeOver(NextCmd::LIST_CHEATS, displaced);
}

void CheatConsoleServer::DeleteAllCheats(BackendDeleteAllCheatsRes callback) {
    const Handler<> displaced = TakePending();
    dccb = std::move(callback);
    TakeOver(NextCmd::DELETE_ALL_CHEATS, displaced);
}

// Moves the callbacks into the returned closure and leaves the members null, so that the caller
// can store a new one before the old one is answered. Each public call empties all four members
// and then fills one, so at most one of them is set here. A displaced caller gets false, the
// TAKEN_OVER text, and zeros or an empty list for the values.
Handler<> CheatConsoleServer::TakePending() {
    const std::string text(TAKEN_OVER);
    return [text, get = std::exchange(gccb, nullptr), write = std::exchange(wccb, nullptr),
            list = std::exchange(lccb, nullptr), remove = std::exchange(dccb, nullptr)] {
        get(false, text, 0, 0, 0);
        write(false, text);
        list(false, text, {});
        remove(false, text);
    };
}

void CheatConsoleServer::TakeOver(NextCmd next, const Handler<>& answerDisplaced) {
    // Set before the token is asked for, because getTokenRes chooses the operation by it. If
    // ListCheats displaces GetCheat during the token step, the token then serves the list.
    nextCmd = next;
    TakeOverRequest(curCmd, curCmd == CurCmd::GET_TOKEN, {this, &CheatConsoleServer::GetToken}, answerDisplaced);
}

void CheatConsoleServer::GetToken() {
    // Set before the call, since the answer may come inside it. getTokenRes would then have put
    // curCmd back to NONE, and a later assignment here would undo that.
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
    // The token step ends before any callback runs, so a callback that starts another operation
    // does not find GET_TOKEN still current.
    curCmd = CurCmd::NONE;
    if (!result) {
        // A failed token fails the operation that needed it. With nextCmd at WRITE_CHEAT, the
        // caller of WriteCheat hears false with the token command's text, and no write is sent.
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
    // On success the text is the token itself. Each case sets curCmd next to its send, so that
    // Tick polls the same command that was sent.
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

// Each answer takes its callback out before calling it, which may start the next operation.

void CheatConsoleServer::getCheatRes(bool result, const std::string& resStr, int answeredItemId, int answeredItemCount,
                                     std::int64_t cheatId) {
    const BackendGetCheatRes callback = std::exchange(gccb, nullptr);
    callback(result, resStr, answeredItemId, answeredItemCount, cheatId);
}

void CheatConsoleServer::writeCheatRes(bool result, const std::string& resStr) {
    const BackendWriteCheatRes callback = std::exchange(wccb, nullptr);
    callback(result, resStr);
}

void CheatConsoleServer::listCheatsRes(bool result, const std::string& resStr, const std::vector<std::string>& cheats) {
    const BackendListCheatsRes callback = std::exchange(lccb, nullptr);
    callback(result, resStr, cheats);
}

void CheatConsoleServer::deleteAllCheatsRes(bool result, const std::string& resStr) {
    const BackendDeleteAllCheatsRes callback = std::exchange(dccb, nullptr);
    callback(result, resStr);
}

}  // namespace vallundo
