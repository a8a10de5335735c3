#pragma once

#include <map>
#include <memory>
#include <vector>

#include "challenges/pimo_mob_data.h"
#include "engine/platform/date_time.h"

namespace vallundo {

/// The backend's answer to a status query: a challenge's dates, state and qualifications.
class PimoMobStatus {
public:
    int ChallengeId = 0;
    int QualifObjective = 0;
    int QualifCurrent = 0;
    int StartDate = 0;
    int ChallengeDurationInDays = 0;
    PimoMobChallengeState State = PimoMobChallengeState::OPEN;

    PimoMobStatus() = default;
    /// Read as a challenge record is: a value that cannot be read keeps its default, and State's is CLOSED.
    explicit PimoMobStatus(const Json& json);
};

/// Recent answers, by challenge id, that spare the backend a second query within a few seconds. Each entry is fresh
/// while less than its limit has passed on the local clock since it was stored.
template <class Record>
class PimoMobCacheOf {
public:
    explicit PimoMobCacheOf(double limitSeconds) : limit(limitSeconds) {}

    std::shared_ptr<Record> Get(int challengeId) const {
        const auto found = entries.find(challengeId);
        return found != entries.end() && Fresh(found->second.stamp) ? found->second.record : nullptr;
    }
    void Update(int challengeId, std::shared_ptr<Record> record) { entries[challengeId] = {DateTime::Now(), record}; }
    void Invalidate() { entries.clear(); }

    bool Fresh(DateTime stamp) const { return (DateTime::Now() - stamp).TotalSeconds() < limit; }

private:
    struct Entry {
        DateTime stamp;
        std::shared_ptr<Record> record;
    };
    double limit;
    std::map<int, Entry> entries;
};

class PimoMobDataCache {
public:
    static constexpr double EXPIRATION_TIME_SECS = 20.0;

    /// Null unless a fresh record is held.
    static std::shared_ptr<PimoMobData> GetChallenge(int challengeId);
    static void UpdateChallenge(int challengeId, std::shared_ptr<PimoMobData> record);
    static void Invalidate();
};

class PimoMobStatusCache {
public:
    static constexpr double EXPIRATION_TIME_SECS = 5.0;

    static std::shared_ptr<PimoMobStatus> GetChallengeStatus(int challengeId);
    static void UpdateStatus(int challengeId, std::shared_ptr<PimoMobStatus> status);
    static void Invalidate();
};

using PimoMobDataList = std::vector<std::shared_ptr<PimoMobData>>;

class PimoMobChallengeListCache {
public:
    static constexpr double EXPIRATION_TIME_SECS = 20.0;

    /// Null unless the list is fresh.
    static std::shared_ptr<PimoMobDataList> GetChallengeList();
    static void UpdateChallengeList(PimoMobDataList list);
    /// Empties the held list; its time stays.
    static void Invalidate();
};

}  // namespace vallundo
