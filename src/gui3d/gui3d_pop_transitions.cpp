/*
 * Shows and hides objects by animating their local scale along a straight line between a hidden
 * and a shown value. Starting a transition picks intro or outro from the current state, each
 * update advances the shared motion and writes it to the transform, and stopping assigns the exact
 * end scale and the resting state. The motion must be advanced before it is tested against its
 * target, because the test compares the new distance with the previous one. A reset fits the shown
 * scale to the screen, which the motions then use as their end.
 */
#include "gui3d/gui3d_pop_transitions.h"

#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_layout.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_slide_transitions.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DPopFrontTransition);
REGISTER_COMPONENT(GUI3DNewspaperTransition);

namespace {

using namespace GUI3DMotion;

bool IsFitMode(GUI3DAdjustScale mode) {
    return mode == GUI3DAdjustScale::StretchMaxToFitAspect || mode == GUI3DAdjustScale::StretchMinToFitAspect ||
           mode == GUI3DAdjustScale::StretchAverageToFitAspect;
}

/// The scale on the real screen of one made for the panel's reference screen.
Vec3 ScaleToScreen(Vec3 value, const GUI3DPanel& panel) {
    const Vec2 factors =
        GUI3DScaleFactors(panel.AutoAdjustScale, panel.ReferenceScreenWidth, panel.ReferenceScreenHeight);
    value.x *= factors.x;
    value.y *= factors.y;
    // z takes the x factor in the fit modes: with factors.x at 2, a scale of (1, 1, 1) gets a z of
    // 2 there but keeps 1 under StretchVertical.
    if (IsFitMode(panel.AutoAdjustScale)) {
        value.z *= factors.x;
    }
    return value;
}

/// The factor of speeds: along x, but along y for a vertical stretch.
float SpeedFactor(const GUI3DPanel& panel) {
    const Vec2 factors =
        GUI3DScaleFactors(panel.AutoAdjustScale, panel.ReferenceScreenWidth, panel.ReferenceScreenHeight);
    return panel.AutoAdjustScale == GUI3DAdjustScale::StretchVertical ? factors.y : factors.x;
}

bool NeedsScaling(const GUI3DPanel& panel) {
    return panel.AutoAdjustScale != GUI3DAdjustScale::None &&
           !GUI3DIsReferenceScreen(panel.ReferenceScreenWidth, panel.ReferenceScreenHeight);
}

// A panel assigned to the transition wins over one on the same object. The result is null when
// there is neither, so callers test it.
GUI3DPanel* PanelOf(GUI3DTransition& transition) {
    return transition.Panel() != nullptr ? transition.Panel() : transition.GetComponent<GUI3DPanel>();
}

}  // namespace

// The motion.

void GUI3DPopMotion::Start(Vec3 from, Vec3 target, float maxSpeed) {
    // From (0, 0, 1) to (1, 1, 1) the difference is (1, 1, 0), about 1.41 long, so a maxSpeed of
    // 15 gives roughly 10.6 on x and on y. Equal ends give a zero direction, which the OnUpdate
    // methods take as the sign to stop.
    scale = from;
    difference = target - scale;
    lastDifference = difference;
    direction = Unit(difference);
    speed = direction * maxSpeed;
    samePositionFrames = 0;
}

// The acceleration follows the direction fixed at the start, not the current speed. After a bounce
// it therefore brakes the backward motion first and then drives the scale to the target again:
// from a speed of -3, an acceleration of 50 turns it round after 0.06 s.
void GUI3DPopMotion::Advance(float acceleration, float maxSpeed, float deltaTime) {
    speed = Clamp(speed + direction * acceleration * deltaTime, maxSpeed);
    scale += speed * deltaTime;
}

// With a factor of 0.2, a speed of 15 bounces to -3 and, on its return at about 3, to -0.6. At 60
// frames a second an acceleration of 50 adds 0.83 per frame, so -0.6 turns forward at once and the
// scale is put back every frame from then on. Those are the frames that get counted.
bool GUI3DPopMotion::BounceIn(Vec3 target, float bounceFactor, int settledFrames) {
    difference = target - scale;
    // Growing away from the target along the way in: it went past, so it is put back with its speed turned round.
    // The test is for growth: read the other way round it would snap at the first frame that nears the target, and
    // after a small bounce run away past it for good.
    if (LengthSquared(lastDifference) < LengthSquared(difference) && Equal(Unit(speed), direction)) {
        scale = target;
        speed = speed * -bounceFactor;
        difference = Vec3();
    }
    lastDifference = difference;
    // The frame that puts the scale back counts as the first. A frame off the target clears the
    // count, so separate bounces do not add up to a rest.
    if (difference != Vec3()) {
        samePositionFrames = 0;
        return false;
    }
    return ++samePositionFrames >= settledFrames;
}

