/*
 * Runs the screens for matches against friends: choosing a friend, a vehicle and a difficulty,
 * showing a finished match, and listing received matches to reply to. To start a run, a handler
 * stores the match in LevelStartPreferences, fades the menu music and only then runs the
 * "LoadInGame" transition. The chosen friend is kept at file level, outside the components, so it
 * outlasts the trip to the selection screen; a flag beside it decides whether the next activation
 * drops it. Popups take a finished match as a parameter and hand the player's answer back through
 * a callback.
 */
#include "challenges/gui/versus_multiplayer_gui.h"

#include <fmt/format.h>

#include "challenges/gui/versus_gui.h"
#include "challenges/gui/versus_screens.h"
#include "challenges/versus_data.h"
#include "challenges/versus_list_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/startup/host_adapters.h"
#include "engine/base/state_reset.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "online/social/social_friend_data_loader.h"
#include "online/social/social_texture_loader.h"
#include "online/social/social_user.h"
#include "run/level_start_preferences.h"

namespace vallundo {
namespace {

using namespace VersusScreens;

std::shared_ptr<SocialUserFriend> selectedFriend;
// One-shot rule for the versus screen: true makes its next activation forget the friend.
// SetSelectedFriend sets it to false, the following activation keeps the friend and sets it to
// true again, and the activation after that clears the friend unless one was chosen in between.
bool clearSelectedFriendOnNextEnable = true;
bool shownAtLeastOnce = false;

// Puts the file-level values back to their initial state. A variable added above needs its line
// here too, or its value outlives the reset.
const StateReset RESET([] {
    selectedFriend.reset();
    clearSelectedFriendOnNextEnable = true;
    shownAtLeastOnce = false;
});

GUI3DPopupManager* Popups() {
    return GUI3DPopupManager::Instance();
}

// Without a screen given, the nearest GUI3D among the parents is asked. Finding none counts as not
// showing, whereas the menu icons below treat a missing screen as showing.
bool ScreenShowing(const Component& component, const GUI3D* screen) {
    if (screen == nullptr) {
        screen = component.GetComponentInParent<GUI3D>();
    }
    return screen != nullptr && screen->IsShowing();
}

// Accepts null, so optional button references can be passed on without a check at each call.
void ShowButton(GUI3DButton* button, bool shown) {
    if (button != nullptr) {
        button->Object().SetActive(shown);
    }
}

void SetSkin(GUI3DObject* picture, std::string_view group, std::string_view name) {
    if (picture == nullptr) {
        return;
    }
    // The size is zeroed before the refresh so that the picture takes the size of the new skin;
    // the other way round, the zero would overwrite it.
    picture->ObjectSize = Vec2(0.0f);
    picture->RefreshMaterial(group, name);
}

// Any other difficulty gives an empty name, which the caller takes as "no skin to set". The views
// point at string literals, so they stay valid after the return.
std::string_view DifficultyIconName(DifficultyType difficulty) {
    switch (difficulty) {
        case DifficultyType::Easy:
            return "Easy";
        case DifficultyType::Normal:
            return "Normal";
        case DifficultyType::Hard:
            return "Hard";
        default:
            return {};
    }
}

}  // namespace

REGISTER_COMPONENT(VersusMultiplayerGUI);
REGISTER_COMPONENT(VersusFinishedMatchGUI);
REGISTER_COMPONENT(VersusMultiplayerFreeMatchesAvailableIcon);
REGISTER_COMPONENT(VersusMultiplayerNotificationsIcon);
REGISTER_COMPONENT(VersusPendingMatchesButton);
REGISTER_COMPONENT(VersusPendingMatchAvailablePopup);
REGISTER_COMPONENT(VersusPendingMatchesListPage);
REGISTER_COMPONENT(VersusPendingMatchesListPageSlider);
REGISTER_COMPONENT(VersusPendingMatchGUI);
REGISTER_COMPONENT(VersusPendingMatchesListPageButton);
REGISTER_COMPONENT(VersusPendingMatchesListPageCounter);
REGISTER_COMPONENT(VersusPendingMatchesListGUI);

// The versus screen.

void VersusMultiplayerGUI::Describe(Fields& fields) {
    fields.Add("gui3d", gui3d);
    fields.Add("friendSelector", friendSelector);
    fields.Add("buttonEasy", buttonEasy);
    fields.Add("buttonNormal", buttonNormal);
    fields.Add("buttonHard", buttonHard);
    fields.Add("buttonSnowboard", buttonSnowboard);
    fields.Add("buttonSnowmobile", buttonSnowmobile);
    fields.Add("buttonJetpack", buttonJetpack);
    fields.Add("buttonRace", buttonRace);
    fields.Add("comingSoon", comingSoon);
    fields.Add("friendDataLoader", friendDataLoader);
    fields.Add("selectedDifficulty", selectedDifficulty);
    fields.Add("selectedVehicle", selectedVehicle);
}

// Called with the friend to race. Lowering the flag together with the choice is what carries the
// friend through the next activation of the versus screen.
void VersusMultiplayerGUI::SetSelectedFriend(std::shared_ptr<SocialUserFriend> chosen) {
    selectedFriend = std::move(chosen);
    clearSelectedFriendOnNextEnable = false;
}

const std::shared_ptr<SocialUserFriend>& VersusMultiplayerGUI::SelectedFriend() {
    return selectedFriend;
}

void VersusMultiplayerGUI::OnCreated() {
    // Handing the fields to their own setters changes no selection; it draws the highlights for
    // the values the fields already hold.
    SetVehicle(selectedVehicle);
    SetDifficulty(selectedDifficulty);
    ShowButton(buttonRace.Get(), false);
    ShowButton(comingSoon.Get(), true);
    // Friend matches are switched off: every control says that they are coming.
    for (GUI3DButton* button : {buttonEasy.Get(), buttonNormal.Get(), buttonHard.Get(), buttonSnowboard.Get(),
                                buttonSnowmobile.Get(), buttonJetpack.Get(), comingSoon.Get(), friendSelector.Get()}) {
        // One handler serves all eight controls, so a click on Easy opens the popup and leaves the
        // difficulty as it is. The race button is not in the list; it is hidden above.
        Listen(button, {this, &VersusMultiplayerGUI::OnComingSoonClick});
    }
}

void VersusMultiplayerGUI::OnActivated() {
    // Leaving early does not touch the flag, so a friend who has just been chosen is still kept
    // for the first activation that finds the screen showing and the player logged in.
    if (!ScreenShowing(*this, gui3d.Get()) || !SocialUtils::IsSocialLoggedIn()) {
        return;
    }
    if (clearSelectedFriendOnNextEnable) {
        selectedFriend = nullptr;
    }
    // Raised again only after the test above has used it. Raised earlier, it would make every
    // activation clear the friend.
    clearSelectedFriendOnNextEnable = true;
    ShowSelectedFriendInfo();
    SetVehicle(selectedVehicle);
    SetDifficulty(selectedDifficulty);
    // Matches still queued from an earlier showing are dropped, so Tick does not open their popups
    // now.
    finishedMatches.clear();
}

void VersusMultiplayerGUI::Tick() {
    // The queue waits while any popup is open, so several finished matches appear one after
    // another. These checks are also the preconditions of ShowNextFinishedMatch, which does not
    // repeat them.
    if (!finishedMatches.empty() && Popups() != nullptr && !Popups()->IsShowingPopup()) {
        ShowNextFinishedMatch();
    }
}

void VersusMultiplayerGUI::OnComingSoonClick(const GUI3DOnClickEvent&) {
    if (Popups() != nullptr) {
        Popups()->ShowPopup("Error", Text("MultiplayerComingSoon"), Text("ComingSoon"));
    }
}

void VersusMultiplayerGUI::ShowSelectedFriendInfo() {
    if (!friendDataLoader) {
        return;
    }
    if (selectedFriend != nullptr) {
        friendDataLoader->LoadFriend(*selectedFriend);
    } else {
        friendDataLoader->Clear("Select Friend");
    }
}

// The snowboard is stored as VehicleType::None. The three comparisons exclude each other, so at
// most one button is highlighted, and a vehicle without a button here highlights none.
void VersusMultiplayerGUI::SetVehicle(VehicleType vehicle) {
    selectedVehicle = vehicle;
    SetButtonSelectedImage(buttonSnowboard.Get(), vehicle == VehicleType::None);
    SetButtonSelectedImage(buttonSnowmobile.Get(), vehicle == VehicleType::Snowmobile);
    SetButtonSelectedImage(buttonJetpack.Get(), vehicle == VehicleType::Jetpack);
}

void VersusMultiplayerGUI::SetDifficulty(DifficultyType difficulty) {
    selectedDifficulty = difficulty;
    SetButtonSelectedImage(buttonEasy.Get(), difficulty == DifficultyType::Easy);
    SetButtonSelectedImage(buttonNormal.Get(), difficulty == DifficultyType::Normal);
    SetButtonSelectedImage(buttonHard.Get(), difficulty == DifficultyType::Hard);
}

void VersusMultiplayerGUI::SetButtonSelectedImage(GUI3DButton* button, bool selected) {
    if (button != nullptr) {
        // The skin names say nothing about difficulty here: "Background_Hard" marks the selected
        // button and "Background_Nightmare" an unselected one, for vehicles as well as for
        // difficulties.
        button->RefreshMaterial("Mission_Icons", selected ? "Background_Hard" : "Background_Nightmare");
    }
}

void VersusMultiplayerGUI::OnEasyClick(const GUI3DOnClickEvent&) {
    SetDifficulty(DifficultyType::Easy);
}

void VersusMultiplayerGUI::OnNormalClick(const GUI3DOnClickEvent&) {
    SetDifficulty(DifficultyType::Normal);
}

void VersusMultiplayerGUI::OnHardClick(const GUI3DOnClickEvent&) {
    SetDifficulty(DifficultyType::Hard);
}

void VersusMultiplayerGUI::OnSnowboardClick(const GUI3DOnClickEvent&) {
    SetVehicle(VehicleType::None);
}

void VersusMultiplayerGUI::OnSnowmobileClick(const GUI3DOnClickEvent&) {
    SetVehicle(VehicleType::Snowmobile);
}

void VersusMultiplayerGUI::OnJetpackClick(const GUI3DOnClickEvent&) {
    SetVehicle(VehicleType::Jetpack);
}

// The first condition that applies decides, so a player without a connection is told about that
// and not about the login. A player who is not logged in gets the login popup, and OnSocialLogin
// goes on from there.
void VersusMultiplayerGUI::OnFriendSelectorClick(const GUI3DOnClickEvent&) {
    if (!Network::IsReachable()) {
        ShowError("NoInternet");
    } else if (!SocialUtils::CanLogIn()) {
        ShowError("NoSocialAPI");
    } else if (SocialUtils::IsSocialLoggedIn()) {
        ShowSelectFriend();
    } else if (Popups() != nullptr) {
        Popups()->ShowPopup("SocialLogin", {this, &VersusMultiplayerGUI::OnSocialLogin});
    }
}

void VersusMultiplayerGUI::OnSocialLogin(GUI3DPopupResult result) {
    // Yes tells only how the popup was closed, so the login itself is checked again before going
    // on.
    if (result == GUI3DPopupResult::Yes && SocialUtils::IsSocialLoggedIn()) {
        ShowSelectFriend();
    }
}

void VersusMultiplayerGUI::OnAuth(bool res) {
    if (Popups() != nullptr) {
        Popups()->CloseCurrentPopup(GUI3DPopupResult::Yes);
    }
    if (res) {
        // The stored key is removed only after a successful login; a failed one leaves the setting
        // as it was.
        StoredPrefs::DeleteKey("DisableScoreloopAtStartup");
        ShowSelectFriend();
    }
}

void VersusMultiplayerGUI::ShowSelectFriend() {
    // Keeps the present friend when the player comes back from the selection screen without
    // choosing another.
    clearSelectedFriendOnNextEnable = false;
    RunTransition("GoVersusSelectFriend");
}

// Checks run from the connection to the friend to the price. A free match starts the race at once;
// otherwise the hard cash must cover the cost, and an equal amount is enough: at a cost of 5, a
// player with 5 is asked to confirm, while one with 4 gets the warning.
void VersusMultiplayerGUI::OnRaceClick(const GUI3DOnClickEvent&) {
    if (!Network::IsReachable()) {
        ShowError("NoInternet");
        return;
    }
    if (selectedFriend == nullptr) {
        ShowError("SelectFriendError", "NoSelectedFriend");
        return;
    }
    const GameData& data = *PlayerAccount::GameData();
    if (data.AvailableMultiplayerMatchesCount() > 0) {
        GoToRace();
        return;
    }
    // No free match left and too little hard cash: the race does not start, and the shop's own warning says why.
    if (data.PlayerHardCash() < data.MultiplayerMatchCostInGems) {
        if (Popups() != nullptr) {
            Popups()->ShowPopup("NotEnoughHardCash");
        }
        return;
    }
    if (Popups() == nullptr) {
        return;
    }
    GUI3DPopupManager::PopupQueue request;
    request.PopupType = "Confirm";
    // The pattern comes from the game's texts, hence fmt::runtime: its placeholders are checked
    // only when this runs. The cost is the first argument and the daily maximum the second; a
    // pattern that asks for a third makes fmt throw.
    request.Text = fmt::format(fmt::runtime(Text("SpendGemsToRaceFriend")), data.MultiplayerMatchCostInGems,
                               data.MaxMultiplayerMatchesPerDay);
    request.Title = Text("ChallengeAFriend");
    request.Icon = GUI3DGlobalParameters::Instance().GetSkinType("Objects", "Hard_Cash_Icon");
    // Nothing starts at this point. The race waits for the answer in OnConfirmRaceClose, where any
    // result but Yes leaves the screen as it is.
    request.Callback = {this, &VersusMultiplayerGUI::OnConfirmRaceClose};
    Popups()->ShowPopup(request);
}

void VersusMultiplayerGUI::OnConfirmRaceClose(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes) {
        GoToRace();
    }
}

