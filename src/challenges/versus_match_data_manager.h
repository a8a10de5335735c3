#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "challenges/versus_match_list_data.h"
#include "core/singleton.h"
#include "engine/base/handler.h"

namespace vallundo {

class VersusMatchData;

/// Runs the friend-match commands one at a time, each after a fresh token, and keeps the cached match lists in step
/// with their answers. It outlasts the scenes. Every operation is static and acts on the one manager.
///
/// A request is refused, through its own callback, while another runs or any feature waits for a token. Every
/// callback may be empty.
class VersusMatchDataManager final : public ComponentSingleton<VersusMatchDataManager> {
public:
    /// Friend matches are built but switched off in the shipped game.
    static constexpr bool USE_MULTIPLAYER = false;

    enum class CurCmd {
        NONE = 0,
        GET_TOKEN = 1,
        SEND_VERSUS_MATCH = 2,
        SEND_REPLY_VERSUS_MATCH = 3,
        GET_VERSUS_MATCH_LIST = 4,
        GET_VERSUS_MATCH_DESCRIPTION = 5,
        REMOVE_VERSUS_FINISHED_MATCH = 6,
    };
    enum class NextCmd {
        SEND_VERSUS_MATCH = 0,
        SEND_REPLY_VERSUS_MATCH = 1,
        GET_VERSUS_MATCH_LIST = 2,
        GET_VERSUS_MATCH_DESCRIPTION = 3,
        REMOVE_VERSUS_FINISHED_MATCHES = 4,
    };
    static std::string_view Name(CurCmd command);

    /// Success and the backend's id of the new match.
    using VersusSendMatchResponse = Handler<bool, const std::string&>;
    using VersusSendMatchReplyResponse = Handler<bool>;
    /// Success and the cached lists after the answer; null on failure.
    using VersusGetMatchesListResponse = Handler<bool, const std::shared_ptr<VersusMatchListData>&>;
    using VersusRemoveFinishedMatchesResponse = Handler<bool>;
    /// Success and the received matches that may be raced now.
    using VersusGetMatchesDescriptionResponse = Handler<bool, const VersusMatchList&>;

    /// Sends the match as the player's, to its receiver. On success the record takes the new id and the creation
    /// time, loses its description, and joins the sent matches.
    static void SendMatchToServer(const std::shared_ptr<VersusMatchData>& matchData, VersusSendMatchResponse callback);
    /// Answers a received match as the player, who becomes its receiver; on success it leaves the received matches.
    static void SendMatchReplyToServer(const std::shared_ptr<VersusMatchData>& matchData,
                                       VersusSendMatchReplyResponse callback);
    static void GetMatchesList(VersusGetMatchesListResponse callback);
    /// With no description to fetch it answers at once, busy or not, and sends nothing.
    static void GetReceivedMatchesDescriptions(VersusGetMatchesDescriptionResponse callback);
    static void RemoveFinishedMatches(const VersusMatchList& matchesData, VersusRemoveFinishedMatchesResponse callback);

    /// A command runs.
    static bool IsWaiting();
    /// Takes the social id anew; a cached list of another player is dropped.
    static void RefreshPlayerIdAndValidateCache();

    CurCmd Current() const { return curCmd; }
    const std::string& PlayerId() const { return playerId; }

protected:
    void Initialize() override;
    void Tick() override;

private:
    /// The manager when it is free to take a request; otherwise null, with the warning logged.
    static VersusMatchDataManager* Accepting(std::string_view operation);
    void Start(NextCmd next);
    void OnToken(bool result, const std::string& text);
    /// The stored callback of the waiting kind gets failure.
    void Fail();

    void OnSendMatch(bool result, const std::string& text);
    void OnSendMatchReply(bool result, const std::string& text);
    void OnGetMatchesList(bool result, const std::string& text);
    void OnGetMatchesDescription(bool result, const std::string& text);
    void OnRemoveFinishedMatches(bool result, const std::string& text);

    CurCmd curCmd = CurCmd::NONE;
    NextCmd nextCmd = NextCmd::SEND_VERSUS_MATCH;
    std::string token;
    std::string playerId;
    std::shared_ptr<VersusMatchData> matchData;
    VersusMatchList matchesData;
    VersusSendMatchResponse versusSendMatchResponseCb;
    VersusSendMatchReplyResponse versusSendMatchReplyResponseCb;
    VersusGetMatchesListResponse versusGetMatchesListResponseCb;
    VersusRemoveFinishedMatchesResponse versusRemoveFinishedMatchesResponseCb;
    VersusGetMatchesDescriptionResponse versusGetMatchesDescriptionResponseCb;
};

}  // namespace vallundo
