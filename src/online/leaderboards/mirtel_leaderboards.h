#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "online/leaderboards/backend_leaderboards_base.h"

namespace vallundo {

/// The game's boards and the best score of each: a better score goes out on the next check while the service is
/// there, and waits in the stored preferences (per player name) while it is away.
class MirtelLeaderboards final : public ComponentSingleton<MirtelLeaderboards> {
public:
    static constexpr float CHECK_EVERY_SECS = 6.0f;  ///< Real time.
    static constexpr int MAX_ATTEMPS = 5;

    struct ScoreEntry {
        std::string leaderboardName;
        int score = -1;  ///< -1: none held.
        int playerLevel = 1;
        bool submitted = true;
        int attempts = 0;  ///< Failed sends since the program started.
    };

    std::vector<std::string> leaderboardsIds;
    /// By board: lower scores rank higher. A board beyond its end ranks high to low.
    std::vector<bool> lowToHighOrder;

    void Describe(Fields& fields) override;

    /// Takes the score when it beats the board's held one.
    void ReportScore(const std::string& lbId, int newScore, int playerLevel);
    /// Reads the pending scores and sends them; `cmdResult` hears when nothing is left to send.
    void ReportPendingScores(MirtelCommandResult cmdResult);
    void LoadPendingsFromLocal();
    void LoadPendingsFromLocal(const std::string& playerName);
    int getLeaderboardIdx(const std::string& lbId) const;
    void ShowDashboard();

    const std::vector<ScoreEntry>& Entries() const { return scoreEntries; }

    /// "user:{player}:lb:{id}".
    static std::string PendingKey(std::string_view playerName, std::string_view id);

private:
    void Initialize() override;
    void Tick() override;

    bool IsLowToHigh(int index) const;
    void StorePending(const ScoreEntry& entry);
    void CheckQueue();
    void OnScoreReportFinish(bool finishOk, const std::string& error);

    MirtelCommandResult cmdResult;
    int sendingScoreLbIdx = 0;
    std::vector<ScoreEntry> scoreEntries;
    float accumTime = 0.0f;
    bool checkScoreQueue = false;
    float lastTime = 0.0f;
};

}  // namespace vallundo