void VersusMultiplayerGUI::GoToRace() {
    const std::shared_ptr<VersusMultiplayerData> definition =
        VersusListManager::IsAvailable()
            ? VersusListManager::Instance()->GetMultiplayerByVehicleAndDifficulty(selectedVehicle, selectedDifficulty)
            : nullptr;
    // With no list manager, or no definition for this vehicle and difficulty, the click has no
    // effect and the menu stays.
    if (definition == nullptr) {
        return;
    }
    // The match is stored before the transition so that the selection is in place by the time the
    // run loads.
    LevelStartPreferences::SelectVersusMultiplayerSendMatch(definition, selectedFriend);
    FadeMenuMusic();
    RunTransition("LoadInGame");
}

// The exact reverse of HideControls: the race controls and the coming-soon button are never shown
// together. A control added to one list belongs in the other as well.
void VersusMultiplayerGUI::ShowControls() {
    for (GUI3DButton* button : {friendSelector.Get(), buttonEasy.Get(), buttonNormal.Get(), buttonHard.Get(),
                                buttonSnowboard.Get(), buttonSnowmobile.Get(), buttonJetpack.Get(), buttonRace.Get()}) {
        ShowButton(button, true);
    }
    ShowButton(comingSoon.Get(), false);
}

void VersusMultiplayerGUI::HideControls() {
    for (GUI3DButton* button : {friendSelector.Get(), buttonEasy.Get(), buttonNormal.Get(), buttonHard.Get(),
                                buttonSnowboard.Get(), buttonSnowmobile.Get(), buttonJetpack.Get(), buttonRace.Get()}) {
        ShowButton(button, false);
    }
    ShowButton(comingSoon.Get(), true);
}

