/*
 * Decides when particle objects come on and when they go. ActivatePSBasedOnDistance holds its
 * object off until the player comes near, then leaves it on; AutoDestructParticles polls its own
 * system and removes or deactivates the object when the particles have died out.
 */
#include "character/effects/particle_lifetime.h"

#include "character/char_helper.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(ActivatePSBasedOnDistance);
REGISTER_COMPONENT(AutoDestructParticles);

namespace {

constexpr float ALIVE_CHECK_PERIOD = 0.5f;

}  // namespace

void ActivatePSBasedOnDistance::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("psGO", psGO);
    fields.Add("maxDistance", maxDistance);
}

void ActivatePSBasedOnDistance::OnActivated() {
    if (psGO) {
        psGO->SetActive(false);
    }
    // Arms the check again at each activation, so reused scenery waits for the player anew.
    psEnabled = false;
}

void ActivatePSBasedOnDistance::OnFirstFrame() {
    playerTransform = CharHelper::GetPlayerTransform();
}

void ActivatePSBasedOnDistance::Tick() {
    if (psEnabled) {
        return;
    }
    // Pooled scenery may be made before the player is.
    if (!playerTransform) {
        playerTransform = CharHelper::GetPlayerTransform();
    }
    if (!playerTransform) {
        return;
    }
    // Exactly maxDistance counts as near. Once this has fired, moving away does not switch the
    // particles off.
    if (Distance(playerTransform->Position(), GetTransform().Position()) <= maxDistance) {
        if (psGO) {
            psGO->SetActive(true);
        }
        psEnabled = true;
    }
}

void AutoDestructParticles::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("OnlyDeactivate", OnlyDeactivate);
}

void AutoDestructParticles::OnFirstFrame() {
    // The first check waits half a second too, which gives the system time to start.
    CallRepeating(ALIVE_CHECK_PERIOD, ALIVE_CHECK_PERIOD, {this, &AutoDestructParticles::CheckIfAlive});
}

void AutoDestructParticles::CheckIfAlive() {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    // An object without a particle system counts as finished and goes at the first check.
    if (system != nullptr && system->IsAlive()) {
        return;
    }
    CancelCall({this, &AutoDestructParticles::CheckIfAlive});
    if (OnlyDeactivate) {
        Object().SetActive(false);
    } else {
        Destroy(&Object());
    }
}

}  // namespace vallundo
