/*
 * Lets the player choose a friend to challenge and, after the race, send the match. The chooser
 * asks the friends manager for friends, turns them into sorted list entries and fills the slider;
 * a click on a tile hands the friend to VersusMultiplayerGUI and goes back. Tiles on the active
 * page queue picture addresses with the chooser, which downloads a few at a time into the shared
 * texture cache, and each tile polls that cache until its picture is there. The send screen works
 * on the match held by VersusManager and charges for it only after the server has accepted it. In
 * both screens `waitingServer` keeps a second request from starting while one is open.
 */
#include "challenges/gui/versus_select_friend_gui.h"

#include <algorithm>

#include "challenges/gui/versus_multiplayer_gui.h"
#include "challenges/gui/versus_screens.h"
#include "challenges/versus_data.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/startup/host_adapters.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/platform/web_request.h"
#include "engine/render/material.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "online/social/social_friend_data_loader.h"
#include "online/social/social_texture_loader.h"
#include "run/game_mode_manager.h"

namespace vallundo {

// The operands are swapped, so an ascending sort runs backwards through the alphabet: "Zoe" comes
// before "anna". Case is ignored at first and decides only between names that are otherwise equal.
// The id takes no part, so two friends with the same name compare as equivalent.
std::strong_ordering VersusFriendData::operator<=>(const VersusFriendData& other) const {
    if (const std::strong_ordering folded = ToLower(other.name) <=> ToLower(name); folded != 0) {
        return folded;
    }
    return other.name <=> name;
}
namespace {

using namespace VersusScreens;

constexpr float FIRST_REQUEST_DELAY = 0.05f;

// The delay is static and only grows while downloads fail, so the reset is what brings it back to
// its starting value.
const StateReset RESET([] { VersusMultiplayerSelectFriendGUI::TEXTURE_REQUEST_DELAY = FIRST_REQUEST_DELAY; });

// Tiles, slider and buttons reach the chooser through this and must accept null, since they can
// run while no chooser exists.
VersusMultiplayerSelectFriendGUI* Chooser() {
    return VersusMultiplayerSelectFriendGUI::IsAvailable() ? VersusMultiplayerSelectFriendGUI::Instance() : nullptr;
}

/// Neither side has an open match with this friend.
bool CanBeChallenged(const std::string& friendId) {
    const VersusMatchListData& list = *VersusMatchListDataCache::GetMatchesList();
    // In a sent match the friend is the receiver, in a received one the sender; one hit in either
    // list is enough to rule the friend out.
    const bool sentOpen =
        std::ranges::any_of(list.SentMatches, [&friendId](const auto& match) { return match->ReceiverId == friendId; });
    const bool receivedOpen = std::ranges::any_of(
        list.ReceivedMatches, [&friendId](const auto& match) { return match->SenderId == friendId; });
    return !sentOpen && !receivedOpen;
}

// Null when there is no manager or no multiplayer race, so a result that is not null also proves
// that VersusManager is available.
std::shared_ptr<VersusMatchData> CurrentMatch() {
    if (!VersusManager::IsAvailable()) {
        return nullptr;
    }
    const std::shared_ptr<VersusMultiplayerData> multiplayer = VersusManager::Instance()->CurrentVersusMultiplayer();
    return multiplayer != nullptr ? multiplayer->matchData : nullptr;
}

}  // namespace

REGISTER_COMPONENT(VersusMultiplayerSelectFriendPage);
REGISTER_COMPONENT(VersusMultiplayerSelectFriendPageSlider);
REGISTER_COMPONENT(VersusFriendItem);
REGISTER_COMPONENT(VersusMultiplayerSelectFriendPageButton);
REGISTER_COMPONENT(VersusMultiplayerSelectFriendPageCounter);
REGISTER_COMPONENT(VersusMultiplayerSelectFriendGUI);
REGISTER_COMPONENT(VersusMultiplayerSelectFriendRetryButton);
REGISTER_COMPONENT(VersusMultiplayerSendMatchGUI);

// The list.

void VersusMultiplayerSelectFriendPageSlider::OnRefresh() {
    if (VersusMultiplayerSelectFriendGUI* chooser = Chooser()) {
        chooser->OnSlide();
    }
}

void VersusMultiplayerSelectFriendPageSlider::ClearQueue() {
    if (VersusMultiplayerSelectFriendGUI* chooser = Chooser()) {
        chooser->ClearRequestQueue();
    }
}

void VersusMultiplayerSelectFriendPageButton::BeforeTurn() {
    // Pictures still waiting for the page being left are dropped, so those of the next page need
    // not queue behind them.
    if (PageSlider) {
        PageSlider->ClearQueue();
    }
}

void VersusFriendItem::Describe(Fields& fields) {
    GUI3DPooledPageSliderItem::Describe(fields);
    fields.Add("username", username);
    fields.Add("bar", bar);
    fields.Add("button", button);
    fields.Add("friendImage", friendImage);
}

void VersusFriendItem::OnCreated() {
    GUI3DPooledPageSliderItem::OnCreated();
    Listen(button.Get(), {this, &VersusFriendItem::OnButtonClick});
}

void VersusFriendItem::Refresh() {
    if (username) {
        username->SetText(Item.name);
    }
    // The placeholder is taken from the material once, before ShowPicture below overwrites that
    // texture. Swapping the two steps would make some friend's picture the placeholder.
    if (friendImage && nopicTexture == nullptr && friendImage->ImageMaterial != nullptr) {
        nopicTexture = friendImage->ImageMaterial->MainTexture();
    }
    if (button) {
        // A friend with an open match stays in the list but cannot be clicked.
        button->Object().SetActive(Item.canBeChallenged);
    }
    ShowPicture();
}

// Pictures are requested here and not in Refresh, so a long list downloads only the pages that
// become active.
void VersusFriendItem::OnActivePage() {
    if (Item.url.empty()) {
        return;
    }
    if (!SocialTextureCacheManager::ContainsTexture(Item.url)) {
        if (VersusMultiplayerSelectFriendGUI* chooser = Chooser()) {
            chooser->AddRequest(Item.url);
        }
    }
    ShowPicture();
}

// The download ends in the chooser, which does not notify tiles. Each tile looks in the cache
// until its picture is shown, and `pictureShown` then ends the polling.
void VersusFriendItem::Tick() {
    if (!pictureShown && !Item.url.empty() && SocialTextureCacheManager::ContainsTexture(Item.url)) {
        ShowPicture();
    }
}

void VersusFriendItem::ShowPicture() {
    // A friend without a picture address shows the placeholder too: a pooled tile must not keep the picture of the
    // friend it showed before.
    const std::shared_ptr<Texture> cached =
        Item.url.empty() ? nullptr : SocialTextureCacheManager::GetTexture(Item.url);
    pictureShown = cached != nullptr;
    LoadTexture(cached != nullptr ? cached : nopicTexture);
}

void VersusFriendItem::LoadTexture(const std::shared_ptr<Texture>& texture) {
    if (!friendImage) {
        return;
    }
    if (friendImage->ImageMaterial != nullptr) {
        friendImage->ImageMaterial->SetMainTexture(texture);
    }
    friendImage->RefreshUV();
}

void VersusFriendItem::OnButtonClick(const GUI3DOnClickEvent&) {
    if (VersusMultiplayerSelectFriendGUI* chooser = Chooser()) {
        chooser->OnFriendSelected(Item.id);
    }
}

// The chooser.

void VersusMultiplayerSelectFriendGUI::Describe(Fields& fields) {
    fields.Add("gui3d", gui3d);
    fields.Add("processingIcon", processingIcon);
    fields.Add("pageSlider", pageSlider);
    fields.Add("nextButton", nextButton);
    fields.Add("previousButton", previousButton);
    fields.Add("inviteText", inviteText);
}

void VersusMultiplayerSelectFriendGUI::OnActivated() {
    // Activation can come while the screen is not showing; no friends are requested then.
    const GUI3D* screen = gui3d ? gui3d.Get() : GetComponentInParent<GUI3D>();
    if (screen == nullptr || !screen->IsShowing()) {
        return;
    }
    if (processingIcon) {
        processingIcon->StartIntroTransition();
    }
    LoadVersusFriends();
}

void VersusMultiplayerSelectFriendGUI::OnDestroyed() {
    // The manager may already be gone when the scene is torn down. While it lives, it must not
    // keep a handler to a destroyed chooser.
    if (SocialFriendsManager::IsAvailable()) {
        SocialFriendsManager::Instance()->OnFacebookFriendsLoaded.Remove(
            {this, &VersusMultiplayerSelectFriendGUI::OnFacebookFriendsLoaded});
    }
    ComponentSingletonGUI3D::OnDestroyed();
}

void VersusMultiplayerSelectFriendGUI::LoadVersusFriends() {
    // Activation and the retry button both lead here; a call during an open request is dropped.
    if (waitingServer) {
        return;
    }
    if (!SocialUtils::IsSocialLoggedIn()) {
        SetInviteText();
        return;
    }
    // Set before the request goes out, so that an answer arriving within RequestFriends clears it
    // and it does not stay set.
    waitingServer = true;
    SetProcessingText();
    SocialFriendsManager& manager = *SocialFriendsManager::Instance();
    // The handler stays subscribed after an answer, so it is removed before it is added. Otherwise
    // a second load would run it twice.
    manager.OnFacebookFriendsLoaded.Remove({this, &VersusMultiplayerSelectFriendGUI::OnFacebookFriendsLoaded});
    manager.OnFacebookFriendsLoaded.Add({this, &VersusMultiplayerSelectFriendGUI::OnFacebookFriendsLoaded});
    manager.RequestFriends();
}

void VersusMultiplayerSelectFriendGUI::SetProcessingText() {
    if (inviteText) {
        inviteText->Object().SetActive(true);
        inviteText->SetText("Processing...");
    }
}

void VersusMultiplayerSelectFriendGUI::SetInviteText() {
    if (inviteText) {
        inviteText->Object().SetActive(true);
        inviteText->SetText("Invite your friends to join Vallundo!");
    }
}

void VersusMultiplayerSelectFriendGUI::OnFacebookFriendsLoaded() {
    waitingServer = false;
    SocialFriendsManager& manager = *SocialFriendsManager::Instance();
    friends.clear();
    for (const SocialUserFriend& social : manager.GetFriends(false, false)) {
        // Copies are shared so that the friend handed to VersusMultiplayerGUI outlives the next
        // clearing of this list.
        friends.push_back(std::make_shared<SocialUserFriend>(social));
    }
    if (!friends.empty()) {
        UpdateMatches();
    } else if (manager.FriendsLoaded()) {
        SetInviteText();
    } else {
        SetProcessingText();
    }
}

void VersusMultiplayerSelectFriendGUI::UpdateMatches() {
    std::vector<VersusFriendData> listed;
    for (const std::shared_ptr<SocialUserFriend>& social : friends) {
        // Whether a friend can be challenged is settled here, while the list is built; a match
        // opened later shows after the next rebuild.
        listed.push_back({social->Id, social->Name, social->Picture128(), CanBeChallenged(social->Id)});
    }
    std::ranges::sort(listed);
    if (pageSlider) {
        // Cleared first, because this runs again on each load and the old entries would otherwise
        // remain beside the new ones.
        pageSlider->Clear();
        for (const VersusFriendData& listedFriend : listed) {
            pageSlider->AddItem(listedFriend);
        }
        pageSlider->Refresh();
    }
    if (processingIcon) {
        processingIcon->StartOutroTransition();
    }
    if (listed.empty()) {
        SetInviteText();
    } else if (inviteText) {
        inviteText->Object().SetActive(false);
    }
}

void VersusMultiplayerSelectFriendGUI::OnFriendSelected(const std::string& id) {
    std::shared_ptr<SocialUserFriend> chosen;
    for (const std::shared_ptr<SocialUserFriend>& social : friends) {
        if (social->Id == id) {
            chosen = social;
            break;
        }
    }
    // Handed over before the transition, so the choice is in place when the previous screen
    // activates. An id that matches no friend hands over null.
    VersusMultiplayerGUI::SetSelectedFriend(std::move(chosen));
    RunTransition("Back");
}

void VersusMultiplayerSelectFriendGUI::AddRequest(const std::string& url) {
    if (!url.empty()) {
        // The web request stays null while the address waits; StepDownloads creates it when its
        // turn comes.
        requestQueue.push_back({url, nullptr});
    }
}

void VersusMultiplayerSelectFriendGUI::ClearRequestQueue() {
    // Downloads already running are left alone, and their pictures still reach the cache.
    requestQueue.clear();
}

void VersusMultiplayerSelectFriendGUI::OnSlide() {
    if (processingIcon) {
        processingIcon->StartOutroTransition();
    }
}

void VersusMultiplayerSelectFriendGUI::Tick() {
    StepDownloads(Time::DeltaTime());
}

// Collects finished downloads, then starts at most one new one. A start needs more than
// TEXTURE_REQUEST_DELAY seconds since the last start, a waiting address and fewer than
// MAX_CONCURRENT_REQUESTS running. With a delay of 0.05 and steps of 0.02 the counter reads 0.02,
// 0.04, 0.06, so the third step starts one.
void VersusMultiplayerSelectFriendGUI::StepDownloads(float deltaTime) {
    timeCounter += deltaTime;
    bool someLeft = false;
    std::vector<std::string> failed;
    std::erase_if(pendingRequests, [&](const TextureRequest& running) {
        if (!running.request->IsDone()) {
            return false;
        }
        // Despite its name this becomes true when a download has ended in this step, whether it
        // succeeded or failed.
        someLeft = true;
        if (running.request->Error().empty()) {
            SocialTextureCacheManager::CacheTexture(running.url, *running.request);
        } else {
            // Each failure widens the gap between later starts for all downloads, up to
            // LARGEST_REQUEST_DELAY; a success does not narrow it again.
            TEXTURE_REQUEST_DELAY = std::min(TEXTURE_REQUEST_DELAY + REQUEST_DELAY_STEP, LARGEST_REQUEST_DELAY);
            Log::Info("ERROR LOADING IMAGE, DELAY: {}", TEXTURE_REQUEST_DELAY);
            failed.push_back(running.url);
        }
        return true;
    });
    // Failed addresses go to the back of the queue, behind those not tried yet, and are retried
    // without a limit on attempts.
    for (const std::string& url : failed) {
        AddRequest(url);
    }
    // The icon leaves when the last running download ends. If a new one starts further down in the
    // same step, the icon is brought back.
    if (someLeft && pendingRequests.empty() && processingIcon) {
        processingIcon->StartOutroTransition();
    }
    if (timeCounter <= TEXTURE_REQUEST_DELAY || requestQueue.empty() ||
        static_cast<int>(pendingRequests.size()) >= MAX_CONCURRENT_REQUESTS) {
        return;
    }
    timeCounter = 0.0f;
    // Moved out before pop_front, which destroys the front element.
    TextureRequest next = std::move(requestQueue.front());
    requestQueue.pop_front();
    next.request = WebRequest::Get(next.url);
    pendingRequests.push_back(std::move(next));
    // A size of one means that nothing was running before, so the icon enters once for a batch and
    // not for each picture.
    if (pendingRequests.size() == 1 && processingIcon) {
        processingIcon->StartIntroTransition();
    }
}

void VersusMultiplayerSelectFriendRetryButton::OnCreated() {
    button = GetComponent<GUI3DButton>();
    if (button) {
        // The button sits on this component's own object, so the whole object starts out inactive.
        button->Object().SetActive(false);
    }
}

void VersusMultiplayerSelectFriendRetryButton::OnActivated() {
    if (button) {
        button->ReleaseEvent.Add({this, &VersusMultiplayerSelectFriendRetryButton::OnRelease});
    }
}

void VersusMultiplayerSelectFriendRetryButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &VersusMultiplayerSelectFriendRetryButton::OnRelease});
    }
}

void VersusMultiplayerSelectFriendRetryButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (VersusMultiplayerSelectFriendGUI* chooser = Chooser()) {
        // Repeated presses are harmless, as the chooser ignores them while it waits for an answer.
        chooser->LoadVersusFriends();
    }
}

// The send screen.

void VersusMultiplayerSendMatchGUI::Describe(Fields& fields) {
    fields.Add("timeText", timeText);
    fields.Add("buttonYes", buttonYes);
    fields.Add("buttonNo", buttonNo);
    fields.Add("friendDataLoader", friendDataLoader);
}

void VersusMultiplayerSendMatchGUI::OnCreated() {
    Listen(buttonYes.Get(), {this, &VersusMultiplayerSendMatchGUI::OnButtonYesClick});
    Listen(buttonNo.Get(), {this, &VersusMultiplayerSendMatchGUI::OnButtonNoClick});
}

void VersusMultiplayerSendMatchGUI::OnActivated() {
    const std::shared_ptr<VersusMatchData> match = CurrentMatch();
    // The screen stays unfilled unless a multiplayer race has just been finished in send mode. The
    // null check on the match comes before VersusManager is used, because a match implies a
    // manager.
    if (GameModeManager::GetMode() != GameMode::VersusMultiplayerSendMatch || match == nullptr ||
        !VersusManager::Instance()->CurrentVersusFinished()) {
        return;
    }
    if (timeText) {
        timeText->SetText(FormatTimeMs(match->SenderEndTimeMs));
    }
    if (friendDataLoader) {
        friendDataLoader->LoadFriend(match->ReceiverId);
    }
}

