#pragma once

#include <vector>

#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

/// A scrolling list: its child elements in one column or one row, SpaceBetweenItems apart. Longer than its window, it
/// is dragged along its axis between two bounds and, let go, glides on at a speed that decays by AccelFactor.
class GUI3DListSlider : public GUI3DInteractiveObject {
public:
    bool IsVertical = false;
    float SpaceBetweenItems = 5.0f;
    float AccelFactor = 250.0f;  ///< Deceleration of the glide, units per second squared.
    Vec3 StartPos;               ///< The bounds on the axis, set by RelocateItems.
    Vec3 EndPos;
    Vec3 VisibleSize;  ///< The window; only its axis counts.

    void Describe(Fields& fields) override;

    /// Takes the active elements whose parent is the slider as its items and lays them out.
    void Refresh();
    void AddItem(GUI3DObject& item);
    void RelocateItems();

    bool IsClickable() const override { return false; }
    void OnDrag(Vec3 relativePosition) override;
    void OnRelease() override;
    void OnCancelDrag() override;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

private:
    float Lower() const { return IsVertical ? StartPos.y : EndPos.x; }
    float Upper() const { return IsVertical ? EndPos.y : StartPos.x; }
    float& Axis(Vec3& v) const { return IsVertical ? v.y : v.x; }
    float ClampToBounds(float value) const;

    std::vector<Ref<GUI3DObject>> items;
    Vec3 position;
    Vec3 originalPosition;
    Vec3 lastPos;
    float currentSpeed = 0.0f;
    bool dragging = false;
};

}  // namespace vallundo
