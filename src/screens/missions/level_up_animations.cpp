/*
 * Animates the level-up screen: a marker and a star that fly between two points, two looping
 * markers, and star particles sized to their panel. The two flights are GUI transitions that share
 * one scheme: the reset works out the speed from the distance and TimeToEnd, the start enters
 * Intro, and each update steps forward until the squared distance to Dest grows. The looping
 * markers run from Tick on game time instead and do not end by themselves. The particle sizing
 * waits for a transition's end event.
 */
#include "screens/missions/level_up_animations.h"

#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/gui3d_layout.h"
#include "gui3d/gui3d_panel.h"

namespace vallundo {

REGISTER_COMPONENT(MarkerMoveTransition);
REGISTER_COMPONENT(MovingStar);
REGISTER_COMPONENT(MarkerHorizontal);
REGISTER_COMPONENT(MarkerScaler);
REGISTER_COMPONENT(StarParticlesScaler);

namespace {

/// The squared distance in the screen's plane.
float Flat(Vec3 v) {
    return v.x * v.x + v.y * v.y;
}

/// Where a node sits on the screen: through its panel's scale, plus the panel's and the screen's places.
Vec3 ScreenPlace(const Transform& node) {
    // A node at x 10 in a panel of scale 0.5 at x 100, on a screen at x 1000, sits at 10 * 0.5 +
    // 100 + 1000 = 1105. The panel's x scale serves all axes.
    Vec3 place = node.LocalPosition();
    if (const Transform* panel = node.Parent()) {
        place = place * panel->LocalScale().x + panel->LocalPosition();
        if (const Transform* screen = panel->Parent()) {
            place += screen->LocalPosition();
        }
    }
    place.z = 0.0f;
    return place;
}

}  // namespace

// MarkerMoveTransition

void MarkerMoveTransition::Describe(Fields& fields) {
    GUI3DTransition::Describe(fields);
    fields.Add("Origin", Origin);
    fields.Add("Dest", Dest);
    fields.Add("TimeToEnd", TimeToEnd);
}

// Places the marker but leaves speed and lastDistance as they were; OnStartTransition computes
// them through OnResetTransition, so a start must follow. Both z values are ignored.
void MarkerMoveTransition::SetValues(float originX, float originY, float, float destX, float destY, float) {
    Origin = {originX, originY, 0.0f};
    Dest = {destX, destY, 0.0f};
    pos = Origin;
    GetTransform().SetLocalPosition(Origin);
}

void MarkerMoveTransition::OnResetTransition() {
    pos = Origin;
    diff = Dest - Origin;
    diff.z = 0.0f;
    lastDistance = Flat(diff);
    speed = TimeToEnd > 0.0f ? diff / TimeToEnd : Vec3();
    speed.z = 0.0f;
    GetTransform().SetLocalPosition(pos);
}

void MarkerMoveTransition::OnStartTransition() {
    OnResetTransition();
    CurrentState = States::Intro;
}

void MarkerMoveTransition::OnUpdate() {
    if (CurrentState == States::Hide || CurrentState == States::Show) {
        return;
    }
    // Nowhere to go, or no time to go there in: the marker arrives at once rather than never.
    const bool arrived = TimeToEnd <= 0.0f || lastDistance == 0.0f;
    pos += speed * deltaTime;
    diff = Dest - pos;
    const float distance = Flat(diff);
    // The marker has passed Dest once the distance grows: 9 units to go in steps of 4 gives
    // squared distances 25, 1 and 9, so the third step ends it. A step that lands exactly on Dest
    // leaves lastDistance 0, and the next update ends it.
    if (arrived || distance > lastDistance) {
        CurrentState = States::Show;
        pos = Dest;
        GetTransform().SetLocalPosition(pos);
        StopTransition();
        return;
    }
    lastDistance = distance;
    GetTransform().SetLocalPosition(pos);
}

// MovingStar

void MovingStar::Describe(Fields& fields) {
    GUI3DTransition::Describe(fields);
    fields.Add("Origin", Origin);
    fields.Add("Dest", Dest);
    fields.Add("MinScale", MinScale);
    fields.Add("MaxScale", MaxScale);
    fields.Add("TimeToEnd", TimeToEnd);
}

void MovingStar::OnCreated() {
    GUI3DTransition::OnCreated();
    FitScalesToScreen();
    Reset();
}

void MovingStar::FitScalesToScreen() {
    GUI3DAdjustScale mode = GUI3DAdjustScale::StretchMinToFitAspect;
    int width = GUI3D_REFERENCE_WIDTH;
    int height = GUI3D_REFERENCE_HEIGHT;
    if (const GUI3DPanel* own = Panel()) {
        mode = own->AutoAdjustScale;
        width = own->ReferenceScreenWidth;
        height = own->ReferenceScreenHeight;
    }
    if (GUI3DIsReferenceScreen(width, height)) {
        return;
    }
    const Vec2 factors = GUI3DScaleFactors(mode, width, height);
    // Multiplied in place, so this must run once per object: with a factor of 0.5 a second call
    // would leave a quarter of the scale.
    MinScale.x *= factors.x;
    MinScale.y *= factors.y;
    MaxScale.x *= factors.x;
    MaxScale.y *= factors.y;
}

void MovingStar::SetValues(const Transform& origin, const Transform& destination) {
    Origin = ScreenPlace(origin);
    Dest = ScreenPlace(destination);
    Reset();
}

void MovingStar::OnResetTransition() {
    pos = Origin;
    diff = Dest - Origin;
    diff.z = 0.0f;
    lastDistance = Flat(diff);
    if (TimeToEnd > 0.0f) {
        speed = diff / TimeToEnd;
        // Twice the range over the whole time, so that half the flight grows and half shrinks:
        // from 1 to 3 in 2 seconds is 2 a second, at 3 after one second and back at 1 after two.
        // Computing it here also restores the sign that OnUpdate flips at the peak.
        scalingSpeed = 2.0f * (MaxScale - MinScale) / TimeToEnd;
        scalingSpeed.z = 0.0f;
    }
    scale = MinScale;
    scalingUp = true;
    Place();
}

void MovingStar::OnStartTransition() {
    OnResetTransition();
    CurrentState = States::Intro;
}

void MovingStar::OnStopTransition() {
    OnResetTransition();
    CurrentState = States::Hide;
}

void MovingStar::Place() {
    // The world position, not the local one, because ScreenPlace has already added the parents'
    // places.
    GetTransform().SetPosition(pos);
    GetTransform().SetLocalScale(scale);
}

void MovingStar::OnUpdate() {
    if (CurrentState != States::Intro) {
        return;
    }
    // Nowhere to go, or no time to go there in: the star lands at once rather than never.
    const bool arrived = TimeToEnd <= 0.0f || lastDistance == 0.0f;
    pos += speed * deltaTime;
    const float distance = Flat(Dest - pos);
    if (arrived || distance > lastDistance) {
        // No snap to Dest is needed: OnStopTransition puts the star back at Origin and hides it.
        StopTransition();
        return;
    }
    lastDistance = distance;
    scale += scalingSpeed * deltaTime;
    if (scalingUp && scale.x >= MaxScale.x) {
        scale = MaxScale;
        scalingSpeed = -scalingSpeed;
        scalingUp = false;
    } else if (!scalingUp && scale.x <= MinScale.x) {
        scale = Vec3(MinScale.x, MinScale.y, 1.0f);
    }
    Place();
}

// MarkerHorizontal

void MarkerHorizontal::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("StartPos", StartPos);
    fields.Add("EndPos", EndPos);
    fields.Add("Acceleration", Acceleration);
    fields.Add("MaxSpeed", MaxSpeed);
    fields.Add("Invert", Invert);
}

