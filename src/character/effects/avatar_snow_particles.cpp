/*
 * Turns the rider's state into snow by acting on changes, not by setting the emitters anew each
 * tick. PhysicsTick reads the avatar's state machine, physics and flags, and compares them with
 * three remembered booleans for floor contact, braking and jumping. Initialize has to run while
 * the object still hangs from the board, because it stores that parent and finds the avatar
 * through it; without both, PhysicsTick does nothing. From then on the object moves between the
 * board and the scene's top level as contact comes and goes.
 */
#include "character/effects/avatar_snow_particles.h"

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "character/effects/particle_system_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarSnowParticles);

namespace {

/// A braking direction beyond this turns the slalom spray to one side.
constexpr float SIDE_BRAKE = 0.9f;
/// The landing splash goes ahead of the board (the container's down runs to the nose), lifted by a hard landing.
constexpr float SPLASH_LEAD = 4.0f;                     ///< Metres.
constexpr float SPLASH_LIFT_PER_SPEED = 3.0f / 100.0f;  ///< Metres per metre a second of impact.

// An emitter that is not set is skipped, so a board may lack any of the three.
void SetEmission(const Ref<ParticleSystem>& system, bool on) {
    if (system) {
        system->EmissionEnabled = on;
    }
}

// The jumps, HIT_WALL and NONE fall outside this list, so a board that touches the floor in one of
// those states still counts as off the ground for the sprays.
bool IsRiding(ActionCode action) {
    return action == ActionCode::SLIDING || action == ActionCode::SPRINTING || action == ActionCode::BRAKING ||
           action == ActionCode::SLALOMING;
}

}  // namespace

const Quat AvatarSnowParticles::slalomLeft = Euler(0.0f, 270.0f, -90.0f);
const Quat AvatarSnowParticles::slalomRight = Euler(180.0f, 270.0f, -90.0f);

void AvatarSnowParticles::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("trailParticlesLeft", trailParticlesLeft);
    fields.Add("trailParticlesRight", trailParticlesRight);
    fields.Add("slalomParticles", slalomParticles);
    fields.Add("slalomTransform", slalomTransform);
}

void AvatarSnowParticles::Initialize() {
    // Kept because the object leaves this parent in the air and must find its way back on landing.
    snowboardTransform = GetTransform().Parent();
    if (!slalomTransform && slalomParticles) {
        slalomTransform = &slalomParticles->GetTransform();
    }
    SetEmission(slalomParticles, false);
    SetSprays(false, false);
    avatar = GetComponentInParent<Avatar>();
    // Starting as if in the air makes the first grounded tick run the landing branch, which
    // switches on the sprays left off here.
    prevOnFloor = false;
    prevSlalomOrBrake = false;
    prevJumping = false;
}

void AvatarSnowParticles::SetSprays(bool left, bool right) {
    SetEmission(trailParticlesLeft, left);
    SetEmission(trailParticlesRight, right);
}

void AvatarSnowParticles::PhysicsTick() {
    if (!snowboardTransform || !avatar) {
        return;
    }
    const AvatarStateMachine* machine = avatar->GetStateMachine();
    const ActionCode action = machine != nullptr ? machine->GetCurrentState() : ActionCode::NONE;
    const bool braking = action == ActionCode::BRAKING || action == ActionCode::SLALOMING;
    const bool grounded = avatar->GetPhysics() != nullptr && avatar->GetPhysics()->IsOnFloor() && IsRiding(action);

    // Runs once as a brake or slalom begins, so the side is chosen from the braking direction at
    // that moment. A direction of 0.95 silences the right trail and turns the slalom spray by
    // slalomLeft; 0.5 leaves both trails and the turn as they were.
    if (braking && !prevSlalomOrBrake) {
        prevSlalomOrBrake = true;
        const float direction = avatar->GetFlags() != nullptr ? avatar->GetFlags()->brakingDirection : 0.0f;
        if (direction > SIDE_BRAKE) {
            SetEmission(trailParticlesRight, false);
            if (slalomTransform) {
                slalomTransform->SetLocalRotation(slalomLeft);
            }
        } else if (direction < -SIDE_BRAKE) {
            SetEmission(trailParticlesLeft, false);
            if (slalomTransform) {
                slalomTransform->SetLocalRotation(slalomRight);
            }
        }
        SetEmission(slalomParticles, true);
    } else if (!braking && prevSlalomOrBrake) {
        // When a brake ends in a jump, this switches both trails on and the take-off branch below
        // switches them off within the same tick, so the two blocks must keep this order.
        prevSlalomOrBrake = false;
        SetEmission(slalomParticles, false);
        SetSprays(true, true);
    }

    if (grounded && !prevOnFloor) {
        prevOnFloor = true;
        SetSprays(true, true);
        // A brake or a slalom held through a hop throws up its spray again as the board lands.
        if (prevSlalomOrBrake) {
            SetEmission(slalomParticles, true);
        }
        // The world pose kept since take-off is of no use on the board, so the local pose is
        // cleared to put the sprays back at the board's origin.
        GetTransform().SetParent(snowboardTransform.Get(), KeepPose::Local);
        GetTransform().SetLocalPose(ZERO, NO_ROTATION);
    } else if (!grounded && prevOnFloor) {
        // What has been thrown up stays where it is, and does not fly along into the air.
        SetSprays(false, false);
        SetEmission(slalomParticles, false);
        GetTransform().SetParent(nullptr, KeepPose::World);
        prevOnFloor = false;
    }

    const bool jumping = action == ActionCode::JUMPING || action == ActionCode::DOUBLE_JUMPING;
    // Leaving a jump for any state but HIT_WALL counts as a landing. Going from JUMPING to
    // DOUBLE_JUMPING does not, as both are jumps.
    if (!jumping && action != ActionCode::HIT_WALL && prevJumping && ParticleSystemManager::IsAvailable()) {
        const AvatarPhysics& physics = *avatar->GetPhysics();
        const float impact = avatar->GetFlags() != nullptr ? avatar->GetFlags()->floorImpactSpeed : 0.0f;
        // An impact of 20 metres a second lifts the splash by 20 * 0.03 = 0.6 metres along the
        // board's forward axis.
        const Vec3 position = snowboardTransform->Position() - snowboardTransform->Up() * SPLASH_LEAD +
                              snowboardTransform->Forward() * (impact * SPLASH_LIFT_PER_SPEED);
        ParticleSystemManager::Instance()->PlaySnowSplash(position, physics.lastChunkBelowHitInfo.hitNormal,
                                                          avatar->IsPlayer());
    }
    prevJumping = jumping;
}

}  // namespace vallundo
