#pragma once

#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "run/level_start_preferences.h"

namespace vallundo {

class GUI3DPadController;
class GUI3DText;
class GUI3DTransition;

/// Fills the next run's set-up and, with `load`, loads the run scene. The first run of all is the tutorial.
void StartRun(bool load);

/// On click, selects the current location and difficulty again: a fresh normal run.
class PlayButton final : public Component {
private:
    void OnCreated() override;
    void OnClick(const GUI3DOnClickEvent& event);
    Ref<GUI3DButton> button;
};

/// On release, starts a run at once.
class InstantActionButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// The "press to play" panel of the bare menu: shown only there and without a popup, and while fully shown the pad's
/// start or confirm starts a run.
class TapToPlayPanelEnabler final : public Component {
public:
    Ref<GUI3DTransition> transition;
    Ref<GUI3DPadController> pad;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;
};

/// The hint under the menu, true to the keys as they stand: until the arrows move, and while they stand on a button
/// that rides, Return rides; on any other button Return presses that one, and the hint says so.
class PlayHint final : public Component {
public:
    Ref<GUI3DText> text;  ///< Unset: the one on the same object.
    std::string ReturnRides = "Press Return or Start to ride";
    std::string ReturnPresses = "Press Start, or Return on Play, to ride";

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void Tick() override;
};

/// A location of the level selection: selects it and asks for the difficulty.
class SelectLevel final : public ReleaseBehaviour<GUI3DInteractiveObject> {
public:
    LocationType Location = LocationType::FrozenLane;

    void Describe(Fields& fields) override;
    /// What a release does: the location, on the difficulty in force when it is the current one already, else on
    /// Easy; then the difficulty popup.
    void Choose();

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// A difficulty of the "SelectDifficulty" popup: enabled once unlocked, it starts the run at that difficulty, in
/// place behind a white fade when a run with the same set-up is already loaded.
class SelectDifficulty final : public Component {
public:
    DifficultyType Difficulty = DifficultyType::Easy;
    Ref<GUI3DButton> button;
    Ref<GUI3DTransition> transition;

    void Describe(Fields& fields) override;
    /// Pad players in the level selection or the shop find Easy selected.
    void ForceSelect();

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
    void OnFadeOut();
    static GUI3DPadController* PadInUse();
    static bool InLevelChoice();
    bool PointerOnButton() const;

    bool locked = false;
};

/// The menu starts with no challenge or versus set-up and a clean dirty mark.
class ResetLevelPreferences final : public Component {
private:
    void OnCreated() override;
};

}  // namespace vallundo
