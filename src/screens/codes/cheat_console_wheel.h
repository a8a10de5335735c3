#pragma once

#include <array>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3DButton;

/// One digit wheel of the gift-code screen. It turns about (-1, 0, 0) and rests at ten detents 36 degrees apart,
/// centred at 18 + 36k degrees for digit k. A drag turns it at once, a flick spins it down to a stop, an arrow steps it
/// one detent, and after a release it eases into the nearest detent.
class CheatConsoleWheel final : public Component {
public:
    static constexpr float DETENT = 36.0f;       ///< Degrees between two digits.
    static constexpr float STEP_SPEED = 150.0f;  ///< Degrees a second of an arrow's step.
    static constexpr float SPIN_DECAY = 0.95f;   ///< Of the spin speed, kept each frame.
    static constexpr float SPIN_STOP = 100.0f;   ///< Degrees a second below which a spin ends.
    static constexpr float SNAP_SECONDS = 0.8f;  ///< How long the ease into a detent takes.

    float angle = DETENT / 2;     ///< Degrees.
    float newAngle = DETENT / 2;  ///< Degrees: where a step or a snap ends.
    float accel = 0.0f;           ///< The spin's speed, in degrees a second.
    float accumTime = 0.0f;       ///< Seconds of the snap so far.
    bool fixAngle = false;        ///< Easing into newAngle.
    bool goToAngle = false;       ///< Stepping to newAngle.

    void Describe(Fields& fields) override;

    /// Turns it at once by so many degrees.
    void Move(float degrees);
    /// Eases into the centre of the detent that holds its angle.
    void FixAngle();
    /// Steps to the centre of the next detent above or below.
    void ScrollUp();
    void ScrollDown();
    /// Turns it at once to the digit, 0 to 9, the shorter way round, ending any spin or step.
    void SetDigit(int digit);
    /// Degrees a second.
    void ApplyImpulse(float speed) { accel = speed; }
    /// The digit that faces the camera: 0 to 9.
    int GetCode() const;

    /// The centre of the detent that holds that angle.
    static float DetentCentre(float degrees);
    /// The four wheels' digits in order, "0000" to "9999"; a wheel that is gone reads 0.
    static std::string CodeOf(const std::array<Ref<CheatConsoleWheel>, 4>& wheels);

private:
    void OnFirstFrame() override;
    void Tick() override;
    void ShowAt(float degrees);
    void StepTo(float target);
};

/// An arrow button that steps its wheel one digit up or down.
class WheelButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    Ref<CheatConsoleWheel> Wheel;
    bool IsUp = true;

    void Describe(Fields& fields) override;

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

}  // namespace vallundo
