/*
 * Runs the challenge mode's interface, from the menu button and the challenge screen to the HUD
 * panels and the result screen. In the menu the challenge comes from StartupInfoManager; taking it
 * stores it in LevelStartPreferences, and during and after the run the panels read it from
 * MobMissionManager. Screens change by named transitions, and the result screen also waits for
 * popup and fade callbacks, with flags that hold back further presses meanwhile. Widget references
 * may be empty and managers absent, so the helpers at the top check for both.
 */
#include "challenges/gui/mob_gui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/main_menu_music_mgr.h"
#include "avatar/player/player_avatar.h"
#include "challenges/mob_mission_manager.h"
#include "challenges/pimo_mob_caches.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "challenges/pimo_mob_manager.h"
#include "character/char_helper.h"
#include "core/startup/host_adapters.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/startup/startup_info.h"
#include "online/startup_info_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "screens/after_run/after_run_screens.h"
#include "screens/menu/reward_gui.h"

namespace vallundo {
namespace {

constexpr std::string_view MOB_SHEET = "Mob";
constexpr std::string_view BAD_TEXT = "!BAD_TEXT!";
constexpr float MENU_MUSIC_FADE_SECONDS = 0.35f;
constexpr float PLAY_AGAIN_FADE_SECONDS = 0.3f;

bool IsMobMode() {
    return GameModeManager::GetMode() == GameMode::Mob;
}

// Null when there is no manager, so callers test the pointer before they ask about the run.
const MobMissionManager* MobRun() {
    return MobMissionManager::IsAvailable() ? MobMissionManager::Instance() : nullptr;
}

void RunTransition(std::string_view name) {
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition(name);
    }
}

bool TransitionBusy() {
    // Without a manager the answer is busy, so the result screen holds back its presses instead of
    // acting on them.
    if (!GUI3DManager::IsAvailable()) {
        return true;
    }
    const GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
    return transitions == nullptr || transitions->ExecutingTransition();
}

GUI3DPopupManager* Popups() {
    return GUI3DPopupManager::Instance();
}

void PlayIntro(const Ref<GUI3DTransition>& transition) {
    if (transition) {
        transition->StartIntroTransition();
    }
}

void PlayOutro(const Ref<GUI3DTransition>& transition) {
    if (transition) {
        transition->StartOutroTransition();
    }
}

void SetText(const Ref<GUI3DText>& text, std::string_view value) {
    if (text) {
        text->SetText(value);
    }
}

void SetShown(const Ref<GUI3DText>& text, bool shown) {
    if (text) {
        text->SetVisible(shown);
    }
}

/// "{0}", "{1:00}" ... replaced by the numbers, the ":00" form with at least two digits.
std::string FormatNumbers(std::string text, std::initializer_list<int> numbers) {
    int index = 0;
    for (const int number : numbers) {
        // Doubled braces are literal in fmt, so index 0 yields the patterns "{0:00}" and "{0}".
        // The text "{0}:{1:00}" with 5 and 7 becomes "5:07".
        text = ReplaceAll(text, fmt::format("{{{}:00}}", index), fmt::format("{:02}", number));
        text = ReplaceAll(text, fmt::format("{{{}}}", index), std::to_string(number));
        ++index;
    }
    return text;
}

std::string MobText(std::string_view id) {
    GUI3DLocalization& localization = GUI3DLocalization::Instance();
    // The sheet is loaded before each lookup, so callers need not know whether another screen has
    // done it.
    localization.Load(MOB_SHEET);
    return std::string(localization.GetText(MOB_SHEET, id, BAD_TEXT));
}

}  // namespace

REGISTER_COMPONENT(MobDescriptionGUI);
REGISTER_COMPONENT(MobMissionInGameGUI);
REGISTER_COMPONENT(MobTimeGUI);
REGISTER_COMPONENT(QueryMobsButton);
REGISTER_COMPONENT(MobGUI);
REGISTER_COMPONENT(MobResultScreen);
REGISTER_COMPONENT(TestMobsBehaviour);

// The challenge's description at the run's start.

void MobDescriptionGUI::Describe(Fields& fields) {
    fields.Add("MobTitle", MobTitle);
    fields.Add("MobDescription", MobDescription);
}

void MobDescriptionGUI::OnActivated() {
    const MobMissionManager* run = MobRun();
    // Outside challenge mode, or with no current challenge, the texts keep whatever they held.
    if (!IsMobMode() || run == nullptr || run->CurrentMob() == nullptr) {
        return;
    }
    SetText(MobTitle, run->CurrentMob()->DefTitle);
    SetText(MobDescription, run->CurrentMob()->DefDescription);
}

