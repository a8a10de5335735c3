/*
 * Drives what the player sees in the tutorial: the reaper's card with its looping pictures, the
 * lesson's progress panel, the pulsing hint buttons, and the ways to skip or pause. The card's
 * Show picks a list of poses, and its Tick steps through them on real time, brings in the "go on"
 * prompt after a wait and lends the pad's keys to the card. The progress panel redraws only when
 * its count or goal changes, so an exercise starts with one of the ShowProgress calls and goes on
 * with UpdateProgress. Skipping happens under a white fade, and the pause key waits until the card
 * is gone.
 */
#include "screens/tutorial/tutorial_gui.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/startup/host_adapters.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/math/rotation.h"
#include "engine/render/screen_fade.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "run/game_logic.h"
#include "run/pause_manager.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "screens/hud/button_pulse.h"
#include "screens/missions/mission_gui.h"

namespace vallundo {

REGISTER_COMPONENT(TutorialReaperGUI);
REGISTER_COMPONENT(TutorialProgressGUI);
REGISTER_COMPONENT(TutorialButtonsGUI);
REGISTER_COMPONENT(SkipTutorialButton);
REGISTER_COMPONENT(TutorialPauseKey);

namespace {

using ImageFrame = TutorialReaperGUI::ImageFrame;
using ImageId = TutorialReaperGUI::ImageId;

/// The shortest time that a pose is held, so that a zero in the table cannot stall the picture.
constexpr float SHORTEST_FRAME = 0.01f;
/// Seconds between two toggles of the tilde.
constexpr float TILDE_TOGGLE = 1.0f / static_cast<float>(TutorialReaperGUI::TILDE_BLINK_RATE);
// UpdateImage walks this list to switch off each picture but the current one. A new ImageId has to
// be added here and in PictureOf, or its picture is never switched on or off.
constexpr std::array ALL_PICTURES{ImageId::Idle, ImageId::Tap, ImageId::AdrenalineBar, ImageId::Keys};

// One lasting empty list, so that FrameOfTable can return a reference even for an image that the
// table does not have.
const std::vector<ImageFrame>& NoFrames() {
    static const std::vector<ImageFrame> none;
    return none;
}

}  // namespace

// By TutorialStepImage; a scale x of -1 mirrors the picture to the left hand.
const std::array<std::vector<ImageFrame>, 7> TutorialReaperGUI::framesTutorialStepImage{{
    {},
    {{ImageId::Idle, -20, 1, 1, 0.75f},
     {ImageId::Idle, 0, 1, 1, 0.75f},
     {ImageId::Idle, 20, 1, 1, 0.75f},
     {ImageId::Idle, 0, 1, 1, 0.75f}},
    {{ImageId::Idle, 0, -1, 1, 0.75f}, {ImageId::Tap, 0, -1, 1, 0.75f}},
    {{ImageId::Idle, 0, 1, 1, 0.75f}, {ImageId::Tap, 0, 1, 1, 0.75f}},
    {{ImageId::Idle, 0, -1, 1, 0.35f},
     {ImageId::Idle, 0, -1, 1, 0.35f},
     {ImageId::Tap, -5, -1, 1, 0.175f},
     {ImageId::Idle, -20, -1, 1, 0.525f},
     {ImageId::Idle, -10, -1, 1, 0.35f}},
    {{ImageId::Idle, 0, 1, 1, 0.75f}, {ImageId::Tap, 0, 1, 1, 0.75f}, {ImageId::Tap, 0, 1, 1, 0.75f}},
    {{ImageId::AdrenalineBar, 273.5f, 1, 1, 0.75f}},
}};

namespace {

// A pose of the keys has no turn and no mirroring; the poses differ only in the skin and the time.
// The skin's number is cast as it is, without a check.
ImageFrame KeysFrame(int skin, float time) {
    return ImageFrame{ImageId::Keys, 0.0f, 1.0f, 1.0f, time, static_cast<GUI3DSkinType>(skin)};
}

// An image past the table's end gives the empty list, as entry 0 does, and UpdateImage then shows
// the reaper alone. A new TutorialStepImage needs an entry in both tables, at the index of its
// value.
const std::vector<ImageFrame>& FrameOfTable(const std::array<std::vector<ImageFrame>, 7>& table,
                                            TutorialStepImage image) {
    const auto index = static_cast<std::size_t>(image);
    return index < table.size() ? table[index] : NoFrames();
}

}  // namespace

const std::vector<ImageFrame>& TutorialReaperGUI::FramesOf(TutorialStepImage image) {
    return FrameOfTable(framesTutorialStepImage, image);
}

// The table is built at the first call, not at program start, because its last entry copies one
// from framesTutorialStepImage, which must be filled by then. The adrenaline bar looks the same
// with keys or phone.
const std::vector<ImageFrame>& TutorialReaperGUI::KeyFramesOf(TutorialStepImage image) {
    // The skins of the keys' pictures: the arrows, X (jump), Z (brake) and Z over the arrows (carve).
    enum : int { ARROWS = 904, ARROW_LEFT, ARROW_RIGHT, X_UP, X_DOWN, Z_UP, Z_DOWN, CARVE, CARVE_LEFT, CARVE_RIGHT };
    // By TutorialStepImage, as the phone's frames.
    static const std::array<std::vector<ImageFrame>, 7> keyFrames{{
        {},
        {KeysFrame(ARROW_LEFT, 0.75f), KeysFrame(ARROWS, 0.5f), KeysFrame(ARROW_RIGHT, 0.75f), KeysFrame(ARROWS, 0.5f)},
        {KeysFrame(Z_UP, 0.75f), KeysFrame(Z_DOWN, 0.75f)},
        {KeysFrame(X_UP, 0.75f), KeysFrame(X_DOWN, 0.75f)},
        {KeysFrame(CARVE, 0.35f), KeysFrame(CARVE_LEFT, 0.6f), KeysFrame(CARVE, 0.2f), KeysFrame(CARVE_RIGHT, 0.6f)},
        {KeysFrame(X_UP, 0.75f), KeysFrame(X_DOWN, 1.5f)},
        framesTutorialStepImage[static_cast<std::size_t>(TutorialStepImage::AdrenalineBar)],
    }};
    return FrameOfTable(keyFrames, image);
}

// A scene without a keys picture falls back to the phone's poses, whatever the platform.
bool TutorialReaperGUI::ShowsKeys() const {
    return keysImage && Application::CurrentPlatform() != Platform::Android;
}

void TutorialReaperGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("descriptionText", descriptionText);
    fields.Add("transition", transition);
    fields.Add("tildeImage", tildeImage);
    fields.Add("ipadIdleImage", ipadIdleImage);
    fields.Add("ipadTapImage", ipadTapImage);
    fields.Add("zaruviImage", zaruviImage);
    fields.Add("adrenalineBarImage", adrenalineBarImage);
    fields.Add("keysImage", keysImage);
    fields.Add("tapToContinueTransition", tapToContinueTransition);
    fields.Add("goOnButton", goOnButton);
}