void VersusMultiplayerGUI::ShowNextFinishedMatch() {
    // The pointer is copied before pop_front, which destroys the queue's own element. The queue
    // must not be empty here, since front() on an empty one is undefined.
    const std::shared_ptr<VersusMatchData> match = finishedMatches.front();
    finishedMatches.pop_front();
    // The match travels in the popup's parameters, where VersusFinishedMatchGUI picks it up when
    // it is activated.
    Popups()->ShowPopup("VersusFinishedMatch", nullptr, {match});
}

// The finished match.

void VersusFinishedMatchGUI::Describe(Fields& fields) {
    fields.Add("friendDataLoader", friendDataLoader);
    fields.Add("playerDataLoader", playerDataLoader);
    fields.Add("friendTime", friendTime);
    fields.Add("friendTries", friendTries);
    fields.Add("playerTime", playerTime);
    fields.Add("playerTries", playerTries);
    fields.Add("youWon", youWon);
    fields.Add("youLost", youLost);
    fields.Add("bragButton", bragButton);
}

void VersusFinishedMatchGUI::OnCreated() {
    popup = GetComponent<GUI3DPopup>();
}

void VersusFinishedMatchGUI::OnActivated() {
    // An activation without a showing popup or without parameters is ignored, so the first
    // parameter can be read below.
    if (!popup || !popup->IsShowing() || popup->Params.empty()) {
        return;
    }
    // The pointer form of any_cast returns null instead of throwing when the type differs. The
    // match must have been passed as exactly this shared_ptr type; a shared_ptr to const, for
    // instance, would not be recognised.
    const auto* match = std::any_cast<std::shared_ptr<VersusMatchData>>(&popup->Params.front());
    if (match == nullptr || *match == nullptr) {
        return;
    }
    matchData = *match;
    ShowMatchData();
    // Comes after the match has been shown. The popup's own pointer keeps the data alive even when
    // the match leaves the finished ones.
    VersusMatchDataManager::RemoveFinishedMatches({matchData}, nullptr);
}

