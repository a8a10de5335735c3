/*
 * Runs the cards that follow a crash: the offer to revive, the counted-up results and the hint for
 * a highscore. The revive card counts down and ends in one of two calls to GameLogic,
 * EndGameNoResurrect or Resurrect, with the flag `decided` keeping its handlers from settling the
 * card twice. On the result screen the run counters fetch their figures from the avatar or the
 * save and hand them to a ValueCounterGUI, which counts up, raises its final-value event and
 * disables itself. ResultScreen and ResultHighscoreHint build on those last two steps: one reads
 * the enabled state as "still counting", the other waits for the event.
 */
#include "screens/after_run/after_run_screens.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_score.h"
#include "character/char_helper.h"
#include "core/save/game_data.h"
#include "core/startup/host_adapters.h"
#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/game_logic.h"
#include "run/missions/missions_manager.h"
#include "shop/ads/ads_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ResurrectGUI);
REGISTER_COMPONENT(ValueCounterGUI);
REGISTER_COMPONENT(BucksCounter);
REGISTER_COMPONENT(SkulliesCounter);
REGISTER_COMPONENT(MetersCounter);
REGISTER_COMPONENT(TotalBucksCounter);
REGISTER_COMPONENT(TotalSkulliesCounter);
REGISTER_COMPONENT(ResultScreen);
REGISTER_COMPONENT(ResultHighscoreHint);

namespace {

// Without a GUI manager the delta is 0, so the revive countdown and the counters stand still
// instead of failing.
float GuiDelta() {
    return GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->DeltaTime() : 0.0f;
}

bool PopupShowing() {
    return (GUI3DPopupManager::Instance() != nullptr) && GUI3DPopupManager::Instance()->IsShowingPopup();
}

void ShowError(std::string_view textId) {
    if (!(GUI3DPopupManager::Instance() != nullptr)) {
        return;
    }
    const std::string text(GUI3DLocalization::Instance().GetText("Popups", textId, "!BAD_TEXT!"));
    GUI3DPopupManager::Instance()->ShowPopup("Error", text, "Error");
}

// Null when there is no avatar; the counters below check for it and then report that they have no
// figures.
const AvatarFlags* RunFlags() {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    return player != nullptr ? player->GetFlags() : nullptr;
}

}  // namespace

// ResurrectGUI

void ResurrectGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("GemsButton", GemsButton);
    fields.Add("FreeButton", FreeButton);
    fields.Add("ClickToContinue", ClickToContinue);
    fields.Add("ResurrectCost", ResurrectCost);
    fields.Add("TimeBar", TimeBar);
    fields.Add("Frame", Frame);
    fields.Add("Timer", Timer);
}

void ResurrectGUI::OnActivated() {
    if (GemsButton) {
        GemsButton->ClickEvent.Add({this, &ResurrectGUI::OnClickGems});
    }
    if (FreeButton) {
        FreeButton->ClickEvent.Add({this, &ResurrectGUI::OnClickFree});
    }
    if (ClickToContinue) {
        ClickToContinue->ReleaseEvent.Add({this, &ResurrectGUI::OnReleaseClickToContinue});
    }
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (ResurrectCost && player != nullptr && player->GetInventory() != nullptr) {
        ResurrectCost->SetText(std::to_string(player->GetInventory()->GetResurrectCost()));
    }
    ShowVideoOfferWhereVideosCome();
    // The flags must be cleared on each showing: a `decided` left from an earlier crash would make
    // Tick return at once, and the card would neither count down nor react to clicks.
    resurrecting = false;
    watchingVideo = false;
    decided = false;
    Restart();
}

// Takes off the same three handlers that OnActivated adds, so that adds and removals stay paired
// however often the card is shown.
void ResurrectGUI::OnDeactivated() {
    if (GemsButton) {
        GemsButton->ClickEvent.Remove({this, &ResurrectGUI::OnClickGems});
    }
    if (FreeButton) {
        FreeButton->ClickEvent.Remove({this, &ResurrectGUI::OnClickFree});
    }
    if (ClickToContinue) {
        ClickToContinue->ReleaseEvent.Remove({this, &ResurrectGUI::OnReleaseClickToContinue});
    }
}

void ResurrectGUI::ShowVideoOfferWhereVideosCome() {
    if (!FreeButton) {
        return;
    }
    const bool videos = AdsManager::IsAvailable() && AdsManager::Instance()->OffersVideos();
    FreeButton->Object().SetActive(videos);
    // Without the offer the way out takes its place, under the bucks.
    if (ClickToContinue) {
        // The home position is read once, before the button is first moved. Read again on a later
        // showing, it could already be the video button's place, and the way back would be lost.
        if (!skipPlace) {
            skipPlace = ClickToContinue->GetTransform().LocalPosition();
        }
        const Vec3 videoPlace = FreeButton->GetTransform().LocalPosition();
        ClickToContinue->GetTransform().SetLocalPosition(videos ? *skipPlace : videoPlace);
        FitFrame(videos ? 0.0f : skipPlace->y - videoPlace.y);
    }
}

