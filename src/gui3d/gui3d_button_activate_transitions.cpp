/*
 * Turns the release of a button into panel animations and then one screen action. Activation
 * subscribes OnRelease to the button; a release that passes its checks runs Act, which starts the
 * listed transitions and counts each one it started in transitions. OnTransitionEnd counts them
 * down and, at 0, unsubscribes and runs ScreenAction. With no animations listed, Act goes to
 * ScreenAction directly. A scene load goes on through Load, at once or as the callback of the
 * screen fade.
 */
#include "gui3d/gui3d_button_activate_transitions.h"

#include "audio/in_game_music_mgr.h"
#include "audio/main_menu_music_mgr.h"
#include "audio/sound_manager.h"
#include "core/startup/loader.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DButtonActivateTransitions);

namespace {

// Shared by the screen fade and the music fades, which start together in ScreenAction and so take
// the same time.
constexpr float FADE_SECONDS = 0.35f;

}  // namespace

void GUI3DButtonActivateTransitions::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("StartInTransition", StartInTransition);
    fields.Add("ToggleTransition", ToggleTransition);
    fields.Add("StartOutTransition", StartOutTransition);
    fields.Add("SwitchToGUI", SwitchToGUI);
    fields.Add("DeactivateOnChangeGUI", DeactivateOnChangeGUI);
    fields.Add("HideOnChangeGUI", HideOnChangeGUI);
    fields.Add("SaveCurrentState", SaveCurrentState);
    fields.Add("RestoreLastGUIState", RestoreLastGUIState);
    fields.Add("LoadScene", LoadScene);
    fields.Add("LoaderScreen", LoaderScreen);
    fields.Add("Fade", Fade);
    fields.Add("FadeOutMusic", FadeOutMusic);
}

void GUI3DButtonActivateTransitions::OnActivated() {
    if (!button) {
        button = GetComponent<GUI3DButton>();
    }
    if (button) {
        button->ReleaseEvent.Add({this, &GUI3DButtonActivateTransitions::OnRelease});
    }
}

// Mirrors OnActivated, so that repeated activation does not stack release handlers. Subscriptions
// to running transitions stay, as does their count: deactivating the button does not call off an
// action that is already waiting.
void GUI3DButtonActivateTransitions::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &GUI3DButtonActivateTransitions::OnRelease});
    }
}

// Keeps one subscription and one count per started transition, so callers must start the
// transition they pass and must not pass skipped ones.
void GUI3DButtonActivateTransitions::Await(GUI3DTransition& transition) {
    transition.TransitionEndEvent.Add({this, &GUI3DButtonActivateTransitions::OnTransitionEnd});
    ++transitions;
}

void GUI3DButtonActivateTransitions::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    if ((button && button->CancelActions) || !CheckIfEnabled()) {
        return;
    }
    Act();
}

void GUI3DButtonActivateTransitions::Act() {
    GUI3DManager* manager = GUI3DManager::Instance();
    // The state is saved before any animation starts, so that it holds the screens as they were at
    // the release.
    if (SwitchToGUI && SaveCurrentState && manager != nullptr) {
        manager->SaveCurrentState();
    }
    for (const Ref<GUI3DTransition>& transition : StartInTransition) {
        if (transition && transition->CurrentState != GUI3DTransition::States::Show) {
            transition->StartIntroTransition();
            Await(*transition);
        }
    }
    for (const Ref<GUI3DTransition>& transition : ToggleTransition) {
        if (transition) {
            transition->StartTransition();
            Await(*transition);
        }
    }
    for (const Ref<GUI3DTransition>& transition : StartOutTransition) {
        if (transition && transition->CurrentState != GUI3DTransition::States::Hide) {
            transition->StartOutroTransition();
            Await(*transition);
        }
    }
    // With animations listed the action waits for their ends, even when all of them were skipped.
    if (!StartInTransition.empty() || !ToggleTransition.empty() || !StartOutTransition.empty()) {
        return;
    }
    ScreenAction(false);
}

// With two animations started the count is 2: the first end lowers it to 1 and returns, the second
// brings it to 0 and lets the screen action run.
void GUI3DButtonActivateTransitions::OnTransitionEnd(const GUI3DOnTransitionEndEvent& /*event*/) {
    // The count stops at 0: a second release during the animations leaves one subscription over, whose end would
    // otherwise take the count below 0, and the button would never act again.
    if (transitions <= 0 || --transitions > 0) {
        return;
    }
    for (const auto* list : {&StartInTransition, &ToggleTransition, &StartOutTransition}) {
        for (const Ref<GUI3DTransition>& transition : *list) {
            if (transition) {
                transition->TransitionEndEvent.Remove({this, &GUI3DButtonActivateTransitions::OnTransitionEnd});
            }
        }
    }
    ScreenAction(true);
}

// One action at most: a scene load wins over SwitchToGUI, which wins over RestoreLastGUIState. The
// load comes before the manager is looked up, so it also works without one.
void GUI3DButtonActivateTransitions::ScreenAction(bool afterAnimations) {
    if (!LoadScene.empty()) {
        if (FadeOutMusic) {
            if (!afterAnimations && MainMenuMusicMgr::IsAvailable()) {
                MainMenuMusicMgr::Instance()->FadeOut(FADE_SECONDS);
            } else if (!afterAnimations && InGameMusicMgr::IsAvailable()) {
                InGameMusicMgr::Instance()->FadeOut(FADE_SECONDS);
            } else if (SoundManager::IsAvailable()) {
                SoundManager::FadeOutMusic(FADE_SECONDS);
            }
        }
        if (Fade) {
            // Load is the fade's callback here; with Fade off it runs at once, while a music fade
            // has only just begun.
            ScreenFade::FadeOut(FADE_SECONDS, {this, &GUI3DButtonActivateTransitions::Load});
        } else {
            Load();
        }
        return;
    }
    GUI3DManager* manager = GUI3DManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (SwitchToGUI) {
        manager->Activate(SwitchToGUI.Get(), DeactivateOnChangeGUI, HideOnChangeGUI);
    } else if (RestoreLastGUIState) {
        manager->RestoreLastState();
    }
}

void GUI3DButtonActivateTransitions::Load() {
    // The time scale is global: without this a paused or slowed game would carry its scale into
    // the load.
    Time::SetTimeScale(1.0f);
    if (LoaderScreen) {
        Loader::LoadLevel(LoadScene);
    } else {
        Log::Error("Direct scene loading is not available and LoaderScreen is false: {}", LoadScene);
    }
}

}  // namespace vallundo
