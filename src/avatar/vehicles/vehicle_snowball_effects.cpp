/*
 * Watches the player's action state each frame and plays a snow splash on the frame that the
 * snowball jump ends, whatever state follows it.
 */
#include "avatar/vehicles/vehicle_snowball_effects.h"

#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleSnowballEffects);

namespace {

constexpr float SPLASH_AHEAD = 2.5f;

}  // namespace

void VehicleSnowballEffects::Tick() {
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    if (player == nullptr) {
        return;
    }
    const bool nowJumping = player->GetStateMachine()->GetCurrentState() == ActionCode::SNOWBALL_JUMPING;
    if (jumping && !nowJumping && ParticleSystemManager::IsAvailable()) {
        const Vec3 at = GetTransform().Position() + player->GetTransform().Forward() * SPLASH_AHEAD + UP;
        ParticleSystemManager::Instance()->PlayMediumSnowSplash(at, true);
    }
    // Updated even when there is no particle manager, so a splash that could not play is not
    // played late.
    jumping = nowJumping;
}

}  // namespace vallundo