// The player is the sender of this match and the friend its receiver. In the rows of the pending
// list it is the other way round, so sender and receiver fields must not be copied between the
// two.
void VersusFinishedMatchGUI::ShowMatchData() {
    if (friendDataLoader) {
        friendDataLoader->LoadFriend(matchData->ReceiverId);
    }
    if (playerDataLoader) {
        playerDataLoader->LoadPlayer();
    }
    // Everything except a win by the sender shows youLost; there is no third outcome.
    const bool won = matchData->IsWonBySender();
    if (youWon) {
        youWon->Object().SetActive(won);
    }
    if (youLost) {
        youLost->Object().SetActive(!won);
    }
    ShowButton(bragButton.Get(), false);
    constexpr std::string_view NO_TIME = "-:--.--";
    if (friendTries) {
        friendTries->SetText(fmt::format("{} Attempts", matchData->ReceiverRetries));
    }
    if (friendTime) {
        friendTime->SetText(FormatTimeMs(matchData->ReceiverEndTimeMs, NO_TIME));
    }
    if (playerTries) {
        playerTries->SetText(fmt::format("{} Attempts", matchData->SenderRetries));
    }
    if (playerTime) {
        playerTime->SetText(FormatTimeMs(matchData->SenderEndTimeMs, NO_TIME));
    }
}

