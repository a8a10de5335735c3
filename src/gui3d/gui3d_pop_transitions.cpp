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

using namespace gui3d_motion;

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

GUI3DPanel* PanelOf(GUI3DTransition& transition) {
    return transition.Panel() != nullptr ? transition.Panel() : transition.GetComponent<GUI3DPanel>();
}

}  // namespace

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
    if (panel == nullptr || parent == nullptr || parent->Tag() != "GUI") {
        return;
    }
    const bool square = Screen::Width() == Screen::Height();
    if (square && NeedsScaling(*panel)) {
        panel->AutoAdjustScale = GUI3DAdjustScale::StretchMaxToFitAspect;
    }
    if (!NeedsScaling(*panel)) {
        return;
    }
    const float speedFactor = SpeedFactor(*panel);
    MaxScaleSpeed *= speedFactor;
    MaxAcceleration *= speedFactor;
    origScale = ScaleToScreen(EndScale, *panel);
    EndScale = origScale;
}

void GUI3DPopFrontTransition::SetScale() {
    GetTransform().SetLocalScale(scale);
}

void GUI3DPopFrontTransition::OnResetTransition() {
    AdjustScale();
    if (CurrentState == States::Show) {
        scale = EndScale;
    } else {
        scale = StartScale;
        CurrentState = States::Hide;
    }
    SetScale();
}

void GUI3DPopFrontTransition::OnStartTransition() {
    Vec3 target;
    switch (CurrentState) {
        case States::Intro:
        case States::Show:
            CurrentState = States::Outro;
            scale = origScale;
            target = StartScale;
            break;
        case States::Outro:
        case States::Hide:
            CurrentState = States::Intro;
            scale = StartScale;
            target = origScale;
            break;
        default:
            samePositionFrames = 0;
            return;
    }
    difference = target - scale;
    lastDifference = difference;
    direction = Unit(difference);
    speed = direction * MaxScaleSpeed;
    SetScale();
    samePositionFrames = 0;
}

void GUI3DPopFrontTransition::OnUpdate() {
    if (CurrentState != States::Intro && CurrentState != States::Outro) {
        return;
    }
    // Hidden and shown scales alike: nothing to animate.
    if (direction == Vec3()) {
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
    speed = Clamp(speed + direction * MaxAcceleration * deltaTime, MaxScaleSpeed);
    scale += speed * deltaTime;
    difference = origScale - scale;
    // Growing away from the target along the way in: it went past, so it is put back with its speed turned round.
    if (LengthSquared(lastDifference) < LengthSquared(difference) && Equal(Unit(speed), direction)) {
        scale = origScale;
        speed = speed * -BounceFactor;
        difference = Vec3();
    }
    lastDifference = difference;
    SetScale();
    if (difference == Vec3()) {
        if (++samePositionFrames >= SETTLED_FRAMES) {
            StopTransition();
        }
    } else {
        samePositionFrames = 0;
    }
}

void GUI3DPopFrontTransition::PopOut() {
    speed = Clamp(speed + direction * MaxAcceleration * deltaTime, MaxScaleSpeed);
    scale += speed * deltaTime;
    difference = StartScale - scale;
    if (LengthSquared(lastDifference) < LengthSquared(difference)) {
        StopTransition();
        return;
    }
    lastDifference = difference;
    SetScale();
}

void GUI3DPopFrontTransition::OnStopTransition() {
    if (CurrentState == States::Outro) {
        CurrentState = States::Hide;
        scale = StartScale;
    } else if (CurrentState == States::Intro) {
        CurrentState = States::Show;
        scale = origScale;
    }
    SetScale();
    samePositionFrames = 0;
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
    Show(VisibleAfterTransition, false);
    GUI3DTransition::OnActivated();
}

void GUI3DNewspaperTransition::OnResetTransition() {
    AdjustScale();
    scale = Vec3(StartScale.x, StartScale.y, 1.0f);
    CurrentState = States::Hide;
    GetTransform().SetLocalScale(scale);
}

void GUI3DNewspaperTransition::OnStartTransition() {
    Vec3 target;
    bool moves = true;
    switch (CurrentState) {
        case States::Intro:
        case States::Show:
            CurrentState = States::Outro;
            scale = origScale;
            target = HiddenScale();
            break;
        case States::Outro:
        case States::Hide:
            CurrentState = States::Intro;
            scale = Vec3(StartScale.x, StartScale.y, 1.0f);
            target = origScale;
            break;
        default:
            moves = false;
            samePositionFrames = 0;
            break;
    }
    if (moves) {
        difference = target - scale;
        lastDifference = difference;
        direction = Unit(difference);
        speed = direction * MaxScaleSpeed;
        GetTransform().SetLocalScale(scale);
        samePositionFrames = 0;
    }
    Show(VisibleWhileTransition, true);
    Show(VisibleAfterTransition, false);
}

void GUI3DNewspaperTransition::OnUpdate() {
    if (CurrentState != States::Intro && CurrentState != States::Outro) {
        return;
    }
    if (direction == Vec3()) {
        StopTransition();
        return;
    }
    speed = Clamp(speed + direction * MaxAcceleration * deltaTime, MaxScaleSpeed);
    scale += speed * deltaTime;
    if (CurrentState == States::Outro) {
        difference = HiddenScale() - scale;
        if (LengthSquared(lastDifference) < LengthSquared(difference)) {
            StopTransition();
            return;
        }
        lastDifference = difference;
        GetTransform().SetLocalScale(scale);
        return;
    }
    difference = origScale - scale;
    if (LengthSquared(lastDifference) < LengthSquared(difference) && Equal(Unit(speed), direction)) {
        scale = origScale;
        speed = speed * -BounceFactor;
        difference = Vec3();
    }
    lastDifference = difference;
    GetTransform().SetLocalScale(scale);
    if (difference == Vec3()) {
        if (++samePositionFrames >= GUI3DPopFrontTransition::SETTLED_FRAMES) {
            StopTransition();
        }
    } else {
        samePositionFrames = 0;
    }
}

void GUI3DNewspaperTransition::OnStopTransition() {
    Show(VisibleWhileTransition, false);
    if (CurrentState == States::Outro) {
        CurrentState = States::Hide;
        scale = HiddenScale();
        Show(VisibleAfterTransition, false);
    } else if (CurrentState == States::Intro) {
        CurrentState = States::Show;
        scale = origScale;
        Show(VisibleAfterTransition, true);
    }
    GetTransform().SetLocalScale(scale);
    samePositionFrames = 0;
}

}  // namespace vallundo
