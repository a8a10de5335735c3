/*
 * Carries out each record operation in two stages: fetch a token, then send the command that needs
 * it. The three public calls differ only in the NextCmd they hand to Start, which parks the
 * arguments in members until OnToken can use them. Step polls whichever command curCmd names, and
 * every outcome, a refused token included, reaches the caller through Answer.
 */
#include "online/data_store/web_data_store.h"

#include <utility>

#include "online/commands/data_store_commands.h"
#include "online/commands/startup_commands.h"
#include "online/take_over.h"

namespace vallundo {

REGISTER_COMPONENT(WebDataStore);

void WebDataStore::Initialize() {
    KeepAcrossLoads(Object());
}

void WebDataStore::ReadData(const std::string& name, CorvaluneRes callback) {
    Start(NextCmd::READ_DATA, name, {}, std::move(callback));
}

void WebDataStore::WriteData(const std::string& name, const std::string& data, CorvaluneRes callback) {
    Start(NextCmd::WRITE_DATA, name, data, std::move(callback));
}

void WebDataStore::RemoveData(const std::string& name, CorvaluneRes callback) {
    Start(NextCmd::REMOVE_DATA, name, {}, std::move(callback));
}

void WebDataStore::Start(NextCmd next, const std::string& name, const std::string& data, CorvaluneRes callback) {
    // The previous callback is swapped out before the members are overwritten, and the lambda
    // below holds it by value, so the false answer can't reach the new caller by mistake.
    const CorvaluneRes displaced = std::exchange(cb, std::move(callback));
    nextCmd = next;
    username = name;
    dataToSend = data;
    TakeOverRequest(curCmd, curCmd == CurCmd::GET_TOKEN, {this, &WebDataStore::GetToken},
                    [displaced] { displaced(false, std::string(TAKEN_OVER)); });
}

void WebDataStore::GetToken() {
    curCmd = CurCmd::GET_TOKEN;
    // Fails inside this call while another feature waits for its token.
    CmdGetToken::GetToken({this, &WebDataStore::OnToken});
}

void WebDataStore::Step() {
    switch (curCmd) {
        case CurCmd::NONE:
            return;
        case CurCmd::GET_TOKEN:
            CmdGetToken::Update();
            return;
        case CurCmd::READ_DATA:
            CmdReadData::Update();
            return;
        case CurCmd::WRITE_DATA:
            CmdWriteData::Update();
            return;
        case CurCmd::REMOVE_DATA:
            CmdRemoveData::Update();
            return;
    }
}

void WebDataStore::OnToken(bool result, const std::string& text) {
    // A failed token leaves NONE, so Step has nothing more to poll. On success the switch names
    // the next command before starting it, so an answer given inside that call already finds
    // curCmd set.
    curCmd = CurCmd::NONE;
    if (!result) {
        Answer(false, text);
        return;
    }
    token = text;
    switch (nextCmd) {
        case NextCmd::READ_DATA:
            curCmd = CurCmd::READ_DATA;
            CmdReadData::ReadData(token, username, {this, &WebDataStore::readDataRes});
            return;
        case NextCmd::WRITE_DATA:
            curCmd = CurCmd::WRITE_DATA;
            CmdWriteData::WriteData(token, username, dataToSend, {this, &WebDataStore::writeDataRes});
            return;
        case NextCmd::REMOVE_DATA:
            curCmd = CurCmd::REMOVE_DATA;
            CmdRemoveData::RemoveData(token, username, {this, &WebDataStore::removeDataRes});
            return;
    }
}

void WebDataStore::Answer(bool result, const std::string& text) {
    // Emptying cb before the call lets the callback start another operation: the new callback it
    // stores survives when this one returns.
    const CorvaluneRes answer = std::exchange(cb, nullptr);
    answer(result, text);
}

}  // namespace vallundo
