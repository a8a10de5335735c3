/*
 * Moves one loose bone after its target with a hand-made spring, wind and damping. The first frame
 * resolves the references and, if asked, measures the rest length. After that the physics tick
 * feeds the rigid body, while the frame tick only turns the bone to face the target. Both ticks
 * first go through PullInReach, so the distance limit is applied whichever runs. Without a target
 * neither does anything.
 */
#include "character/wind/spring_chain.h"

#include <cmath>
#include <numbers>

#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/wind/wind_manager.h"
#include "engine/base/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(SpringChain);

namespace {

// Below this length a direction counts as zero, so a bone sitting on its target causes no division
// by almost nothing.
constexpr float MIN_LENGTH = 1e-5f;

}  // namespace

void SpringChain::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("target", target);
    fields.Add("springForce", springForce);
    fields.Add("maxDistance", maxDistance);
    fields.Add("damping", damping);
    fields.Add("localOrientation", localOrientation);
    fields.Add("globalWind", globalWind);
    fields.Add("windDirection", windDirection);
    fields.Add("windMagnitude", windMagnitude);
    fields.Add("windOscillationMagnitude", windOscillationMagnitude);
    fields.Add("windOscillationFrequency", windOscillationFrequency);
    fields.Add("autoRestLength", autoRestLength);
    fields.Add("restLength", restLength);
}

void SpringChain::OnFirstFrame() {
    targetTransform = target ? &target->GetTransform() : nullptr;
    trans = &GetTransform();
    body = GetComponent<RigidBody>();
    // A scene without wind or without a player, such as the menu's, stays silent.
    windManager = WindManager::IsAvailable() ? WindManager::Instance() : nullptr;
    if (autoRestLength && targetTransform) {
        restLength = Distance(targetTransform->Position(), trans->Position());
    }
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    // This component reads the manager's force flag only here, so raising it later does not switch
    // over a chain that has already started.
    if (windManager && windManager->force) {
        globalWind = true;
    }
}

float SpringChain::PullInReach(Vec3& direction) {
    const Vec3 toTarget = targetTransform->Position() - trans->Position();
    float length = Length(toTarget);
    direction = length > MIN_LENGTH ? toTarget / length : ZERO;
    // With the target at x = 0, the bone at x = -1.5 and a limit of 1, the direction is +x, the
    // bone moves to x = -1 and the answer is 1. Only the position changes; the velocity is left to
    // the damping.
    if (length > maxDistance) {
        trans->SetPosition(targetTransform->Position() - direction * maxDistance);
        length = maxDistance;
    }
    return length;
}

void SpringChain::Tick() {
    if (!targetTransform || !trans) {
        return;
    }
    Vec3 direction;
    PullInReach(direction);
    if (localOrientation) {
        trans->LookAt(targetTransform->Position(), targetTransform->Up());
        return;
    }
    // The up vector lies halfway between the target's forward and the world's up. The two cancel
    // when the target faces straight down, hence the length check.
    const Vec3 upSum = targetTransform->Forward() + UP;
    const float upLength = Length(upSum);
    trans->LookAt(targetTransform->Position(), upLength > MIN_LENGTH ? upSum / upLength : ZERO);
}

void SpringChain::DrawDebugShapes() {
    if (!targetTransform || !trans) {
        return;
    }
    const Vec3 toTarget = targetTransform->Position() - trans->Position();
    const float length = Length(toTarget);
    const Vec3 direction = length > MIN_LENGTH ? toTarget / length : ZERO;
    const Vec3 from = trans->Position();
    DebugDraw::Line(from, from + direction * (length - restLength) * springForce, Color::YELLOW);
    DebugDraw::Line(from, from + trans->Up(), Color::GREEN);
}

void SpringChain::PhysicsTick() {
    if (!targetTransform || !trans) {
        return;
    }
    // The scarf freezes while its wearer lies dead.
    if (player && player->GetStateMachine() != nullptr &&
        player->GetStateMachine()->GetCurrentState() == ActionCode::DEAD) {
        return;
    }
    Vec3 direction;
    const float length = PullInReach(direction);
    // Positive stretch pulls toward the target, negative pushes away. With the defaults a distance
    // of 0.45 gives (0.45 - 0.25) * 75 = 15.
    const float stretch = (length - restLength) * springForce;

    float wind = windMagnitude;
    Vec3 windWay = windDirection;
    if (globalWind && windManager) {
        wind = windManager->windMagnitude;
        windWay = windManager->GetWindDirection();
    }
    // One full swing takes 2 / frequency seconds. It is added to the scene's wind as well as to
    // the chain's own; the default own wind runs between 2 and 8.
    const float oscillation =
        windOscillationMagnitude * std::sin(Time::GameTime() * std::numbers::pi_v<float> * windOscillationFrequency);
    wind += oscillation;

    if (body) {
        body->AddAcceleration(direction * stretch + windWay * wind);
        // A step of 0.02 s at damping 0.95 keeps 0.981 of the velocity.
        body->SetVelocity(body->Velocity() * (1.0f - damping * Time::DeltaTime()));
    }
}

}  // namespace vallundo