// `shorterBy` is the skip button's home height minus the video button's, so it is negative when
// the skip button moves up. With homes at -2.0 and -1.2 it is -0.8 and the cut is 0.8: the frame
// loses 0.8 in height and its centre rises by 0.4, which leaves the top edge where it was. A value
// of 0 or more cuts nothing and restores the stored frame.
void ResurrectGUI::FitFrame(float shorterBy) {
    if (!Frame) {
        return;
    }
    Transform& place = Frame->GetTransform();
    // Position and size are kept from the first call, and later calls work from them. Working from
    // the current values would shrink the frame further with each showing.
    if (!framePlace) {
        framePlace = {place.LocalPosition(), Frame->ObjectSize};
    }
    // The bottom edge comes up by what the card lost; the top stays.
    const float cut = std::max(-shorterBy, 0.0f);
    place.SetLocalPosition(framePlace->first + Vec3(0.0f, cut * 0.5f, 0.0f));
    Frame->ObjectSize = framePlace->second - Vec2(0.0f, cut);
    // The mesh is rebuilt after the new size is set, so that it is made from that size.
    Frame->CreateMesh();
}

// Besides refilling the bar, a full timer also reopens the short spans at the start in which
// clicks are ignored, since those are measured from Timer.
void ResurrectGUI::Restart() {
    timer = Timer;
    if (TimeBar) {
        TimeBar->SetProgress(100);
    }
}

void ResurrectGUI::Tick() {
    // Once the run has been ended or resurrected, the screen only waits for its outro.
    if (decided || resurrecting || watchingVideo || PopupShowing()) {
        return;
    }
    // The countdown moves only past the check above, so a popup or a running video holds it
    // without losing time.
    timer -= GuiDelta();
    if (const MogaInput* adapter = MogaInput::IsAvailable() ? MogaInput::Instance() : nullptr;
        adapter != nullptr && adapter->IsConnected()) {
        if (adapter->GetButtonA() || adapter->GetButtonSelect()) {
            if (GemsButton) {
                GemsButton->OnClick(Vec3());
            }
        } else if (adapter->GetButtonB()) {
            EndRun();
            return;
        }
    }
    // The pad's confirm revives, unless the keys stand on another of the card's buttons, which it then presses.
    if (Input::WasPressed(PadButton::South) && !KeysOnAnotherButton()) {
        if (GemsButton) {
            GemsButton->OnClick(Vec3());
        }
        // The frame ends here even without a gems button, so a confirm is handled before the
        // timeout and the East button are looked at.
        return;
    }
    if (timer <= 0.0f || Input::WasPressed(PadButton::East)) {
        EndRun();
        return;
    }
    if (TimeBar) {
        // The bar takes whole percents: with a Timer of 4 and 1 second left it shows 25.
        TimeBar->SetProgress(static_cast<int>(timer / Timer * 100.0f));
    }
}

// False when the pad controller is absent or disabled, or when nothing is selected; confirm then
// goes to the gems button.
bool ResurrectGUI::KeysOnAnotherButton() const {
    const GUI3DPadController* pad = GUI3DPadController::IsAvailable() ? GUI3DPadController::Instance() : nullptr;
    const GUI3DInteractiveObject* selected = pad != nullptr && pad->Enabled() ? pad->SelectedObject() : nullptr;
    return selected != nullptr && selected != GemsButton.Get();
}

void ResurrectGUI::EndRun() {
    // Set before GameLogic is called, so that whatever the call sets off already finds the card
    // settled.
    decided = true;
    timer = Timer;
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->EndGameNoResurrect();
    }
}

// `bought` is true for a revival paid in bucks and false for one earned by a video. The card takes
// no bucks itself; it only passes the flag on to GameLogic.
void ResurrectGUI::Resurrect(bool bought) {
    decided = true;
    resurrecting = true;
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->Resurrect(bought);
    }
}

void ResurrectGUI::OnClickGems(const GUI3DOnClickEvent&) {
    // Clicks count only after a short span, so a tap left over from the run does not buy. With a
    // Timer of 5 and a span of 1, a click is heard once the timer is below 4.
    if (decided || timer >= Timer - IGNORE_CLICK_RESURRECT_TIME) {
        return;
    }
    const PlayerAvatar* player = CharHelper::GetAvatar();
    const int cost =
        player != nullptr && player->GetInventory() != nullptr ? player->GetInventory()->GetResurrectCost() : 0;
    const GameData* save = GameData::Instance();
    if (save != nullptr && save->PlayerHardCash() >= cost) {
        Resurrect(true);
        return;
    }
    // Short of bucks the offer stays and its countdown starts over.
    Restart();
}

