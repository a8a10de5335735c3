#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/backend_stand_in.h"

namespace vallundo {

/// The stand-in's leaderboards: boards of best scores, higher first, the time left to their reset, and the board
/// types that developers define.
class StandInLeaderboards final : public StandInArea {
public:
    struct Score {
        std::string playerId;
        std::string alias;
        int score = 0;
        int level = 0;
        int date = 0;  ///< Seconds since 1970.
    };

    explicit StandInLeaderboards(BackendStandIn& backend);

    /// The board's rows, best first.
    std::vector<Score> Board(const std::string& lbId) const;
    void AddScore(const std::string& lbId, Score score);
    void SetTimeLeft(int seconds);

private:
    std::string AddScoreOp(const StandInForm& form);
    std::string ScoresOp(const StandInForm& form) const;
    std::string FriendsOp(const StandInForm& form) const;
    std::string ScoreByIdOp(const StandInForm& form) const;
    std::string TypeAddOp(const StandInForm& form);
    std::string TypeListOp() const;

    BackendStandIn& backend;
    mutable std::mutex lock;
    std::map<std::string, std::vector<Score>> boards;
    std::vector<std::string> types;  ///< Each as the list answers it.
    int timeLeft = 7200;
};

}  // namespace vallundo
