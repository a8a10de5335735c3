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

/// The run's two buttons, as a hint that points at them hears their presses. They are no controls on the screen but
/// the halves of a phone's screen, X and Z, and a pad's south and west buttons, all read by the rider's input: the
/// hint's panel never sees them.
class RunButtonPresses {
public:
    /// From the hint's show. A press in the same frame is the tap that brought the hint in (a touch and the pad's
    /// confirm also go on from the narrator's card), not an answer to it, so it does not count.
    void HintShown();
    /// From the hint's LateTick, once the rider has read this frame's controls: a brake press is passed on as a press
    /// of the left button, a jump press as one of the right, to the handlers that a press on the hint itself reaches.
    void PassOn(GUI3DButton* left, GUI3DButton* right) const;

private:
    bool PressesCount() const;

    int shownFrame = -1;
};

}  // namespace vallundo