void VersusMultiplayerSendMatchGUI::OnButtonYesClick(const GUI3DOnClickEvent&) {
    // Both buttons are dead while a send is open, so the match cannot be sent twice or left
    // halfway.
    if (!waitingServer) {
        SendMatchToServer();
    }
}

void VersusMultiplayerSendMatchGUI::SendMatchToServer() {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    // Checked before the popup and the flag, so an early return leaves nothing to undo and the
    // player can press again.
    if (!Network::IsReachable()) {
        ShowError("NeedInternetToSendMatch", "NoInternetTitle");
        return;
    }
    if (popups != nullptr) {
        popups->ShowPopup("Processing", "Sending your race...");
    }
    // Must be set before the call: OnSendMatchResponse drops an answer that finds it false, even
    // one that arrives within the call.
    waitingServer = true;
    VersusMatchDataManager::SendMatchToServer(CurrentMatch(),
                                              {this, &VersusMultiplayerSendMatchGUI::OnSendMatchResponse});
}

void VersusMultiplayerSendMatchGUI::OnSendMatchResponse(bool res, const std::string&) {
    // Only the first answer to a send counts; another one would charge the player and count the
    // match again.
    if (!waitingServer) {
        return;
    }
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        // The "Processing" popup is closed first, so that an error popup shown below is not the
        // one that gets closed.
        popups->CloseCurrentPopup(GUI3DPopupResult::No);
    }
    waitingServer = false;
    // A failed send costs nothing and leaves the match in place, so Yes can be pressed again.
    if (!res) {
        ShowError("NeedInternetToSendMatch", "NoInternetTitle");
        return;
    }
    GameData& data = *PlayerAccount::GameData();
    // Decided before the match is counted, so the number of free matches is the one from before
    // this send. Gems are taken only when none is left, and the balance stops at zero: 3 gems at a
    // cost of 5 leave 0.
    if (data.AvailableMultiplayerMatchesCount() == 0) {
        data.SetPlayerHardCash(std::max(0, data.PlayerHardCash() - data.MultiplayerMatchCostInGems));
    }
    data.IncrementPlayedMultiplayerMatchesCount();
    // Saved before leaving for the menu, so the charge and the count are stored together.
    data.Save();
    RunTransition("LoadMainMenu");
}

void VersusMultiplayerSendMatchGUI::OnButtonNoClick(const GUI3DOnClickEvent&) {
    if (!waitingServer) {
        RunTransition("GoVersusTryAgain");
    }
}

}  // namespace vallundo
