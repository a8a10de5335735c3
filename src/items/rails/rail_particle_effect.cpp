/*
 * Moves a spark along its rail's spline by elapsed time and restarts it at the end. Init turns the
 * offset into a starting time, and Tick turns the time into a distance, a position and a heading.
 * The rail sets `spline` and `offset` before it calls Init.
 */
#include "items/rails/rail_particle_effect.h"

#include "core/math/spline.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(RailParticleEffect);

void RailParticleEffect::Describe(Fields& fields) {
    fields.Add("offset", offset);
    fields.Add("timeLength", timeLength);
}

void RailParticleEffect::Begin() {
    particleSystem = GetComponent<ParticleSystem>();
    Init();
}

void RailParticleEffect::Init() {
    // With an offset of 0.25 and 3 seconds, the run starts at 0.75 and the particles get the
    // remaining 2.25.
    s = offset * timeLength;
    if (particleSystem) {
        particleSystem->StartLifetime = timeLength * (1.0f - offset);
        particleSystem->SetPlaybackTime(s);
    }
}

void RailParticleEffect::Tick() {
    // A rail of fewer than four points has no curve to run along.
    if (spline == nullptr || spline->lengthTotal <= 0.0f || PauseManager::Pause()) {
        return;
    }
    s += Time::DeltaTime();
    const float total = spline->lengthTotal;
    const float d = s / timeLength * total;
    // Local, because the spark is a child of the rail and the spline is in the rail's space.
    GetTransform().SetLocalPosition(spline->GetPointAtDistance(d));
    const Vec3 forward = spline->GetForward(d, total);
    // A zero direction gives no heading, so the last rotation stays.
    if (LengthSquared(forward) > 0.0f) {
        GetTransform().SetLocalRotation(LookRotation(forward));
    }
    if (s > timeLength) {
        s = 0.0f;
        if (particleSystem) {
            particleSystem->Stop();
            particleSystem->Clear();
            // Later runs start at 0 and last the full time, unlike the first one, which the offset
            // shortened.
            particleSystem->StartLifetime = timeLength;
            particleSystem->Play();
        }
    }
}

}  // namespace vallundo
