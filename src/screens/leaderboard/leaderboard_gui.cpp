/*
 * Fills the leaderboard screen with the scores of the player and the social friends, and fetches
 * the friends' pictures. Entering the screen or retrying runs LoadLeaderboard, which gathers
 * friends, asks the back end for their scores and, through OnScoresResult, hands rows to ShowRows
 * for sorting and paging. Pictures take a separate path: a row coming into view queues its
 * address, the screen's Tick downloads a few at a time into a shared texture cache, and the row's
 * own Tick finds the picture there. The screen and its rows thus meet only in the request queue
 * and the cache.
 */
#include "screens/leaderboard/leaderboard_gui.h"

#include <algorithm>

#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/time.h"
#include "engine/platform/web_request.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/leaderboards/backend_leaderboards_base.h"
#include "online/leaderboards/game_player.h"
#include "online/leaderboards/leaderboard_manager.h"
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"
#include "online/mirtel_social.h"
#include "online/social/social_friends_manager.h"
#include "online/social/social_texture_loader.h"
#include "screens/leaderboard/leaderboard_widgets.h"

namespace vallundo {
namespace {

constexpr std::string_view SCREEN = "Leaderboard";
// The player's row stands out in a full green. Its name is written in the panels' navy: the row's own green would
// vanish into the bar behind it.
const Color PLAYER_BAR{0.0f, 1.0f, 0.0f, 1.0f};
const Color OTHER_BAR{1.0f, 1.0f, 1.0f, 0.5f};
// Each channel is the hex byte over 255: 0x14 is 20, and 20 / 255 gives 0.0784.
const Color PLAYER_NAME{0.0784f, 0.1294f, 0.2392f, 1.0f};  // #14213D
const Color OTHER_NAME{1.0f, 1.0f, 1.0f, 1.0f};

/// Process-wide: a failed download slows every later one.
float textureRequestDelay = LeaderboardGUI::FIRST_TEXTURE_REQUEST_DELAY;
// The delay only ever grows while the screen runs, so this is the one place that brings it back to
// its first value.
const StateReset RESET([] { textureRequestDelay = LeaderboardGUI::FIRST_TEXTURE_REQUEST_DELAY; });

// A missing social instance counts as logged out, which leads to the invitation rather than an
// error.
bool IsLoggedInSocially() {
    const MirtelSocial* social = MirtelSocial::Instance();
    return social != nullptr && social->IsFacebookLoggedIn();
}

}  // namespace

REGISTER_COMPONENT(LeaderboardGUI);
REGISTER_COMPONENT(LeaderboardPage);
REGISTER_COMPONENT(LeaderboardPageSlider);
REGISTER_COMPONENT(LeaderboardScoreItem);

void LeaderboardGUI::Describe(Fields& fields) {
    fields.Add("resetText", resetText);
    fields.Add("processingIcon", processingIcon);
    fields.Add("retryButton", retryButton);
    fields.Add("pageSlider", pageSlider);
    fields.Add("nextButton", nextButton);
    fields.Add("previousButton", previousButton);
    fields.Add("inviteText", inviteText);
}

float LeaderboardGUI::TextureRequestDelay() {
    return textureRequestDelay;
}

// The back end is initialised here, ahead of the first LoadLeaderboard, which fetches the boards
// from it. The icon, the transition and the manager are each optional; a screen without one merely
// loses that part.
void LeaderboardGUI::Initialize() {
    MirtelLeaderboardsAndAchievementsBackEnd::Init();
    if (processingIcon) {
        processingIcon->StartIntroTransition();
    }
    if (auto* pop = GetComponent<GUI3DPopFrontTransition>()) {
        pop->TransitionEndEvent.Add({this, &LeaderboardGUI::OnPageSliderEnd});
    }
    if (auto* manager = FindComponent<GUI3DTransitionManager>()) {
        manager->OnChangeState.Add({this, &LeaderboardGUI::OnChangeState});
    }
}

// Undoes the subscription made in LoadLeaderboard, so that a friends list arriving later doesn't
// call into a destroyed screen.
void LeaderboardGUI::Destroy() {
    if (SocialFriendsManager::IsInitialized()) {
        SocialFriendsManager::Instance()->OnFacebookFriendsLoaded.Remove(
            {this, &LeaderboardGUI::LoadFacebookFriendsData});
    }
}

void LeaderboardGUI::OnChangeState(const std::string& state) {
    if (state != SCREEN) {
        return;
    }
    Log::Info("Entering leaderboard");
    // loggedIn records that a load got past the login check, not that scores came. Coming back to
    // the screen therefore loads again only after a visit without a login; after a failed request
    // it is the retry button that does so.
    if (!loggedIn) {
        LoadLeaderboard();
    }
}

void LeaderboardGUI::OnPageSliderEnd(const GUI3DOnTransitionEndEvent&) {
    SlideToPlayerPage();
}

void LeaderboardGUI::LoadLeaderboard() {
    Log::Info("Loading leadearboards...");
    if (retryButton) {
        retryButton->Object().SetActive(false);
    }
    const bool socialLogin = IsLoggedInSocially();
    Log::Info("MirtelSocial.Instance.IsFacebookLoggedIn(): {}", StringUtil::ToString(socialLogin));
    if (!socialLogin) {
        loggedIn = false;
        ShowInvitation();
        return;
    }
    Log::Info("Initializing leaderboards...");
    ShowText(PROCESSING_TEXT, false);
    SocialFriendsManager& friendsManager = *SocialFriendsManager::Instance();
    // Removing first keeps a single subscription however often the player retries; otherwise each
    // friends event would run the handler several times.
    friendsManager.OnFacebookFriendsLoaded.Remove({this, &LeaderboardGUI::LoadFacebookFriendsData});
    friendsManager.OnFacebookFriendsLoaded.Add({this, &LeaderboardGUI::LoadFacebookFriendsData});
    friends.clear();
    // Must be set before the next call, which may ask for scores at once.
    bl = MirtelLeaderboardsAndAchievementsBackEnd::GetBackendLeaderboards();
    // Called directly as well as by the event, since the friends may have been loaded before this
    // screen subscribed.
    LoadFacebookFriendsData();
    if (LeaderboardManager::IsAvailable()) {
        LeaderboardManager::Instance()->GetTimeLeftToReset({this, &LeaderboardGUI::OnTimeLeftToReset});
    }
    loggedIn = true;
}

// Runs once from LoadLeaderboard and again at each friends event. While no friends are known it
// only chooses between the invitation, when the list has loaded and is empty, and the processing
// text, when the list is still on its way.
void LeaderboardGUI::LoadFacebookFriendsData() {
    if (loadedData && !friends.empty()) {
        return;
    }
    SocialFriendsManager& friendsManager = *SocialFriendsManager::Instance();
    if (!loadedData) {
        Log::Info("LoadFacebookFriendsData");
        for (const SocialUserFriend& entry : friendsManager.GetFriends(false, false)) {
            // emplace keeps the entry already there, so a repeated event or a duplicate id adds
            // nothing.
            friends.emplace(entry.Id, entry);
        }
        Log::Info("friends.Count: {}", friends.size());
        if (!friends.empty()) {
            std::vector<std::string> ids;
            for (const auto& [id, entry] : friends) {
                // The map is ordered by id, so the cut falls by id and not by score: of 45
                // friends, the 30 with the lowest ids are asked for.
                if (static_cast<int>(ids.size()) == MAX_FRIENDS) {
                    break;
                }
                ids.push_back(id);
            }
            Log::Info("FS.Count: {}", ids.size());
            if (bl == nullptr) {
                OnScoresResult(false, "There is no leaderboards backend");
                return;
            }
            bl->GetScoresFriends(std::string(BOARD), LeaderboardTime::ALL_TIME, ids,
                                 {this, &LeaderboardGUI::OnScoresResult});
            return;
        }
    }
    if (friendsManager.FriendsLoaded()) {
        ShowInvitation();
    } else {
        ShowText(PROCESSING_TEXT, false);
    }
}

void LeaderboardGUI::OnTimeLeftToReset(bool ok, TimeSpan left) {
    if (ok && resetText) {
        resetText->UpdateText(left);
    }
}

// Called by the back end, or directly when there is none. The failure branch has to return before
// bl is read, since bl is null in that second case.
void LeaderboardGUI::OnScoresResult(bool ok, const std::string& error) {
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->CloseCurrentPopup(GUI3DPopupResult::Yes);
    }
    Log::Info("Scores result: {} - {}", StringUtil::ToString(ok), error);
    if (!ok) {
        ShowText(TIMEOUT_TEXT, true);
        return;
    }
    int playerRank = RANK_WHEN_ABSENT;
    int playerScore = 0;
    std::vector<LeaderboardScoreData> rows;
    const std::string playerId = GamePlayer::PlayerId();
    for (const GameLeaderboard& entry : bl->GetScoreData()) {
        // The player's own id may be the device's, which keys the cloud copy of the save.
        Log::Info("PlayerId: {}", StringUtil::Masked(entry.playerId));
        // Friends are matched first, then the player; entries that are neither are ignored.
        const auto found = friends.find(entry.playerId);
        if (found != friends.end()) {
            rows.push_back(
                {entry.rank + 1, entry.playerLevel, entry.score, found->second.Name, found->second.Picture128()});
            Log::Info("LEADER GUI {}", found->second.Name);
        } else if (entry.playerId == playerId) {
            playerRank = entry.rank;
            playerScore = entry.score;
        }
    }
    // The player's level comes from the local save, not from the entry, and is 1 while no save is
    // loaded.
    const int level = PlayerAccount::GameData() != nullptr ? PlayerAccount::GameData()->Level() : 1;
    // Added last and even when the scores hold no entry for the player. In that case the score
    // stays 0 and ShowRows drops the row, so the rank of 999 + 1 isn't seen.
    rows.push_back({playerRank + 1, level, playerScore, GamePlayer::PlayerName(),
                    SocialPictures::Picture128(GamePlayer::FacebookPlayerId())});
    ShowRows(std::move(rows));
}

