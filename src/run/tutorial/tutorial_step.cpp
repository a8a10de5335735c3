/*
 * Runs one tutorial lesson in two phases: its text cards, with the game paused and the light
 * changed, then the ride, in which a subclass measures the goal. EnableTutorialStep chooses the
 * first card from how the last try ended, StepFrame turns the cards on taps, and EndTexts lifts
 * the pause and calls OnTutorialStepEnable, where the subclass clears its count and shows the bar.
 * After that each frame runs OnTutorialStepUpdate, and OnEvaluateEnd until it first answers true.
 * The GUI and the managers may be absent, so their use is guarded.
 */
#include "run/tutorial/tutorial_step.h"

#include "audio/sound_manager.h"
#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "core/startup/host_adapters.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_pad_controller.h"
#include "run/introduction_manager.h"
#include "run/pause_manager.h"
#include "run/tutorial/tutorial_collider.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "screens/tutorial/tutorial_gui.h"

namespace vallundo {

REGISTER_COMPONENT(TutorialStep);
REGISTER_COMPONENT(TutorialStepBrake);
REGISTER_COMPONENT(TutorialStepCoins);
REGISTER_COMPONENT(TutorialStepJumps);
REGISTER_COMPONENT(TutorialStepSlalom);
REGISTER_COMPONENT(TutorialStepSprint);
REGISTER_COMPONENT(TutorialStepTriggers);

namespace {

constexpr float BRIGHTNESS_TIME = 0.1f;

void SetBrightness(float brightness) {
    if (LightingManager::IsAvailable()) {
        LightingManager::Instance()->SetBrightness(brightness, BRIGHTNESS_TIME, false);
    }
}

// Without a pause manager the game runs on behind the cards, but StepFrame still holds the lesson
// until they are tapped away.
void SetPause(bool pause) {
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(pause);
    }
}

bool MogaConnected() {
    return MogaInput::IsAvailable() && MogaInput::Instance()->IsConnected();
}

TutorialButtonsGUI* Buttons() {
    return TutorialButtonsGUI::IsAvailable() ? TutorialButtonsGUI::Instance() : nullptr;
}

}  // namespace

void TutorialStepText::Describe(Fields& fields) {
    fields.Add("text", text);
    fields.Add("image", image);
}

void TutorialStep::Describe(Fields& fields) {
    fields.Add("progressTitle", progressTitle);
    fields.Add("progressBarText", progressBarText);
    fields.Add("progressBarIcon", progressBarIcon);
    fields.Add("lastStepOkText", lastStepOkText);
    fields.Add("lastStepOkImage", lastStepOkImage);
    fields.Add("stepFailText", stepFailText);
    fields.Add("stepFailImage", stepFailImage);
    fields.Add("lastStep", lastStep);
    fields.Add("segmentId", segmentId);
    fields.Add("texts", texts);
    fields.Add("showLeftButton", showLeftButton);
    fields.Add("showRightButton", showRightButton);
    fields.Add("buttonText", buttonText);
}

// Tries a text written for the controller in use, then the plain one: with a Moga pad, the id
// "Jump" is looked up as "Jump-Moga" and then as "Jump". The Shield is tested first, so it wins
// when both apply. FindText tells a missing variant apart from a found one, so defaultText is
// needed only when the plain id is looked up.
std::string TutorialStep::GetText(std::string_view id, std::string_view defaultText) {
    const GUI3DLocalization& texts = GUI3DLocalization::Instance();
    std::string_view variant;
    if (QualityManager::IsNvidiaShield()) {
        variant = "-Shield";
    } else if (MogaConnected()) {
        variant = "-Moga";
    }
    if (!variant.empty()) {
        const std::string variantId = std::string(id) + std::string(variant);
        if (const std::optional<std::string_view> text = texts.FindText(SHEET, variantId)) {
            return std::string(*text);
        }
    }
    return std::string(texts.GetText(SHEET, id, defaultText));
}

// Drops the picture under the same two conditions that make GetText look for a variant.
TutorialStepImage TutorialStep::GetImage(TutorialStepImage image) {
    return QualityManager::IsNvidiaShield() || MogaConnected() ? TutorialStepImage::None : image;
}

