#pragma once

#include <deque>
#include <memory>
#include <string>

#include "challenges/gui/versus_page_controls.h"
#include "challenges/versus_match_list_data.h"
#include "core/entity_types.h"
#include "core/singleton.h"
#include "gui3d/controls/gui3d_pooled_page_slider.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup.h"
#include "run/run_types.h"

namespace vallundo {

class GUI3D;
class GUI3DButton;
class GUI3DFrame;
class GUI3DObject;
class GUI3DText;
class SocialFriendDataLoader;
class SocialTextureLoader;
class SocialUserFriend;
class VersusMatchData;

/// The screen where the player picks a friend, a difficulty and a vehicle, and races to send the friend a match.
/// While friend matches are switched off every control opens the coming-soon popup.
class VersusMultiplayerGUI final : public Component {
public:
    Ref<GUI3D> gui3d;
    Ref<GUI3DButton> friendSelector;
    Ref<GUI3DButton> buttonEasy;
    Ref<GUI3DButton> buttonNormal;
    Ref<GUI3DButton> buttonHard;
    Ref<GUI3DButton> buttonSnowboard;
    Ref<GUI3DButton> buttonSnowmobile;
    Ref<GUI3DButton> buttonJetpack;
    Ref<GUI3DButton> buttonRace;
    Ref<GUI3DButton> comingSoon;
    Ref<SocialFriendDataLoader> friendDataLoader;
    DifficultyType selectedDifficulty = DifficultyType::Easy;
    VehicleType selectedVehicle = VehicleType::None;

    void Describe(Fields& fields) override;

    /// From the friend chooser: the next activation keeps this friend.
    static void SetSelectedFriend(std::shared_ptr<SocialUserFriend> chosen);
    static const std::shared_ptr<SocialUserFriend>& SelectedFriend();

    void SetVehicle(VehicleType vehicle);
    void SetDifficulty(DifficultyType difficulty);
    void ShowControls();
    void HideControls();

    void OnComingSoonClick(const GUI3DOnClickEvent& event);
    void OnEasyClick(const GUI3DOnClickEvent& event);
    void OnNormalClick(const GUI3DOnClickEvent& event);
    void OnHardClick(const GUI3DOnClickEvent& event);
    void OnSnowboardClick(const GUI3DOnClickEvent& event);
    void OnSnowmobileClick(const GUI3DOnClickEvent& event);
    void OnJetpackClick(const GUI3DOnClickEvent& event);
    void OnFriendSelectorClick(const GUI3DOnClickEvent& event);
    void OnRaceClick(const GUI3DOnClickEvent& event);
    void OnSocialLogin(GUI3DPopupResult result);
    void OnAuth(bool res);
    void OnConfirmRaceClose(GUI3DPopupResult result);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

private:
    void ShowSelectedFriendInfo();
    void ShowSelectFriend();
    void GoToRace();
    void ShowNextFinishedMatch();
    static void SetButtonSelectedImage(GUI3DButton* button, bool selected);

    std::deque<std::shared_ptr<VersusMatchData>> finishedMatches;
};

/// On the popup "VersusFinishedMatch": a sent match that the friend has finished, shown to its sender, who then has
/// the backend drop it.
class VersusFinishedMatchGUI final : public Component {
public:
    Ref<SocialFriendDataLoader> friendDataLoader;
    Ref<SocialFriendDataLoader> playerDataLoader;
    Ref<GUI3DText> friendTime;
    Ref<GUI3DText> friendTries;
    Ref<GUI3DText> playerTime;
    Ref<GUI3DText> playerTries;
    Ref<GUI3DText> youWon;
    Ref<GUI3DText> youLost;
    Ref<GUI3DButton> bragButton;

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void ShowMatchData();

    Ref<GUI3DPopup> popup;
    std::shared_ptr<VersusMatchData> matchData;
};

/// A menu icon for the free matches left today. It stays hidden while friend matches are switched off.
class VersusMultiplayerFreeMatchesAvailableIcon final : public Component {
public:
    Ref<GUI3DFrame> frame;
    Ref<GUI3DText> counter;
    Ref<GUI3DObject> gemIcon;
    Ref<GUI3D> gui3d;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void Tick() override;

private:
    void UpdateIcon();

    bool showing = false;
};

/// A menu icon for matches to answer and finished ones. It stays hidden while friend matches are switched off.
class VersusMultiplayerNotificationsIcon final : public Component {
public:
    Ref<GUI3DObject> icon;
    Ref<GUI3DText> counter;
    Ref<GUI3D> gui3d;
    bool includePendingMatches = true;
    bool includeFinishedMatches = true;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void Tick() override;

private:
    void UpdateIcon();

    bool showing = false;
    int lastTotal = 0;
};

/// The way from the menu to the matches that wait for the player's reply; hidden while friend matches are off.
class VersusPendingMatchesButton final : public Component {
public:
    void OnSocialLogin(GUI3DPopupResult result);
    void OnAuth(bool res);

protected:
    void OnCreated() override;

private:
    void OnClick(const GUI3DOnClickEvent& event);
    void ShowMatchesList();

    Ref<GUI3DButton> button;
};

/// On the popup "VersusPendingMatchAvailable": notes that it was shown, so that it shows once a process.
class VersusPendingMatchAvailablePopup final : public Component {
public:
    static bool ShownAtLeastOnce();

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Ref<GUI3DPopup> popup;
};

class VersusPendingMatchesListPage final
    : public GUI3DPooledPage<std::shared_ptr<VersusMatchData>, VersusPendingMatchesListPage> {};

class VersusPendingMatchesListPageSlider final
    : public GUI3DPooledPageSlider<std::shared_ptr<VersusMatchData>, VersusPendingMatchesListPage> {};

/// One received match in the list: the friend, his runs and time, the race's vehicle and difficulty, and play.
class VersusPendingMatchGUI final
    : public GUI3DPooledPageSliderItem<std::shared_ptr<VersusMatchData>, VersusPendingMatchesListPage> {
public:
    Ref<SocialFriendDataLoader> friendDataLoader;
    Ref<GUI3DText> retries;
    Ref<GUI3DText> time;
    Ref<GUI3DObject> vehicleIcon;
    Ref<GUI3DObject> difficultyIcon;
    Ref<GUI3DButton> playButton;

    void Describe(Fields& fields) override;
    void Refresh() override;

protected:
    void OnCreated() override;

private:
    void OnPlayClick(const GUI3DOnClickEvent& event);
};

class VersusPendingMatchesListPageButton final : public VersusPageButton<VersusPendingMatchesListPageSlider> {};
class VersusPendingMatchesListPageCounter final : public VersusPageCounter<VersusPendingMatchesListPageSlider> {};

/// The matches that wait for the player's reply, with their look known; choosing one races it.
class VersusPendingMatchesListGUI final : public ComponentSingletonGUI3D<VersusPendingMatchesListGUI> {
public:
    Ref<GUI3D> gui3d;
    Ref<SocialTextureLoader> requestDispatcher;  ///< Downloads the senders' pictures for every item of the list.
    Ref<VersusPendingMatchesListPageSlider> pageSlider;
    Ref<VersusPendingMatchesListPageButton> nextButton;
    Ref<VersusPendingMatchesListPageButton> previousButton;
    Ref<GUI3DText> noPendingMatchesText;

    void Describe(Fields& fields) override;

    void ShowPendingMatches();
    void OnMatchSelected(const std::shared_ptr<VersusMatchData>& matchData);

protected:
    void OnActivated() override;
};

}  // namespace vallundo