void LeaderboardGUI::ShowRows(std::vector<LeaderboardScoreData> rows) {
    std::erase_if(rows, [](const LeaderboardScoreData& row) { return row.score == 0; });
    // Stable, so equal scores keep their incoming order. With friends at 300 and 500 and the
    // player, added last, at 300, the ranks are 500 first, the friend second, the player third.
    std::stable_sort(rows.begin(), rows.end());
    if (pageSlider) {
        pageSlider->Clear();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            // Replaces the rank that came with the row, which counted people who aren't shown
            // here. It is written into rows itself so that the row looked up below equals the item
            // added.
            rows[index].rank = static_cast<int>(index) + 1;
            pageSlider->AddItem(rows[index]);
        }
        pageSlider->Refresh();
        // The list opens on the player's own page.
        const std::string player = GamePlayer::PlayerName();
        for (const LeaderboardScoreData& row : rows) {
            // A row carries no id, so the name picks out the player's; if several match, the last
            // one decides.
            if (row.playerName == player) {
                UpdatePlayerPageIndex(row);
            }
        }
    }
    SlideToPlayerPage();
    PlayProcessingOutro();
    // Set even when no row is left, so later friends events don't request the scores again.
    loadedData = true;
    if (rows.empty()) {
        ShowInvitation();
    } else if (inviteText) {
        inviteText->Object().SetActive(false);
    }
    if (retryButton) {
        retryButton->Object().SetActive(false);
    }
}

