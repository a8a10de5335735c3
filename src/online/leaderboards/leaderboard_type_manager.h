#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "online/commands/backend_command.h"

namespace vallundo {

/// A board as the server defines it.
class LeaderboardType {
public:
    std::string id;
    std::string name;
    bool lowToHigh = false;
    float minScore = 0.0f;
    float maxScore = 0.0f;
    std::string scorePrefix;
    std::string scoreSufix;

    LeaderboardType() = default;
    /// Id, name, "true" for low to high, minimum and maximum. Any other count of texts logs an error and keeps the
    /// defaults.
    explicit LeaderboardType(const std::vector<std::string>& args);
};

/// Success and the types; none when the server holds none, or on failure.
using CorvaluneLeaderboardTypeListRes = Handler<bool, const std::vector<LeaderboardType>*>;

/// Defines and lists the server's boards, for developers. There is no queue: a call while one is pending replaces
/// the pending request and its callback.
class LeaderboardTypeManager final : public ComponentSingleton<LeaderboardTypeManager> {
public:
    enum class CurCmd { NONE = 0, LB_TYPE_ADD = 1, LB_TYPE_LIST = 2 };

    void Add(const std::string& id, const std::string& name, bool lowToHigh, int minScore, int maxScore,
             CorvaluneRes ber);
    void List(CorvaluneLeaderboardTypeListRes ber);

private:
    void Initialize() override;
    void Tick() override;

    void OnAdd(bool result, const std::string& text);
    void OnList(bool result, const std::string& text);

    CurCmd curCmd = CurCmd::NONE;
    CorvaluneRes cb;
    CorvaluneLeaderboardTypeListRes cbltl;
};

}  // namespace vallundo