void MarkerHorizontal::OnActivated() {
    const Vec3 local = GetTransform().LocalPosition();
    pos = Vec3(Invert ? -StartPos : StartPos, local.y, local.z);
}

void MarkerHorizontal::Tick() {
    const float dt = Time::DeltaTime();
    speed += dt * (Invert ? -Acceleration : Acceleration);
    pos.x += speed * dt;
    if (!Invert && pos.x >= EndPos) {
        pos.x = EndPos;
        // Thrown back against the constant pull: with the defaults, 500 units a second against 100
        // carries it about 500 * 500 / (2 * 100) = 1250 units back before it turns.
        speed = -MaxSpeed;
    } else if (Invert && pos.x <= -EndPos) {
        pos.x = -EndPos;
        speed = MaxSpeed;
    }
    GetTransform().SetLocalPosition(pos);
}

// MarkerScaler

void MarkerScaler::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("StartScale", StartScale);
    fields.Add("EndScale", EndScale);
    fields.Add("Acceleration", Acceleration);
    fields.Add("MaxSpeed", MaxSpeed);
}

void MarkerScaler::OnActivated() {
    scale = StartScale;
}

void MarkerScaler::Tick() {
    const float dt = Time::DeltaTime();
    speed += Vec3(1.0f) * Acceleration * dt;
    scale += speed * dt;
    // The first axis to reach its end turns all three. With the defaults the scale then shrinks by
    // about 1 * 1 / (2 * 1) = 0.5, from 1.5 back to 1, before it grows again.
    if (scale.x >= EndScale.x || scale.y >= EndScale.y || scale.z >= EndScale.z) {
        scale = EndScale;
        speed = -MaxSpeed;
    }
    GetTransform().SetLocalScale(scale);
}

// StarParticlesScaler

void StarParticlesScaler::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("StartSpeed", StartSpeed);
    fields.Add("StartSize", StartSize);
}

void StarParticlesScaler::OnActivated() {
    ps = GetComponent<ParticleSystem>();
    parent = GetTransform().Parent();
    if (parent && parent->Object().Tag() != "GUI3DPanel") {
        parent = parent->Parent();
    }
    if (!transition && parent) {
        transition = parent->Object().GetComponent<GUI3DTransition>();
    }
    if (transition) {
        transition->TransitionEndEvent.Add({this, &StarParticlesScaler::OnEndTransition});
    }
}

void StarParticlesScaler::OnDeactivated() {
    if (transition) {
        transition->TransitionEndEvent.Remove({this, &StarParticlesScaler::OnEndTransition});
    }
}

void StarParticlesScaler::OnEndTransition(const GUI3DOnTransitionEndEvent&) {
    transition->TransitionEndEvent.Remove({this, &StarParticlesScaler::OnEndTransition});
    if (!ps || !parent) {
        return;
    }
    const float panelScale = parent->LocalScale().x;
    // Computed from the reference values, not from the particle system's current ones, so repeated
    // showings do not compound: 75 at a panel scale of 0.5 is 37.5 each time.
    ps->StartSpeed = StartSpeed * panelScale;
    ps->StartSize = StartSize * panelScale;
}

}  // namespace vallundo
