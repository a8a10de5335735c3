#include "gui3d/controls/gui3d_behaviours.h"

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ButtonSound);
REGISTER_COMPONENT(PopFrontSound);
REGISTER_COMPONENT(PadControllerEnabler);

void ButtonSound::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("button", button);
}

void ButtonSound::OnActivated() {
    if (!button) {
        button = GetComponent<GUI3DInteractiveObject>();
    }
    if (button) {
        button->ReleaseEvent.Add({this, &ButtonSound::OnRelease});
    }
}

void ButtonSound::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &ButtonSound::OnRelease});
    }
}

void ButtonSound::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    if (SoundManager::IsSoundListActive("SoundListInGame")) {
        SoundManager::PlayGui(SndIdInGame::SND_CLICK);
    } else if (SoundManager::IsSoundListActive("SoundListMenu")) {
        SoundManager::PlayGui(SndIdMenu::SND_MENU_CLICK);
    }
}

void PopFrontSound::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("transition", transition);
}

void PopFrontSound::OnActivated() {
    if (!transition) {
        transition = GetComponent<GUI3DPopFrontTransition>();
    }
    if (!transition) {
        return;
    }
    transition->TransitionStartEvent.Add({this, &PopFrontSound::OnTransitionStart});
    PlayIfIntro();
}

void PopFrontSound::OnDeactivated() {
    if (transition) {
        transition->TransitionStartEvent.Remove({this, &PopFrontSound::OnTransitionStart});
    }
}

void PopFrontSound::OnTransitionStart(const GUI3DOnTransitionStartEvent& /*event*/) {
    PlayIfIntro();
}

void PopFrontSound::PlayIfIntro() {
    if (!transition || transition->CurrentState != GUI3DTransition::States::Intro || !SoundManager::IsAvailable()) {
        return;
    }
    if (SoundManager::IsSoundListActive("SoundListInGame")) {
        SoundManager::PlayGui(SndIdInGame::SND_POP_IN);
    } else if (SoundManager::IsSoundListActive("SoundListMenu")) {
        SoundManager::PlayGui(SndIdMenu::SND_MENU_POP_IN);
    }
}

void PadControllerEnabler::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("padController", padController);
}

void PadControllerEnabler::OnCreated() {
    if (!padController) {
        padController = GetComponent<GUI3DPadController>();
    }
    GUI3DManager* manager = GUI3DManager::Instance();
    GUI3DTransitionManager* transitions = manager != nullptr ? manager->TransitionManager() : nullptr;
    if (transitions != nullptr) {
        transitions->OnChangeState.Add({this, &PadControllerEnabler::OnStateChanged});
    }
}

void PadControllerEnabler::OnStateChanged(const std::string& state) {
    if (!padController) {
        return;
    }
    const bool played = state == "Hud" || state == "IntroHud" || state == "TutorialHud" || state == "Resurrect";
    padController->SetEnabled(!played);
}

}  // namespace vallundo