// May be called while another card is in: the pose, the prompt and its wait all start afresh. The
// text and pictures are set even if the transition is missing.
void TutorialReaperGUI::Show(std::string_view description, TutorialStepImage image) {
    const float now = Time::RealTime();
    frameTime = now;
    frameOffset = 0;
    frames = ShowsKeys() ? KeyFramesOf(image) : FramesOf(image);
    if (descriptionText) {
        descriptionText->SetText(description);
    }
    if (transition) {
        transition->StartIntroTransition();
    }
    if (tapToContinueTransition) {
        tapToContinueTransition->Reset();
    }
    // The wait for the "go on" prompt counts from here, so a second card does not inherit the time
    // that the first one was shown.
    showTime = now;
    shown = true;
    // The first pose is set at once. Left to Tick, the last card's picture would stay until
    // frameDuration had passed.
    UpdateImage();
}

// Its prompt goes with the card, and the keys may move sideways again: a card put away must not leave its
// "go on" prompt behind or keep Left and Right from the screen's controls.
void TutorialReaperGUI::Hide() {
    // Clearing this also makes the next LendKeys switch the pad off again, where the card has a
    // goOnButton. The sideways hold is released right here, without waiting for another Tick.
    shown = false;
    if (GUI3DPadController::IsAvailable()) {
        GUI3DPadController::Instance()->HoldSideways(false);
    }
    if (transition) {
        transition->StartOutroTransition();
    }
    if (tapToContinueTransition) {
        tapToContinueTransition->StartOutroTransition();
    }
}

void TutorialReaperGUI::OnActivated() {
    // A text given before the screen came in shows once it is there.
    if (shown && transition) {
        transition->StartIntroTransition();
    }
}

