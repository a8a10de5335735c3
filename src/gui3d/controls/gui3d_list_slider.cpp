/*
 * Scrolls a list by moving the slider's own node while the items keep their places beneath it.
 * Refresh gathers the items through AddItem, which works out the length, and RelocateItems then
 * places them and derives the bounds, so the layout is current only after RelocateItems has run.
 * OnDrag and Tick share position, the exact value, and write it to the node. The dragging flag
 * decides whether Tick measures the speed of the move or spends it as a glide.
 */
#include "gui3d/controls/gui3d_list_slider.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DListSlider);

void GUI3DListSlider::Describe(Fields& fields) {
    GUI3DInteractiveObject::Describe(fields);
    fields.Add("IsVertical", IsVertical);
    fields.Add("SpaceBetweenItems", SpaceBetweenItems);
    fields.Add("AccelFactor", AccelFactor);
    fields.Add("VisibleSize", VisibleSize);
}

float GUI3DListSlider::ClampToBounds(float value) const {
    // std::clamp requires its low bound not to exceed the high one, so the two are sorted first.
    return std::clamp(value, std::min(Lower(), Upper()), std::max(Lower(), Upper()));
}

void GUI3DListSlider::OnCreated() {
    GUI3DInteractiveObject::OnCreated();
    position = GetTransform().LocalPosition();
    originalPosition = position;
    // The starting place stays in originalPosition; the node sits at zero until RelocateItems
    // moves it back there.
    GetTransform().SetLocalPosition(Vec3());
}

void GUI3DListSlider::OnActivated() {
    GUI3DInteractiveObject::OnActivated();
    position = GetTransform().LocalPosition();
    lastPos = position;
}

void GUI3DListSlider::Refresh() {
    items.clear();
    for (const Transform* child : GetTransform().Children()) {
        GUI3DObject* item = child->Object().GetComponent<GUI3DObject>();
        if (item != nullptr && child->Object().ActiveSelf()) {
            AddItem(*item);
        }
    }
    RelocateItems();
}

void GUI3DListSlider::AddItem(GUI3DObject& item) {
    // The count includes the item being added. The length is this item's extent times the count,
    // so the items are expected to share one size along the axis: three items 100 high and 5 apart
    // give (100 + 5) * 3 = 315.
    const float count = static_cast<float>(items.size() + 1);
    const Vec3 scale = item.GetTransform().LocalScale();
    if (IsVertical) {
        if (ObjectSize.x == 0.0f) {
            ObjectSize.x = item.ObjectSize.x;
        }
        ObjectSize.y = (item.ObjectSize.y * scale.y + SpaceBetweenItems) * count;
    } else {
        if (ObjectSize.y == 0.0f) {
            ObjectSize.y = item.ObjectSize.y;
        }
        ObjectSize.x = (item.ObjectSize.x * scale.x + SpaceBetweenItems) * count;
    }
    if (GUI3DPanel* panel = GetPanel()) {
        panel->AddGUI3DObject(item);
    }
    items.emplace_back(&item);
}

void GUI3DListSlider::RelocateItems() {
    for (std::size_t index = 0; index < items.size(); ++index) {
        GUI3DObject* item = items[index].Get();
        // A lost item is skipped, but its index still counts, so its slot stays open.
        if (item == nullptr) {
            continue;
        }
        Transform& transform = item->GetTransform();
        transform.SetParent(&GetTransform(), KeepPose::World);
        // Reparenting with the world pose kept can change the local scale, so the scale is set
        // after it.
        transform.SetLocalScale(Vec3(1.0f));
        const float i = static_cast<float>(index);
        if (IsVertical) {
            const float h = item->ObjectSize.y;
            // Items 100 high and 5 apart are centred at -50, -155 and -260.
            transform.SetLocalPosition({0.0f, -((SpaceBetweenItems + h) * i + h / 2.0f), -1.0f});
        } else {
            const float w = item->ObjectSize.x;
            transform.SetLocalPosition({-ObjectSize.x / 2.0f + (SpaceBetweenItems + w) * i, 0.0f, -1.0f});
        }
    }
    const float length = IsVertical ? ObjectSize.y : ObjectSize.x;
    const float window = IsVertical ? VisibleSize.y : VisibleSize.x;
    // A list 315 long in a window of 200 has 115 units of travel: upwards from originalPosition.y
    // when vertical, from 57.5 to -57.5 when horizontal. A list that fits is not draggable, which
    // also makes Tick return at once.
    if (length > window) {
        if (IsVertical) {
            StartPos.y = originalPosition.y;
            EndPos.y = originalPosition.y + length - window;
        } else {
            StartPos.x = (length - window) / 2.0f;
            EndPos.x = -(length - window) / 2.0f;
        }
    } else {
        Draggeable = false;
    }
    GetTransform().SetLocalPosition(originalPosition);
    position = originalPosition;
}

void GUI3DListSlider::OnDrag(Vec3 relativePosition) {
    if (!dragging) {
        // Saved before the first move of a drag, so that OnCancelDrag can return to it.
        originalPosition = position;
    }
    const Vec3 before = GetTransform().LocalPosition();
    Axis(position) = ClampToBounds(Axis(position) + (IsVertical ? relativePosition.y : relativePosition.x));
    position.z += relativePosition.z;
    GUI3DInteractiveObject::OnDrag(IsVertical ? Vec3(0.0f, relativePosition.y - before.y, relativePosition.z)
                                              : Vec3(relativePosition.x - before.x, 0.0f, relativePosition.z));
    Vec3 rounded{std::nearbyint(position.x), std::nearbyint(position.y), std::nearbyint(position.z)};
    // Rounding can step over a fractional bound, so the axis is clamped again: 57.5 rounds to 58
    // and comes back to 57.5.
    Axis(rounded) = ClampToBounds(Axis(rounded));
    GetTransform().SetLocalPosition(rounded);
    dragging = true;
}

void GUI3DListSlider::OnRelease() {
    GUI3DInteractiveObject::OnRelease();
    // currentSpeed is left as Tick last measured it; that is what starts the glide.
    dragging = false;
}

void GUI3DListSlider::OnCancelDrag() {
    GUI3DInteractiveObject::OnCancelDrag();
    position = originalPosition;
    dragging = false;
}

void GUI3DListSlider::Tick() {
    if (!Draggeable) {
        return;
    }
    const float step = GUI3DDeltaTime();
    if (dragging) {
        // The glide after the release starts at the speed of the last frame's move.
        Vec3 now = GetTransform().LocalPosition();
        currentSpeed = step > 0.0f ? (Axis(now) - Axis(lastPos)) / step : 0.0f;
        lastPos = now;
    } else if (currentSpeed != 0.0f) {
        Axis(position) = ClampToBounds(Axis(position) + currentSpeed * step);
        // The deceleration works against the direction of travel. At speed 500 with AccelFactor
        // 250, a step of 0.02 s moves the list 10 units and leaves 495. A change of sign means the
        // glide is over: 3 would become -2, so the speed is set to 0.
        const float slowed = currentSpeed - std::copysign(AccelFactor * step, currentSpeed);
        currentSpeed = (slowed > 0.0f) == (currentSpeed > 0.0f) ? slowed : 0.0f;
    }
    GetTransform().SetLocalPosition(position);
}

}  // namespace vallundo
