#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/backend_stand_in.h"

namespace vallundo {

/// The challenge operations of the stand-in backend: six challenges, one of each kind (a time limit, a distance
/// limit, a vehicle, a bomb, weather and caves), the players' qualifications and their prize claims.
class StandInChallenges final : public StandInArea {
public:
    /// The ids of the six challenges.
    static constexpr int TIME_LIMIT = 101;
    static constexpr int DISTANCE_LIMIT = 102;
    static constexpr int VEHICLE = 103;
    static constexpr int BOMB = 104;
    static constexpr int WEATHER = 105;
    static constexpr int CAVES = 106;
    static const std::vector<int>& Ids();

    explicit StandInChallenges(BackendStandIn& backend);
    ~StandInChallenges() override;

    /// The newest stand-in's challenges; null without a stand-in.
    static StandInChallenges* Latest();

    /// A challenge's JSON as the backend sends it; empty for an unknown id.
    std::string ChallengeJson(int id) const;
    /// The start-up answer now carries that challenge as the current one, and the next one's date.
    void MakeCurrent(int id, int nextInSeconds = 6 * 86400);
    /// Moves a challenge's start so that it ends that many seconds from now; negative for ended.
    void SetEndsIn(int id, int seconds);
    /// Replaces a challenge's record with this text, damaged or not.
    void SetRawChallenge(int id, std::string json);
    /// Sends a challenge with its rules, dates and mission goal alone: no texts, icon, prize or number of
    /// qualifications asked for, and a mission without its icon or progress step.
    void MakeBare(int id);
    /// A challenge's reward, as its record carries it.
    struct Prize {
        int type = 0;
        std::string itemId;
        int count = 0;
    };
    void SetPrize(int id, const Prize& prize);
    /// How many players qualified, as the status answers it.
    void SetQualifications(int id, int count);
    int Qualifications(int id) const;
    /// The players that "fmpu" counted for that challenge.
    std::set<std::string> Qualified(int id) const;
    int Claims() const;

private:
    struct Challenge {
        std::string title;
        std::string subtitle;
        std::string description;
        std::string icon;
        int objective = 0;
        int rewardType = 0;
        std::string rewardItemId;
        int rewardCount = 0;
        std::string requirements;  ///< JSON text.
        std::string mission;       ///< JSON text.
        int startDate = 0;
        int durationDays = 7;
        int qualifications = 0;
        std::set<std::string> qualified;
        std::set<std::string> claimed;
        std::string raw;  ///< Sent instead of the record when not empty.
    };

    std::string Json(int id, const Challenge& challenge) const;
    std::string Get(const StandInForm& form);
    std::string List(const StandInForm& form);
    std::string Status(const StandInForm& form);
    std::string PlayerUpdate(const StandInForm& form);
    std::string ClaimPrize(const StandInForm& form);
    /// The challenge of the form's field, checked; null with the refusal in `refusal`.
    Challenge* Find(const StandInForm& form, std::size_t fieldCount, std::string& refusal, int& id);

    BackendStandIn& backend;
    mutable std::mutex lock;
    std::map<int, Challenge> challenges;
    int claims = 0;
};

}  // namespace vallundo