bool TutorialStep::TapThisFrame() {
    // Back goes on as well: a card has no other way out, and back pauses only while a lesson is ridden.
    const std::span<const Touch> touches = Input::Touches();
    // Only the frame in which the first touch begins counts, so a finger held down does not turn
    // card after card.
    const bool touched = !touches.empty() && touches.front().Phase == TouchPhase::Began;
    // The confirm input presses the control that the keys stand on: it goes on only from the card's own prompt.
    const bool confirmed = Input::WasPressed(PadButton::South) || GUI3DPadController::CheckPadFire();
    const TutorialReaperGUI* card = TutorialReaperGUI::IsAvailable() ? TutorialReaperGUI::Instance() : nullptr;
    // Without a card GUI there is no prompt to ask, and the confirm input goes on by itself.
    const bool confirmGoesOn = confirmed && (card == nullptr || card->ConfirmGoesOn());
    return touched || Input::WasPressed(MouseButton::Left) || Input::WasPressed(Key::Space) || confirmGoesOn ||
           Input::WasReleased(Key::Escape) || Input::WasPressed(PadButton::East);
}

// Gives the whole frame or nothing, by the state at the moment of the update. At 0.02 seconds a
// frame, three frames in the state out of five add 0.06 seconds.
float TutorialStep::TimeIn(ActionCode state, float deltaTime) const {
    return PlayerState() == state ? deltaTime : 0.0f;
}

// NONE stands for a missing player; it matches none of the states that the lessons time or count,
// so their progress stands still.
ActionCode TutorialStep::PlayerState() const {
    return CharHelper::Available() ? CharHelper::GetAvatarState() : ActionCode::NONE;
}

void TutorialStep::EnableTutorialStep(TutorialStepStatus status) {
    lastStepStatus = status;
    progressGui = TutorialProgressGUI::IsAvailable() ? TutorialProgressGUI::Instance() : nullptr;
    reaperGui = TutorialReaperGUI::IsAvailable() ? TutorialReaperGUI::Instance() : nullptr;
    stepEnabled = true;
    textOffset = 0;
    completed = false;
    waitingTexts = !texts.empty();
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    playerFlags = CharHelper::IsAvailable() ? CharHelper::GetAvatarFlags() : nullptr;
    // A lesson without texts starts the ride at once and shows no result of the last try.
    // FinishTutorial is called from EndTexts alone, so a lesson marked lastStep needs at least one
    // text to end the tutorial.
    if (!waitingTexts) {
        SetBrightness(1.0f);
        OnTutorialStepEnable();
        return;
    }
    if (TutorialProgressGUI* progress = progressGui.Get()) {
        progress->Hide();
    }
    // The result of the last try comes before the lesson's own cards. lastStepStatus stays set
    // meanwhile, which tells StepFrame to begin texts at 0 on the next accepted tap.
    if (status == TutorialStepStatus::Success && !lastStepOkText.empty()) {
        ShowText(lastStepOkText, lastStepOkImage);
    } else if (status == TutorialStepStatus::Fail && !stepFailText.empty()) {
        ShowText(stepFailText, stepFailImage);
    } else {
        ShowText(texts[textOffset].text, texts[textOffset].image);
    }
    SetBrightness(SCREEN_BRIGHTNESS);
    if (TutorialButtonsGUI* buttons = Buttons()) {
        buttons->Hide();
    }
    SetPause(true);
}

void TutorialStep::DisableTutorialStep() {
    // Calls OnTutorialStepDisable only if the ride had begun, so it pairs with
    // OnTutorialStepEnable. A second call finds stepEnabled false and does nothing more.
    if (stepEnabled && !waitingTexts) {
        OnTutorialStepDisable();
    }
    stepEnabled = false;
}

void TutorialStep::Tick() {
    if (!stepEnabled) {
        return;
    }
    // The first lesson is ready under the opening film: the press that skips the film is not a tap on a card that
    // has yet to show.
    const bool filmPlaying =
        IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive();
    StepFrame(TapThisFrame() && !filmPlaying, Time::RealTime(), Time::DeltaTime());
}

