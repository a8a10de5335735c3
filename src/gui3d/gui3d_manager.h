#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace vallundo {

class GUI3D;
class GUI3DTransitionManager;

/// Owns the screens of a scene, which are the children of its object: registers them by name, shows and hides them,
/// keeps the stack of saved screen states that named transitions push and pop, and measures the GUI's frame time on
/// real time, so that screens move while the game is paused.
class GUI3DManager final : public ComponentSingleton<GUI3DManager> {
public:
    /// What one screen was at a save.
    struct GUIStates {
        GUIStates(vallundo::GUI3D* gui, bool active, bool visible) : Gui(gui), Active(active), Visible(visible) {}

        Ref<vallundo::GUI3D> Gui;
        bool Active = false;  ///< Its CheckEvents.
        bool Visible = false;
    };

    float MaxDeltaTime = 0.025f;            ///< Seconds; the GUI frame time is never longer.
    std::vector<std::string> PreloadAtlas;  ///< Atlases whose textures load at initialisation.

    void Describe(Fields& fields) override;

    GUI3DTransitionManager* TransitionManager();
    /// The transition manager of the scene's GUI; null while the scene has none.
    static GUI3DTransitionManager* SceneTransitions();
    /// The state that the scene's transition manager shows; empty without one.
    static const std::string& SceneState();
    /// While the screen fades, or a transition moves the scene's screens: what shows is on its way, and takes no input.
    static bool ScreensAreChanging();
    /// Runs a named transition of the transition manager, if there is one. onEnd learns whether the transition ran.
    void ExecuteTransition(std::string_view name, bool enqueue = false);
    void ExecuteTransition(std::string_view name, Handler<bool> onEnd, bool enqueue = false);

    /// Shows the screen, with disableOthers switching the others' input off and hideOthers hiding them; with
    /// setState the name becomes the current state, also for a name that no screen bears.
    vallundo::GUI3D* Activate(std::string_view name, bool disableOthers, bool hideOthers, bool setState = true);
    /// Does nothing while no screen is registered.
    vallundo::GUI3D* Activate(vallundo::GUI3D* gui, bool disableOthers, bool hideOthers, bool setState = true);
    vallundo::GUI3D* GetGUI(std::string_view name) const;
    void Deactivate(std::string_view name);
    void Deactivate(vallundo::GUI3D* gui);
    /// Hides every screen but that one (all for none), except the popup screen and those always visible.
    void HideOthers(std::string_view name);
    void HideOthers(vallundo::GUI3D* gui);
    /// A screen of that name is registered, lives and is visible.
    bool IsActive(std::string_view name) const;

    void SaveCurrentState();
    /// Does nothing on an empty stack.
    void RestoreLastState();
    void ClearCallStack();
    /// Replaces the newest saved state, or makes the first, with one that shows only that screen.
    void ForceAddState(std::string_view name, bool activeState, bool visible);
    /// The newest saved state's name; null when the stack is empty.
    const std::string* GetLastStateName() const;
    int SavedStateCount() const { return static_cast<int>(lastStates.size()); }

    /// Seconds of real time since the last frame, capped at MaxDeltaTime; 0 in the first frame.
    float DeltaTime() const { return deltaTime; }
    const std::vector<Ref<vallundo::GUI3D>>& GUI3Ds() const { return GUI3DList; }
    /// The registered popup screen shows a popup now.
    bool IsPopupShowing() const;

    /// Adds a screen; one of a name already taken takes the name, with an error logged.
    void Register(vallundo::GUI3D& gui);

private:
    void Initialize() override;
    void Destroy() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void LateTick() override;
    /// The loop that Activate shares: switches the others' input off and hides them.
    void SwitchOthers(const vallundo::GUI3D* target, bool disableOthers, bool hideOthers);
    void SetCurrentState(std::string_view name);

    std::vector<Ref<vallundo::GUI3D>> GUI3DList;
    std::map<std::string, Ref<vallundo::GUI3D>, std::less<>> GUI3DsByName;
    std::vector<std::vector<GUIStates>> lastStates;
    std::vector<std::string> lastStateNames;
    Ref<GUI3DTransitionManager> transitionManager;
    float lastTime = 0.0f;
    float deltaTime = 0.0f;
};

}  // namespace vallundo