// The menu icons.

void VersusMultiplayerFreeMatchesAvailableIcon::Describe(Fields& fields) {
    fields.Add("frame", frame);
    fields.Add("counter", counter);
    fields.Add("gemIcon", gemIcon);
    fields.Add("gui3d", gui3d);
}

void VersusMultiplayerFreeMatchesAvailableIcon::OnActivated() {
    if (frame) {
        frame->Object().SetActive(false);
    }
    // Read once per activation and then reused by Tick, so a screen that starts showing later is
    // noticed only at the next activation. An icon without a screen counts as showing.
    showing = !gui3d || gui3d->IsShowing();
    if (showing) {
        UpdateIcon();
    }
}

void VersusMultiplayerFreeMatchesAvailableIcon::Tick() {
    if (showing) {
        UpdateIcon();
    }
}

void VersusMultiplayerFreeMatchesAvailableIcon::UpdateIcon() {
    // Friend matches are switched off, so there is never a free one to show.
    if (frame) {
        // Repeated on each tick while the screen counts as showing, so a frame switched on from
        // elsewhere is hidden again at the next one.
        frame->Object().SetActive(false);
    }
}

void VersusMultiplayerNotificationsIcon::Describe(Fields& fields) {
    fields.Add("icon", icon);
    fields.Add("counter", counter);
    fields.Add("gui3d", gui3d);
    fields.Add("includePendingMatches", includePendingMatches);
    fields.Add("includeFinishedMatches", includeFinishedMatches);
}