// A small overshoot is noticed one frame late: from 0.2 before the target, a step of 0.25 ends
// 0.05 past it, which is still nearer; the next step ends 0.3 past it and returns true.
bool GUI3DPopMotion::WentPast(Vec3 target) {
    difference = target - scale;
    if (LengthSquared(lastDifference) < LengthSquared(difference)) {
        return true;
    }
    lastDifference = difference;
    return false;
}

// The pop to the front.

void GUI3DPopFrontTransition::Describe(Fields& fields) {
    GUI3DTransition::Describe(fields);
    fields.Add("StartScale", StartScale);
    fields.Add("EndScale", EndScale);
    fields.Add("MaxScaleSpeed", MaxScaleSpeed);
    fields.Add("MaxAcceleration", MaxAcceleration);
    fields.Add("BounceFactor", BounceFactor);
}

void GUI3DPopFrontTransition::ForceAdjustScale() {
    adjusted = false;
    AdjustScale();
}

// Both fields must agree, since a reset shows EndScale while the motions use origScale.
void GUI3DPopFrontTransition::SetShownScale(Vec3 scale) {
    EndScale = scale;
    origScale = scale;
}

void GUI3DPopFrontTransition::AdjustScale() {
    if (adjusted) {
        return;
    }
    adjusted = true;
    // Every conversion starts from the authored values, so that a second one does not compound the first.
    if (!authoredKept) {
        authoredKept = true;
        authoredEndScale = EndScale;
        authoredMaxScaleSpeed = MaxScaleSpeed;
        authoredMaxAcceleration = MaxAcceleration;
    }
    EndScale = authoredEndScale;
    MaxScaleSpeed = authoredMaxScaleSpeed;
    MaxAcceleration = authoredMaxAcceleration;
    origScale = EndScale;
    GUI3DPanel* panel = PanelOf(*this);
    const SceneObject* parent = Object().Parent();
    // Fitting needs a panel and a direct parent tagged "GUI". Without them the authored scale and
    // speeds stand, and origScale already equals EndScale.
    if (panel == nullptr || parent == nullptr || parent->Tag() != "GUI") {
        return;
    }
    const bool square = Screen::Width() == Screen::Height();
    if (square && NeedsScaling(*panel)) {
        // This changes the panel itself, so the mode stays for its other readers. It must come
        // before the factors below, which depend on it.
        panel->AutoAdjustScale = GUI3DAdjustScale::StretchMaxToFitAspect;
    }
    if (!NeedsScaling(*panel)) {
        return;
    }
    // Speeds grow with the distance: a factor of 2 turns 15 into 30 and 50 into 100, so a pop to
    // twice the scale takes about as long.
    const float speedFactor = SpeedFactor(*panel);
    MaxScaleSpeed *= speedFactor;
    MaxAcceleration *= speedFactor;
    origScale = ScaleToScreen(EndScale, *panel);
    EndScale = origScale;
}

void GUI3DPopFrontTransition::SetScale() {
    GetTransform().SetLocalScale(motion.scale);
}

void GUI3DPopFrontTransition::OnResetTransition() {
    // The fit comes first because EndScale holds the authored value until then. A reset during a
    // motion ends hidden.
    AdjustScale();
    if (CurrentState == States::Show) {
        motion.scale = EndScale;
    } else {
        motion.scale = StartScale;
        CurrentState = States::Hide;
    }
    SetScale();
}

void GUI3DPopFrontTransition::OnStartTransition() {
    Vec3 from;
    Vec3 target;
    // An interrupted motion is not continued from where it stood: a start during the intro jumps
    // to origScale and shrinks from there.
    switch (CurrentState) {
        case States::Intro:
        case States::Show:
            CurrentState = States::Outro;
            from = origScale;
            target = StartScale;
            break;
        case States::Outro:
        case States::Hide:
            CurrentState = States::Intro;
            from = StartScale;
            target = origScale;
            break;
        default:
            motion.samePositionFrames = 0;
            return;
    }
    motion.Start(from, target, MaxScaleSpeed);
    SetScale();
}

void GUI3DPopFrontTransition::OnUpdate() {
    if (CurrentState != States::Intro && CurrentState != States::Outro) {
        return;
    }
    // Hidden and shown scales alike: nothing to animate.
    if (motion.direction == Vec3()) {
        StopTransition();
        return;
    }
    if (CurrentState == States::Intro) {
        PopIn();
    } else {
        PopOut();
    }
}

void GUI3DPopFrontTransition::PopIn() {
    motion.Advance(MaxAcceleration, MaxScaleSpeed, deltaTime);
    const bool settled = motion.BounceIn(origScale, BounceFactor, SETTLED_FRAMES);
    SetScale();
    if (settled) {
        StopTransition();
    }
}

