#include "gui3d/gui3d_slide_transitions.h"

#include <cmath>

#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_panel.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DMenuSlideTransition);
REGISTER_COMPONENT(GUI3DSlideTransition);
REGISTER_COMPONENT(GUI3DSlideBounceTransition);

namespace GUI3DMotion {

Vec3 Round(Vec3 position) {
    // The default rounding mode goes to the even neighbour.
    return {std::nearbyint(position.x), std::nearbyint(position.y), std::nearbyint(position.z)};
}

bool Equal(Vec3 a, Vec3 b) {
    return LengthSquared(a - b) < 9.99999944e-11f;
}

Vec3 Unit(Vec3 vector) {
    const float length = Length(vector);
    return length > 1e-5f ? vector / length : Vec3();
}

Vec3 Clamp(Vec3 vector, float maxLength) {
    return Length(vector) <= maxLength ? vector : Unit(vector) * maxLength;
}

}  // namespace GUI3DMotion

namespace {

using namespace GUI3DMotion;

constexpr float ARRIVED_SQUARED = 0.01f;

float Width() {
    return static_cast<float>(Screen::Width());
}

float Height() {
    return static_cast<float>(Screen::Height());
}

/// Keeps x's distance to the nearer edge: right for x above 0, left otherwise.
float AnchorX(float x, float referenceWidth, float referenceHeight) {
    if (x > 0.0f) {
        return (x - referenceWidth / 2.0f) * Height() / referenceHeight + Width() / 2.0f;
    }
    return (x + referenceWidth / 2.0f) * Height() / referenceHeight - Width() / 2.0f;
}

GUI3DPanel* PanelOf(GUI3DTransition& transition) {
    GUI3DPanel* panel = transition.Panel();
    return panel != nullptr ? panel : transition.GetComponent<GUI3DPanel>();
}

/// Takes the panel's own fitting away, so that it and the animation do not both move the object. False when the
/// panel does not fit its position, which leaves the positions as authored.
bool TakeOverPanel(GUI3DPanel& panel) {
    if (!panel.AutoAdjustPosition) {
        return false;
    }
    panel.AutoAdjustPosition = false;
    return true;
}

/// After a step: whether the motion is neither on its target nor past it. While it is, the difference is kept for the
/// next step's comparison.
bool StillOnTheWay(Vec3 position, Vec3 destPosition, Vec3& lastDifference) {
    const float remaining = DistanceSquared(position, destPosition);
    if (remaining >= ARRIVED_SQUARED && remaining <= LengthSquared(lastDifference)) {
        lastDifference = destPosition - position;
        return true;
    }
    return false;
}

bool ParentIsGUI(const Component& component) {
    const SceneObject* parent = component.Object().Parent();
    return parent != nullptr && parent->Tag() == "GUI";
}

}  // namespace

// The menu slide.

void GUI3DMenuSlideTransition::Describe(Fields& fields) {
    GUI3DTransition::Describe(fields);
    fields.Add("StartPos", StartPos);
    fields.Add("ExpandPos", ExpandPos);
    fields.Add("CollapsePos", CollapsePos);
    fields.Add("MaxSpeed", MaxSpeed);
    fields.Add("MaxAcceleration", MaxAcceleration);
    fields.Add("StartExpanded", StartExpanded);
    fields.Add("rounded", rounded);
}

void GUI3DMenuSlideTransition::AdjustPositions() {
    if (adjusted) {
        return;
    }
    adjusted = true;
    GUI3DPanel* panel = PanelOf(*this);
    if (panel == nullptr || !TakeOverPanel(*panel)) {
        return;
    }
    const float referenceWidth = static_cast<float>(panel->ReferenceScreenWidth);
    const float referenceHeight = static_cast<float>(panel->ReferenceScreenHeight);
    for (Vec3* place : {&StartPos, &ExpandPos, &CollapsePos}) {
        place->x = AnchorX(place->x, referenceWidth, referenceHeight);
        place->y = place->y * Height() / referenceHeight;
    }
}

void GUI3DMenuSlideTransition::Place() {
    rounded = Round(position);
    GetTransform().SetLocalPosition(rounded);
}

