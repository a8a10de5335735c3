/*
 * Visual effects of the menu: colours that pulse or dim, and slides that move together. The colour
 * effects write into shared materials through one helper, so two of them on the same material
 * overwrite each other and the later write stands. GlowWhenInState and DarkenObjectsOnBackground
 * follow the transition manager's state changes. LogoTransition watches another transition at each
 * update, while ExpandButton starts the motions itself on release and waits for their ends.
 */
#include "screens/menu/menu_effects.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(TextGlow);
REGISTER_COMPONENT(GlowWhenInState);
REGISTER_COMPONENT(DarkenObjectsOnBackground);
REGISTER_COMPONENT(LogoTransition);
REGISTER_COMPONENT(ExpandButton);

namespace {

Color Mix(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Compares the squared distance, so colours match when less than 0.00001 apart. A difference of
// 0.001 in one channel gives 1e-6 and already counts as another colour.
bool Similar(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void SetSharedColor(const Renderer* renderer, Color color) {
    if (renderer == nullptr) {
        return;
    }
    for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
        if (material) {
            material->SetMainColor(color);
        }
    }
}

bool Listed(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

// TextGlow

void TextGlow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Color1", Color1);
    fields.Add("Color2", Color2);
    fields.Add("Timer", Timer);
}

void TextGlow::OnActivated() {
    sourceColor = Color1;
    destColor = Color2;
}

void TextGlow::Tick() {
    const Renderer* renderer = GetComponent<Renderer>();
    currentTimer += GUI3DDeltaTime();
    // One leg of the pulse lasts for Timer. With Timer at 2, a currentTimer of 0.5 shows a quarter
    // of the way; from 2 on, the end colour is written in full, the surplus time is dropped and
    // the two ends swap. A Timer of 0 comes here on every tick and flips between the colours.
    if (currentTimer >= Timer) {
        currentTimer = 0.0f;
        SetSharedColor(renderer, destColor);
        const bool forth = Similar(sourceColor, Color1);
        sourceColor = forth ? Color2 : Color1;
        destColor = forth ? Color1 : Color2;
    } else {
        SetSharedColor(renderer, Mix(sourceColor, destColor, Timer > 0.0f ? currentTimer / Timer : 1.0f));
    }
}

// GlowWhenInState

void GlowWhenInState::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("GlowColor", GlowColor);
    fields.Add("GlowStates", GlowStates);
    fields.Add("Timer", Timer);
}

void GlowWhenInState::OnActivated() {
    if (!button) {
        button = GetComponent<GUI3DButton>();
    }
    if (!manager) {
        manager = GUI3DManager::SceneTransitions();
    }
    if (manager) {
        manager->OnChangeState.Add({this, &GlowWhenInState::OnStateChanged});
    }
    sourceColor = Color::WHITE;
    destColor = GlowColor;
    currentTimer = 0.0f;
    // The event tells of later changes only, so the state in force at activation is applied by
    // hand.
    OnStateChanged(manager ? manager->CurrentState() : std::string());
}

void GlowWhenInState::OnDeactivated() {
    if (manager) {
        manager->OnChangeState.Remove({this, &GlowWhenInState::OnStateChanged});
    }
}

void GlowWhenInState::OnStateChanged(const std::string& state) {
    glowing = Listed(GlowStates, state);
    if (!glowing) {
        SetButtonColor(Color::WHITE);
    } else if (Timer == 0.0f) {
        SetButtonColor(GlowColor);
        // A steady highlight is painted once. With glowing left on, Tick would flip between white
        // and GlowColor on every frame. Glowing() therefore answers false for it.
        glowing = false;
    }
}

void GlowWhenInState::Tick() {
    if (!glowing) {
        return;
    }
    const GUI3DPadController* pad =
        GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->GetComponent<GUI3DPadController>() : nullptr;
    if (pad != nullptr && pad->HasMovedStick()) {
        // The pad's selection has a highlight of its own.
        SetButtonColor(Color::WHITE);
        // The pulse stays off until a state change or a new activation finds a listed state.
        glowing = false;
        return;
    }
    // A popup dims everything behind it through the same colour; the pulse waits for it to close rather than
    // shine through the dim.
    if (GUI3DManager::IsInitialized() && GUI3DManager::Instance()->IsPopupShowing()) {
        return;
    }
    currentTimer += GUI3DDeltaTime();
    if (currentTimer < Timer) {
        SetButtonColor(Mix(sourceColor, destColor, currentTimer / Timer));
        return;
    }
    currentTimer = 0.0f;
    SetButtonColor(destColor);
    const bool forth = Similar(sourceColor, Color::WHITE);
    sourceColor = forth ? GlowColor : Color::WHITE;
    destColor = forth ? Color::WHITE : GlowColor;
}

void GlowWhenInState::SetButtonColor(Color color) {
    if (button) {
        SetSharedColor(button->GetRenderer(), color);
    }
}

// DarkenObjectsOnBackground

void DarkenObjectsOnBackground::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("BackgroundColor", BackgroundColor);
    fields.Add("ForegroundStates", ForegroundStates);
}

