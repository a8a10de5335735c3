/*
 * Pulses a meteor's scale by the player's distance and, once activated, replaces the body with
 * particles and a random explosion sound. Init takes the resting scale and the player that the
 * update relies on. The exploded flag ties the rest together: the burst sets it, and nothing
 * bursts again until the reset hook clears it.
 */
#include "items/traps/item_trap_meteor.h"

#include <algorithm>
#include <array>

#include "audio/sound_manager.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ItemTrapMeteor);

namespace {

constexpr std::array EXPLOSION_SOUNDS{SndIdInGame::SND_WEATHER_METEOR_EXPLOSION1,
                                      SndIdInGame::SND_WEATHER_METEOR_EXPLOSION2,
                                      SndIdInGame::SND_WEATHER_METEOR_EXPLOSION3};

}  // namespace

void ItemTrapMeteor::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Add("explosionParticleSystem", explosionParticleSystem);
    fields.Add("meteor", meteor);
    fields.Add("meteorTransform", meteorTransform);
    fields.Add("scaleAnimation", scaleAnimation);
    fields.Add("scaleAnimationLength", scaleAnimationLength);
    fields.Add("trapAwarenessDistance", trapAwarenessDistance);
    fields.Add("animated", animated);
}

void ItemTrapMeteor::OnInit() {
    ItemActivable::OnInit();
    if (meteor) {
        originalScale = meteor->GetTransform().LocalScale();
    }
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

void ItemTrapMeteor::OnItemActivableUpdate() {
    if (PauseManager::Pause() || !player || !animated || !meteorTransform) {
        return;
    }
    // An awareness of 0 or less becomes 1, which keeps the division below defined.
    const float awareness = trapAwarenessDistance > 0.0f ? trapAwarenessDistance : 1.0f;
    const float k =
        std::clamp(Distance(player->GetTransform().Position(), GetTransform().Position()) / awareness, 0.0f, 1.0f);
    // With an awareness of 100, a player 25 away gives k = 0.25 and the pulse runs at 1.5 times
    // real time. At 100 or more it freezes where it is; at no distance it runs at double speed.
    timeCounter += Time::DeltaTime() * (1.0f - k) * 2.0f;
    if (timeCounter > scaleAnimationLength) {
        timeCounter = 0.0f;
    }
    const float c = scaleAnimation.Evaluate(scaleAnimationLength > 0.0f ? timeCounter / scaleAnimationLength : 0.0f);
    // Height takes the whole curve value, width and depth half: 0.4 on a scale of 1 gives 1.2,
    // 1.4, 1.2.
    meteorTransform->SetLocalScale({originalScale.x + 0.5f * c, originalScale.y + c, originalScale.z + 0.5f * c});
}

void ItemTrapMeteor::OnItemActivated() {
    Explode();
}

void ItemTrapMeteor::Explode() {
    if (exploded) {
        return;
    }
    exploded = true;
    for (Collider* collider : activatingColliders) {
        if (collider != nullptr) {
            collider->SetEnabled(false);
        }
    }
    if (meteor) {
        meteor->SetActive(false);
    }
    if (explosionParticleSystem) {
        explosionParticleSystem->Play();
    }
    SoundManager::PlayRandomFx(EXPLOSION_SOUNDS, GetTransform().Position());
}

// Undoes what the burst switched off. The pulse's timeCounter is left alone, so the cycle goes on
// from where it stopped.
void ItemTrapMeteor::OnItemActivableReset() {
    exploded = false;
    for (Collider* collider : activatingColliders) {
        if (collider != nullptr) {
            collider->SetEnabled(true);
        }
    }
    if (meteor) {
        meteor->SetActive(true);
    }
}

}  // namespace vallundo
