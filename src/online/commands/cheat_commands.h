#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/handler.h"

namespace vallundo {

/// The reward of a code: the item, how many, and the code's id on the server. A failure passes 0 for all three.
using BackendGetCheatRes = Handler<bool, const std::string&, int, int, std::int64_t>;
using BackendWriteCheatRes = Handler<bool, const std::string&>;
/// One line for each code on the server.
using BackendListCheatsRes = Handler<bool, const std::string&, const std::vector<std::string>&>;
using BackendDeleteAllCheatsRes = Handler<bool, const std::string&>;

/// The reward of a 4-digit code for this device ("gc"). The answer is three decimal numbers joined by ",".
class CmdGetCheat {
public:
    static constexpr std::string_view WRONG_FIELD_COUNT = "Incorrect number of arguments in the sever response";

    static void GetCheat(const std::string& token, const std::string& cheatCode, BackendGetCheatRes cbfn);
    static void Update();
};

/// Makes a code on the server ("wc"): a developer's tool.
class CmdWriteCheat {
public:
    static void WriteCheat(const std::string& token, const std::string& cheatCode, int itemId, int itemCount,
                           int itemUseCount, int version, BackendWriteCheatRes cbfn);
    static void Update();
};

/// Lists the server's codes ("lc"), one ";"-separated line each: a developer's tool.
class CmdListCheats {
public:
    static constexpr std::string_view NO_CHEATS = "No cheats";

    static void ListCheats(const std::string& token, BackendListCheatsRes cbfn);
    static void Update();
};

/// Deletes every code on the server ("dc"): a developer's tool.
class CmdDeleteAllCheats {
public:
    static void DeleteAllCheats(const std::string& token, BackendDeleteAllCheatsRes cbfn);
    static void Update();
};

}  // namespace vallundo
