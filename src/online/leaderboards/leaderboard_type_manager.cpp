/*
 * Sends board definitions to the server or asks for the list, and turns the listed text into
 * LeaderboardType objects. Add and List store the callback, set curCmd and then start the command;
 * Tick uses curCmd to choose which command gets its Update. The reply comes back through OnAdd or
 * OnList, which hand it to the stored callback.
 */
#include "online/leaderboards/leaderboard_type_manager.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "online/commands/leaderboard_commands.h"
#include "online/leaderboards/leaderboard_manager.h"

namespace vallundo {
namespace {

constexpr std::size_t TYPE_FIELDS = 5;

}  // namespace

LeaderboardType::LeaderboardType(const std::vector<std::string>& args) {
    if (args.size() != TYPE_FIELDS) {
        Log::Error("Wrong number of args in LeaderboardType. args: {}", args.empty() ? std::string() : args[0]);
        return;
    }
    id = args[0];
    name = args[1];
    // Only the exact text "true" gives true; "True" or "1" gives false.
    lowToHigh = args[2] == "true";
    minScore = ParseFloat(args[3]).value_or(0.0f);
    maxScore = ParseFloat(args[4]).value_or(0.0f);
}

REGISTER_COMPONENT(LeaderboardTypeManager);

void LeaderboardTypeManager::Initialize() {
    KeepAcrossLoads(Object());
}

void LeaderboardTypeManager::Add(const std::string& id, const std::string& name, bool lowToHigh, int minScore,
                                 int maxScore, CorvaluneRes ber) {
    cb = std::move(ber);
    curCmd = CurCmd::LB_TYPE_ADD;
    CmdLeaderboardTypeAdd::Add(id, name, lowToHigh, minScore, maxScore, {this, &LeaderboardTypeManager::OnAdd});
}

void LeaderboardTypeManager::List(CorvaluneLeaderboardTypeListRes ber) {
    cbltl = std::move(ber);
    curCmd = CurCmd::LB_TYPE_LIST;
    CmdLeaderboardTypeList::List({this, &LeaderboardTypeManager::OnList});
}

void LeaderboardTypeManager::Tick() {
    if (curCmd == CurCmd::LB_TYPE_ADD) {
        CmdLeaderboardTypeAdd::Update();
    } else if (curCmd == CurCmd::LB_TYPE_LIST) {
        CmdLeaderboardTypeList::Update();
    }
}

void LeaderboardTypeManager::OnAdd(bool result, const std::string& text) {
    // The callback is called through a copy, so it may itself call Add, which assigns cb, while it
    // is still running.
    const CorvaluneRes answer = cb;
    answer(result, text);
}

void LeaderboardTypeManager::OnList(bool result, const std::string& text) {
    Log::Info("LeaderboardTypeManager. List: {}", text);
    const CorvaluneLeaderboardTypeListRes answer = cbltl;
    // A reply of "empty" is a success without types: the callback gets true and null, whereas a
    // failure gives false and null.
    if (!result || text == "empty") {
        answer(result, nullptr);
        return;
    }
    std::vector<LeaderboardType> types;
    for (const std::string_view row : SplitLeaderboardRows(text)) {
        std::vector<std::string> args;
        for (const std::string_view field : Split(row, ';')) {
            args.emplace_back(field);
        }
        // A row without exactly five fields is still appended, as a type with default values, so
        // the list has one entry per row.
        types.emplace_back(args);
    }
    answer(true, &types);
}

}  // namespace vallundo
