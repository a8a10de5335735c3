/*
 * Keeps a list of the controls below a panel, fits the panel to the screen and turns pointer calls
 * into hover, press, drag, release and click calls on those controls. OnCreated fills the list and
 * then does the fitting, which applies only under a parent tagged "GUI". OnMouseIn is the running
 * half of the pointer handling: it hit-tests the list and records the hovered, pressed and dragged
 * controls. The release and leave methods read that shared state to decide who gets a click, a
 * release or a cancelled drag. Controls are held by Ref and looked up again at each use, so an
 * entry that gives no control is skipped.
 */
#include "gui3d/gui3d_panel.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {
REGISTER_COMPONENT(GUI3DPanel);

namespace {

/// Below this a pointer has not moved at all.
constexpr float NO_MOVE_SQUARED = 1e-10f;

float SquaredDistance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool IsHeld() {
    return Input::IsHeld(MouseButton::Left);
}

// A template because it writes the four fitting fields by name, which works for any control type
// that has them. Values set on the controls themselves are overwritten.
template <class Control>
void TakeFitting(const GUI3DPanel& panel, const std::vector<Control*>& controls) {
    for (Control* control : controls) {
        control->AutoAdjustPosition = panel.AutoAdjustPosition;
        control->AutoAdjustScale = panel.AutoAdjustScale;
        control->ReferenceScreenWidth = panel.ReferenceScreenWidth;
        control->ReferenceScreenHeight = panel.ReferenceScreenHeight;
    }
}

}  // namespace

void GUI3DPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("AutoAdjustPosition", AutoAdjustPosition);
    fields.Add("AutoAdjustScale", AutoAdjustScale);
    fields.Add("ReferenceScreenWidth", ReferenceScreenWidth);
    fields.Add("ReferenceScreenHeight", ReferenceScreenHeight);
    fields.Add("CheckEvents", CheckEvents);
    fields.Add("GUI3D", GUI3D);
    // The two justify fields are passed directly and not through their getters, since a getter
    // would clear changedJustify.
    fields.Add("JustifyHorizontal", justifyHorizontal);
    fields.Add("JustifyVertical", justifyVertical);
}

// Reading has a side effect: it marks the justification as handled. The flag is shared by both
// axes, so reading either one clears it for the other too.
GUI3DJustifyHorizontal GUI3DPanel::JustifyHorizontal() {
    changedJustify = false;
    return justifyHorizontal;
}

void GUI3DPanel::SetJustifyHorizontal(GUI3DJustifyHorizontal value) {
    justifyHorizontal = value;
    changedJustify = true;
}

GUI3DJustifyVertical GUI3DPanel::JustifyVertical() {
    changedJustify = false;
    return justifyVertical;
}

void GUI3DPanel::SetJustifyVertical(GUI3DJustifyVertical value) {
    justifyVertical = value;
    changedJustify = true;
}

void GUI3DPanel::SetVisible(bool show) {
    // The object's own active state is compared as well, because it can be switched without going
    // through here. If visible is true but the object was deactivated elsewhere, SetVisible(true)
    // still activates it.
    if (show != visible || show != Object().ActiveSelf()) {
        Object().SetActive(show);
        visible = show;
    }
}

void GUI3DPanel::ForceRefresh() {
    OnRefresh.Raise();
}

// Inactive objects are walked too, so controls that are hidden at the moment are still visited.
// The visitor gets the same object twice, as control and as component.
template <class Visit>
void GUI3DPanel::ForEachControlBelow(SceneObject& object, Visit&& visit) {
    object.VisitDeep(Search::IncludeInactive, [&visit](const SceneObject& below) {
        for (Component* component : below.Components()) {
            if (auto* control = dynamic_cast<IGUI3DInteractiveObject*>(component)) {
                visit(*control, *component);
            }
        }
        return true;
    });
}

// Gives null for an entry without a live component as well as for one that is no control, so
// callers must check the result before using it.
IGUI3DInteractiveObject* GUI3DPanel::AsControl(const Ref<Component>& entry) {
    return dynamic_cast<IGUI3DInteractiveObject*>(entry.Get());
}

bool GUI3DPanel::IsListed(const IGUI3DInteractiveObject& control) const {
    return std::any_of(controls.begin(), controls.end(),
                       [&control](const Ref<Component>& entry) { return AsControl(entry) == &control; });
}

void GUI3DPanel::Insert(IGUI3DInteractiveObject& control) {
    const float z = control.RealPosition().z;
    const auto nearer = std::find_if(controls.begin(), controls.end(), [z](const Ref<Component>& entry) {
        const IGUI3DInteractiveObject* listed = AsControl(entry);
        return listed != nullptr && listed->RealPosition().z < z;
    });
    controls.insert(nearer, dynamic_cast<Component*>(&control));
}

