// Components that a developer adds to a scene to try the ragdoll, the screen transitions and the texts.

#include "character/ragdoll/avatar_ragdoll.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

/// The G key drops the ragdoll and hurts it.
class GoreTrigger final : public Component {
public:
    Ref<AvatarRagdoll> ragdoll;

    void Describe(Fields& fields) override { fields.Require("ragdoll", ragdoll); }

private:
    void Tick() override {
        if (ragdoll && Input::WasReleased(Key::G)) {
            ragdoll->EnableRagdoll();
            ragdoll->HurtRandomMember();
        }
    }
};

/// Joins two screens named "GUI" and "GUI2".
class TestingShopTransitions final : public Component {
public:
    Ref<GUI3DTransitionManager> TransitionManager;  ///< Unset for the one on this object.

    void Describe(Fields& fields) override { fields.Add("TransitionManager", TransitionManager); }

private:
    void OnFirstFrame() override {
        if (!TransitionManager) {
            TransitionManager = GetComponent<GUI3DTransitionManager>();
        }
        if (!TransitionManager) {
            return;
        }
        TransitionManager->AddTransition("GUI", "GUI2", "GoGui", true, true, true);
        TransitionManager->AddRestoreTransition("GUI2", "Back", true, true);
    }
};

/// A button rebuilds a text with one of two words.
class TextTestButton final : public Component {
public:
    Ref<GUI3DText> Text;
    Ref<GUI3DButton> button;  ///< Unset for the one on this object.
    std::string chars;        ///< Kept for the scenes that set it; unused.

    void Describe(Fields& fields) override {
        fields.Require("Text", Text);
        fields.Add("button", button);
        fields.Add("chars", chars);
    }

private:
    void OnActivated() override {
        if (!button) {
            button = GetComponent<GUI3DButton>();
        }
        if (button) {
            button->ReleaseEvent.Add({this, &TextTestButton::OnRelease});
        }
    }

    void OnDeactivated() override {
        if (!button) {
            button = GetComponent<GUI3DButton>();
        }
        if (button) {
            button->ReleaseEvent.Remove({this, &TextTestButton::OnRelease});
        }
    }

    void OnRelease(const GUI3DOnReleaseEvent&) {
        Text->SetVisible(false);
        Text->SetVisible(true);
        Text->SetText(Random().Range(0, 2) == 0 ? "Snowboarda" : "Air Mounts");
    }
};

REGISTER_COMPONENT(GoreTrigger);
REGISTER_COMPONENT(TestingShopTransitions);
REGISTER_COMPONENT(TextTestButton);

}  // namespace vallundo