// Gives null for a picture that the scene does not set, so callers must check. The keys' picture
// is held as a GUI control, hence the step to its object.
SceneObject* TutorialReaperGUI::PictureOf(ImageId id) const {
    switch (id) {
        case ImageId::Idle:
            return ipadIdleImage.Get();
        case ImageId::Tap:
            return ipadTapImage.Get();
        case ImageId::AdrenalineBar:
            return adrenalineBarImage.Get();
        case ImageId::Keys:
            return keysImage ? &keysImage->Object() : nullptr;
    }
    return nullptr;
}

// Shows the pose at frameOffset, then moves frameOffset on. Between two calls currentFrame is thus
// the pose in view and frameOffset the one that comes next, which TurnPhone relies on.
void TutorialReaperGUI::UpdateImage() {
    const bool reaperAlone = frames.empty();
    if (zaruviImage) {
        zaruviImage->SetActive(reaperAlone);
    }
    // Leaves before the list is indexed and before the modulo by its size, neither of which works
    // with an empty list.
    if (reaperAlone) {
        for (const ImageId id : ALL_PICTURES) {
            if (SceneObject* picture = PictureOf(id)) {
                picture->SetActive(false);
            }
        }
        return;
    }
    currentFrame = frames[static_cast<std::size_t>(frameOffset)];
    for (const ImageId id : ALL_PICTURES) {
        if (SceneObject* picture = PictureOf(id)) {
            picture->SetActive(id == currentFrame.id);
        }
    }
    // The key poses share one picture, so going from one to the next changes its skin instead of
    // switching objects.
    if (currentFrame.id == ImageId::Keys && keysImage) {
        keysImage->RefreshMaterial(currentFrame.keys);
    }
    if (SceneObject* picture = PictureOf(currentFrame.id)) {
        // Sets the pose's own angle and mirroring. For the adrenaline bar and the keys this angle
        // stays, as TurnPhone moves only the two phone pictures.
        picture->GetTransform().SetLocalRotation(AngleAxis(currentFrame.rotation, FORWARD));
        picture->GetTransform().SetLocalScale(Vec3(currentFrame.scaleX, currentFrame.scaleY, 1.0f));
    }
    // Wraps round to loop the list: with four poses the offset goes 1, 2, 3, 0. A list of one pose
    // is its own next pose and stands still.
    frameOffset = (frameOffset + 1) % static_cast<int>(frames.size());
    // An entry's time is the time taken to reach it from the pose before. In the tilt list, the
    // phone at -20 gets 0.75 s to arrive at 0. The lower limit also keeps TurnPhone from dividing
    // by zero.
    frameDuration = std::max(frames[static_cast<std::size_t>(frameOffset)].time, SHORTEST_FRAME);
}

// Turns the phone evenly from the current pose to the next. From -20 to 0 in 0.75 s, it stands at
// -10 after 0.375 s. The share is clamped, so a slow frame cannot turn it past the next pose.
// Needs a list that is not empty.
void TutorialReaperGUI::TurnPhone(float now) {
    const float share = std::clamp((now - frameTime) / frameDuration, 0.0f, 1.0f);
    const float next = frames[static_cast<std::size_t>(frameOffset)].rotation;
    const float angle = currentFrame.rotation + share * (next - currentFrame.rotation);
    // Both phone pictures turn, though at most one is in view, so idle and tap keep the same
    // angle.
    for (SceneObject* picture : {ipadIdleImage.Get(), ipadTapImage.Get()}) {
        if (picture != nullptr) {
            picture->GetTransform().SetLocalRotation(AngleAxis(angle, FORWARD));
        }
    }
}

void TutorialReaperGUI::Tick() {
    const float now = Time::RealTime();
    if (!frames.empty()) {
        // The step comes before TurnPhone and restarts frameTime, so the new pose begins at share
        // 0. After a long frame only one pose is stepped; lost time is not caught up.
        if (now > frameTime + frameDuration) {
            UpdateImage();
            frameTime = now;
        }
        TurnPhone(now);
    }
    // The tilde blinks by its own clock, whether a card is shown or not.
    if (tildeImage && now - lastTildeTime > TILDE_TOGGLE) {
        tildeImage->SetActive(!tildeImage->ActiveSelf());
        lastTildeTime = now;
    }
    if (shown && tapToContinueTransition && now - showTime > TAP_TO_CONTINUE_SHOW_TIME) {
        tapToContinueTransition->StartIntroTransition();
    }
    LendKeys();
}

