/*
 * The player's entry into one volume may arm the exit's timeout and switch the view to the
 * cinematic camera; entry into the other volume, or the timeout, switches it back. Both ways out
 * go through End. The switch also changes the global time scale and physics step, so Activate and
 * Deactivate have to be paired, or the game stays at the changed pace.
 */
#include "character/camera/cinematic_camera.h"

#include "character/char_helper.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "run/layer_constants.h"

namespace vallundo {

REGISTER_COMPONENT(CameraLookingPlayer);
REGISTER_COMPONENT(ActivationTrigger);
REGISTER_COMPONENT(DeactivationTrigger);

namespace {

/// Physics keeps stepping fifty times a real second at any pace.
constexpr float STEPS_PER_SECOND = 50.0f;

bool IsPlayer(const Collider& collider) {
    return collider.Object().Tag() == TagsConstants::Player;
}

}  // namespace

// The camera.

void CameraLookingPlayer::OnFirstFrame() {
    playerTransform = CharHelper::GetPlayerTransform();
    if (Camera* own = GetComponent<Camera>()) {
        own->SetEnabled(false);
    }
    mainCamera = Camera::Main();
}

void CameraLookingPlayer::Activate(float ts) {
    Time::SetTimeScale(ts);
    // The step shrinks with the pace: at 0.5 it is 0.01 seconds of game time, and half a game
    // second passes in each real one, which keeps 50 steps a real second. Left at its old length,
    // the step would come less often and motion would look coarser in slow motion.
    Time::SetPhysicsStep(ts / STEPS_PER_SECOND);
    if (mainCamera) {
        mainCamera->SetEnabled(false);
    }
    if (Camera* own = GetComponent<Camera>()) {
        own->SetEnabled(true);
    }
    activated = true;
}

void CameraLookingPlayer::Deactivate() {
    // These are fixed values, not the ones in force before Activate, so a pace set by other code
    // in the meantime is replaced too.
    Time::SetTimeScale(1.0f);
    Time::SetPhysicsStep(Time::DEFAULT_PHYSICS_STEP);
    if (mainCamera) {
        mainCamera->SetEnabled(true);
    }
    if (Camera* own = GetComponent<Camera>()) {
        own->SetEnabled(false);
    }
    activated = false;
}

void CameraLookingPlayer::LateTick() {
    if (activated && playerTransform) {
        GetTransform().LookAt(playerTransform->Position());
    }
}

// The way in.

void ActivationTrigger::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("camLookingPlayer", camLookingPlayer);
    fields.Add("probability", probability);
    fields.Add("timeScale", timeScale);
    fields.Add("deactivationTrigger", deactivationTrigger);
}

void ActivationTrigger::SetCameraLookingPlayer(CameraLookingPlayer* camera, float chance, float ts,
                                               DeactivationTrigger* exit) {
    camLookingPlayer = camera;
    probability = chance;
    timeScale = ts;
    deactivationTrigger = exit;
}

void ActivationTrigger::OnVolumeEnter(Collider& collider) {
    if (!camLookingPlayer || !IsPlayer(collider)) {
        return;
    }
    // A draw above the probability leaves the main camera on and the exit unarmed. Each entry by
    // the player draws afresh.
    if (Random().Value() > probability) {
        return;
    }
    // The exit is optional here; without one, this trigger starts no timeout, and the cinematic
    // lasts until something else calls Deactivate.
    if (deactivationTrigger) {
        deactivationTrigger->Enable();
    }
    camLookingPlayer->Activate(timeScale);
}

// The way out.

void DeactivationTrigger::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("camLookingPlayer", camLookingPlayer);
    fields.Add("timeout", timeout);
}

void DeactivationTrigger::SetCameraLookingPlayer(CameraLookingPlayer* camera, float seconds) {
    camLookingPlayer = camera;
    timeout = seconds;
}

void DeactivationTrigger::Enable() {
    // Counting restarts from zero, so a second entry gets the full timeout again.
    accumTime = 0.0f;
    checkTimeout = true;
}

void DeactivationTrigger::OnFirstFrame() {
    Anchor();
    checkTimeout = false;
}

void DeactivationTrigger::Anchor() {
    originalPos = GetTransform().Position();
    originalRot = GetTransform().Rotation();
}

void DeactivationTrigger::Tick() {
    // Writing the world pose back each frame cancels whatever the parent's movement did to it.
    // Code that moves the volume on purpose must call Anchor afterwards, or the next Tick returns
    // it to the old place.
    GetTransform().SetPosition(originalPos);
    GetTransform().SetRotation(originalRot);
    if (!checkTimeout) {
        return;
    }
    // The count follows the slowed clock: at a pace of 0.5, a timeout of 3 lasts about 6 real
    // seconds.
    accumTime += Time::DeltaTime();
    if (accumTime >= timeout) {
        Log::Info("Deactivated by timeout");
        End();
    }
}

void DeactivationTrigger::OnVolumeEnter(Collider& collider) {
    if (camLookingPlayer && IsPlayer(collider)) {
        End();
    }
}

// Only a camera that shows hands back: riding through the exit of one that never switched on leaves the pace, which
// a ragdoll's slow motion may have set, alone.
void DeactivationTrigger::End() {
    // Disarmed first and in every case, so that a player who reaches the exit early isn't followed
    // by a timeout for the same cinematic.
    checkTimeout = false;
    if (camLookingPlayer && camLookingPlayer->Activated()) {
        camLookingPlayer->Deactivate();
    }
}

}  // namespace vallundo