void DarkenObjectsOnBackground::OnCreated() {
    for (GUI3DObject* object : GetComponentsInChildren<GUI3DObject>(Search::IncludeInactive)) {
        // The two lists run in parallel: colors[i] is the colour that objects[i] had at creation,
        // and later changes to it are not picked up.
        objects.emplace_back(object);
        colors.push_back(object->color);
    }
    // Leaving here keeps listened empty, so OnDestroyed has nothing to remove.
    if (objects.empty() || ForegroundStates.empty()) {
        return;
    }
    listened = GUI3DManager::SceneTransitions();
    if (listened) {
        listened->OnChangeState.Add({this, &DarkenObjectsOnBackground::OnStateChanged});
    }
}

void DarkenObjectsOnBackground::OnDestroyed() {
    // The manager may outlive this object within the scene.
    if (listened) {
        listened->OnChangeState.Remove({this, &DarkenObjectsOnBackground::OnStateChanged});
    }
}

void DarkenObjectsOnBackground::OnStateChanged(const std::string& state) {
    const bool front = Listed(ForegroundStates, state);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // An empty entry is skipped, not erased, which keeps the indices of both lists matched.
        if (objects[i]) {
            SetSharedColor(objects[i]->GetRenderer(), front ? colors[i] : BackgroundColor);
        }
    }
}

// LogoTransition

void LogoTransition::Describe(Fields& fields) {
    GUI3DMenuSlideTransition::Describe(fields);
    fields.Add("MainMenuTransition", MainMenuTransition);
}

void LogoTransition::OnResetTransition() {
    GUI3DMenuSlideTransition::OnResetTransition();
    if (MainMenuTransition) {
        // Takes the panel's present state as known, so the next update does not mistake it for a
        // motion that has just begun.
        lastMainMenuState = MainMenuTransition->CurrentState;
    }
}

void LogoTransition::OnUpdate() {
    if (MainMenuTransition) {
        const States panel = MainMenuTransition->CurrentState;
        const bool atRest = CurrentState == States::Collapsed || CurrentState == States::Expanded ||
                            CurrentState == States::Hide || CurrentState == States::Show;
        // Say both are Expanded and the panel turns to Collapsing: that differs from the recorded
        // state and from the logo's, and the logo rests, so it toggles once. After that the
        // recorded state equals the panel's and nothing fires. A change during the logo's own
        // motion is not recorded; it is looked at again once the logo rests and still counts if
        // the panel is moving then.
        if (panel != lastMainMenuState && panel != CurrentState && atRest) {
            lastMainMenuState = panel;
            if (panel == States::Collapsing || panel == States::Expanding) {
                ToggleExpanded();
            }
        }
    }
    GUI3DMenuSlideTransition::OnUpdate();
}

// ExpandButton

void ExpandButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("ExecTransitions", ExecTransitions);
    fields.Add("Arrow", Arrow);
}

void ExpandButton::OnActivated() {
    ReleaseBehaviour::OnActivated();
    GUI3DPanel* panel = button ? button->GetPanel() : nullptr;
    if (!transition && panel != nullptr) {
        transition = panel->GetComponent<GUI3DMenuSlideTransition>();
    }
    if (transition) {
        OrientArrow();
    }
}

void ExpandButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (!transition) {
        return;
    }
    // Read before ToggleExpanded, because it has to say where the panel comes from: the extras
    // play their intro when an open panel collapses and their outro when a closed one expands.
    const bool open = transition->CurrentState == GUI3DTransition::States::Expanded ||
                      transition->CurrentState == GUI3DTransition::States::Expanding;
    for (const Ref<GUI3DTransition>& extra : ExecTransitions) {
        if (!extra) {
            continue;
        }
        if (open) {
            extra->StartIntroTransition();
        } else {
            extra->StartOutroTransition();
        }
        AwaitEnd(*extra);
    }
    transition->ToggleExpanded();
    AwaitEnd(*transition);
    OrientArrow();
}

void ExpandButton::AwaitEnd(GUI3DTransition& moving) {
    // Removing first keeps a second release during the motion from subscribing the handler twice.
    moving.TransitionEndEvent.Remove({this, &ExpandButton::OnMotionEnd});
    moving.TransitionEndEvent.Add({this, &ExpandButton::OnMotionEnd});
}

void ExpandButton::OnMotionEnd(const GUI3DOnTransitionEndEvent& event) {
    if (auto* moved = dynamic_cast<GUI3DTransition*>(event.Target.Get())) {
        // Each subscription serves one motion. With two extras and the panel, up to three ends
        // arrive, and each refreshes the panel.
        moved->TransitionEndEvent.Remove({this, &ExpandButton::OnMotionEnd});
    }
    // The keys find their way by where the controls stand: they learn the panel's new place once it rests.
    if (GUI3DPanel* panel = button ? button->GetPanel() : nullptr) {
        panel->ForceRefresh();
    }
}

// Needs transition to be set, which both callers check. It runs at activation and after a release
// but not when a motion ends, so the mirroring chosen as the panel starts to open stays once it is
// open.
void ExpandButton::OrientArrow() {
    // The arrow points where the next release moves the panel: mirrored while it opens.
    const bool mirrored = transition->CurrentState == GUI3DTransition::States::Expanding;
    if (Arrow) {
        Arrow->InvertHorizontalUV = mirrored;
        Arrow->RefreshUV();
    } else if (button) {
        button->InvertHorizontalUV = mirrored;
        button->RefreshUVs();
    }
}

}  // namespace vallundo