void VersusMultiplayerNotificationsIcon::OnActivated() {
    // Hidden before the screen is checked, so the icon is also off when its screen is not showing
    // and UpdateIcon does not run.
    if (icon) {
        icon->Object().SetActive(false);
    }
    lastTotal = 0;
    showing = !gui3d || gui3d->IsShowing();
    if (showing) {
        UpdateIcon();
    }
}

void VersusMultiplayerNotificationsIcon::Tick() {
    if (showing) {
        UpdateIcon();
    }
}

void VersusMultiplayerNotificationsIcon::UpdateIcon() {
    // Friend matches are switched off, so nothing is ever announced.
    if (icon) {
        icon->Object().SetActive(false);
    }
}

// The pending matches.

void VersusPendingMatchesButton::OnCreated() {
    button = GetComponent<GUI3DButton>();
    Listen(button.Get(), {this, &VersusPendingMatchesButton::OnClick});
    // The button starts hidden with its click handler already in place.
    ShowButton(button.Get(), false);
}

// Follows the same order of checks as the friend selector, but ends at the list of pending
// matches.
void VersusPendingMatchesButton::OnClick(const GUI3DOnClickEvent&) {
    if (!Network::IsReachable()) {
        ShowError("NoInternet");
    } else if (!SocialUtils::CanLogIn()) {
        ShowError("NoSocialAPI");
    } else if (SocialUtils::IsSocialLoggedIn()) {
        ShowMatchesList();
    } else if (Popups() != nullptr) {
        Popups()->ShowPopup("SocialLogin", {this, &VersusPendingMatchesButton::OnSocialLogin});
    }
}

void VersusPendingMatchesButton::OnSocialLogin(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes && SocialUtils::IsSocialLoggedIn()) {
        ShowMatchesList();
    }
}

void VersusPendingMatchesButton::OnAuth(bool res) {
    if (Popups() != nullptr) {
        // Closing with No keeps OnSocialLogin from opening the list for this closing; the check
        // below opens it instead, so it opens once.
        Popups()->CloseCurrentPopup(GUI3DPopupResult::No);
    }
    if (res && SocialUtils::IsSocialLoggedIn()) {
        ShowMatchesList();
    }
}

void VersusPendingMatchesButton::ShowMatchesList() {
    RunTransition("GoVersusPendingMatchesList");
}

bool VersusPendingMatchAvailablePopup::ShownAtLeastOnce() {
    return shownAtLeastOnce;
}

void VersusPendingMatchAvailablePopup::OnCreated() {
    popup = GetComponent<GUI3DPopup>();
}

void VersusPendingMatchAvailablePopup::OnActivated() {
    // Being activated is not enough: the popup has to be showing to count as seen. Once set, the
    // mark stays until the state reset.
    if (popup && popup->IsShowing()) {
        shownAtLeastOnce = true;
    }
}

void VersusPendingMatchesListGUI::Describe(Fields& fields) {
    fields.Add("gui3d", gui3d);
    fields.Add("requestDispatcher", requestDispatcher);
    fields.Add("pageSlider", pageSlider);
    fields.Add("nextButton", nextButton);
    fields.Add("previousButton", previousButton);
    fields.Add("noPendingMatchesText", noPendingMatchesText);
}

void VersusPendingMatchesListGUI::OnActivated() {
    if (ScreenShowing(*this, gui3d.Get())) {
        ShowPendingMatches();
    }
}