// The HUD's mission panel.

void MobMissionInGameGUI::Describe(Fields& fields) {
    // The base class adds its own fields first; without this call the panel would lose them.
    MissionGUI::Describe(fields);
    fields.Add("transition", transition);
}

void MobMissionInGameGUI::OnCreated() {
    MissionGUI::OnCreated();
    // The panel created last takes this place from an earlier one.
    instance = this;
}

void MobMissionInGameGUI::Show() {
    if (IsMobMode()) {
        PlayIntro(transition);
    }
}

void MobMissionInGameGUI::Hide() {
    PlayOutro(transition);
}

void MobMissionInGameGUI::OnActivated() {
    const MobMissionManager* run = MobRun();
    if (!IsMobMode() || run == nullptr) {
        Hide();
        return;
    }
    // The mission is filled in before the intro starts, so the panel does not slide in with old
    // contents.
    UpdateMission(run->CurrentMission());
    Show();
}

void MobMissionInGameGUI::Tick() {
    // A hidden panel skips the mission update. A panel without a transition is never taken for
    // hidden and goes on ticking.
    if (transition && transition->CurrentState == GUI3DTransition::States::Hide) {
        return;
    }
    MissionGUI::Tick();
}

// The HUD's countdown.

void MobTimeGUI::Describe(Fields& fields) {
    fields.Add("transition", transition);
    fields.Add("text", text);
}

// The countdown appears only for a challenge with a time limit or a timed bomb. Otherwise it
// returns before setting showing, and Tick does nothing until that flag is set.
void MobTimeGUI::Show() {
    const MobMissionManager* run = MobRun();
    const PimoMobRequirements* requirements = run != nullptr ? run->CurrentRequirements() : nullptr;
    if (!IsMobMode() || requirements == nullptr || (requirements->MaxTime <= 0 && !requirements->HasTimedBomb())) {
        return;
    }
    showing = true;
    PlayIntro(transition);
}

void MobTimeGUI::Hide() {
    showing = false;
    PlayOutro(transition);
}

void MobTimeGUI::OnActivated() {
    if (IsMobMode()) {
        Show();
    } else {
        Hide();
    }
}

int MobTimeGUI::SecondsLeft() {
    const MobMissionManager* run = MobRun();
    const PimoMobRequirements* requirements = run != nullptr ? run->CurrentRequirements() : nullptr;
    if (requirements == nullptr) {
        return 0;
    }
    double left = 0.0;
    // A time limit takes precedence: when a challenge has a bomb as well, the limit is what is
    // shown.
    if (requirements->MaxTime > 0) {
        left = static_cast<double>(requirements->MaxTime) - GameLogic::PlayTime();
    } else if (requirements->HasTimedBomb()) {
        left = run->BombRemainingTime();
    }
    // Rounding up shows 60 while 59.2 seconds are left and reaches 0 only when the time is up. The
    // clamp turns an overrun into 0 and keeps the value within what an int can hold.
    return static_cast<int>(std::clamp(std::ceil(left), 0.0, 1.0e9));
}

