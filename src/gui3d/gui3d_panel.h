#pragma once

#include <vector>

#include "engine/base/handler.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_layout.h"

namespace vallundo {

class GUI3D;
class IGUI3DInteractiveObject;
class IGUI3DObject;

/// What a screen's input pass says to the panel under the pointer.
class IGUI3DPanel {
public:
    /// The pointer's point on the panel, in the panel's axes, z = 0.
    virtual void OnMouseIn(Vec3 position) = 0;
    /// The press that began here ended over this panel.
    virtual void OnMouseRelease() = 0;
    /// It ended elsewhere.
    virtual void OnMouseReleaseOutside() = 0;
    /// The pointer left the panel.
    virtual void OnMouseOut() = 0;

protected:
    ~IGUI3DPanel() = default;
};

/// A touch area of a screen: an object tagged "GUI3DPanel" with a box collider, owning the controls below it. It turns
/// the pointer into roll-over, press, drag, release and click on them, fits itself to the screen at creation, and
/// passes the back input to its back button.
class GUI3DPanel : public Component, public IGUI3DPanel {
public:
    /// A pointer move within one input step that starts a drag, at panel scale 1.
    static constexpr float MIN_DISTANCE_FOR_DRAG = 10.0f;

    bool AutoAdjustPosition = true;  ///< Moves the local position from the reference screen to the real one.
    GUI3DAdjustScale AutoAdjustScale = GUI3DAdjustScale::StretchMinToFitAspect;
    int ReferenceScreenWidth = GUI3D_REFERENCE_WIDTH;
    int ReferenceScreenHeight = GUI3D_REFERENCE_HEIGHT;
    bool CheckEvents = true;     ///< Takes pointer and back input; the screen's ray passes through it otherwise.
    Ref<vallundo::GUI3D> GUI3D;  ///< The owning screen, which sets it.
    HandlerList<IGUI3DInteractiveObject&> OnGUIObjectAdded;
    HandlerList<IGUI3DInteractiveObject&> OnGUIObjectRemoved;
    HandlerList<> OnRefresh;

    void Describe(Fields& fields) override;

    /// Reading clears ChangedJustify.
    GUI3DJustifyHorizontal JustifyHorizontal();
    void SetJustifyHorizontal(GUI3DJustifyHorizontal value);
    GUI3DJustifyVertical JustifyVertical();
    void SetJustifyVertical(GUI3DJustifyVertical value);
    /// A justification was set and not read since.
    bool ChangedJustify() const { return changedJustify; }

    bool Visible() const { return visible; }
    /// Switches the panel's object when either the flag or the object's own state differs.
    void SetVisible(bool show);

    /// Raises OnRefresh: the set of controls below changed.
    void ForceRefresh();
    /// An authoring aid: the active objects, texts and bars at and below the panel take its fitting to the screen.
    void ApplyAll();
    /// Adopts the element and every control at and below its object, inactive ones too.
    void AddGUI3DObject(IGUI3DObject& element);
    /// Releases every control at and below the element's object.
    void RemoveGUI3DObject(IGUI3DObject& element);
    /// The first back button in list order gets a release.
    virtual void OnEscape();

    void OnMouseIn(Vec3 position) override;
    void OnMouseRelease() override;
    void OnMouseReleaseOutside() override;
    void OnMouseOut() override;

    /// Fits the box collider around the elements below; an authoring aid.
    void Autosize();

    /// Popups answer true; their elements take the untinted materials.
    virtual bool IsPopup() const { return false; }
    /// The controls, nearest first at creation.
    const std::vector<Ref<Component>>& Controls() const { return controls; }
    bool IsDragging() const { return isDragging; }

protected:
    /// Releases the first back button in list order; false when there is none.
    bool ReleaseBackButton();
    void OnCreated() override;

private:
    void RebuildControls();
    void FitToScreen(const std::vector<IGUI3DObject*>& elements);
    /// Calls `visit` for each control at and below the object, its own first, inactive ones too.
    template <class Visit>
    static void ForEachControlBelow(SceneObject& object, Visit&& visit);
    bool IsListed(const IGUI3DInteractiveObject& control) const;
    static IGUI3DInteractiveObject* AsControl(const Ref<Component>& entry);
    void Insert(IGUI3DInteractiveObject& control);

    std::vector<Ref<Component>> controls;  ///< Each an IGUI3DInteractiveObject, at most once.
    std::vector<Ref<Component>> walked;    ///< A copy of the list for one step, kept for its memory.
    Ref<Component> draggingControl;
    Ref<Component> currentControl;    ///< Gets release and click.
    Ref<Component> mouseOverControl;  ///< Under the pointer with the button up.
    Vec3 lastPosition;
    Vec3 dragStartPosition;  ///< The dragged control's local position when its drag began.
    GUI3DJustifyHorizontal justifyHorizontal = GUI3DJustifyHorizontal::JustifyNone;
    GUI3DJustifyVertical justifyVertical = GUI3DJustifyVertical::JustifyNone;
    bool changedJustify = true;
    bool visible = true;
    bool isDragging = false;
    bool lastButtonState = false;  ///< A press over this panel has begun and not ended.
};

}  // namespace vallundo