void GUI3DPopFrontTransition::PopOut() {
    motion.Advance(MaxAcceleration, MaxScaleSpeed, deltaTime);
    // Returning before SetScale keeps the step past StartScale off the transform.
    if (motion.WentPast(StartScale)) {
        StopTransition();
        return;
    }
    SetScale();
}

// The end scale is assigned outright, so no remainder of a step stays in it, even when the motion
// is cut short.
void GUI3DPopFrontTransition::OnStopTransition() {
    if (CurrentState == States::Outro) {
        CurrentState = States::Hide;
        motion.scale = StartScale;
    } else if (CurrentState == States::Intro) {
        CurrentState = States::Show;
        motion.scale = origScale;
    }
    SetScale();
    motion.samePositionFrames = 0;
}

// The newspaper.

void GUI3DNewspaperTransition::Describe(Fields& fields) {
    GUI3DTransition::Describe(fields);
    fields.Add("VisibleWhileTransition", VisibleWhileTransition);
    fields.Add("VisibleAfterTransition", VisibleAfterTransition);
    fields.Add("StartScale", StartScale);
    fields.Add("EndScale", EndScale);
    fields.Add("MaxScaleSpeed", MaxScaleSpeed);
    fields.Add("MaxAcceleration", MaxAcceleration);
    fields.Add("BounceFactor", BounceFactor);
}

void GUI3DNewspaperTransition::Show(const std::vector<Ref<GUI3DObject>>& objects, bool visible) {
    for (const Ref<GUI3DObject>& object : objects) {
        if (object) {
            object->SetVisible(visible);
        }
    }
}

// Runs once, as nothing clears the flag, and fits the shown scale alone; the speeds stay as
// authored.
void GUI3DNewspaperTransition::AdjustScale() {
    if (adjusted) {
        return;
    }
    adjusted = true;
    origScale = EndScale;
    GUI3DPanel* panel = PanelOf(*this);
    if (panel != nullptr && NeedsScaling(*panel)) {
        origScale = ScaleToScreen(EndScale, *panel);
    }
}

void GUI3DNewspaperTransition::OnActivated() {
    // Hidden before the base class activates, so these elements are out of sight whatever that
    // sets going.
    Show(VisibleAfterTransition, false);
    GUI3DTransition::OnActivated();
}

void GUI3DNewspaperTransition::OnResetTransition() {
    AdjustScale();
    motion.scale = Vec3(StartScale.x, StartScale.y, 1.0f);
    CurrentState = States::Hide;
    GetTransform().SetLocalScale(motion.scale);
}

void GUI3DNewspaperTransition::OnStartTransition() {
    Vec3 from;
    Vec3 target;
    bool moves = true;
    switch (CurrentState) {
        case States::Intro:
        case States::Show:
            CurrentState = States::Outro;
            from = origScale;
            // With the default StartScale this is (0, 0, 2), so z grows while x and y shrink; the
            // intro starts at z 1.
            target = HiddenScale();
            break;
        case States::Outro:
        case States::Hide:
            CurrentState = States::Intro;
            from = Vec3(StartScale.x, StartScale.y, 1.0f);
            target = origScale;
            break;
        default:
            moves = false;
            motion.samePositionFrames = 0;
            break;
    }
    if (moves) {
        motion.Start(from, target, MaxScaleSpeed);
        GetTransform().SetLocalScale(motion.scale);
    }
    // An object in both lists ends up hidden here, because the second call wins.
    Show(VisibleWhileTransition, true);
    Show(VisibleAfterTransition, false);
}

void GUI3DNewspaperTransition::OnUpdate() {
    if (CurrentState != States::Intro && CurrentState != States::Outro) {
        return;
    }
    // A motion without direction stands still, and WentPast would never become true for it.
    if (motion.direction == Vec3()) {
        StopTransition();
        return;
    }
    motion.Advance(MaxAcceleration, MaxScaleSpeed, deltaTime);
    if (CurrentState == States::Outro) {
        if (motion.WentPast(HiddenScale())) {
            StopTransition();
            return;
        }
        GetTransform().SetLocalScale(motion.scale);
        return;
    }
    const bool settled = motion.BounceIn(origScale, BounceFactor, GUI3DPopFrontTransition::SETTLED_FRAMES);
    GetTransform().SetLocalScale(motion.scale);
    if (settled) {
        StopTransition();
    }
}

void GUI3DNewspaperTransition::OnStopTransition() {
    // Hiding comes first, so that an object in both lists is visible once an intro has arrived.
    Show(VisibleWhileTransition, false);
    if (CurrentState == States::Outro) {
        CurrentState = States::Hide;
        motion.scale = HiddenScale();
        Show(VisibleAfterTransition, false);
    } else if (CurrentState == States::Intro) {
        CurrentState = States::Show;
        motion.scale = origScale;
        Show(VisibleAfterTransition, true);
    }
    GetTransform().SetLocalScale(motion.scale);
    motion.samePositionFrames = 0;
}

}  // namespace vallundo
