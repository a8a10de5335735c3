#pragma once

#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

/// A progress bar that a press sets from where it lands, for as long as the pointer is held on it. Not draggable. The
/// pad navigation selects it like a button, shown by its colour, and its left and right move the value by steps:
/// without that, the keys and the pad could not reach the volume sliders of the Options screen.
class GUI3DSlider final : public GUI3DProgressBar, public virtual IGUI3DInteractiveObject {
public:
    bool CheckEvents = true;
    vallundo::Color SelectedColor{1.0f, 0.55f, 0.35f, 1.0f};  ///< Its colour while the pad navigation is on it.
    int PadStep = 10;                                         ///< Value units of one left or right of the pad.
    /// A handle that stands on the bar at the end of the value, to show where it is and that it slides; optional.
    Ref<GUI3DObject> Knob;
    HandlerList<const GUI3DOnClickEvent&> ClickEvent;
    HandlerList<const GUI3DOnPressEvent&> PressEvent;
    HandlerList<const GUI3DOnReleaseEvent&> ReleaseEvent;
    HandlerList<const GUI3DOnRollOverEvent&> RollOverEvent;
    HandlerList<const GUI3DOnRollOutEvent&> RollOutEvent;
    HandlerList<const GUI3DOnDragEvent&> DragEvent;
    HandlerList<const GUI3DOnDragEvent&> CancelDragEvent;
    /// On every press, with the value, changed or not.
    HandlerList<const GUI3DOnSliderValueChangedEvent&> SliderValueChangedEvent;
    HandlerList<const GUI3DOnSelectedEvent&> SelectedEvent;
    HandlerList<const GUI3DOnUnselectedEvent&> UnselectedEvent;

    void Describe(Fields& fields) override;

    bool CheckEventsEnabled() const override { return CheckEvents; }
    bool IsDraggeable() const override { return false; }
    bool IsRolledOver() const override { return isRolledOver; }
    /// Its CheckEvents, its panel's and its object's all hold.
    bool IsEnabled() const override;
    void OnMouseIn() override;
    void OnMouseOut() override;
    void OnClick(Vec3 position) override;
    void OnDrag(Vec3 relativePosition) override;
    void OnCancelDrag() override;
    /// Sets the value from the press's x, in the panel's axes.
    void OnPress(Vec3 position) override;
    void OnRelease() override;
    void OnSelected() override;
    void OnUnselected() override;
    /// Moves the value by that many units, kept within 0..100, and reports it as a press does.
    void Step(int delta);

    // One definition for both interfaces.
    GUI3DPanel* GetPanel() const override { return GUI3DProgressBar::GetPanel(); }
    void SetPanel(GUI3DPanel* newPanel) override { GUI3DProgressBar::SetPanel(newPanel); }
    Vec3 RealPosition() const override { return GUI3DProgressBar::RealPosition(); }
    Vec3 Size() const override { return GUI3DProgressBar::Size(); }
    Vec3 GetObjectSize() const override { return GUI3DProgressBar::GetObjectSize(); }
    void CleanTextures() override { GUI3DProgressBar::CleanTextures(); }
    void ShowTextures() override { GUI3DProgressBar::ShowTextures(); }
    bool IsVisible() const override { return GUI3DProgressBar::IsVisible(); }
    void SetVisible(bool show) override { GUI3DProgressBar::SetVisible(show); }
    GUI3DAdjustScale ScaleMode() const override { return GUI3DProgressBar::ScaleMode(); }

protected:
    void Tick() override;

private:
    GUI3DOnClickEvent clickEvent{this};
    GUI3DOnPressEvent pressEvent{this};
    GUI3DOnReleaseEvent releaseEvent{this};
    GUI3DOnRollOverEvent rollOverEvent{this};
    GUI3DOnRollOutEvent rollOutEvent{this};
    GUI3DOnDragEvent dragEvent{this};
    GUI3DOnSliderValueChangedEvent valueChangedEvent{this};
    GUI3DOnSelectedEvent selectedEvent{this};
    GUI3DOnUnselectedEvent unselectedEvent{this};
    bool isRolledOver = false;
};

}  // namespace vallundo