void VersusPendingMatchesListGUI::ShowPendingMatches() {
    VersusMatchList shown;
    for (const std::shared_ptr<VersusMatchData>& match :
         VersusMatchListDataCache::GetMatchesList()->GetReceivedAndNotFinishedMatchesWithDescription()) {
        // Matches whose sender description is not valid get no row. Of three received matches with
        // one such description, two are listed.
        if (match->GetSenderDescription().IsValid()) {
            shown.push_back(match);
        }
    }
    if (pageSlider) {
        // Emptied first, because the screen fills the slider at each activation and would
        // otherwise list the same matches twice. Refresh follows once all items are in.
        pageSlider->Clear();
        for (const std::shared_ptr<VersusMatchData>& match : shown) {
            pageSlider->AddItem(match);
        }
        pageSlider->Refresh();
    }
    if (noPendingMatchesText) {
        // Depends on the filtered list, so the text also appears when matches were received but
        // none of them passed the check.
        noPendingMatchesText->Object().SetActive(shown.empty());
    }
}

// Called by a row's play button with that row's match. As in GoToRace, the match is stored before
// the transition starts.
void VersusPendingMatchesListGUI::OnMatchSelected(const std::shared_ptr<VersusMatchData>& matchData) {
    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(matchData);
    FadeMenuMusic();
    RunTransition("LoadInGame");
}

void VersusPendingMatchGUI::Describe(Fields& fields) {
    // The base class describes its own fields first; leaving this call out would drop them from
    // the row.
    GUI3DPooledPageSliderItem::Describe(fields);
    fields.Add("friendDataLoader", friendDataLoader);
    fields.Add("retries", retries);
    fields.Add("time", time);
    fields.Add("vehicleIcon", vehicleIcon);
    fields.Add("difficultyIcon", difficultyIcon);
    fields.Add("playButton", playButton);
}

void VersusPendingMatchGUI::OnCreated() {
    // The base class sets itself up before the row adds its own listener.
    GUI3DPooledPageSliderItem::OnCreated();
    Listen(playButton.Get(), {this, &VersusPendingMatchGUI::OnPlayClick});
}

void VersusPendingMatchGUI::Refresh() {
    // A row without an item keeps what it last displayed.
    if (Item == nullptr) {
        return;
    }
    if (friendDataLoader) {
        if (VersusPendingMatchesListGUI::IsAvailable()) {
            // The row's loader borrows the dispatcher of the list screen, so the rows share one.
            // It has to be set before LoadFriend, which would otherwise start without it.
            friendDataLoader->requestDispatcher = VersusPendingMatchesListGUI::Instance()->requestDispatcher;
        }
        friendDataLoader->LoadFriend(Item->SenderId);
    }
    const std::shared_ptr<VersusMultiplayerData> definition =
        VersusListManager::IsAvailable() ? VersusListManager::Instance()->GetMultiplayerById(Item->VersusId) : nullptr;
    // Without a definition, only the friend's data has been refreshed; the attempts, the time and
    // both icons are left untouched.
    if (definition == nullptr) {
        return;
    }
    if (retries) {
        retries->SetText(fmt::format("{} Attempts", Item->SenderRetries));
    }
    if (time) {
        time->SetText(FormatTimeMs(Item->SenderEndTimeMs));
    }
    // Both pictures take their skin's size, also where no skin of the vehicle or the difficulty is given.
    for (GUI3DObject* picture : {vehicleIcon.Get(), difficultyIcon.Get()}) {
        if (picture != nullptr) {
            picture->ObjectSize = Vec2(0.0f);
        }
    }
    // A vehicle without an icon gives None, and the skin is then not set.
    if (const MissionIconType vehicle = VehicleIcon(definition->track.vehicle); vehicle != MissionIconType::None) {
        SetSkin(vehicleIcon.Get(), "Mission_Icons", MissionIconFactory::GetSkinId(vehicle));
    }
    if (const std::string_view difficulty = DifficultyIconName(definition->difficulty); !difficulty.empty()) {
        SetSkin(difficultyIcon.Get(), "Difficulties", difficulty);
    }
}

void VersusPendingMatchGUI::OnPlayClick(const GUI3DOnClickEvent&) {
    // Ignored for a row without an item or when the list screen is not there, since the screen is
    // what starts the reply.
    if (Item != nullptr && VersusPendingMatchesListGUI::IsAvailable()) {
        VersusPendingMatchesListGUI::Instance()->OnMatchSelected(Item);
    }
}

}  // namespace vallundo