void GUI3DMenuSlideTransition::OnResetTransition() {
    AdjustPositions();
    position = StartPos;
    destPosition = StartPos;
    Place();
}

void GUI3DMenuSlideTransition::OnStartTransition() {
    switch (CurrentState) {
        case States::Intro:
        case States::Collapsing:
        case States::Expanding:
        case States::Collapsed:
        case States::Expanded:
            CurrentState = States::Outro;
            destPosition = StartPos;
            position = GetTransform().LocalPosition();
            break;
        case States::Outro:
        case States::Hide:
            CurrentState = States::Intro;
            destPosition = StartExpanded ? ExpandPos : CollapsePos;
            position = StartPos;
            break;
        case States::Show:
            Place();
            return;
    }
    lastDifference = destPosition - position;
    Place();
}

void GUI3DMenuSlideTransition::ToggleExpanded() {
    position = GetTransform().LocalPosition();
    switch (CurrentState) {
        case States::Outro:
        case States::Collapsing:
        case States::Collapsed:
        case States::Hide:
            CurrentState = States::Expanding;
            destPosition = ExpandPos;
            break;
        case States::Intro:
        case States::Expanding:
        case States::Expanded:
            CurrentState = States::Collapsing;
            destPosition = CollapsePos;
            break;
        case States::Show:
            break;
    }
    lastDifference = destPosition - position;
}

void GUI3DMenuSlideTransition::OnUpdate() {
    const bool leaving = CurrentState == States::Outro || CurrentState == States::Collapsing;
    if (!leaving && CurrentState != States::Intro && CurrentState != States::Expanding) {
        return;
    }
    // A motion that starts on its target ends at once: no step would move it, and left moving it would keep its
    // panel's input off and hold a screen change that waits for its end.
    if (Equal(position, destPosition)) {
        position = destPosition;
        Place();
        StopTransition();
        return;
    }
    Vec3 velocity = destPosition - position;
    if (leaving && LengthSquared(velocity) < 1.0f) {
        velocity = Unit(velocity);
    }
    velocity = Clamp(velocity * MaxAcceleration, MaxSpeed);
    position += velocity * deltaTime;
    if (StillOnTheWay(position, destPosition, lastDifference)) {
        Place();
        return;
    }
    position = destPosition;
    Place();
    StopTransition();
}

void GUI3DMenuSlideTransition::OnStopTransition() {
    switch (CurrentState) {
        case States::Intro:
            CurrentState = StartExpanded ? States::Expanded : States::Collapsed;
            position = StartExpanded ? ExpandPos : CollapsePos;
            break;
        case States::Collapsing:
            CurrentState = States::Collapsed;
            position = CollapsePos;
            break;
        case States::Expanding:
            CurrentState = States::Expanded;
            position = ExpandPos;
            break;
        case States::Outro:
            CurrentState = States::Hide;
            position = StartPos;
            break;
        default:
            break;
    }
    Place();
}

// The slide.

void GUI3DSlideTransition::Describe(Fields& fields) {
    GUI3DTransition::Describe(fields);
    fields.Add("StartPos", StartPos);
    fields.Add("EndPos", EndPos);
    fields.Add("MaxSpeed", MaxSpeed);
    fields.Add("MaxAcceleration", MaxAcceleration);
    fields.Add("RoundPos", RoundPos);
    fields.Add("invertHorizontalAxisOnShow", invertHorizontalAxisOnShow);
    fields.Add("EaseType", EaseType);
    fields.Add("rounded", rounded);
}

void GUI3DSlideTransition::AdjustPositions() {
    GUI3DPanel* panel = PanelOf(*this);
    if (adjusted || panel == nullptr || !ParentIsGUI(*this)) {
        return;
    }
    adjusted = true;
    if (!TakeOverPanel(*panel)) {
        return;
    }
    const float referenceWidth = static_cast<float>(panel->ReferenceScreenWidth);
    const float referenceHeight = static_cast<float>(panel->ReferenceScreenHeight);
    MaxSpeed *= Width() / referenceWidth;
    MaxAcceleration *= Width() / referenceWidth;
    for (Vec3* place : {&StartPos, &EndPos}) {
        if (place->x != 0.0f) {
            place->x = AnchorX(place->x, referenceWidth, referenceHeight);
        }
        place->y = place->y * Height() / referenceHeight;
    }
}

