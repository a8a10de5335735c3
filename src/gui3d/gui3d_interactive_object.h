#pragma once

#include "engine/base/handler.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_object.h"

namespace vallundo {

/// What a panel's input step and the pad navigation say to a control. Positions are points of the pointer in the
/// panel's axes.
class IGUI3DInteractiveObject : public virtual IGUI3DObject {
public:
    virtual bool CheckEventsEnabled() const = 0;
    virtual bool IsDraggeable() const = 0;
    virtual void OnMouseIn() = 0;
    virtual void OnMouseOut() = 0;
    virtual void OnClick(Vec3 position) = 0;
    virtual void OnDrag(Vec3 relativePosition) = 0;
    virtual void OnCancelDrag() = 0;
    virtual void OnPress(Vec3 position) = 0;
    virtual void OnRelease() = 0;
    virtual void OnSelected() = 0;
    virtual void OnUnselected() = 0;
    virtual bool IsRolledOver() const = 0;
    virtual bool IsEnabled() const = 0;

    /// Answers the back input of its panel.
    virtual bool IsBackButton() const { return false; }
    /// Whether a press on it can end in a click. Page and list sliders answer false: they are pressed and dragged,
    /// never clicked.
    virtual bool IsClickable() const { return true; }

protected:
    ~IGUI3DInteractiveObject() = default;
};

/// The base of the controls: it turns the calls of its panel and of the pad navigation into handler lists. Each kind
/// of event has one object, reused for every raise; handlers run in the order added, only when there is one.
class GUI3DInteractiveObject : public GUI3DObject, public virtual IGUI3DInteractiveObject {
public:
    using OnClickEvent = Handler<const GUI3DOnClickEvent&>;
    using OnPressEvent = Handler<const GUI3DOnPressEvent&>;
    using OnReleaseEvent = Handler<const GUI3DOnReleaseEvent&>;
    using OnRollOverEvent = Handler<const GUI3DOnRollOverEvent&>;
    using OnRollOutEvent = Handler<const GUI3DOnRollOutEvent&>;
    using OnDragEvent = Handler<const GUI3DOnDragEvent&>;
    using OnSelectedEvent = Handler<const GUI3DOnSelectedEvent&>;
    using OnUnselectedEvent = Handler<const GUI3DOnUnselectedEvent&>;

    bool Draggeable = false;  ///< The panel may start a drag on it.
    bool CheckEvents = true;
    HandlerList<const GUI3DOnClickEvent&> ClickEvent;
    HandlerList<const GUI3DOnPressEvent&> PressEvent;
    HandlerList<const GUI3DOnReleaseEvent&> ReleaseEvent;
    HandlerList<const GUI3DOnRollOverEvent&> RollOverEvent;
    HandlerList<const GUI3DOnRollOutEvent&> RollOutEvent;
    HandlerList<const GUI3DOnDragEvent&> DragEvent;
    HandlerList<const GUI3DOnDragEvent&> CancelDragEvent;  ///< Gets the drag's object, with Cancelled set.
    HandlerList<const GUI3DOnSelectedEvent&> SelectedEvent;
    HandlerList<const GUI3DOnUnselectedEvent&> UnselectedEvent;
    bool Selectable = true;  ///< The pad navigation may select it.
    /// The pad navigation starts on it, rather than on the first control of the reading order: a screen's main button
    /// seldom stands at its top left, and the keys, which work every menu, should open on what Return is for.
    bool PadFirst = false;
    bool Glow = true;  ///< Pulses its colours while selected.
    Color GlowTintColor = Color::WHITE;
    Color GlowAdditiveColor = Color::RED;
    float GlowTimer = 0.5f;  ///< Seconds of one swing of the glow.

    void Describe(Fields& fields) override;

    /// CheckEvents is set, the component is enabled and its object is active in the hierarchy.
    bool CheckEventsEnabled() const override;
    bool IsEnabled() const override;
    bool IsDraggeable() const override { return Draggeable; }
    bool IsRolledOver() const override { return isRolledOver; }
    bool IsDragging() const { return isDragging; }

    void OnMouseIn() override;
    void OnMouseOut() override;
    void OnClick(Vec3 position) override;
    void OnPress(Vec3 position) override;
    void OnRelease() override;
    void OnDrag(Vec3 relativePosition) override;
    void OnCancelDrag() override;
    void OnSelected() override;
    void OnUnselected() override;

    // One definition for both interfaces.
    GUI3DPanel* GetPanel() const override { return GUI3DObject::GetPanel(); }
    void SetPanel(GUI3DPanel* newPanel) override { GUI3DObject::SetPanel(newPanel); }
    Vec3 RealPosition() const override { return GUI3DObject::RealPosition(); }
    Vec3 Size() const override { return GUI3DObject::Size(); }
    Vec3 GetObjectSize() const override { return GUI3DObject::GetObjectSize(); }
    void CleanTextures() override { GUI3DObject::CleanTextures(); }
    void ShowTextures() override { GUI3DObject::ShowTextures(); }
    bool IsVisible() const override { return GUI3DObject::IsVisible(); }
    void SetVisible(bool show) override { GUI3DObject::SetVisible(show); }
    GUI3DAdjustScale ScaleMode() const override { return GUI3DObject::ScaleMode(); }

protected:
    /// For controls that drag whether or not anyone listens.
    void SetDragging(bool dragging) { isDragging = dragging; }

private:
    GUI3DOnClickEvent clickEvent{this};
    GUI3DOnPressEvent pressEvent{this};
    GUI3DOnReleaseEvent releaseEvent{this};
    GUI3DOnRollOverEvent rollOverEvent{this};
    GUI3DOnRollOutEvent rollOutEvent{this};
    GUI3DOnDragEvent dragEvent{this};
    GUI3DOnSelectedEvent selectedEvent{this};
    GUI3DOnUnselectedEvent unselectedEvent{this};
    bool isRolledOver = false;
    bool isDragging = false;
};

}  // namespace vallundo
