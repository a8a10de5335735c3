/*
 * Drives two effects from the avatar's current state: a textured flame that fades in and out, and
 * dust that is simply switched. TurboEffect works out each frame whether the flame is wanted,
 * places it by its target and eases its opacity, which also decides whether the mesh is drawn.
 * SprintParticles looks up its avatar once and then only toggles emission.
 */
#include "character/effects/turbo_effect.h"

#include <algorithm>
#include <cmath>

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_state_machine.h"
#include "engine/base/time.h"
#include "engine/math/scalar.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(TurboEffect);
REGISTER_COMPONENT(SprintParticles);

namespace {

constexpr float FLAME_DISTANCE = 1.5f;  ///< Metres along the target's forward.
constexpr float FADE_TIME = 0.25f;
constexpr float SHOWN_ABOVE = 0.001f;
// Only the colour channels are used; the alpha is replaced by the current transparency.
constexpr Color FLAME_TINT{0.6f, 0.4f, 0.2f, 1.0f};

// An avatar without a state machine reads as NONE, so callers need no check of their own.
ActionCode StateOf(const Avatar& avatar) {
    const AvatarStateMachine* machine = avatar.GetStateMachine();
    return machine != nullptr ? machine->GetCurrentState() : ActionCode::NONE;
}

}  // namespace

void TurboEffect::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("states", states);
    fields.Add("meshRenderer", meshRenderer);
    fields.Add("offsetVelocity", offsetVelocity);
}

void TurboEffect::Tick() {
    // The order of the tests matters: the avatar and its flags are checked before they are read.
    // An empty state list never enables the flame.
    effectEnabled = avatar && avatar->GetFlags() != nullptr && avatar->GetFlags()->nitroFuel > 0.0f &&
                    std::ranges::find(states, StateOf(*avatar)) != states.end();
    if (!target) {
        if (meshRenderer) {
            meshRenderer->SetEnabled(false);
        }
        return;
    }
    GetTransform().SetPose(target->Position() + target->Forward() * FLAME_DISTANCE,
                           LookRotation(target->Forward(), target->Up()));
    // Runs even without a renderer, and tVel carries the fade speed between frames, so a change of
    // mind midway reverses smoothly.
    transparency = SmoothDamp(transparency, effectEnabled ? 1.0f : 0.0f, tVel, FADE_TIME, Time::DeltaTime());
    if (!meshRenderer) {
        return;
    }
    // The easing only creeps toward zero, so a small threshold decides when the mesh is switched
    // off.
    meshRenderer->SetEnabled(transparency >= SHOWN_ABOVE);
    if (Material* material = meshRenderer->OwnMaterial().get()) {
        material->SetColor("_TintColor", Color{FLAME_TINT.r, FLAME_TINT.g, FLAME_TINT.b, transparency});
        // Wrapped to stay within one turn of the texture: at 0.01 turns a second, 130 seconds give
        // 1.3, which becomes 0.3 and an offset of (-0.3, 0.3).
        const float shift = Clamp01(Repeat(offsetVelocity * Time::GameTime(), 1.0f));
        material->SetTextureOffset("_MainTex", Vec2{-shift, shift});
    }
}

void SprintParticles::OnFirstFrame() {
    avatar = GetComponentInParent<Avatar>();
}

void SprintParticles::Tick() {
    if (ParticleSystem* dust = GetComponent<ParticleSystem>()) {
        // Without an avatar among the parents the dust stays off.
        dust->EmissionEnabled = avatar && StateOf(*avatar) == ActionCode::SPRINTING;
    }
}

}  // namespace vallundo