void TutorialStep::StepFrame(bool tapped, float realTime, float deltaTime) {
    if (!stepEnabled) {
        return;
    }
    if (waitingTexts) {
        // The gap is measured in real time because the pause stops the time scale while cards are
        // up. A tap that comes too soon is dropped, not kept for later, and does not lengthen the
        // wait, since only an accepted tap sets lastTouchTime.
        if (!tapped || realTime - lastTouchTime <= MIN_TIME_BETWEEN_TEXTS) {
            return;
        }
        lastTouchTime = realTime;
        // After a success with an ok text and two cards, the taps lead from the ok text to
        // texts[0], then to texts[1], then to EndTexts.
        if (lastStepStatus != TutorialStepStatus::None) {
            lastStepStatus = TutorialStepStatus::None;
            textOffset = 0;
        } else {
            ++textOffset;
        }
        if (textOffset < static_cast<int>(texts.size())) {
            ShowText(texts[textOffset].text, texts[textOffset].image);
        } else {
            EndTexts();
        }
        // The tap that closes the last card ends its frame here, so measuring starts on the next
        // frame, after OnTutorialStepEnable has cleared the count.
        return;
    }
    // Updated before the goal is tested, so the test sees this frame's progress. Updates go on
    // after the goal is met, while completed keeps the sound and the hiding of the buttons to one
    // time. The lesson stays enabled; TutorialDoor tells the track generator when the rider
    // reaches the end.
    OnTutorialStepUpdate(deltaTime);
    if (!completed && OnEvaluateEnd()) {
        completed = true;
        if (!progressBarText.empty()) {
            SoundManager::PlayFx(SndIdInGame::SND_MISSION_COMPLETE);
        }
        if (TutorialButtonsGUI* buttons = Buttons()) {
            buttons->Hide();
        }
    }
}

void TutorialStep::ShowText(std::string_view id, TutorialStepImage image) {
    // Keeps the id that was asked for, not the controller's variant, and is set even when there is
    // no card GUI.
    shownText = id;
    if (reaperGui) {
        reaperGui->Show(GetText(id), GetImage(image));
    }
}

void TutorialStep::EndTexts() {
    SetBrightness(1.0f);
    SetPause(false);
    if (reaperGui) {
        reaperGui->Hide();
    }
    // Cleared before the calls below, so a DisableTutorialStep made from here on also reaches
    // OnTutorialStepDisable.
    waitingTexts = false;
    if (TutorialButtonsGUI* buttons = Buttons()) {
        // The left button wins when both flags are set.
        if (showLeftButton) {
            buttons->ShowLeft(GetText(buttonText));
        } else if (showRightButton) {
            buttons->ShowRight(GetText(buttonText));
        } else {
            buttons->Hide();
        }
    }
    OnTutorialStepEnable();
    // The last lesson ends the tutorial as soon as its cards are read; no goal is awaited.
    if (lastStep && TutorialTrackGenerator::Instance() != nullptr) {
        TutorialTrackGenerator::Instance()->FinishTutorial();
    }
}

// Sets the bar up from 0 to max, as whole numbers or as a float. With plainDescription the
// description is looked up under its own id, without the controller variants that GetText tries;
// the title still goes through GetText.
void TutorialStep::ShowProgress(bool integer, float max, bool plainDescription) {
    if (TutorialProgressGUI* progress = progressGui.Get()) {
        const std::string description =
            plainDescription ? std::string(GUI3DLocalization::Instance().GetText(SHEET, progressBarText, MISSING_TEXT))
                             : GetText(progressBarText);
        if (integer) {
            progress->ShowProgressInteger(description, 0, static_cast<int>(max));
        } else {
            progress->ShowProgressFloat(description, 0.0f, max);
        }
        progress->UpdateIcon(progressBarIcon);
        progress->ShowTitle(GetText(progressTitle));
    }
}

void TutorialStep::UpdateProgress(float count, float max) {
    if (TutorialProgressGUI* progress = progressGui.Get()) {
        // The count is passed on unclamped and may exceed max, since updates continue after the
        // goal is met.
        progress->UpdateProgress(count, max);
    }
}

void TutorialStepBrake::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("timeToBrake", timeToBrake);
}

void TutorialStepBrake::OnTutorialStepEnable() {
    // Cleared at each enabling, so a repeated lesson starts from nothing.
    brakeTime = 0.0f;
    ShowProgress(false, timeToBrake, true);
}

void TutorialStepBrake::OnTutorialStepUpdate(float deltaTime) {
    // Braking adds up over the whole ride; letting go stops the clock but does not set it back.
    brakeTime += TimeIn(ActionCode::BRAKING, deltaTime);
    UpdateProgress(brakeTime, timeToBrake);
}

void TutorialStepSlalom::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("timeToSlalom", timeToSlalom);
}

void TutorialStepSlalom::OnTutorialStepEnable() {
    slalomTime = 0.0f;
    ShowProgress(false, timeToSlalom);
}

void TutorialStepSlalom::OnTutorialStepUpdate(float deltaTime) {
    slalomTime += TimeIn(ActionCode::SLALOMING, deltaTime);
    UpdateProgress(slalomTime, timeToSlalom);
}