void ResurrectGUI::OnClickFree(const GUI3DOnClickEvent&) {
    if (decided) {
        return;
    }
    // The connection is checked before the ignore span, so the error shows even for an early
    // click. The timer is not refilled here; the popup merely holds it.
    if (!Network::IsReachable()) {
        ShowError("NoInternet");
        return;
    }
    if (timer >= Timer - IGNORE_CLICK_RESURRECT_TIME || watchingVideo) {
        return;
    }
    AdsManager* ads = AdsManager::IsAvailable() ? AdsManager::Instance() : nullptr;
    if (ads != nullptr && ads->IsVideoAdReady(PlacementAd::Rewarded)) {
        // Set before the video is started: OnVideoClose clears it, and if the result came back
        // within the call, setting it afterwards would leave the countdown stopped for good.
        watchingVideo = true;
        if (GUI3DPopupManager::Instance() != nullptr) {
            GUI3DPopupManager::Instance()->ShowPopup("Processing");
        }
        ads->ShowVideoAd(PlacementAd::Rewarded, AdsManager::OnResult(this, [this](ShowResult result) {
                             OnVideoClose(result == ShowResult::Finished);
                         }));
        return;
    }
    watchingVideo = false;
    Restart();
    ShowError("NoAdsAvailable");
    if (ads != nullptr) {
        // Asks for an ad now so that a later press may find one ready.
        ads->RequestVideoAd(PlacementAd::Rewarded);
    }
}

void ResurrectGUI::OnVideoClose(bool shown) {
    // The "Processing" popup has to go first, since Tick does not count while a popup shows.
    if ((GUI3DPopupManager::Instance() != nullptr) && PopupShowing()) {
        GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::No);
    }
    watchingVideo = false;
    // A card that was settled in the meantime stays as it is, so a late result cannot call
    // Resurrect a second time.
    if (decided) {
        return;
    }
    if (shown) {
        // The video pays for it: nothing is charged.
        Resurrect(false);
    } else {
        Restart();
    }
}

void ResurrectGUI::OnReleaseClickToContinue(const GUI3DOnReleaseEvent&) {
    if (!decided && timer < Timer - IGNORE_CLICK_SKIP_TIME) {
        // The run is not ended here: the zero makes the next Tick that is not held back take the
        // same path as a timeout.
        timer = 0.0f;
    }
}

// ValueCounterGUI

void ValueCounterGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Timer", Timer);
    fields.Add("text", text);
}

// A Timer of zero or less would divide by zero: the count then takes a single second.
void ValueCounterGUI::SetValue(float target) {
    counter = 0.0f;
    val = target;
    // The speed is in units per second: a target of 300 with a Timer of 2 counts 150 a second.
    interpolation = Timer > 0.0f ? target / Timer : target;
}

void ValueCounterGUI::SetValue(float from, float to) {
    val = to;
    // Only the distance is spread over Timer: from 1200 to 1500 in 2 seconds is 150 a second.
    interpolation = Timer > 0.0f ? (to - from) / Timer : to - from;
    counter = from;
}

bool ValueCounterGUI::FinishCounting(const std::vector<Ref<ValueCounterGUI>>& counters) {
    bool stopped = false;
    for (const Ref<ValueCounterGUI>& counter : counters) {
        // Counters disable themselves at their final value, so an enabled one is still counting.
        // The result tells the caller whether the press was used up by stopping a count.
        if (counter && counter->Enabled()) {
            counter->SetFinalValue();
            stopped = true;
        }
    }
    return stopped;
}

void ValueCounterGUI::SetFinalValue() {
    counter = val;
    Write();
    // Raised here as in Tick, so that listeners also hear of a count that was cut short.
    OnFinalValueReachedEvent.Raise(*this);
    SetEnabled(false);
}

void ValueCounterGUI::OnActivated() {
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
    Write();
}

void ValueCounterGUI::Tick() {
    counter += interpolation * GuiDelta();
    // A count whose start is already at or above its target, such as a target of 0, ends on its
    // first Tick.
    if (counter >= val) {
        counter = val;
        Write();
        OnFinalValueReachedEvent.Raise(*this);
        SetEnabled(false);
        return;
    }
    if (counter != lastCounter) {
        Write();
    }
}

void ValueCounterGUI::Write() {
    lastCounter = counter;
    if (text) {
        // The fraction is dropped, so 99.9 shows as 99 until the count is complete.
        text->SetText(StringUtil::FormatNumbers(static_cast<int>(counter)));
    }
}

// The counters of the run

void RunCounter::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ValueCounter", ValueCounter);
    fields.Add("TestValue", TestValue);
}