// Registers the element together with the controls below it, so adding a container is enough. The
// element learns its panel first, even when it is no component and nothing can be walked. A
// control that is already listed is skipped, which prevents double entries and a second added
// event.
void GUI3DPanel::AddGUI3DObject(IGUI3DObject& element) {
    element.SetPanel(this);
    auto* component = dynamic_cast<Component*>(&element);
    if (component == nullptr) {
        return;
    }
    ForEachControlBelow(component->Object(), [this](IGUI3DInteractiveObject& control, Component&) {
        if (IsListed(control)) {
            return;
        }
        Insert(control);
        // Handlers run when the control is already in the list but before this SetPanel call.
        OnGUIObjectAdded.Raise(control);
        control.SetPanel(this);
    });
}

// Undoes AddGUI3DObject for the element and the controls below it. Each control is detached before
// the event, so handlers see it without a panel. The event is raised even for a control that was
// not listed.
void GUI3DPanel::RemoveGUI3DObject(IGUI3DObject& element) {
    auto* component = dynamic_cast<Component*>(&element);
    if (component == nullptr) {
        return;
    }
    ForEachControlBelow(component->Object(), [this](IGUI3DInteractiveObject& control, Component&) {
        std::erase_if(controls, [&control](const Ref<Component>& entry) { return AsControl(entry) == &control; });
        control.SetPanel(nullptr);
        OnGUIObjectRemoved.Raise(control);
    });
}

void GUI3DPanel::RebuildControls() {
    // Iterates over a copy because RemoveGUI3DObject erases from controls, which would invalidate
    // the loop's iterators.
    walked = controls;
    for (const Ref<Component>& entry : walked) {
        if (IGUI3DInteractiveObject* control = AsControl(entry)) {
            RemoveGUI3DObject(*control);
        }
    }
    // Entries whose control is gone match nothing in RemoveGUI3DObject, so they are dropped here.
    controls.clear();
    ForEachControlBelow(Object(), [this](IGUI3DInteractiveObject& control, Component&) {
        // Adding a control also adds those nested below it, so the walk can reach controls that
        // are listed by then.
        if (!IsListed(control)) {
            AddGUI3DObject(control);
        }
    });
    // Sets the final order to ascending z, whatever order the insertions left; controls at equal z
    // keep their relative order. The comparison does not check for null and relies on the list
    // having just been refilled.
    std::stable_sort(controls.begin(), controls.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return AsControl(a)->RealPosition().z < AsControl(b)->RealPosition().z;
    });
}

void GUI3DPanel::OnCreated() {
    if (Collider* collider = GetComponent<Collider>()) {
        collider->SetTrigger(true);
    }
    const bool isReference = GUI3DIsReferenceScreen(ReferenceScreenWidth, ReferenceScreenHeight);
    // On a square screen that is not the reference one, any scale mode except None is replaced.
    // This must come before FitToScreen, which reads the mode.
    if (AutoAdjustScale != GUI3DAdjustScale::None && !isReference && Screen::Width() == Screen::Height()) {
        AutoAdjustScale = GUI3DAdjustScale::StretchMaxToFitAspect;
    }
    RebuildControls();
    // Gathers all GUI elements and not just the controls, since FitToScreen also has to correct
    // those that take no input.
    std::vector<IGUI3DObject*> elements;
    Object().VisitDeep(Search::IncludeInactive, [&elements](const SceneObject& below) {
        for (Component* component : below.Components()) {
            if (auto* element = dynamic_cast<IGUI3DObject*>(component)) {
                elements.push_back(element);
            }
        }
        return true;
    });
    FitToScreen(elements);
}