// Called both when rows are shown and when the screen's opening transition ends, as either may
// come first. Until a page is known the index is -1 and the call does nothing.
void LeaderboardGUI::SlideToPlayerPage() {
    if (playerPageIndex == -1 || !pageSlider) {
        return;
    }
    pageSlider->Refresh(true);
    pageSlider->SetCurrentPage(playerPageIndex);
}

void LeaderboardGUI::UpdatePlayerPageIndex(const LeaderboardScoreData& row) {
    if (pageSlider) {
        playerPageIndex = pageSlider->GetItemPageNumber(row);
    }
}

// Without the text object nothing changes, the retry button included.
void LeaderboardGUI::ShowText(std::string_view text, bool retry) {
    if (!inviteText) {
        return;
    }
    inviteText->Object().SetActive(true);
    inviteText->SetText(text);
    if (retryButton) {
        retryButton->Object().SetActive(retry);
    }
}

void LeaderboardGUI::ShowInvitation() {
    ShowText(INVITE_TEXT, false);
}

void LeaderboardGUI::PlayProcessingOutro() {
    if (processingIcon) {
        processingIcon->StartOutroTransition();
    }
}

void LeaderboardGUI::OnSlide() {
    PlayProcessingOutro();
}

void LeaderboardGUI::AddRequest(const std::string& url) {
    if (!url.empty()) {
        requestQueue.push_back({url, nullptr});
    }
}

void LeaderboardGUI::ClearRequestQueue() {
    requestQueue.clear();
}

void LeaderboardGUI::Tick() {
    timeCounter += Time::DeltaTime();
    // Polled before the limit is checked, so a slot freed in this frame can be filled in the same
    // frame.
    PollDownloads();
    // At most one download starts per frame, and two run at once. The counter goes on rising while
    // the queue is empty, so the first picture after a pause starts without a wait.
    if (timeCounter > textureRequestDelay && !requestQueue.empty() &&
        static_cast<int>(pendingRequests.size()) < MAX_CONCURRENT_REQUESTS) {
        StartDownload();
    }
}