// Runs on each tick, since a popup may open or close while the card is in. The sideways hold
// follows the card in any scene; the pad is switched on and off only where there is a goOnButton.
void TutorialReaperGUI::LendKeys() const {
    GUI3DPadController* pad = GUI3DPadController::IsAvailable() ? GUI3DPadController::Instance() : nullptr;
    // A popup takes the keys for its lifetime and gives them back as it found them.
    const bool popup = GUI3DManager::IsAvailable() && GUI3DManager::Instance()->IsPopupShowing();
    // A card tells how to steer with the side arrows: pressed to try, they must not carry the keys to the way out of
    // the tutorial, which the next Return would take.
    if (pad != nullptr) {
        pad->HoldSideways(shown && !popup);
    }
    // During a popup the pad's state is left alone, or the popup would give back a state that is
    // no longer right. With the state already matching there is nothing to do, so Refresh runs
    // once per switch and not each tick.
    if (!goOnButton || pad == nullptr || popup || pad->Enabled() == shown) {
        return;
    }
    pad->SetEnabled(shown);
    if (shown) {
        pad->Refresh();
    }
}

// Tells whether a confirm press belongs to the card. With no pad, a disabled pad or nothing
// selected it does; with another control selected the press is that control's, and must not move
// the lesson on as well.
bool TutorialReaperGUI::ConfirmGoesOn() const {
    const GUI3DPadController* pad = GUI3DPadController::IsAvailable() ? GUI3DPadController::Instance() : nullptr;
    const GUI3DInteractiveObject* selected = pad != nullptr && pad->Enabled() ? pad->SelectedObject() : nullptr;
    return selected == nullptr || selected == goOnButton.Get();
}

void TutorialProgressGUI::Describe(Fields& fields) {
    fields.Add("titleText", titleText);
    fields.Add("stepDescriptionText", stepDescriptionText);
    fields.Add("progressText", progressText);
    fields.Add("titleTransition", titleTransition);
    fields.Add("progressBarTransition", progressBarTransition);
    fields.Add("missionCompleteIconTransition", missionCompleteIconTransition);
    fields.Add("Icon", Icon);
    fields.Add("IconBackground", IconBackground);
    fields.Add("progressBar", progressBar);
}

void TutorialProgressGUI::Initialize() {
    // The tick of a lesson done goes at once, so that the next lesson's panel does not slide in already ticked.
    if (missionCompleteIconTransition) {
        missionCompleteIconTransition->Reset();
    }
}

// The count is capped at the goal: 7 of 5 reads "5 / 5". Without the integer format, 2.5 of 10
// reads "2.50 / 10.00".
std::string TutorialProgressGUI::FormatProgress(float count, float max, bool integer) {
    count = std::min(count, max);
    return integer ? fmt::format("{:.0f} / {:.0f}", count, max) : fmt::format("{:.2f} / {:.2f}", count, max);
}

void TutorialProgressGUI::ShowProgressInteger(std::string_view description, int count, int max) {
    if (stepDescriptionText) {
        stepDescriptionText->SetText(description);
    }
    // Has to be set before UpdateProgress, which formats the text by it.
    useInteger = true;
    // A new exercise is drawn afresh in its own format, even with the same count and goal as the last.
    lastCount = -1.0f;
    UpdateProgress(static_cast<float>(count), static_cast<float>(max));
}

void TutorialProgressGUI::ShowProgressFloat(std::string_view description, float count, float max) {
    if (stepDescriptionText) {
        stepDescriptionText->SetText(description);
    }
    useInteger = false;
    lastCount = -1.0f;  // As above.
    UpdateProgress(count, max);
}

