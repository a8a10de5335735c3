#pragma once

#include <string>
#include <vector>

#include "core/gui3d_init.h"
#include "engine/scene/component.h"

namespace vallundo {

class GUI3DTransition;
class GUI3DTransitionManager;
enum class GUI3DPopupResult;
struct GUI3DOnTransitionEndEvent;

/// Shows the screen that it sits on, and is named as, only while the screen state is one of EnabledStates; with
/// ShowOnPopup also while a popup shows. It plays the screen's transitions in and out. Its screen names no state of
/// its own (GUI3D SetState off): brought back after a popup, it would take the state from the screen that it follows.
class GUIEnablerByState final : public Component, public IGUI3DInit {
public:
    std::vector<std::string> EnabledStates;
    bool ShowOnPopup = false;

    void Describe(Fields& fields) override;
    void GUI3DInit() override;
    void GUI3DDestroy() override {}

    void Show();
    /// Plays the outros, then deactivates the screen; at once when it has none to play.
    void Hide();
    bool IsShown() const { return isActive; }
    bool IsHiding() const { return transitioning; }

private:
    void Tick() override;
    void OnStateChange(const std::string& state);
    void OnTransitionStart(const std::string& state);
    void OnPopupShown();
    void OnPopupClosed(GUI3DPopupResult result);
    void OnOutroEnded(const GUI3DOnTransitionEndEvent& event);
    bool IsEnabledState(std::string_view state) const;
    std::string CurrentState() const;
    std::string PopupShowing() const;
    void Deactivate();

    Ref<GUI3DTransitionManager> manager;
    std::vector<Ref<GUI3DTransition>> transitions;
    int transitionsCount = 0;
    bool isActive = false;
    bool transitioning = false;
    int frames = 0;
};

}  // namespace vallundo
