#pragma once

#include <string>
#include <vector>

#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

/// A two-state control: a click toggles it (or only checks it when it may not be unchecked), each state has a normal
/// and a roll-over look, and every change raises CheckboxChangeEvent. The unchecked normal look is the element's own.
class GUI3DCheckbox : public GUI3DInteractiveObject {
public:
    bool StartCheckStatus = false;  ///< The state at creation.
    bool CanUncheck = true;         ///< A click may uncheck a checked box.
    std::string UncheckedRollOverStartSegTexture;
    std::string UncheckedRollOverTexture;
    std::string UncheckedRollOverEndSegTexture;
    Vec2 UncheckedRollOverStartSegOffset;
    Vec2 UncheckedRollOverStartSegAtlasSize;
    Vec2 UncheckedRollOverOffset;
    Vec2 UncheckedRollOverAtlasSize;
    Vec2 UncheckedRollOverEndSegOffset;
    Vec2 UncheckedRollOverEndSegAtlasSize;
    std::string CheckedStartSegTexture;
    std::string CheckedTexture;
    std::string CheckedEndSegTexture;
    Vec2 CheckedTextureStartSegOffset;
    Vec2 CheckedTextureStartSegAtlasSize;
    Vec2 CheckedTextureOffset;
    Vec2 CheckedTextureAtlasSize;
    Vec2 CheckedTextureEndSegOffset;
    Vec2 CheckedTextureEndSegAtlasSize;
    std::string CheckedRollOverStartSegTexture;
    std::string CheckedRollOverTexture;
    std::string CheckedRollOverEndSegTexture;
    Vec2 CheckedRollOverStartSegOffset;
    Vec2 CheckedRollOverStartSegAtlasSize;
    Vec2 CheckedRollOverOffset;
    Vec2 CheckedRollOverAtlasSize;
    Vec2 CheckedRollOverEndSegOffset;
    Vec2 CheckedRollOverEndSegAtlasSize;
    /// Handlers read the new state while the old look still shows.
    HandlerList<const GUI3DOnCheckboxChangeEvent&> CheckboxChangeEvent;

    void Describe(Fields& fields) override;

    bool Checked() const { return check; }
    /// Stores the state, raises CheckboxChangeEvent and shows the new state's look; nothing when unchanged.
    void SetChecked(bool checked);

    void OnMouseIn() override;
    void OnMouseOut() override;
    void OnClick(Vec3 position) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void ApplySkin();
    void ShowLook(const std::vector<Vec2>& uvs);
    const std::vector<Vec2>& NormalLook() const { return check ? checkedNormalUV : uncheckedNormalUV; }

    GUI3DOnCheckboxChangeEvent onCheckboxChangeEvent{this};
    bool check = false;
    std::vector<Vec2> uncheckedNormalUV;
    std::vector<Vec2> checkedNormalUV;
    std::vector<Vec2> uncheckedRollOverUV;
    std::vector<Vec2> checkedRollOverUV;
};

/// Makes the checkboxes below it a radio group: exactly one stays checked, and a change of choice raises
/// OptionChangedEvent before anything changes. A handler that sets CancelChange keeps the previous choice.
class GUI3DOption : public GUI3DObject {
public:
    bool CancelChange = false;
    HandlerList<const GUI3DOnOptionChangedEvent&> OptionChangedEvent;

    void Describe(Fields& fields) override;

    const std::vector<Ref<GUI3DCheckbox>>& Options() const { return checkboxes; }
    GUI3DCheckbox* ActiveCheckbox() const { return activeCheckbox.Get(); }
    /// Raises OptionChangedEvent with the group's active member as the last one.
    virtual void OnOptionChanged(GUI3DCheckbox& checkbox);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void OnMemberChecked(const GUI3DOnCheckboxChangeEvent& event);

    std::vector<Ref<GUI3DCheckbox>> checkboxes;
    Ref<GUI3DCheckbox> activeCheckbox;
    GUI3DOnOptionChangedEvent onOptionChangedEvent{this, {}};
};

}  // namespace vallundo
