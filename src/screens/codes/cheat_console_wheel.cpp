/*
 * Runs the digit wheel through one Tick that carries out a single motion a frame: a step first,
 * then a spin, then the ease into a detent. The other calls set the angles, the speed and the
 * flags that Tick reads, or turn the wheel at once. Whatever turns it ends in ShowAt, which writes
 * the rotation, while GetCode reads the stored angle.
 */
#include "screens/codes/cheat_console_wheel.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"

namespace vallundo {
namespace {

constexpr int DIGITS = 10;
constexpr float TURN = DIGITS * CheatConsoleWheel::DETENT;
const Vec3 AXIS{-1.0f, 0.0f, 0.0f};

}  // namespace

REGISTER_COMPONENT(CheatConsoleWheel);
REGISTER_COMPONENT(WheelButton);

void CheatConsoleWheel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("angle", angle);
    fields.Add("newAngle", newAngle);
    fields.Add("accel", accel);
    fields.Add("accumTime", accumTime);
    fields.Add("fixAngle", fixAngle);
    fields.Add("goToAngle", goToAngle);
}

// Floor, unlike truncation, keeps negative angles in their own detent: 40 gives 54, and -10 gives
// -18, the middle of -36 to 0.
float CheatConsoleWheel::DetentCentre(float degrees) {
    return std::floor(degrees / DETENT) * DETENT + DETENT / 2;
}

void CheatConsoleWheel::OnFirstFrame() {
    angle = DETENT / 2;
    newAngle = angle;
    ShowAt(angle);
}

void CheatConsoleWheel::Move(float degrees) {
    angle += degrees;
    newAngle = angle;
    ShowAt(angle);
}

void CheatConsoleWheel::FixAngle() {
    accumTime = 0.0f;
    fixAngle = true;
    newAngle = DetentCentre(angle);
}

// Adds whole turns to the digit's centre to land nearest the present angle: from 350 degrees,
// digit 0 goes on to 378 and not back to 18.
void CheatConsoleWheel::SetDigit(int digit) {
    const float centre = static_cast<float>(digit) * DETENT + DETENT / 2;
    const float turns = std::round((angle - centre) / TURN);
    angle = centre + turns * TURN;
    newAngle = angle;
    accel = 0.0f;
    accumTime = 0.0f;
    fixAngle = false;
    goToAngle = false;
    ShowAt(angle);
}

// The target counts from the detent that the wheel is in now, not from a pending target: a second
// press at 30 degrees, on the way from 18 to 54, still aims at 54.
void CheatConsoleWheel::ScrollUp() {
    StepTo(DetentCentre(angle) + DETENT);
}

void CheatConsoleWheel::ScrollDown() {
    StepTo(DetentCentre(angle) - DETENT);
}

void CheatConsoleWheel::StepTo(float target) {
    goToAngle = true;
    newAngle = target;
}

std::string CheatConsoleWheel::CodeOf(const std::array<Ref<CheatConsoleWheel>, 4>& wheels) {
    std::string code;
    for (const Ref<CheatConsoleWheel>& wheel : wheels) {
        code += static_cast<char>('0' + (wheel ? wheel->GetCode() : 0));
    }
    return code;
}

int CheatConsoleWheel::GetCode() const {
    // Angles may be negative or exceed a turn: Repeat brings -18 to 342, which is 9.5 detents and
    // reads 9.
    return FloorToInt(Repeat(angle, TURN) / DETENT) % DIGITS;
}

void CheatConsoleWheel::Tick() {
    const float deltaTime = Time::DeltaTime();
    if (goToAngle) {
        angle = MoveTowards(angle, newAngle, STEP_SPEED * deltaTime);
        goToAngle = angle != newAngle;
        ShowAt(angle);
        return;
    }
    // Each frame, whatever its length, as the wheel has always slowed.
    accel *= SPIN_DECAY;
    if (std::abs(accel) > SPIN_STOP) {
        angle += accel * deltaTime;
        ShowAt(angle);
        accumTime = 0.0f;
        newAngle = DetentCentre(angle);
        return;
    }
    if (!fixAngle) {
        return;
    }
    accumTime += deltaTime;
    if (accumTime >= SNAP_SECONDS) {
        angle = newAngle;
        ShowAt(angle);
        accumTime = 0.0f;
        fixAngle = false;
        return;
    }
    // angle keeps the start of the ease until the snap ends, so the blend has a fixed origin.
    ShowAt(angle + (newAngle - angle) * std::min(accumTime, 1.0f));
}

void CheatConsoleWheel::ShowAt(float degrees) {
    GetTransform().SetLocalRotation(AngleAxis(degrees, AXIS));
}

void WheelButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("Wheel", Wheel);
    fields.Add("IsUp", IsUp);
}

void WheelButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (!Wheel) {
        return;
    }
    if (IsUp) {
        Wheel->ScrollUp();
    } else {
        Wheel->ScrollDown();
    }
}

}  // namespace vallundo
