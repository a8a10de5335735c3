#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/math/vector.h"
#include "engine/platform/date_time.h"
#include "engine/scene/component.h"

namespace vallundo {

class Camera;
class CheatConsoleWheel;
class GUI3DInteractiveObject;
class SceneObject;
class WheelButton;

/// The pointer and the digit keys on the gift-code screen's wheels. A press picks the wheel under it, a drag turns it
/// half a degree a pixel, and the release flicks it with the speed of the whole gesture, then lets it settle on a
/// digit. A typed digit sets the wheel whose arrow the keys stand on, or the first, and moves them to the next wheel's
/// arrow, and after the last to the send button.
class CheatConsole final : public Component {
public:
    static constexpr float DRAG_DEGREES_PER_PIXEL = 0.5f;
    static constexpr float LEAST_FLICK_PIXELS = 5.0f;  ///< Of vertical travel; less is no flick.
    static constexpr float FLICK_FACTOR = 100.0f;      ///< Degrees a second for each pixel a millisecond.

    Ref<Camera> cam;  ///< The camera that sees the wheels.
    Vec2 mousePos1;   ///< Pixels from the bottom left, at the press.
    Vec2 mousePos2;   ///< At the release.
    float moveMouseY = 0.0f;
    DateTime time1;                    ///< Local time of the press.
    float accel = 0.0f;                ///< The last flick's speed, in degrees a second.
    Ref<CheatConsoleWheel> wheel;      ///< The one held, or none.
    Ref<GUI3DInteractiveObject> send;  ///< Where the keys go after the last wheel's digit.

    void Describe(Fields& fields) override;

    /// The flick speed of a gesture: none under LEAST_FLICK_PIXELS of vertical travel, negative downward.
    static float FlickSpeed(Vec2 from, Vec2 to, TimeSpan held);

    /// The wheel that a press on this touch area takes hold of: its own, or else one of its children's. A larger area
    /// around the wheels, such as the card that holds them and their arrows, holds none: a press on an arrow must not
    /// take hold of a wheel and stop the arrow's step.
    static CheatConsoleWheel* WheelHeldBy(SceneObject& area);

private:
    void Tick() override;
    void Press(Vec2 pointer);
    void Release(Vec2 pointer);
    void TypeDigit(int digit);
    /// The arrows that step the wheels up, from the left.
    std::vector<WheelButton*> UpArrows() const;
};

}  // namespace vallundo
