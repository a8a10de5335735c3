#pragma once

#include <compare>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "challenges/gui/versus_page_controls.h"
#include "core/singleton.h"
#include "gui3d/controls/gui3d_pooled_page_slider.h"
#include "gui3d/gui3d_events.h"
#include "online/social/social_friends_manager.h"

namespace vallundo {

class GUI3D;
class GUI3DButton;
class GUI3DPopFrontTransition;
class GUI3DText;
class Texture;
class SocialFriendDataLoader;
class WebRequest;

/// A friend as the chooser lists him, and whether a match with him may be started.
struct VersusFriendData {
    std::string id;
    std::string name;
    std::string url;  ///< The 128 x 128 picture.
    bool canBeChallenged = false;

    bool operator==(const VersusFriendData& other) const { return id == other.id && name == other.name; }
    /// Later names first: the lists run backwards through the alphabet.
    /// Names from Z to A as a reader sorts them, whatever their case; names alike but for case by their bytes.
    std::strong_ordering operator<=>(const VersusFriendData& other) const;
};

class VersusMultiplayerSelectFriendPage final
    : public GUI3DPooledPage<VersusFriendData, VersusMultiplayerSelectFriendPage> {};

class VersusMultiplayerSelectFriendPageSlider final
    : public GUI3DPooledPageSlider<VersusFriendData, VersusMultiplayerSelectFriendPage> {
public:
    void OnRefresh() override;
    /// Drops the pictures that wait for their download.
    void ClearQueue();
};

/// One friend on a page: the name, the picture, and the way to challenge him when he may be.
class VersusFriendItem final : public GUI3DPooledPageSliderItem<VersusFriendData, VersusMultiplayerSelectFriendPage> {
public:
    Ref<GUI3DText> username;
    Ref<GUI3DObject> bar;
    Ref<GUI3DButton> button;
    Ref<GUI3DObject> friendImage;

    void Describe(Fields& fields) override;
    void Refresh() override;
    void OnActivePage() override;
    /// The friend's picture on the tile.
    void LoadTexture(const std::shared_ptr<Texture>& texture);
    const std::shared_ptr<Texture>& NoPictureTexture() const { return nopicTexture; }

protected:
    void OnCreated() override;
    /// Shows the friend's picture as soon as its download is in the cache.
    void Tick() override;

private:
    void OnButtonClick(const GUI3DOnClickEvent& event);
    void ShowPicture();

    std::shared_ptr<Texture> nopicTexture;  ///< The picture element's own texture, shown until the friend's comes.
    bool pictureShown = false;              ///< The friend's downloaded picture is on the tile.
};

class VersusMultiplayerSelectFriendPageButton final : public VersusPageButton<VersusMultiplayerSelectFriendPageSlider> {
protected:
    void BeforeTurn() override;
};

class VersusMultiplayerSelectFriendPageCounter final
    : public VersusPageCounter<VersusMultiplayerSelectFriendPageSlider> {};

/// Lists the player's friends, newest names first, marks those who may be challenged, and downloads their pictures
/// a few at a time.
class VersusMultiplayerSelectFriendGUI final : public ComponentSingletonGUI3D<VersusMultiplayerSelectFriendGUI> {
public:
    static constexpr int MAX_CONCURRENT_REQUESTS = 2;
    static constexpr float LARGEST_REQUEST_DELAY = 1.5f;  ///< Seconds.
    static constexpr float REQUEST_DELAY_STEP = 0.05f;    ///< Seconds added by every failed download.

    /// One picture download, waiting or running.
    struct TextureRequest {
        std::string url;
        std::unique_ptr<WebRequest> request;  ///< None until started.
    };

    Ref<GUI3D> gui3d;
    Ref<GUI3DPopFrontTransition> processingIcon;
    Ref<VersusMultiplayerSelectFriendPageSlider> pageSlider;
    Ref<VersusMultiplayerSelectFriendPageButton> nextButton;
    Ref<VersusMultiplayerSelectFriendPageButton> previousButton;
    Ref<GUI3DText> inviteText;

    void Describe(Fields& fields) override;

    /// Seconds between two download starts, for the whole process: every failure raises it, up to the largest.
    static inline float TEXTURE_REQUEST_DELAY = 0.05f;

    void LoadVersusFriends();
    void OnFriendSelected(const std::string& id);
    void AddRequest(const std::string& url);
    void ClearRequestQueue();
    void OnSlide();

    int QueuedRequests() const { return static_cast<int>(requestQueue.size()); }
    int RunningRequests() const { return static_cast<int>(pendingRequests.size()); }
    const std::vector<std::shared_ptr<SocialUserFriend>>& Friends() const { return friends; }

protected:
    void OnActivated() override;
    void OnDestroyed() override;
    void Tick() override;

private:
    void SetProcessingText();
    void SetInviteText();
    void OnFacebookFriendsLoaded();
    void UpdateMatches();
    void StepDownloads(float deltaTime);

    bool waitingServer = false;
    std::vector<std::shared_ptr<SocialUserFriend>> friends;
    float timeCounter = 0.0f;
    std::deque<TextureRequest> requestQueue;
    std::vector<TextureRequest> pendingRequests;
};

/// Asks for the friends list again.
class VersusMultiplayerSelectFriendRetryButton final : public Component {
protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void OnRelease(const GUI3DOnReleaseEvent& event);

    Ref<GUI3DButton> button;
};

/// Shown after a won race for a friend: the time, the friend, and whether to send him the match.
class VersusMultiplayerSendMatchGUI final : public Component {
public:
    Ref<GUI3DText> timeText;
    Ref<GUI3DButton> buttonYes;
    Ref<GUI3DButton> buttonNo;
    Ref<SocialFriendDataLoader> friendDataLoader;

    void Describe(Fields& fields) override;

    bool WaitingServer() const { return waitingServer; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void OnButtonYesClick(const GUI3DOnClickEvent& event);
    void OnButtonNoClick(const GUI3DOnClickEvent& event);
    void SendMatchToServer();
    void OnSendMatchResponse(bool res, const std::string& matchId);

    bool waitingServer = false;
};

}  // namespace vallundo