void GUI3DPanel::FitToScreen(const std::vector<IGUI3DObject*>& elements) {
    const SceneObject* parent = Object().Parent();
    if (parent == nullptr || parent->Tag() != "GUI") {
        return;
    }
    Transform& transform = GetTransform();
    if (AutoAdjustPosition) {
        transform.SetLocalPosition(
            GUI3DAdjustPosition(transform.LocalPosition(), ReferenceScreenWidth, ReferenceScreenHeight));
    }
    if (AutoAdjustScale == GUI3DAdjustScale::None ||
        GUI3DIsReferenceScreen(ReferenceScreenWidth, ReferenceScreenHeight)) {
        return;
    }
    const Vec2 factors = GUI3DScaleFactors(AutoAdjustScale, ReferenceScreenWidth, ReferenceScreenHeight);
    const bool uniform = AutoAdjustScale == GUI3DAdjustScale::StretchMaxToFitAspect ||
                         AutoAdjustScale == GUI3DAdjustScale::StretchMinToFitAspect ||
                         AutoAdjustScale == GUI3DAdjustScale::StretchAverageToFitAspect;
    Vec3 scale = transform.LocalScale();
    scale.x *= factors.x;
    scale.y *= factors.y;
    // The aspect-keeping modes scale depth along with the width; the other modes leave z as it
    // was.
    if (uniform) {
        scale.z *= factors.x;
    }
    transform.SetLocalScale(scale);
    // Elements that keep their reference size in pixels have the stretch undone; an axis of scale 0 is left alone.
    for (IGUI3DObject* element : elements) {
        if (element->ScaleMode() != GUI3DAdjustScale::None) {
            continue;
        }
        Transform& own = dynamic_cast<Component*>(element)->GetTransform();
        Vec3 elementScale = own.LocalScale();
        // For example, a panel of scale 1 stretched by 1.5 turns a child's scale of 3 into 2, and
        // 1.5 times 2 shows it at 3 again.
        if (scale.x != 0.0f) {
            elementScale.x /= scale.x;
        }
        if (scale.y != 0.0f) {
            elementScale.y /= scale.y;
        }
        own.SetLocalScale(elementScale);
    }
}

void GUI3DPanel::OnEscape() {
    ReleaseBackButton();
}

// Releases the first back button in list order and tells whether there was one. It gets OnRelease
// without OnClick. The loop runs over a copy because the release may change the panel's controls.
bool GUI3DPanel::ReleaseBackButton() {
    walked = controls;
    for (const Ref<Component>& entry : walked) {
        IGUI3DInteractiveObject* control = AsControl(entry);
        if (control != nullptr && control->IsBackButton()) {
            control->OnRelease();
            return true;
        }
    }
    return false;
}

// Takes a position relative to the panel's origin, as the hit test subtracts the panel's position
// from each control's. It is meant to be called repeatedly while the pointer is over the panel,
// since movement is measured from one call to the next.
void GUI3DPanel::OnMouseIn(Vec3 position) {
    if (controls.empty()) {
        return;
    }
    const bool held = IsHeld();
    if (held) {
        if (!lastButtonState && !isDragging) {
            // The first call of a press starts measuring here, so the distance the pointer
            // travelled before the button went down cannot begin a drag.
            lastPosition = position;
            lastButtonState = true;
        } else if (isDragging && draggingControl) {
            const Vec3 move = position - lastPosition;
            lastPosition = position;
            if (IGUI3DInteractiveObject* dragged = AsControl(draggingControl)) {
                dragged->OnDrag(move);
            }
            // While a drag runs, the other controls get no hover, press or leave calls.
            return;
        }
    }
    const Vec3 panelPosition = GetTransform().Position();
    // Squared because it is compared with a squared distance, which saves the root.
    const float dragThreshold = MIN_DISTANCE_FOR_DRAG * MIN_DISTANCE_FOR_DRAG * GetTransform().LocalScale().x;
    walked = controls;
    for (const Ref<Component>& entry : walked) {
        IGUI3DInteractiveObject* control = AsControl(entry);
        if (control == nullptr) {
            continue;
        }
        const Vec3 centre = control->RealPosition() - panelPosition;
        const Vec3 size = control->Size();
        // A control that stops taking events under a resting pointer counts as missed, so it goes
        // through the same leave handling as one the pointer moved away from.
        const bool hit = control->CheckEventsEnabled() && std::abs(position.x - centre.x) <= size.x / 2.0f &&
                         std::abs(position.y - centre.y) <= size.y / 2.0f;
        if (!hit) {
            if (control->IsRolledOver() || entry.Get() == currentControl.Get()) {
                if (entry.Get() == currentControl.Get()) {
                    // Sliding off a pressed control forgets it, so letting go elsewhere on the
                    // panel does not click it.
                    currentControl = nullptr;
                }
                control->OnMouseOut();
                if (entry.Get() == mouseOverControl.Get()) {
                    mouseOverControl = nullptr;
                }
            }
            continue;
        }
        if (!held) {
            control->OnMouseIn();
            mouseOverControl = entry;
            continue;
        }
        const float moved = SquaredDistance(position, lastPosition);
        // The first test matters when the threshold comes out as zero, as with a panel x scale of
        // 0: a pointer at rest would otherwise start a drag.
        if (moved >= NO_MOVE_SQUARED && control->IsDraggeable() && moved >= dragThreshold) {
            if (!isDragging) {
                // Kept so that OnMouseReleaseOutside can put the control back where the drag
                // began.
                dragStartPosition = entry->GetTransform().LocalPosition();
            }
            draggingControl = entry;
            lastPosition = position;
            isDragging = true;
            return;
        }
        // The first clickable control hit becomes the one to click on release. Draggable ones are
        // left out here, though they still get OnPress below, which repeats on each call while the
        // button is held.
        if (!currentControl && !control->IsDraggeable() && control->IsClickable()) {
            currentControl = entry;
        }
        control->OnPress(position);
    }
    lastPosition = position;
}