void GUI3DSlideTransition::Place() {
    rounded = Round(position);
    GetTransform().SetLocalPosition(RoundPos ? rounded : position);
}

void GUI3DSlideTransition::OnCreated() {
    GUI3DTransition::OnCreated();
    AdjustPositions();
    position = StartPos;
    GetTransform().SetLocalPosition(StartPos);
}

void GUI3DSlideTransition::OnResetTransition() {
    AdjustPositions();
    if (CurrentState == States::Show) {
        position = EndPos;
    } else {
        position = StartPos;
        CurrentState = States::Hide;
    }
    Place();
    speed = Vec3();
}

void GUI3DSlideTransition::OnStartTransition() {
    switch (CurrentState) {
        case States::Intro:
        case States::Show:
            CurrentState = States::Outro;
            destPosition = StartPos;
            position = EndPos;
            lastDifference = StartPos - EndPos;
            if (invertHorizontalAxisOnShow) {
                destPosition.x = -StartPos.x;
            }
            break;
        case States::Outro:
        case States::Hide:
            CurrentState = States::Intro;
            destPosition = EndPos;
            position = StartPos;
            lastDifference = EndPos - StartPos;
            break;
        default:
            break;
    }
    Place();
    speed = Vec3();
}

void GUI3DSlideTransition::OnUpdate() {
    if (CurrentState != States::Intro && CurrentState != States::Outro) {
        return;
    }
    // Standing on its target can only be a motion that starts there: its start and end are one place, or a mirrored
    // outro leaves for where it stands. No step would ever move it or reach the arrival test, so it ends now; left
    // moving, it would keep its panel's input off and hold a screen change that waits for its end.
    if (Equal(position, destPosition)) {
        position = destPosition;
        Place();
        StopTransition();
        return;
    }
    if (EaseType == Type::AtBegining) {
        speed += Unit(destPosition - position) * MaxAcceleration * deltaTime;
    } else if (CurrentState == States::Intro) {
        speed = (destPosition - position) * MaxAcceleration;
    } else if (DistanceSquared(position, EndPos) < 1.0f) {
        speed = Unit(destPosition - position) * MaxAcceleration;
    } else {
        speed = (position - EndPos) * MaxAcceleration;
    }
    speed = Clamp(speed, MaxSpeed);
    position += speed * deltaTime;
    if (StillOnTheWay(position, destPosition, lastDifference)) {
        Place();
        return;
    }
    position = destPosition;
    Place();
    StopTransition();
}

void GUI3DSlideTransition::OnStopTransition() {
    if (CurrentState == States::Outro) {
        CurrentState = States::Hide;
        position = StartPos;
    } else if (CurrentState == States::Intro) {
        CurrentState = States::Show;
        position = EndPos;
    }
    Place();
    speed = Vec3();
}

// The slide with a bounce.

void GUI3DSlideBounceTransition::Describe(Fields& fields) {
    GUI3DTransition::Describe(fields);
    fields.Add("StartPos", StartPos);
    fields.Add("EndPos", EndPos);
    fields.Add("MaxSpeed", MaxSpeed);
    fields.Add("MaxAcceleration", MaxAcceleration);
    fields.Add("BounceFactor", BounceFactor);
    fields.Add("RoundPos", RoundPos);
    fields.Add("rounded", rounded);
}

void GUI3DSlideBounceTransition::AdjustPositions() {
    GUI3DPanel* panel = PanelOf(*this);
    if (adjusted || panel == nullptr || ParentIsGUI(*this)) {
        return;
    }
    adjusted = true;
    if (!TakeOverPanel(*panel)) {
        return;
    }
    const float xFactor = Width() / static_cast<float>(panel->ReferenceScreenWidth);
    const float yFactor = Height() / static_cast<float>(panel->ReferenceScreenHeight);
    for (Vec3* place : {&StartPos, &EndPos}) {
        place->x *= xFactor;
        place->y *= yFactor;
    }
    MaxSpeed *= xFactor;
    MaxAcceleration *= xFactor;
}

void GUI3DSlideBounceTransition::Place() {
    rounded = Round(position);
    GetTransform().SetLocalPosition(RoundPos ? rounded : position);
}

