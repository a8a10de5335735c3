#include "run/tutorial/tutorial_step.h"

#include "audio/sound_manager.h"
#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_localization.h"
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

void SetPause(bool pause) {
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(pause);
    }
}

TutorialProgressGUI* Progress() {
    return TutorialProgressGUI::IsAvailable() ? TutorialProgressGUI::Instance() : nullptr;
}

TutorialButtonsGUI* Buttons() {
    return TutorialButtonsGUI::IsAvailable() ? TutorialButtonsGUI::Instance() : nullptr;
}

}  // namespace

void TutorialStepText::Describe(Fields& fields) {
    fields.Add("text", text);
    fields.Add("image", image);
    fields.Add("once", once);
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

std::string TutorialStep::GetText(std::string_view id, std::string_view defaultText) {
    return std::string(GUI3DLocalization::Instance().GetText(SHEET, id, defaultText));
}

bool TutorialStep::TapThisFrame() {
    // Back goes on as well: a card has no other way out, and back pauses only while a lesson is ridden.
    return Input::WasPressed(MouseButton::Left) || Input::WasPressed(Key::Space) || Input::WasPressed(Key::Return) ||
           Input::WasPressed(PadButton::South) || Input::WasReleased(Key::Escape) || Input::WasPressed(PadButton::East);
}

ActionCode TutorialStep::PlayerState() const {
    return CharHelper::Available() ? CharHelper::GetAvatarState() : ActionCode::NONE;
}

void TutorialStep::EnableTutorialStep(TutorialStepStatus status) {
    lastStepStatus = status;
    stepEnabled = true;
    textOffset = TextToTell(0);
    completed = false;
    waitingTexts = textOffset < static_cast<int>(texts.size());
    playerFlags = CharHelper::GetAvatarFlags();
    if (!waitingTexts) {
        SetBrightness(1.0f);
        OnTutorialStepEnable();
        return;
    }
    if (TutorialProgressGUI* progress = Progress()) {
        progress->Hide();
    }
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
    if (stepEnabled && !waitingTexts) {
        OnTutorialStepDisable();
    }
    stepEnabled = false;
}

void TutorialStep::Tick() {
    if (stepEnabled) {
        StepFrame(TapThisFrame(), Time::RealTime(), Time::DeltaTime());
    }
}

void TutorialStep::StepFrame(bool tapped, float realTime, float deltaTime) {
    if (!stepEnabled) {
        return;
    }
    if (waitingTexts) {
        if (!tapped || realTime - lastTouchTime <= MIN_TIME_BETWEEN_TEXTS) {
            return;
        }
        lastTouchTime = realTime;
        if (lastStepStatus != TutorialStepStatus::None) {
            lastStepStatus = TutorialStepStatus::None;
            textOffset = TextToTell(0);
        } else {
            textOffset = TextToTell(textOffset + 1);
        }
        if (textOffset < static_cast<int>(texts.size())) {
            ShowText(texts[textOffset].text, texts[textOffset].image);
        } else {
            EndTexts();
        }
        return;
    }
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
    shownText = id;
    if (TutorialReaperGUI::IsAvailable()) {
        TutorialReaperGUI::Instance()->Show(GetText(id), image);
    }
}

int TutorialStep::TextToTell(int offset) const {
    const int count = static_cast<int>(texts.size());
    while (offset < count && toldBefore && texts[offset].once) {
        ++offset;
    }
    return offset;
}

void TutorialStep::EndTexts() {
    toldBefore = true;
    SetBrightness(1.0f);
    SetPause(false);
    if (TutorialReaperGUI::IsAvailable()) {
        TutorialReaperGUI::Instance()->Hide();
    }
    waitingTexts = false;
    if (TutorialButtonsGUI* buttons = Buttons()) {
        if (showRightButton) {
            buttons->ShowRight(GetText(buttonText));
        } else if (showLeftButton) {
            buttons->ShowLeft(GetText(buttonText));
        } else {
            buttons->Hide();
        }
    }
    OnTutorialStepEnable();
    if (lastStep && TutorialTrackGenerator::Instance() != nullptr) {
        TutorialTrackGenerator::Instance()->FinishTutorial();
    }
}

void TutorialStep::ShowProgress(bool integer, float max) {
    if (TutorialProgressGUI* progress = Progress()) {
        const std::string description = GetText(progressBarText, "");
        if (integer) {
            progress->ShowProgressInteger(description, 0, static_cast<int>(max));
        } else {
            progress->ShowProgressFloat(description, 0.0f, max);
        }
        progress->UpdateIcon(progressBarIcon);
        progress->ShowTitle(GetText(progressTitle, ""));
    }
}

void TutorialStep::UpdateProgress(float count, float max) {
    if (TutorialProgressGUI* progress = Progress()) {
        progress->UpdateProgress(count, max);
    }
}

void TutorialStepTimed::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("timeToHold", timeToHold);
}

void TutorialStepTimed::OnTutorialStepEnable() {
    heldTime = 0.0f;
    ShowProgress(false, timeToHold);
}

void TutorialStepTimed::OnTutorialStepUpdate(float deltaTime) {
    if (PlayerState() == state) {
        heldTime += deltaTime;
    }
    UpdateProgress(heldTime, timeToHold);
}

void TutorialStepCoins::Describe(Fields& fields) {
    TutorialStep::Describe(fields);
    fields.Add("coinsToCollect", coinsToCollect);
}

int TutorialStepCoins::Collected() const {
    return playerFlags != nullptr ? playerFlags->collectedCoins - startingCoins : 0;
}

void TutorialStepCoins::OnTutorialStepEnable() {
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
    lastPlayerState = ActionCode::NONE;
    ShowProgress(true, static_cast<float>(jumpsToExecute));
}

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
    ShowProgress(true, static_cast<float>(triggerIds.size()));
}

void TutorialStepTriggers::SeeMarkersAround(Vec3 position) {
    static std::vector<Ref<Collider>> found;
    Physics::OverlapSphere(position, REACH, ALL_LAYERS, found);
    for (const Ref<Collider>& collider : found) {
        const TutorialCollider* marker = collider ? collider->GetComponentInParent<TutorialCollider>() : nullptr;
        if (marker == nullptr) {
            continue;
        }
        const std::string& id = marker->TutorialColliderId();
        if (std::ranges::find(triggerIds, id) != triggerIds.end() &&
            std::ranges::find(hitTriggers, id) == hitTriggers.end()) {
            hitTriggers.push_back(id);
        }
    }
}

void TutorialStepTriggers::OnTutorialStepUpdate(float /*deltaTime*/) {
    if (const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr) {
        SeeMarkersAround(player->GetTransform().Position());
    }
    UpdateProgress(static_cast<float>(hitTriggers.size()), static_cast<float>(triggerIds.size()));
}

}  // namespace vallundo
