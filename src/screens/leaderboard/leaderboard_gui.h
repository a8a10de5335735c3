#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/platform/date_time.h"
#include "gui3d/controls/gui3d_pooled_page_slider.h"
#include "gui3d/gui3d_events.h"
#include "online/social/social_user.h"

namespace vallundo {

class BackendLeaderboardsBase;
class GUI3DButton;
class GUI3DPopFrontTransition;
class GUI3DText;
class LeaderboardPage;
class LeaderboardPageButton;
class LeaderboardPageSlider;
class LeaderboardResetText;
class WebRequest;

/// One row of the leaderboard screen. Rows order by score, higher first.
struct LeaderboardScoreData {
    int rank = 0;
    int level = 0;
    int score = 0;
    std::string playerName;
    std::string url;  ///< The picture's address; empty for none.

    bool operator==(const LeaderboardScoreData&) const = default;
    bool operator<(const LeaderboardScoreData& other) const { return other.score < score; }
};

/// The main menu's leaderboard: the player's score among the social friends' scores, as numbered rows on pages,
/// with the friends' pictures, the time left until the boards reset, and a retry after a failure. The friends'
/// scores need a social login; without one the screen invites the player instead.
class LeaderboardGUI final : public ComponentSingletonGUI3D<LeaderboardGUI> {
public:
    static constexpr int MAX_FRIENDS = 30;
    static constexpr int MAX_CONCURRENT_REQUESTS = 2;
    static constexpr float FIRST_TEXTURE_REQUEST_DELAY = 0.05f;  ///< Seconds between download starts.
    static constexpr float TEXTURE_REQUEST_DELAY_STEP = 0.05f;   ///< Added at each failed download.
    static constexpr float LONGEST_TEXTURE_REQUEST_DELAY = 1.5f;
    static constexpr int RANK_WHEN_ABSENT = 999;
    static constexpr std::string_view BOARD = "score";

    static constexpr std::string_view INVITE_TEXT = "Invite your friends to join Vallundo!";
    static constexpr std::string_view PROCESSING_TEXT = "Processing...";
    static constexpr std::string_view TIMEOUT_TEXT = "Could not retrieve leaderboards...";

    Ref<LeaderboardResetText> resetText;
    Ref<GUI3DPopFrontTransition> processingIcon;
    Ref<GUI3DButton> retryButton;
    Ref<LeaderboardPageSlider> pageSlider;
    Ref<LeaderboardPageButton> nextButton;
    Ref<LeaderboardPageButton> previousButton;
    Ref<GUI3DText> inviteText;

    void Describe(Fields& fields) override;

    /// Starts loading; the retry button's action too.
    void LoadLeaderboard();
    /// Queues a picture download; an empty address is ignored.
    void AddRequest(const std::string& url);
    /// Running downloads go on.
    void ClearRequestQueue();
    /// The slider rebuilt its pages.
    void OnSlide();
    /// Shows the rows, higher scores first and numbered from 1, on the player's own page; rows without a score are
    /// left out, and with none left the invitation shows.
    void ShowRows(std::vector<LeaderboardScoreData> rows);
    /// The page that holds the row is the one to show.
    void UpdatePlayerPageIndex(const LeaderboardScoreData& row);

    /// Seconds between download starts; it grows with each failed download and never shrinks.
    static float TextureRequestDelay();
    bool LoadedData() const { return loadedData; }

private:
    struct TextureRequest {
        std::string url;
        std::unique_ptr<WebRequest> request;
    };

    void Initialize() override;
    void Destroy() override;
    void Tick() override;

    void OnChangeState(const std::string& state);
    void LoadFacebookFriendsData();
    void OnTimeLeftToReset(bool ok, TimeSpan left);
    void OnScoresResult(bool ok, const std::string& error);
    void SlideToPlayerPage();
    void OnPageSliderEnd(const GUI3DOnTransitionEndEvent& event);

    void ShowText(std::string_view text, bool retry);
    void ShowInvitation();
    void PlayProcessingOutro();
    void PollDownloads();
    void StartDownload();

    std::map<std::string, SocialUserFriend> friends;
    BackendLeaderboardsBase* bl = nullptr;
    bool loadedData = false;
    float timeCounter = 0.0f;
    std::deque<TextureRequest> requestQueue;
    std::vector<TextureRequest> pendingRequests;
    int playerPageIndex = -1;
    bool loggedIn = false;
};

/// A leaderboard page: a pooled page of rows.
class LeaderboardPage final : public GUI3DPooledPage<LeaderboardScoreData, LeaderboardPage> {};

/// The pages of rows. Rebuilding them tells the screen.
class LeaderboardPageSlider final : public GUI3DPooledPageSlider<LeaderboardScoreData, LeaderboardPage> {
public:
    void OnRefresh() override;
    /// Empties the screen's queue of picture downloads.
    void ClearQueue();
};

/// One row: rank, level, name and score, the player's own in green, and the friend's picture.
class LeaderboardScoreItem final : public GUI3DPooledPageSliderItem<LeaderboardScoreData, LeaderboardPage> {
public:
    Ref<GUI3DText> levelText;
    Ref<GUI3DText> rank;
    Ref<GUI3DText> score;
    Ref<GUI3DText> username;
    Ref<GUI3DObject> bar;
    Ref<GUI3DObject> friendImage;

    void Describe(Fields& fields) override;
    void Refresh() override;
    void OnActivePage() override;

private:
    void Tick() override;
    void ShowPicture(std::shared_ptr<Texture> picture);

    std::shared_ptr<Texture> nopicTexture;  ///< The picture's texture at the first refresh.
    bool remembered = false;
    bool showingCached = false;
};

}  // namespace vallundo