void GUI3DSlideBounceTransition::OnCreated() {
    GUI3DTransition::OnCreated();
    AdjustPositions();
    GetTransform().SetLocalPosition(StartPos);
}

void GUI3DSlideBounceTransition::OnResetTransition() {
    AdjustPositions();
    if (CurrentState == States::Show) {
        position = EndPos;
        speed = Vec3();
    } else {
        position = StartPos;
        CurrentState = States::Hide;
        speed = direction * MaxSpeed;
    }
    Place();
}

void GUI3DSlideBounceTransition::OnStartTransition() {
    switch (CurrentState) {
        case States::Intro:
        case States::Show:
            CurrentState = States::Outro;
            destPosition = StartPos;
            position = EndPos;
            posDiff = StartPos - EndPos;
            lastDiff = posDiff;
            direction = Unit(posDiff);
            speed = Vec3();
            break;
        case States::Outro:
        case States::Hide:
            CurrentState = States::Intro;
            destPosition = EndPos;
            position = StartPos;
            posDiff = EndPos - StartPos;
            lastDiff = posDiff;
            direction = Unit(posDiff);
            speed = direction * MaxSpeed;
            break;
        default:
            break;
    }
    Place();
}

void GUI3DSlideBounceTransition::OnUpdate() {
    if (CurrentState != States::Intro && CurrentState != States::Outro) {
        return;
    }
    // Start and end in one place: nothing to move. An intro would rest at once anyway; an outro would wait for ever
    // for a step that takes it farther from the start, holding a screen change that waits for its end.
    if (direction == Vec3()) {
        position = destPosition;
        Place();
        StopTransition();
        return;
    }
    if (CurrentState == States::Intro) {
        SlideIn();
    } else {
        SlideOut();
    }
}

void GUI3DSlideBounceTransition::SlideIn() {
    speed = Clamp(speed + direction * MaxAcceleration * deltaTime, MaxSpeed);
    position += speed * deltaTime;
    posDiff = destPosition - position;
    // Past the end is a step along the way in that leaves it farther from the end than the last step did. A step
    // that still closes in goes on: counting those as well would put it on the end from its very first frame, with no
    // slide to see. Past it, it is put back with its speed turned round.
    if (LengthSquared(lastDiff) < LengthSquared(posDiff) && Equal(Unit(speed), direction)) {
        position = destPosition;
        speed = speed * -BounceFactor;
    }
    // On the end and nearly still, it rests. So does a bounce so weak that one frame's pull turns it round again: with
    // the strong pull that makes a lively bounce, each frame adds more speed than the nearly-still bound allows, and
    // it would hop on its end for ever, its panel taking no input.
    const bool onTheEnd = DistanceSquared(position, destPosition) < ARRIVED_SQUARED;
    const float speedSquared = LengthSquared(speed);
    const float frameOfPull = MaxAcceleration * deltaTime;
    if (onTheEnd && (speedSquared < 2.0f || speedSquared <= frameOfPull * frameOfPull)) {
        position = destPosition;
        Place();
        StopTransition();
        return;
    }
    lastDiff = posDiff;
    Place();
}

void GUI3DSlideBounceTransition::SlideOut() {
    speed = Clamp(speed + direction * MaxAcceleration * deltaTime, MaxSpeed);
    position += speed * deltaTime;
    posDiff = destPosition - position;
    // Moving away from the start: it has reached or passed it. While it closes in, it goes on; counting a step that
    // closes in as well would end the outro in its first frame.
    if (LengthSquared(lastDiff) < LengthSquared(posDiff)) {
        StopTransition();
        // A listener of the end may have started it again, or reset it: that motion is left as it begins.
        if (CurrentState != States::Hide) {
            return;
        }
        position = destPosition;
    }
    lastDiff = posDiff;
    Place();
}

void GUI3DSlideBounceTransition::OnStopTransition() {
    if (CurrentState == States::Outro) {
        CurrentState = States::Hide;
        position = StartPos;
    } else if (CurrentState == States::Intro) {
        CurrentState = States::Show;
        position = EndPos;
    }
    Place();
}

}  // namespace vallundo
