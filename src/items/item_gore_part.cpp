#include "items/item_gore_part.h"

#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ItemGorePart);

void ItemGorePart::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("type", type);
}

void ItemGorePart::Initialize() {
    originalScale = GetTransform().LocalScale();
}

void ItemGorePart::Reset() {
    timeCounter = 0.0f;
    thrown = false;
    GetTransform().SetLocalScale(originalScale);
}

void ItemGorePart::Throw(Vec3 velocity, Vec3 spin) {
    thrown = true;
    flightVelocity = velocity;
    const float turn = Length(spin);
    flightSpin = turn > MAX_SPIN ? spin * (MAX_SPIN / turn) : spin;
}

void ItemGorePart::Fly(float dt) {
    flightVelocity += Physics::Gravity() * dt;
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + flightVelocity * dt);
    const float turn = Length(flightSpin);
    if (turn > 0.0f) {
        transform.SetRotation(AngleAxis(turn * dt * RAD_TO_DEG, flightSpin / turn) * transform.Rotation());
    }
}

void ItemGorePart::Tick() {
    const float dt = Time::DeltaTime();
    if (thrown) {
        Fly(dt);
    }
    timeCounter += dt;
    const float share = timeCounter / FADEOUT_LENGTH;
    GetTransform().SetLocalScale(originalScale * (1.0f - share * share));
    if (timeCounter > FADEOUT_LENGTH) {
        Object().SetActive(false);
    }
}

void ItemGorePart::OnNoLongerVisible() {
    Object().SetActive(false);
}

}  // namespace vallundo
