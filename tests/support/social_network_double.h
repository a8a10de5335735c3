#pragma once

#include <string>
#include <vector>

#include "online/leaderboards/backend_leaderboards_base.h"
#include "online/mirtel_social.h"

namespace vallundo {

/// A social network on which the player is logged in. Its answers come at once, through the facade's events.
class SocialNetworkDouble final : public ISocialNetwork {
public:
    bool LoggedIn = true;
    SocialUserData Profile{.Id = "me", .Name = "Ada Lumen"};
    int Logins = 0;

    bool IsAvailable() const override { return true; }
    bool IsLoggedIn() const override { return LoggedIn; }
    std::string UserId() const override { return LoggedIn ? Profile.Id : std::string(); }
    void Login() override {
        ++Logins;
        LoggedIn = true;
        MirtelSocial::fbLoginDidSucceedEvent().Raise();
    }
    void Logout() override { LoggedIn = false; }
    void RequestUserInfo() override { MirtelSocial::fbRequestUserDataSucceededEvent().Raise(Profile); }

    /// As the network's friends answer.
    static void SendFriends(const std::vector<SocialUserFriend>& friends) {
        MirtelSocial::fbRequestUserFriendsSucceededEvent().Raise(friends);
    }
};

/// Leaderboards that hold the given rows and answer each query at once.
class FriendScoresDouble final : public BackendLeaderboardsBase {
public:
    std::vector<GameLeaderboard> Rows;
    std::vector<std::string> LastAsked;  ///< The friend ids of the last query.
    bool Fail = false;

    /// A friend's row: only the id and the score count here.
    static GameLeaderboard Row(std::string id, int score) {
        GameLeaderboard row;
        row.playerId = std::move(id);
        row.score = score;
        return row;
    }

    bool IsWaitingResponse() override { return false; }
    void ReportScore(const std::string& /*lbId*/, int /*score*/, int /*playerLevel*/,
                     MirtelCommandResult onCmdResult) override {
        onCmdResult(true, "");
    }
    void GetScores(const std::string& /*lbId*/, int /*startPos*/, int /*count*/, LeaderboardTime /*timeScope*/,
                   MirtelCommandResult onCmdResult) override {
        onCmdResult(false, "Only friends' scores");
    }
    void ShowDashboard() override {}
    void GetScoresFriends(const std::string& /*boardId*/, LeaderboardTime /*timeScope*/,
                          const std::vector<std::string>& friendList, MirtelCommandResult onCmdResult) override {
        LastAsked = friendList;
        if (!Fail) {
            answered = Rows;
        }
        onCmdResult(!Fail, Fail ? "Unknown error" : "");
    }
    const std::vector<GameLeaderboard>& GetScoreData() const override { return answered; }

private:
    std::vector<GameLeaderboard> answered;
};

}  // namespace vallundo
