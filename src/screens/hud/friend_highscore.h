#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "online/social/social_user.h"

namespace vallundo {

class BackendLeaderboardsBase;
class GUI3DObject;
class GUI3DText;
class GUI3DTransition;
struct GUI3DOnTransitionEndEvent;
class SocialTextureLoader;

/// The next score to beat in the run: a friend's all-time score with the friend's picture while logged in to the
/// social network, otherwise the player's own highscore. When the run's score passes it, the widget plays its outro,
/// and for the own highscore also the hint that a new highscore is reached.
class FriendHighscore final : public Component {
public:
    static constexpr int MAX_FRIENDS = 30;
    static constexpr float SINGLEPLAYER_HIGHSCORE_TIMEOUT = 10.0f;  ///< Seconds the own highscore shows.
    static constexpr int NO_TARGET = INT_MAX;

    struct FriendHighscoreData {
        SocialUserFriend data;
        int score = 0;
    };

    Ref<GUI3DTransition> transition;
    Ref<GUI3DTransition> highscoreHintTransition;
    Ref<GUI3DObject> imageFriend;
    Ref<GUI3DObject> imageOffline;
    Ref<GUI3DText> text;
    Ref<SocialTextureLoader> texDispatcher;

    void Describe(Fields& fields) override;

    int ClosestHighscore() const { return closestHighscore; }
    bool HighscoreReached() const { return highscoreReached; }
    bool OwnHighscore() const { return ownHighscore; }

private:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDestroyed() override;
    void Tick() override;

    void Initialize();
    void LoadFriendHighscoreData();
    void OnScoresResult(bool finishOk, const std::string& error);
    void RefreshClosestHighscore();
    void SetPlayerImage();
    void StartIntroIfImageLoadedOrNotLogged(bool reset);
    void OnReset();
    void OnTransitionOutro(const GUI3DOnTransitionEndEvent& event);
    void ShowFriendPictureWhenCached();
    void PlayOutroWhenPassed();

    int closestHighscore = 0;
    BackendLeaderboardsBase* bl = nullptr;  ///< The facade's, which lasts as long as the program.
    std::map<std::string, SocialUserFriend, std::less<>> friends;
    std::vector<std::string> friendOrder;  ///< The ids, in the order that the friends list gave them.
    std::vector<FriendHighscoreData> cachedData;
    float timeCounter = 0.0f;  ///< Seconds of game time since the friends were last asked for.
    bool loggedIn = false;
    bool highscoreReached = false;
    bool friendImageLoaded = false;
    bool ownHighscore = false;
    bool initialized = false;
    bool firstRun = false;
    std::string friendURL;
    std::string lastFriendURL;
};

}  // namespace vallundo
