#pragma once

#include "items/item_activable.h"

namespace vallundo {

/// Stands across the end of a lesson's segment. The player riding into it asks the tutorial whether the goal was
/// met, once, and its two wings slide apart to let him through; they close again when the door is laid anew.
class TutorialDoor final : public ItemActivable {
public:
    float timeToOpen = 1.0f;     ///< Seconds.
    float deltaPosition = 7.5f;  ///< Metres that each wing slides, along its own x.
    Ref<Transform> door1;        ///< Slides to the left.
    Ref<Transform> door2;        ///< Slides to the right.

    void Describe(Fields& fields) override;

    /// 0 closed to 1 open.
    float OpenShare() const;

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;

private:
    void PlaceWings();

    Vec3 door1DefaultPosition;
    Vec3 door2DefaultPosition;
    float openTime = 0.0f;  ///< Seconds since it began to open.
};

}  // namespace vallundo
