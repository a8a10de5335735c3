#pragma once

#include <string>
#include <vector>

#include "challenges/pimo_mob_data.h"
#include "online/commands/backend_command.h"

namespace vallundo {

/// Adds or replaces a challenge on the backend ("fmi"): the token and the challenge's JSON in base64.
class CmdPimoMobAddChallenge {
public:
    static void AddChallenge(const std::string& json, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// Whether the prize of a finished challenge may be claimed ("fmcp").
class CmdPimoMobClaimPrize {
public:
    static void ClaimPrize(int challengeId, const std::string& playerId, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// One challenge in one language ("fmg"); "empty" when there is no such challenge.
class CmdPimoMobGetChallenge {
public:
    static void GetChallenge(int challengeId, PimoMobLanguage language, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// Every challenge ("fmgl"), as a JSON list.
class CmdPimoMobGetChallengeList {
public:
    static void GetChallengeList(const std::string& token, PimoMobLanguage language, bool includeTesting,
                                 bool includeAll, CorvaluneRes cbfn);
    static void Update();
};

/// A challenge's dates, state and qualifications ("fmgs").
class CmdPimoMobGetChallengeStatus {
public:
    static void GetChallengeStatus(int challengeId, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// Counts this player's qualification ("fmpu"); "ok" when it is the player's first.
class CmdPimoMobPlayerUpdate {
public:
    static void UpdateChallenge(int challengeId, const std::string& playerId, const std::string& token,
                                CorvaluneRes cbfn);
    static void Update();
};

/// Removes challenges from the backend ("fmr"): the token and the id list in base64.
class CmdPimoMobRemoveChallenges {
public:
    /// "[ 3, 5]" for 3 and 5.
    static std::string IdListText(const std::vector<int>& challengeIds);
    static void RemoveChallenges(const std::vector<int>& challengeIds, const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

}  // namespace vallundo