void LeaderboardGUI::PollDownloads() {
    bool dropped = false;
    for (auto download = pendingRequests.begin(); download != pendingRequests.end();) {
        if (!download->request->IsDone()) {
            ++download;
            continue;
        }
        // A picture that cannot be read counts as a failed download.
        const bool failed = !download->request->Error().empty() ||
                            !SocialTextureCacheManager::CacheTexture(download->url, *download->request);
        if (failed) {
            textureRequestDelay =
                std::min(LONGEST_TEXTURE_REQUEST_DELAY, textureRequestDelay + TEXTURE_REQUEST_DELAY_STEP);
            Log::Info("ERROR LOADING IMAGE, DELAY: {}", textureRequestDelay);
            // Goes to the back, behind pictures that haven't been tried yet. The address is copied
            // before the erase below destroys the download.
            requestQueue.push_back({download->url, nullptr});
        }
        download = pendingRequests.erase(download);
        dropped = true;
    }
    // dropped confines the outro to the frame in which the last running download ended; an empty
    // list alone would replay it every frame.
    if (dropped && pendingRequests.empty()) {
        PlayProcessingOutro();
    }
}

// The queue must not be empty, which Tick checks. Resetting the counter here spaces the starts,
// not the ends, of downloads.
void LeaderboardGUI::StartDownload() {
    timeCounter = 0.0f;
    TextureRequest next = std::move(requestQueue.front());
    requestQueue.pop_front();
    next.request = WebRequest::Get(next.url);
    pendingRequests.push_back(std::move(next));
    // Only the first of several concurrent downloads brings the icon in; PollDownloads sends it
    // out after the last.
    if (pendingRequests.size() == 1 && processingIcon) {
        processingIcon->StartIntroTransition(true);
    }
}

void LeaderboardPageSlider::OnRefresh() {
    if (LeaderboardGUI::IsAvailable()) {
        LeaderboardGUI::Instance()->OnSlide();
    }
}

void LeaderboardPageSlider::ClearQueue() {
    if (LeaderboardGUI::IsAvailable()) {
        LeaderboardGUI::Instance()->ClearRequestQueue();
    }
}

void LeaderboardScoreItem::Describe(Fields& fields) {
    GUI3DPooledPageSliderItem::Describe(fields);
    fields.Add("levelText", levelText);
    fields.Add("rank", rank);
    fields.Add("score", score);
    fields.Add("username", username);
    fields.Add("bar", bar);
    fields.Add("friendImage", friendImage);
}

void LeaderboardScoreItem::Refresh() {
    if (rank) {
        rank->SetText(StringUtil::FormatNumbers(Item.rank));
    }
    if (score) {
        score->SetText(StringUtil::FormatNumbers(Item.score));
    }
    if (levelText) {
        levelText->Number = Item.level;
        levelText->SetText(std::to_string(Item.level));
    }
    // Rows are pooled and reused, so only the first refresh is sure to find the original texture;
    // a later one could take a friend's picture for the placeholder.
    if (friendImage && !remembered) {
        nopicTexture = friendImage->GetTexture();
        remembered = true;
    }
    const bool mine = Item.playerName == GamePlayer::PlayerName();
    if (bar) {
        bar->color = mine ? PLAYER_BAR : OTHER_BAR;
        bar->RefreshMaterial(bar->Skin, true);
        bar->RefreshUV();
    }
    if (username) {
        username->Color = mine ? PLAYER_NAME : OTHER_NAME;
        username->SetText(Item.playerName);
        username->RefreshText();
    }
    if (!Item.url.empty()) {
        const std::shared_ptr<Texture> cached = SocialTextureCacheManager::GetTexture(Item.url);
        // Falling back to the placeholder also clears showingCached, so a reused row starts
        // watching the cache for its new address.
        ShowPicture(cached ? cached : nopicTexture);
    }
}

// The request carries no callback to the row: the placeholder stays until Tick finds the address
// in the cache.
void LeaderboardScoreItem::OnActivePage() {
    if (SocialTextureCacheManager::ContainsTexture(Item.url)) {
        ShowPicture(SocialTextureCacheManager::GetTexture(Item.url));
        return;
    }
    if (LeaderboardGUI::IsAvailable()) {
        LeaderboardGUI::Instance()->AddRequest(Item.url);
    }
    ShowPicture(nopicTexture);
}

void LeaderboardScoreItem::Tick() {
    // The flag spares the cache lookup once the picture is up.
    if (!showingCached && SocialTextureCacheManager::ContainsTexture(Item.url)) {
        ShowPicture(SocialTextureCacheManager::GetTexture(Item.url));
    }
}

void LeaderboardScoreItem::ShowPicture(std::shared_ptr<Texture> picture) {
    // Has to be worked out before the move below, which leaves picture null.
    showingCached = picture != nullptr && picture != nopicTexture;
    if (!friendImage || !picture || friendImage->GetRenderer() == nullptr) {
        return;
    }
    friendImage->GetRenderer()->OwnMaterial()->SetMainTexture(std::move(picture));
    friendImage->RefreshUV();
}

}  // namespace vallundo