// Can be called each frame, as an unchanged count and goal return early. The cap comes before that
// test: with a goal of 5, a count of 6 after 5 is again 5, and the tick's intro is not started
// twice.
void TutorialProgressGUI::UpdateProgress(float count, float max) {
    count = std::min(count, max);
    if (count == lastCount && max == lastMax) {
        return;
    }
    // An exercise shown with 0 leaves lastCount at 0, so a following count of 1 starts the intro
    // and a count of 2 does not. The -1 set for a new exercise is not taken for zero.
    if (count > 0.0f && lastCount == 0.0f && progressBarTransition) {
        // The bar comes in with the first bit of progress.
        progressBarTransition->StartIntroTransition();
    }
    lastMax = max;
    lastCount = count;
    if (progressBar) {
        // The bar takes whole percent, cut off and not rounded: 2 of 3 gives 66. A goal of zero
        // gives 0 instead of a division by zero.
        progressBar->SetProgress(max > 0.0f ? static_cast<int>(count * 100.0f / max) : 0);
    }
    if (progressText) {
        progressText->SetText(FormatProgress(count, max, useInteger));
    }
    if (missionCompleteIconTransition) {
        if (count >= max) {
            missionCompleteIconTransition->StartIntroTransition();
        } else {
            // Below the goal the tick is taken away, so one earned in the exercise before does not
            // stay on the next.
            missionCompleteIconTransition->Reset();
        }
    }
}

// The lesson borrows the missions' icons and their sizing; the background is the easy one for each
// icon.
void TutorialProgressGUI::UpdateIcon(MissionIconType icon) {
    if (Icon) {
        MissionGUI::ShowInSkinSize(*Icon, MissionIconFactory::GetSkinId(icon));
    }
    if (IconBackground) {
        MissionGUI::ShowInSkinSize(*IconBackground, MissionGUI::ICON_BACKGROUND_EASY_SKIN);
    }
}

void TutorialProgressGUI::ShowTitle(std::string_view title) {
    if (titleText) {
        titleText->SetText(title);
    }
    if (titleTransition) {
        titleTransition->StartIntroTransition();
    }
}

// The count and texts stay as they are; the next ShowProgress call overwrites them.
void TutorialProgressGUI::Hide() {
    if (titleTransition) {
        titleTransition->StartOutroTransition();
    }
    if (progressBarTransition) {
        progressBarTransition->StartOutroTransition();
    }
    // The tick of a lesson done goes at once, so that the next lesson's panel does not slide in already ticked.
    if (missionCompleteIconTransition) {
        missionCompleteIconTransition->Reset();
    }
}

void TutorialButtonsGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("transition", transition);
    fields.Add("leftButton", leftButton);
    fields.Add("rightButton", rightButton);
    fields.Add("leftText", leftText);
    fields.Add("rightText", rightText);
    fields.Add("curve", curve);
    fields.Add("blinkTime", blinkTime);
}

void TutorialButtonsGUI::Initialize() {
    if (leftButton) {
        leftButton->PressEvent.Add({this, &TutorialButtonsGUI::OnLeftPress});
        // The size at rest, read before any pulse has changed it. Show and the press handlers use
        // it to bring the button back to its size.
        leftScale = leftButton->GetTransform().LocalScale();
    }
    if (rightButton) {
        rightButton->PressEvent.Add({this, &TutorialButtonsGUI::OnRightPress});
        rightScale = rightButton->GetTransform().LocalScale();
    }
}

// Takes off the same handlers that Initialize added, so that a button that outlives this component
// does not call into it.
void TutorialButtonsGUI::Destroy() {
    if (leftButton) {
        leftButton->PressEvent.Remove({this, &TutorialButtonsGUI::OnLeftPress});
    }
    if (rightButton) {
        rightButton->PressEvent.Remove({this, &TutorialButtonsGUI::OnRightPress});
    }
}

void TutorialButtonsGUI::ShowLeft(std::string_view text) {
    Show(true, text);
}

void TutorialButtonsGUI::ShowRight(std::string_view text) {
    Show(false, text);
}

// Shows one side's button and puts the other away, so a new hint replaces the last one without a
// Hide between them.
void TutorialButtonsGUI::Show(bool left, std::string_view text) {
    if (transition) {
        transition->StartIntroTransition();
    }
    if (leftButton) {
        leftButton->Object().SetActive(left);
        // The last hint may have been replaced in mid-pulse, with the button larger or smaller
        // than at rest.
        leftButton->GetTransform().SetLocalScale(leftScale);
    }
    if (rightButton) {
        rightButton->Object().SetActive(!left);
        rightButton->GetTransform().SetLocalScale(rightScale);
    }
    blinkLeft = left;
    blinkRight = !left;
    // Each side has its own pulse clock; from zero, the pulse starts at the beginning of the
    // curve.
    leftBlinkTime = 0.0f;
    rightBlinkTime = 0.0f;
    runButtons.HintShown();
    if (GUI3DText* label = left ? leftText.Get() : rightText.Get()) {
        label->SetText(text);
    }
}