void GUI3DPanel::OnMouseRelease() {
    // The state is copied and reset before any control is called, because a click may change
    // screens or lead back into this panel. The copies decide who is notified: after a drag the
    // current control gets no click, and the dragged one gets only its release.
    const Ref<Component> current = currentControl;
    const Ref<Component> dragged = draggingControl;
    const bool wasDragging = isDragging;
    isDragging = false;
    currentControl = nullptr;
    lastButtonState = false;
    draggingControl = nullptr;
    if (IGUI3DInteractiveObject* control = AsControl(current); control != nullptr && !wasDragging) {
        // The keys go on from what the pointer chose, before the click may change the screens.
        if (GUI3DPadController::IsAvailable()) {
            GUI3DPadController::Instance()->MoveTo(*current);
        }
        control->OnRelease();
        control->OnClick(Vec3(0.0f));
    }
    if (IGUI3DInteractiveObject* control = AsControl(dragged)) {
        control->OnRelease();
    }
}

void GUI3DPanel::OnMouseReleaseOutside() {
    const Ref<Component> current = currentControl;
    const Ref<Component> dragged = draggingControl;
    const bool wasDragging = isDragging;
    currentControl = nullptr;
    isDragging = false;
    // A drag that ends off the panel neither releases nor clicks what it began on.
    if (IGUI3DInteractiveObject* control = AsControl(current); control != nullptr && !wasDragging) {
        control->OnRelease();
        control->OnClick(Vec3(0.0f));
    }
    if (wasDragging) {
        lastPosition = dragStartPosition;
        draggingControl = nullptr;
        if (IGUI3DInteractiveObject* control = AsControl(dragged)) {
            // Restores the position before OnCancelDrag, so the control is already back in place
            // when it hears of the cancellation.
            dragged->GetTransform().SetLocalPosition(dragStartPosition);
            control->OnCancelDrag();
        }
    }
}

void GUI3DPanel::OnMouseOut() {
    // With the button held the control is not told that the pointer left, although the panel
    // forgets it as hovered.
    if (IGUI3DInteractiveObject* control = AsControl(mouseOverControl); control != nullptr && !IsHeld()) {
        control->OnMouseOut();
    }
    mouseOverControl = nullptr;
    // A running drag keeps its state across the panel's edge, so it can go on when the pointer
    // returns.
    if (!isDragging) {
        currentControl = nullptr;
    }
}

// Fits the box collider around the active elements. For elements 20 wide centred at x -10 and 30,
// the bounds run from -20 to 40, giving a centre of 10 and a width of 60. Without any element the
// collider stays as it is.
void GUI3DPanel::Autosize() {
    bool any = false;
    Vec3 low(0.0f);
    Vec3 high(0.0f);
    Object().VisitDeep(Search::ActiveOnly, [&](const SceneObject& below) {
        for (Component* component : below.Components()) {
            const auto* element = dynamic_cast<const IGUI3DObject*>(component);
            if (element == nullptr) {
                continue;
            }
            const Vec3 centre = component->GetTransform().LocalPosition();
            const Vec3 half = element->GetObjectSize() / 2.0f;
            // The first element sets the bounds outright; merging it with the initial zeros would
            // always pull the origin into the box.
            low = any ? glm::min(low, centre - half) : centre - half;
            high = any ? glm::max(high, centre + half) : centre + half;
            any = true;
        }
        return true;
    });
    if (!any) {
        return;
    }
    if (auto* box = GetComponent<BoxCollider>()) {
        box->SetCenter((low + high) / 2.0f);
        box->SetSize(high - low);
    }
}

void GUI3DPanel::ApplyAll() {
    TakeFitting(*this, GetComponentsInChildren<GUI3DObject>());
    TakeFitting(*this, GetComponentsInChildren<GUI3DText>());
    TakeFitting(*this, GetComponentsInChildren<GUI3DProgressBar>());
}

}  // namespace vallundo