std::string MobTimeGUI::FormatTime(int seconds) {
    // Minutes are not carried into hours: 125 seconds gives "02:05" and 3600 gives "60:00".
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void MobTimeGUI::Tick() {
    if (!showing) {
        return;
    }
    const PlayerAvatar* player = CharHelper::GetAvatar();
    // Plays the outro directly instead of calling Hide, because Hide would clear showing and the
    // countdown could not return once the opening seconds are over or the player is alive again.
    if (GameLogic::PlayTime() < HIDDEN_FOR_FIRST_SECONDS || player == nullptr || !player->Alive()) {
        PlayOutro(transition);
        return;
    }
    PlayIntro(transition);
    const int left = SecondsLeft();
    // Ticks come far more often than seconds change, so the text is formatted and set only for a
    // new value.
    if (left != lastShowTime) {
        lastShowTime = left;
        SetText(text, FormatTime(left));
    }
}

// The main menu's button.

void QueryMobsButton::OnRelease(const GUI3DOnReleaseEvent&) {
    ShowMob();
}

// With a challenge at hand this opens its screen. Without one a popup tells whether a next one is
// announced; DateTime::Min stands for no date, and missing startup info counts as none available.
void QueryMobsButton::ShowMob() {
    if (StartupInfoManager::CurrentMob() != nullptr) {
        RunTransition("GoMob");
        return;
    }
    const std::shared_ptr<const StartupInfo> info = StartupInfoManager::GetStartupInfo();
    if (GUI3DPopupManager* popups = Popups()) {
        popups->ShowPopup(info != nullptr && info->nextMobDate != DateTime::Min() ? "NextMobIn" : "NoMobAvailable");
    }
}

void QueryMobsButton::OnAuth(bool result) {
    if (GUI3DPopupManager* popups = Popups()) {
        // The open popup is closed whether or not the login worked; going on takes both a good
        // result and a logged-in state.
        popups->CloseCurrentPopup(GUI3DPopupResult::No);
    }
    if (result && SocialUtils::IsSocialLoggedIn()) {
        ShowMob();
    }
}

void QueryMobsButton::OnSocialLogin(GUI3DPopupResult result) {
    // Answering Yes is not enough by itself: the login state is checked as well.
    if (result == GUI3DPopupResult::Yes && SocialUtils::IsSocialLoggedIn()) {
        ShowMob();
    }
}

// The challenge screen.

void MobGUI::Describe(Fields& fields) {
    fields.Add("MobTitle", MobTitle);
    fields.Add("MobSubtitle", MobSubtitle);
    fields.Add("TimeLeft", TimeLeft);
    fields.Add("ProgressText", ProgressText);
    fields.Add("AlreadyQualifiedText", AlreadyQualifiedText);
    fields.Add("NoQualifiedText", NoQualifiedText);
    fields.Add("MobIcon", MobIcon);
    fields.Add("ProgressBar", ProgressBar);
    fields.Add("TakeChallengeButton", TakeChallengeButton);
    fields.Add("AlreadyQualifiedIconTransition", AlreadyQualifiedIconTransition);
    fields.Add("mobReward", mobReward);
}

std::string MobGUI::ProgressLabel(const PimoMobData& mob) {
    // An objective of 0 means there is nothing to count, so the label is empty; otherwise 3 of 10
    // reads "3/10".
    return mob.QualifObjective == 0 ? std::string() : fmt::format("{}/{}", mob.QualifCurrent, mob.QualifObjective);
}

int MobGUI::ProgressPercent(const PimoMobData& mob) {
    if (mob.QualifObjective == 0) {
        return 0;
    }
    // Widened before the multiplication, since 30000000 * 100 would overflow 32 bits. The division
    // drops the fraction, so 1 of 3 gives 33, and the clamp holds 12 of 10 at 100.
    const std::int64_t percent = std::int64_t{mob.QualifCurrent} * 100 / mob.QualifObjective;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

std::string MobGUI::TimeLeftText(TimeSpan left) {
    // A negative span means that the end has passed.
    if (left < TimeSpan()) {
        return MobText("MobEnded");
    }
    // Above one day only the days are shown; below that the text gets hours, minutes and seconds.
    if (left.TotalDays() > 1.0) {
        // One day takes the singular: "1 days left" read wrong.
        const std::string_view key = left.Days() == 1 ? "TimeLeftOneDay" : "TimeLeftDays";
        return FormatNumbers(MobText(key), {left.Days()});
    }
    return FormatNumbers(MobText("TimeLeft"), {left.Hours(), left.Minutes(), left.Seconds()});
}

float MobGUI::IconScale(float width, float height, float largest) {
    if (width <= 0.0f || height <= 0.0f) {
        return 1.0f;
    }
    // One factor for both sides keeps the icon's shape, and the 1.0 keeps small icons from being
    // enlarged. With a largest side of 100, a 200 by 100 icon gets 0.5 and a 50 by 50 one stays at
    // 1.
    return std::min({largest / width, largest / height, 1.0f});
}

void MobGUI::OnActivated() {
    mobData = StartupInfoManager::CurrentMob();
    if (mobData != nullptr) {
        PimoMobCompletedMobs::SetLastKnownMobId(mobData->ChallengeId);
        // No running challenge has -1 as its seconds, so the next tick writes the time text anew.
        lastDiff = -1;
        // The screen is filled from the data at hand before the status is asked for, so it does
        // not depend on an answer; a later answer can only raise the progress.
        UpdateMobData();
        if (PimoMobManager::IsAvailable()) {
            PimoMobManager::GetChallengeStatus(mobData->ChallengeId, {this, &MobGUI::OnGetChallengeStatusRes});
        }
    }
    if (TakeChallengeButton) {
        // Paired with the Remove in OnDeactivated, which names the same object and method; without
        // that pairing each visit would register the handler again.
        TakeChallengeButton->ReleaseEvent.Add({this, &MobGUI::OnTakeChallenge});
    }
    popupVisible = true;
}

void MobGUI::OnDeactivated() {
    // An answer may still arrive after the screen has closed. The flag lets it update the data but
    // keeps it away from the progress widgets.
    popupVisible = false;
    if (TakeChallengeButton) {
        TakeChallengeButton->ReleaseEvent.Remove({this, &MobGUI::OnTakeChallenge});
    }
}

void MobGUI::Tick() {
    if (mobData == nullptr) {
        return;
    }
    UpdateTime();
    // Repeated on each tick because the challenge can end while the screen is open, and the button
    // must then go.
    UpdateButtons();
}

void MobGUI::UpdateMobData() {
    // Here and in the update methods below mobData is used unchecked; their callers make sure that
    // it is set.
    SetText(MobTitle, mobData->DefTitle);
    SetText(MobSubtitle, mobData->DefSubtitle);
    UpdateIcon();
    UpdateProgress();
    if (mobReward) {
        mobReward->ShowMobReward(*mobData);
    }
    UpdateButtons();
}

void MobGUI::UpdateIcon() {
    if (!MobIcon) {
        return;
    }
    const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    // The icon is shown only when both names are given and the skin exists. Otherwise it is
    // hidden, so that no earlier icon stays on the screen.
    if (mobData->IconId.empty() || mobData->IconGroup.empty() ||
        skins.GetSkin(mobData->IconGroup, mobData->IconId) == nullptr) {
        MobIcon->SetVisible(false);
        return;
    }
    // The order matters: the size is cleared before the new material is set and read back after
    // it, so that the scale is worked out for this icon and not for the one before.
    MobIcon->ObjectSize = Vec2(0.0f);
    MobIcon->RefreshMaterial(mobData->IconGroup, mobData->IconId);
    const Vec3 size = MobIcon->GetObjectSize();
    const float scale = IconScale(size.x, size.y, MAX_MOB_ICON_SIZE);
    MobIcon->GetTransform().SetLocalScale(Vec3(scale, scale, 1.0f));
    MobIcon->SetVisible(true);
}

void MobGUI::UpdateProgress() {
    SetText(ProgressText, ProgressLabel(*mobData));
    if (ProgressBar) {
        ProgressBar->SetProgress(ProgressPercent(*mobData));
    }
}

void MobGUI::UpdateButtons() {
    const bool completed = PimoMobCompletedMobs::IsCompletedMob(mobData->ChallengeId);
    SetShown(AlreadyQualifiedText, completed);
    SetShown(NoQualifiedText, !completed);
    if (completed) {
        PlayIntro(AlreadyQualifiedIconTransition);
    } else {
        PlayOutro(AlreadyQualifiedIconTransition);
    }
    if (TakeChallengeButton) {
        // Depends on the end date alone, so a completed challenge can be taken again while it
        // runs.
        TakeChallengeButton->SetVisible(!mobData->Ended());
    }
}

void MobGUI::UpdateTime() {
    if (!TimeLeft) {
        return;
    }
    const TimeSpan left = mobData->RemainingTime();
    // The seconds part serves as the mark of change, which spares the text lookup and formatting
    // on the ticks in between.
    if (left.Seconds() == lastDiff) {
        return;
    }
    TimeLeft->SetText(TimeLeftText(left));
    lastDiff = left.Seconds();
}

void MobGUI::OnTakeChallenge(const GUI3DOnReleaseEvent&) {
    // Without a challenge the run would start in challenge mode with nothing to play.
    if (mobData == nullptr) {
        return;
    }
    if (MainMenuMusicMgr::IsAvailable()) {
        MainMenuMusicMgr::Instance()->FadeOut(MENU_MUSIC_FADE_SECONDS);
    }
    // The choice is stored before the transition starts, so it is in place when the run loads.
    LevelStartPreferences::SelectMob(mobData);
    RunTransition("LoadInGame");
}

void MobGUI::OnGetChallengeStatusRes(bool result, std::shared_ptr<PimoMobStatus> status) {
    // Progress never goes back: with 5 known, an answer of 3 or 5 is dropped. This keeps an answer
    // that is behind the local count from undoing it.
    if (!result || status == nullptr || mobData == nullptr || status->QualifCurrent <= mobData->QualifCurrent) {
        return;
    }
    mobData->QualifCurrent = status->QualifCurrent;
    // The startup info is told as well, not just this screen's own data.
    StartupInfoManager::UpdateCurrentMobProgress(status->QualifCurrent);
    if (popupVisible) {
        UpdateProgress();
    }
}

// The result screen.

void MobResultScreen::Describe(Fields& fields) {
    fields.Add("mobWonText", mobWonText);
    fields.Add("mobLostText", mobLostText);
}

void MobResultScreen::OnActivated() {
    // The counters are gathered on the first activation only, since a second pass would add each
    // of them again. Inactive ones are included because they may be switched on later.
    if (!collected) {
        collected = true;
        for (ValueCounterGUI* counter : GetComponentsInChildren<ValueCounterGUI>(Search::IncludeInactive)) {
            valueCounters.emplace_back(counter);
        }
    }
    const MobMissionManager* run = MobRun();
    // Without a run the result counts as lost.
    const bool won = run != nullptr && run->CurrentMobWon();
    SetShown(mobWonText, won);
    SetShown(mobLostText, !won);
    // Lifts the block that OnPlayAgainClosed set, as the same screen object may be shown again
    // after another run.
    ignoreGoNext = false;
}

bool MobResultScreen::GoNextPressed() const {
    return Input::WasPressed(MouseButton::Left) || GUI3DPadController::CheckPadFire() || Input::WasPressed(Key::Escape);
}

void MobResultScreen::Tick() {
    // A press while a screen still slides would start a second transition on top of the first.
    if (!collected || waitingPopup || ignoreGoNext || TransitionBusy() || !GoNextPressed()) {
        return;
    }
    // When FinishCounting answers true, the press is used up here, and leaving the screen takes
    // another one.
    if (ValueCounterGUI::FinishCounting(valueCounters)) {
        return;
    }
    const MobMissionManager* run = MobRun();
    const std::shared_ptr<PimoMobData> mob = run != nullptr ? run->CurrentMob() : nullptr;
    if (run == nullptr || !run->CurrentMobWon() || mob == nullptr) {
        RunTransition("GoTryAgain");
        return;
    }
    GUI3DPopupManager* popups = Popups();
    // Nothing has been marked as waiting yet, so a later press tries again.
    if (popups == nullptr) {
        return;
    }
    // Set before the popup is shown, so that even a callback arriving during the call finds it set
    // and can clear it.
    waitingPopup = true;
    // A win that leaves the count at 2 of 3 offers another run; at 3 of 3 the challenge is
    // complete.
    if (mob->QualifCurrent < mob->QualifObjective) {
        popups->ShowPopup("MobQualifiedPlayAgain", {this, &MobResultScreen::OnPlayAgainClosed});
    } else {
        popups->ShowPopup("MobQualifiedCompleted", {this, &MobResultScreen::OnCompletedClosed});
    }
}

void MobResultScreen::OnPlayAgainClosed(GUI3DPopupResult result) {
    // A repeated close is ignored, so the transition and the fade start once for each popup.
    if (!waitingPopup) {
        return;
    }
    waitingPopup = false;
    // Blocks further presses until the screen is activated again; without it, a press before the
    // screen has gone could start another transition.
    ignoreGoNext = true;
    if (result != GUI3DPopupResult::Yes) {
        RunTransition("LoadMainMenu");
        return;
    }
    RunTransition("GoHud");
    ScreenFade::SetFadeColor(Color::WHITE);
    // The reset waits for the fade's callback, so the run is put back to its start behind the
    // white screen.
    ScreenFade::FadeOut(PLAY_AGAIN_FADE_SECONDS, {this, &MobResultScreen::OnFadeOutCompleteReset});
}

void MobResultScreen::OnFadeOutCompleteReset() {
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(false);
    }
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->Reset();
    }
    // Runs even if neither manager was there; otherwise the screen would stay white.
    ScreenFade::FadeIn(PLAY_AGAIN_FADE_SECONDS);
}

// The answer does not matter, since a completed challenge leads to the main menu either way.
void MobResultScreen::OnCompletedClosed(GUI3DPopupResult) {
    waitingPopup = false;
    RunTransition("LoadMainMenu");
}

// The developer test selector's keeper.

void TestMobsBehaviour::Describe(Fields& fields) {
    fields.Add("testAsCompletedAndWon", testAsCompletedAndWon);
}

void TestMobsBehaviour::Initialize() {
    // Keeps the object through scene loads, so the test setting chosen on it still holds in the
    // next scene.
    KeepAcrossLoads(Object());
}

}  // namespace vallundo
