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
class ItemInfo;
class SelectLevel;
enum class GUI3DPopupResult;

/// The level selection's way on: the set-up is made fresh, and the button's own transition loads the run.
class NextButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
    /// Inside a run that is still under way, riding elsewhere drops it: the player is asked first, as Start again
    /// asks.
    void OnLeaveRunClosed(GUI3DPopupResult result);
};

/// Rides the hills, on Easy, before the button's transitions run.
class PlayHillsButton final : public GUI3DButtonActivateTransitions {
protected:
    bool CheckIfEnabled() override;
};

/// Rides the caves, on Easy, before the button's transitions run. Caves not bought yet are offered for sale first, as
/// their card in the level selection does, and ridden once bought: a quick ride is no way round the caves' price.
class PlayCavesButton final : public GUI3DButtonActivateTransitions {
public:
    std::string BuyPopup = "BuyPopup";

    void Describe(Fields& fields) override;

protected:
    bool CheckIfEnabled() override;

private:
    void OnCloseBuyPopup(GUI3DPopupResult result);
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

/// A location's card in the level selection, beside its `SelectLevel`: the location's name and description from the
/// catalog, and whether it is chosen, owned or for sale. A location for sale is bought first, through the shop's buy
/// popup as its world tile in the shop does, and is then chosen; until then its `SelectLevel` is switched off, so
/// that the card never chooses a place that the player does not have.
class LocationCard final : public ReleaseBehaviour<GUI3DButton> {
public:
    Ref<SelectLevel> level;  ///< Unset: the one on the same object.
    Ref<GUI3DText> Name;
    Ref<GUI3DText> Description;
    Ref<GUI3DObject> Lock;             ///< Over the picture while for sale.
    Ref<GUI3DObject> PriceBackground;  ///< While for sale, holding the price and its money's icon.
    Ref<GUI3DText> Price;
    Ref<GUI3DObject> CoinIcon;
    Ref<GUI3DObject> HardCashIcon;
    Ref<GUI3DObject> ChooseBackground;  ///< Owned, and another location is chosen.
    Ref<GUI3DObject> ChosenBackground;  ///< The location of the next run.
    std::string BuyPopup = "BuyPopup";

    void Describe(Fields& fields) override;
    /// Owned: free by the catalog, or bought.
    bool IsOwned() const;

protected:
    void OnActivated() override;

private:
    void Tick() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
    void OnCloseBuyPopup(GUI3DPopupResult result);
    std::shared_ptr<ItemInfo> World() const;
    /// Redraws the card when what it shows has changed.
    void Refresh(bool force);

    enum class Look { None, ForSale, Owned, Chosen };
    Look shown = Look::None;
    int shownPrice = -1;
};

/// The line of the level selection that says where the next run goes and how hard it is.
class LevelChoiceText final : public Component {
public:
    Ref<GUI3DText> text;  ///< Unset: the one on the same object.
    std::string Format = "{location} on {difficulty}";

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;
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