void RunCounter::OnActivated() {
    if (!ValueCounter) {
        ValueCounter = GetComponent<ValueCounterGUI>();
    }
    if (!ValueCounter) {
        return;
    }
    float target = TestValue;
    float start = CountsTotal() ? TestValue - 500.0f : 0.0f;
    // The result is not needed: the overrides below leave both values untouched when they return
    // false, and the test figures then stand. With a TestValue of 1200 a total counts from 700 to
    // 1200.
    Figures(target, start);
    if (CountsTotal()) {
        ValueCounter->SetValue(start, target);
    } else {
        ValueCounter->SetValue(target);
    }
    // Enabled again after the values are set, because the counter switched itself off at the end
    // of its last count.
    ValueCounter->SetEnabled(true);
}

bool BucksCounter::Figures(float& target, float& start) const {
    const AvatarFlags* flags = RunFlags();
    if (flags == nullptr) {
        return false;
    }
    target = static_cast<float>(flags->collectedBucks);
    start = 0.0f;
    return true;
}

bool SkulliesCounter::Figures(float& target, float& start) const {
    const AvatarFlags* flags = RunFlags();
    if (flags == nullptr) {
        return false;
    }
    target = static_cast<float>(flags->collectedCoins);
    start = 0.0f;
    return true;
}

bool MetersCounter::Figures(float& target, float& start) const {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->Score() == nullptr) {
        return false;
    }
    target = static_cast<float>(player->Score()->Score());
    start = 0.0f;
    return true;
}

bool TotalBucksCounter::Figures(float& target, float& start) const {
    const GameData* save = GameData::Instance();
    const AvatarFlags* flags = RunFlags();
    if (save == nullptr || flags == nullptr) {
        return false;
    }
    target = static_cast<float>(save->PlayerHardCash());
    // The saved total is taken to include this run's bucks already: with 130 saved and 30
    // collected, the count goes from 100 to 130.
    start = target - static_cast<float>(flags->collectedBucks);
    return true;
}

bool TotalSkulliesCounter::Figures(float& target, float& start) const {
    const GameData* save = GameData::Instance();
    const AvatarFlags* flags = RunFlags();
    if (save == nullptr || flags == nullptr) {
        return false;
    }
    target = static_cast<float>(save->PlayerSoftCash());
    start = target - static_cast<float>(flags->collectedCoins);
    return true;
}

// ResultScreen

void ResultScreen::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ForceMissionComplete", ForceMissionComplete);
}

void ResultScreen::OnActivated() {
    if (collected) {
        return;
    }
    collected = true;
    // Inactive children are gathered too, as the list is built only once and a counter may appear
    // later.
    for (ValueCounterGUI* counter : GetComponentsInChildren<ValueCounterGUI>(Search::IncludeInactive)) {
        valueCounters.emplace_back(counter);
    }
}

void ResultScreen::Tick() {
    if (!collected || !GUI3DManager::IsAvailable()) {
        return;
    }
    GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
    // Presses during a transition are dropped, so one cannot start a second transition on top of
    // the first.
    if (transitions == nullptr || transitions->ExecutingTransition()) {
        return;
    }
    if (!Input::WasPressed(MouseButton::Left) && !GUI3DPadController::CheckPadFire()) {
        return;
    }
    // The first press completes the running counts and stops there; only a press with nothing left
    // to count leaves the screen.
    if (ValueCounterGUI::FinishCounting(valueCounters)) {
        return;
    }
    const bool missionsDone =
        MissionsManager::IsAvailable() && !MissionsManager::Instance()->GetActiveMissionsCompleted().empty();
    GUI3DManager::Instance()->ExecuteTransition(ForceMissionComplete || missionsDone ? "GoMissionComplete" : "GoNext");
}

// ResultHighscoreHint

void ResultHighscoreHint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("scoreCounter", scoreCounter);
    fields.Add("hintTransition", hintTransition);
}

void ResultHighscoreHint::OnActivated() {
    // The handler stays on through deactivation and is removed in OnDestroyed, so it must be added
    // only on the first activation.
    if (attached) {
        return;
    }
    attached = true;
    if (scoreCounter) {
        scoreCounter->OnFinalValueReachedEvent.Add({this, &ResultHighscoreHint::OnFinalValueReached});
    }
}

void ResultHighscoreHint::OnDestroyed() {
    if (scoreCounter) {
        scoreCounter->OnFinalValueReachedEvent.Remove({this, &ResultHighscoreHint::OnFinalValueReached});
    }
}

void ResultHighscoreHint::OnFinalValueReached(ValueCounterGUI&) {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    // The hint waits for the score to finish counting, and a score equal to the stored highscore
    // is enough.
    if (player != nullptr && player->Score() != nullptr && hintTransition &&
        player->Score()->Score() >= PlayerAvatarScore::Highscore()) {
        hintTransition->StartTransition();
    }
}

}  // namespace vallundo
