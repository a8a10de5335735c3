#include "core/startup/loader.h"

#include <utility>

#include "core/events/game_event_dispatcher.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_transition.h"
#include "run/level_start_preferences.h"

namespace vallundo {
namespace {

constexpr float FADE_SECONDS = 0.35f;

Ref<Loader> instance;

std::string_view LoadingSceneFor(std::string_view level) {
    const bool isContest = LevelStartPreferences::IsMobActive() || LevelStartPreferences::IsVersusActive();
    return level == Loader::IN_GAME && !isContest ? "LoadingInGame" : "Loading";
}

}  // namespace

REGISTER_COMPONENT(Loader);

void Loader::LoadLevel(std::string_view level) {
    if (!instance) {
        return;
    }
    instance->lastLoadedLevel = std::exchange(instance->load, std::string(level));
    instance->loading = true;
    instance->fading = false;
    instance->oper = nullptr;
    instance->SetEnabled(true);
    Scenes::Load(LoadingSceneFor(instance->load));
}

std::string Loader::GetLevel() {
    return instance ? instance->load : "";
}

std::string Loader::GetLastLevel() {
    return instance ? instance->lastLoadedLevel : "";
}

void Loader::OnCreated() {
    KeepAcrossLoads(Object());
}

void Loader::OnActivated() {
    instance = this;
}

void Loader::Tick() {
    if (!loading) {
        return;
    }
    if (oper && oper->IsDone) {
        Arrive();
    } else if (!fading) {
        WaitToFade();
    }
}

void Loader::WaitToFade() {
    if (count > 0) {
        ScreenFade::FadeIn(FADE_SECONDS, {this, &Loader::OnFadeDone});
        fading = true;
        count = 0;
    }
    ++count;
}

void Loader::OnFadeDone() {
    // A new switch has begun since this fade did.
    if (!fading) {
        return;
    }
    GameEventDispatcher::ClearSceneListeners();
    oper = Scenes::LoadInBackground(load);
}

// The new scene has already taken the loading scene's place when its load counts as done, so only a loading card that
// outlasts the loads is found here to slide away; the loading scene's own card goes with its scene, under the fade.
void Loader::Arrive() {
    const SceneObject* gui = FindObject("LoaderGUIManager");
    if (GUI3DTransition* transition = gui != nullptr ? gui->GetComponentInChildren<GUI3DTransition>() : nullptr) {
        transition->StartOutroTransition();
    }
    ScreenFade::FadeIn(FADE_SECONDS);
    loading = false;
    SetEnabled(false);
}

bool SceneUtils::IsCurrentSceneInGame() {
    return Scenes::CurrentName().starts_with(Loader::IN_GAME);
}

}  // namespace vallundo
