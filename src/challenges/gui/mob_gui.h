#pragma once

#include <memory>
#include <string>
#include <vector>

#include "challenges/pimo_mob_data.h"
#include "core/singleton.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "screens/missions/mission_gui.h"

namespace vallundo {

class GUI3DButton;
class GUI3DInteractiveObject;
class GUI3DObject;
class GUI3DProgressBar;
class GUI3DText;
class GUI3DTransition;
class PimoMobStatus;
class RewardGUI;
class ValueCounterGUI;
enum class GUI3DPopupResult;

/// The challenge's title and description, shown once as the challenge run starts.
class MobDescriptionGUI final : public Component {
public:
    Ref<GUI3DText> MobTitle;
    Ref<GUI3DText> MobDescription;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
};

/// The HUD's panel of the challenge's mission.
class MobMissionInGameGUI final : public MissionGUI, public IGUI3DInit {
public:
    static inline Ref<MobMissionInGameGUI> instance;
    Ref<GUI3DTransition> transition;

    void Describe(Fields& fields) override;
    void Show();
    void Hide();

    void GUI3DInit() override { instance = this; }
    void GUI3DDestroy() override { instance = nullptr; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;
};

/// The HUD's countdown of a challenge with a time limit or a bomb: "01:05".
class MobTimeGUI final : public ComponentSingletonGUI3D<MobTimeGUI> {
public:
    static constexpr float HIDDEN_FOR_FIRST_SECONDS = 4.0f;

    Ref<GUI3DTransition> transition;
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;
    void Show();
    void Hide();
    bool Showing() const { return showing; }
    /// Whole seconds left, never below 0.
    static int SecondsLeft();
    static std::string FormatTime(int seconds);

protected:
    void OnActivated() override;
    void Tick() override;

private:
    int lastShowTime = -1;
    bool showing = false;
};

/// The main menu's way to the current challenge, or to a popup that says when the next one comes.
class QueryMobsButton final : public ReleaseBehaviour<GUI3DInteractiveObject> {
public:
    static void ShowMob();
    void OnAuth(bool result);
    void OnSocialLogin(GUI3DPopupResult result);

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// The challenge screen: the current challenge, its progress, reward and time left, and the way into its run.
class MobGUI final : public Component {
public:
    static constexpr float MAX_MOB_ICON_SIZE = 120.0f;

    Ref<GUI3DText> MobTitle;
    Ref<GUI3DText> MobSubtitle;
    Ref<GUI3DText> TimeLeft;
    Ref<GUI3DText> ProgressText;
    Ref<GUI3DText> AlreadyQualifiedText;
    Ref<GUI3DText> NoQualifiedText;
    Ref<GUI3DObject> MobIcon;
    Ref<GUI3DProgressBar> ProgressBar;
    Ref<GUI3DButton> TakeChallengeButton;
    Ref<GUI3DTransition> AlreadyQualifiedIconTransition;
    Ref<RewardGUI> mobReward;

    void Describe(Fields& fields) override;

    const std::shared_ptr<PimoMobData>& Shown() const { return mobData; }
    /// "3/4" and 75 for 3 of 4; empty and 0 without an objective.
    static std::string ProgressLabel(const PimoMobData& mob);
    static int ProgressPercent(const PimoMobData& mob);
    /// The localized time left: ended, days, or hours, minutes and seconds.
    static std::string TimeLeftText(TimeSpan left);
    /// Shrinks an icon of that size to fit the screen's box; never enlarges.
    static float IconScale(float width, float height, float largest);
    void OnGetChallengeStatusRes(bool result, std::shared_ptr<PimoMobStatus> status);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    void UpdateMobData();
    void UpdateIcon();
    void UpdateProgress();
    void UpdateButtons();
    void UpdateTime();
    void OnTakeChallenge(const GUI3DOnReleaseEvent& event);

    std::shared_ptr<PimoMobData> mobData;
    int lastDiff = -1;
    bool popupVisible = false;
};

/// After a challenge run: won or lost, the run's figures, then another try, another qualification or the menu.
class MobResultScreen final : public Component {
public:
    Ref<GUI3DText> mobWonText;
    Ref<GUI3DText> mobLostText;

    void Describe(Fields& fields) override;
    bool WaitingPopup() const { return waitingPopup; }

protected:
    void OnActivated() override;
    void Tick() override;

private:
    bool GoNextPressed() const;
    void OnPlayAgainClosed(GUI3DPopupResult result);
    void OnCompletedClosed(GUI3DPopupResult result);
    void OnFadeOutCompleteReset();

    std::vector<Ref<ValueCounterGUI>> valueCounters;
    bool collected = false;
    bool waitingPopup = false;
    bool ignoreGoNext = false;
};

/// Keeps the challenge that the developer test selector chose, across scene loads.
class TestMobsBehaviour final : public ComponentSingleton<TestMobsBehaviour> {
public:
    bool testAsCompletedAndWon = false;
    std::shared_ptr<PimoMobData> testMobData;

    void Describe(Fields& fields) override;

protected:
    void Initialize() override;
};

}  // namespace vallundo
