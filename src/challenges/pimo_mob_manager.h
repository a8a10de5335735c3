#pragma once

#include <memory>
#include <string>
#include <vector>

#include "challenges/pimo_mob_caches.h"
#include "core/singleton.h"
#include "engine/base/handler.h"
#include "online/commands/backend_command.h"

namespace vallundo {

class PimoMobClaimPrize;

using PimoMobGetChallengeRes = Handler<bool, std::shared_ptr<PimoMobData>>;
using PimoMobGetChallengeListRes = Handler<bool, std::shared_ptr<PimoMobDataList>>;
using PimoMobGetChallengeStatusRes = Handler<bool, std::shared_ptr<PimoMobStatus>>;
/// The second value: this player's qualification was counted for the first time.
using PimoMobUpdateChallengeRes = Handler<bool, bool>;
using PimoMobClaimPrizeRes = Handler<bool, std::shared_ptr<PimoMobClaimPrize>>;

/// The client of the backend's challenge operations. It runs one operation at a time, each after a fresh token, turns
/// the replies into records and keeps the recent ones in the caches. Every operation answers through its callback,
/// which may be null; a refusal answers at once.
class PimoMobManager final : public ComponentSingleton<PimoMobManager> {
public:
    enum class CurCmd {
        NONE = 0,
        GET_TOKEN = 1,
        ADD_NEW = 2,
        GET_CHALLENGE = 3,
        GET_CHALLENGE_LIST = 4,
        REMOVE_CHALLENGES = 5,
        PLAYER_UPDATE = 6,
        GET_CHALLENGE_STATUS = 7,
        CLAIM_PRIZE = 8
    };
    enum class NextCmd {
        ADD_NEW = 0,
        GET_CHALLENGE = 1,
        GET_CHALLENGE_LIST = 2,
        REMOVE_CHALLENGES = 3,
        PLAYER_UPDATE = 4,
        GET_CHALLENGE_STATUS = 5,
        CLAIM_PRIZE = 6
    };

    /// A manager exists and is running an operation, its token included.
    static bool IsWaiting();

    static void GetChallenge(int challengeId, PimoMobLanguage language, bool forceQueryOnDB,
                             PimoMobGetChallengeRes callback);
    static void GetChallengeList(PimoMobLanguage language, bool includeTesting, bool includeAll,
                                 PimoMobGetChallengeListRes callback);
    static void GetChallengeList(PimoMobLanguage language, bool includeTesting, bool includeAll, bool forceQueryOnDB,
                                 PimoMobGetChallengeListRes callback);
    static void GetChallengeStatus(int challengeId, PimoMobGetChallengeStatusRes callback);
    static void PlayerUpdate(int challengeId, PimoMobUpdateChallengeRes callback);
    static void ClaimPrize(int challengeId, PimoMobClaimPrizeRes callback);
    /// The game never writes challenges: both fail at once.
    static void Add(const PimoMobData& challenge, CorvaluneRes callback);
    static void RemoveChallanges(const std::vector<int>& challengeIds, CorvaluneRes callback);

    void RefreshPlayerId();
    CurCmd Current() const { return curCmd; }

protected:
    void Initialize() override;
    void Tick() override;

private:
    static PimoMobManager* Running();
    /// False, with the warning, while another operation runs.
    bool CanStart(std::string_view operation) const;
    void Start(NextCmd next);
    void OnToken(bool result, const std::string& token);
    void FailPending();

    void OnGetChallengeRes(bool result, const std::string& text);
    void OnGetChallengeListRes(bool result, const std::string& text);
    void OnGetChallengeStatusRes(bool result, const std::string& text);
    void OnPlayerUpdateRes(bool result, const std::string& text);
    void OnClaimPrizeRes(bool result, const std::string& text);

    CurCmd curCmd = CurCmd::NONE;
    NextCmd nextCmd = NextCmd::GET_CHALLENGE;
    PimoMobGetChallengeRes getChallengeCb;
    PimoMobGetChallengeListRes getChallengeListCb;
    PimoMobUpdateChallengeRes onUpdateChallengeCb;
    PimoMobGetChallengeStatusRes getGetChallengeStatusCb;
    PimoMobClaimPrizeRes onClaimPrizeCb;
    int challengeId = 0;
    PimoMobLanguage language = PimoMobLanguage::DEFAULT;
    std::string playerId;
    bool includeTesting = false;
    bool includeAll = false;
};

}  // namespace vallundo