void TutorialStepSprint::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("timeToSprint", timeToSprint);
}

void TutorialStepSprint::OnTutorialStepEnable() {
    sprintTime = 0.0f;
    ShowProgress(false, timeToSprint);
}

void TutorialStepSprint::OnTutorialStepUpdate(float deltaTime) {
    // With a goal of 2 seconds, a sprint of 1.5 seconds and a later one of 0.5 seconds fill the
    // bar together.
    sprintTime += TimeIn(ActionCode::SPRINTING, deltaTime);
    UpdateProgress(sprintTime, timeToSprint);
}

void TutorialStepCoins::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("coinsToCollect", coinsToCollect);
}

int TutorialStepCoins::Collected() const {
    // The player's counter is not reset for the lesson, so the lesson counts the difference: 12
    // coins at the start and 17 now give 5.
    return playerFlags != nullptr ? playerFlags->collectedCoins - startingCoins : 0;
}

void TutorialStepCoins::OnTutorialStepEnable() {
    // Read when the ride begins, after the cards, so coins from before do not count.
    startingCoins = playerFlags != nullptr ? playerFlags->collectedCoins : 0;
    ShowProgress(true, static_cast<float>(coinsToCollect));
}

void TutorialStepCoins::OnTutorialStepUpdate(float /*deltaTime*/) {
    UpdateProgress(static_cast<float>(Collected()), static_cast<float>(coinsToCollect));
}

void TutorialStepJumps::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("jumpsToExecute", jumpsToExecute);
}

void TutorialStepJumps::OnTutorialStepEnable() {
    jumps = 0;
    // NONE is not a jump state, so a rider already in the air at the first update counts as one
    // jump.
    lastPlayerState = ActionCode::NONE;
    ShowProgress(true, static_cast<float>(jumpsToExecute));
}

// Counts entries into a jump, not frames in the air, and a double jump belongs to the jump it grew
// from: NONE, JUMPING, JUMPING, DOUBLE_JUMPING, NONE, JUMPING makes 2. It must see the state at
// each update, or a landing between two jumps is missed and they count as one.
void TutorialStepJumps::SeeState(ActionCode state) {
    const auto inJump = [](ActionCode code) {
        return code == ActionCode::JUMPING || code == ActionCode::DOUBLE_JUMPING;
    };
    if (inJump(state) && !inJump(lastPlayerState)) {
        ++jumps;
    }
    lastPlayerState = state;
}

void TutorialStepJumps::OnTutorialStepUpdate(float /*deltaTime*/) {
    SeeState(PlayerState());
    UpdateProgress(static_cast<float>(jumps), static_cast<float>(jumpsToExecute));
}

void TutorialStepTriggers::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("triggerIds", triggerIds);
}

void TutorialStepTriggers::OnTutorialStepEnable() {
    hitTriggers.clear();
    // The goal is the number of entries in triggerIds, while hitTriggers holds each name once, so
    // the ids must differ: with the same id listed twice, the count stops at 1 of 2.
    ShowProgress(true, static_cast<float>(triggerIds.size()));
}

void TutorialStepTriggers::SeeMarkersAround(Vec3 position) {
    // Static, so its storage is reused from frame to frame; the lessons of this type share it.
    static std::vector<Ref<Collider>> found;
    Physics::OverlapSphere(position, REACH, ALL_LAYERS, found);
    for (const Ref<Collider>& collider : found) {
        // The collider may sit on a child of the marker, so the search goes up through its
        // parents.
        const TutorialCollider* marker = collider ? collider->GetComponentInParent<TutorialCollider>() : nullptr;
        if (marker == nullptr) {
            continue;
        }
        const std::string& id = marker->TutorialColliderId();
        // The rider stays within reach of a marker for many frames, so a name already held is
        // skipped. Names that the lesson does not ask for are ignored.
        if (std::ranges::find(triggerIds, id) != triggerIds.end() &&
            std::ranges::find(hitTriggers, id) == hitTriggers.end()) {
            hitTriggers.push_back(id);
        }
    }
}

void TutorialStepTriggers::OnTutorialStepUpdate(float /*deltaTime*/) {
    // Markers are found by asking at each update, so the rider must be within REACH of one at the
    // moment of an update. Without a player the count simply stays as it is.
    if (const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr) {
        SeeMarkersAround(player->GetTransform().Position());
    }
    UpdateProgress(static_cast<float>(hitTriggers.size()), static_cast<float>(triggerIds.size()));
}

}  // namespace vallundo
