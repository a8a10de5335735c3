#pragma once

#include <optional>
#include <vector>

#include "core/singleton.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_button_activate_transitions.h"
#include "gui3d/gui3d_events.h"
#include "run/run_types.h"

namespace vallundo {

class GUI3DButton;
class GUI3DCheckbox;
class GUI3DObject;
class GUI3DText;
class GUI3DTransition;

/// The level selection's way on: the set-up is made fresh, and the button's own transition loads the run.
class NextButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Rides the hills, on Easy, before the button's transitions run.
class PlayHillsButton final : public GUI3DButtonActivateTransitions {
protected:
    bool CheckIfEnabled() override;
};

/// Rides the caves, on Easy, before the button's transitions run.
class PlayCavesButton final : public GUI3DButtonActivateTransitions {
protected:
    bool CheckIfEnabled() override;
};

/// The difficulty popup's promise: the next difficulty that a level unlocks, and at which level.
class SelectDifficultyPopup final : public Component {
public:
    Ref<GUI3DText> LevelUnlockText;
    Ref<GUI3DText> LevelNum;
    Ref<GUI3DObject> LevelStar;
    Ref<GUI3DTransition> unlockTransition;  ///< Pops the line of the unlock when a locked difficulty is pressed.

    void Describe(Fields& fields) override;
    /// Names the level that opens that difficulty, and pops the line, so that a press on a lock is answered.
    void ShowLocked(DifficultyType difficulty);

private:
    void OnCreated() override;
    void OnActivated() override;
    /// The next difficulty that a level opens, or that one; false when no level opens it.
    bool ShowUnlock(std::optional<DifficultyType> difficulty);
};

/// A row of difficulty checkboxes; it finds them below itself when none are given.
class LevelButton final : public Component {
public:
    std::vector<Ref<GUI3DCheckbox>> Checkbox;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
};

}  // namespace vallundo