void TutorialButtonsGUI::OnLeftPress(const GUI3DOnPressEvent&) {
    if (leftButton) {
        EndPulse(*leftButton, leftScale, blinkLeft);
    }
}

void TutorialButtonsGUI::OnRightPress(const GUI3DOnPressEvent&) {
    if (rightButton) {
        EndPulse(*rightButton, rightScale, blinkRight);
    }
}

void TutorialButtonsGUI::Tick() {
    // The pulse runs on the frame's game time, unlike the reaper's card, which goes by real time.
    const float dt = Time::DeltaTime();
    if (blinkLeft && leftButton) {
        PulseButton(*leftButton, leftScale, leftBlinkTime, dt, curve, blinkTime);
    }
    if (blinkRight && rightButton) {
        PulseButton(*rightButton, rightScale, rightBlinkTime, dt, curve, blinkTime);
    }
}

void TutorialButtonsGUI::LateTick() {
    runButtons.PassOn(leftButton.Get(), rightButton.Get());
}

void TutorialButtonsGUI::Hide() {
    if (leftButton) {
        leftButton->Object().SetActive(false);
    }
    if (rightButton) {
        rightButton->Object().SetActive(false);
    }
    // Stops Tick from pulsing buttons that are put away. Their scale may be left in mid-pulse, as
    // Show sets it again.
    blinkLeft = false;
    blinkRight = false;
    if (transition) {
        transition->StartOutroTransition();
    }
}

void SkipTutorialButton::Describe(Fields& fields) {
    fields.Add("button", button);
}

void SkipTutorialButton::OnActivated() {
    // Cleared here as well as in OnFadedOut, so that a button put away during a fade still answers
    // when it comes back.
    fading = false;
    // Without a button set in the scene, the control on this same object is used.
    if (!button) {
        button = GetComponent<GUI3DInteractiveObject>();
    }
    if (button) {
        button->ReleaseEvent.Add({this, &SkipTutorialButton::OnRelease});
    }
}

// Each activation adds the handler, so each deactivation has to remove it, or it would be added
// again the next time.
void SkipTutorialButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &SkipTutorialButton::OnRelease});
    }
}

void SkipTutorialButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    // The pad adapter's B is its back button; held, it does not also skip the lessons.
    const bool adapterBack =
        MogaInput::IsAvailable() && MogaInput::Instance()->IsConnected() && MogaInput::Instance()->GetButtonB();
    // A second press during the fade would start another one and skip the tutorial twice.
    if (fading || adapterBack) {
        return;
    }
    fading = true;
    // The white covers the jump from the lessons to the endless track.
    ScreenFade::SetFadeColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The skip itself waits for OnFadedOut, when the screen is fully white.
    ScreenFade::FadeOut(FADE_TIME, {this, &SkipTutorialButton::OnFadedOut});
}

// The fade in runs even without a track generator, or the screen would stay white.
void SkipTutorialButton::OnFadedOut() {
    fading = false;
    if (TutorialTrackGenerator* generator = TutorialTrackGenerator::Instance()) {
        generator->SkipTutorial();
    }
    ScreenFade::FadeIn(FADE_TIME);
}

// TutorialPauseKey

void TutorialPauseKey::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("narrator", narrator);
}

void TutorialPauseKey::Tick() {
    const bool back =
        Input::WasReleased(Key::Escape) || Input::WasPressed(PadButton::East) || Input::WasPressed(PadButton::Start);
    // Once the game is paused, these same keys belong to the pause menu.
    if (!back || PauseManager::Pause() || !GameLogic::IsAvailable()) {
        return;
    }
    // Anything but Hide means that the card is in or still moving, and the key does not pause
    // then. Without a narrator set, this check is left out.
    if (narrator && narrator->CurrentState != GUI3DTransition::States::Hide) {
        return;
    }
    if (GUI3DManager::IsAvailable() && GUI3DManager::Instance()->IsPopupShowing()) {
        return;
    }
    // Pauses directly, as TryToPause, which the HUD's button uses, holds the pause menu back
    // during the lessons. The checks above stand in for its own.
    GameLogic::Instance()->Pause();
}

}  // namespace vallundo
