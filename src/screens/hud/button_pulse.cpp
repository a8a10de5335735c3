#include "screens/hud/button_pulse.h"

#include "engine/scene/transform.h"
#include "gui3d/controls/gui3d_button.h"

namespace vallundo {

void PulseButton(GUI3DButton& button, Vec3 restScale, float& time, float delta, const Curve& curve, float period) {
    time += delta;
    const float shape = curve.IsEmpty() || period <= 0.0f ? 1.0f : curve.Evaluate(time / period);
    button.GetTransform().SetLocalScale(restScale * shape);
}

void EndPulse(GUI3DButton& button, Vec3 restScale, bool& blinking) {
    if (!blinking) {
        return;
    }
    blinking = false;
    button.GetTransform().SetLocalScale(restScale);
}

}  // namespace vallundo
