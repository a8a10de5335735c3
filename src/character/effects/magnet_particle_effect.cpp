/*
 * Keeps the effect showing through repeated PlayEffect calls, each of which zeroes a timer that
 * Tick runs up until it stops the lines and deactivates the object.
 */
#include "character/effects/magnet_particle_effect.h"

#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(MagnetParticleEffect);

void MagnetParticleEffect::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("lines", lines);
    fields.Add("circles", circles);
}

void MagnetParticleEffect::OnFirstFrame() {
    Object().SetActive(false);
}

void MagnetParticleEffect::PlayEffect(float size) {
    // Lines still within their time play on without a restart. The timer starts at 2 seconds, past
    // the limit, so the first call does start them.
    if (timeCounter > MAGNET_DURATION && lines) {
        lines->Stop();
        lines->Clear();
        lines->Play();
    }
    if (circles) {
        circles->StartSize = size * MAGNET_SCALE_MULT;
    }
    timeCounter = 0.0f;
}

void MagnetParticleEffect::StopEffect() {
    if (lines) {
        lines->Stop();
        lines->Clear();
    }
}

void MagnetParticleEffect::Tick() {
    timeCounter += Time::DeltaTime();
    if (timeCounter > MAGNET_DURATION) {
        StopEffect();
        Object().SetActive(false);
    }
}

}  // namespace vallundo
