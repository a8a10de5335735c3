#pragma once

#include "engine/math/curve.h"
#include "engine/math/vector.h"

namespace vallundo {

class GUI3DButton;

/// The pulse of a button that a hint points at: its resting scale times the curve, over one blink of `period`
/// seconds; no curve keeps the resting size. Advances `time` by `delta`.
void PulseButton(GUI3DButton& button, Vec3 restScale, float& time, float delta, const Curve& curve, float period);

/// A press on a pulsing button ends its pulse and puts it back at rest.
void EndPulse(GUI3DButton& button, Vec3 restScale, bool& blinking);

}  // namespace vallundo
