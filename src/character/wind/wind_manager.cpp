/*
 * Holds the scene's wind settings and works out the wind's direction, either fixed or relative to
 * the player.
 */
#include "character/wind/wind_manager.h"

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(WindManager);

void WindManager::Describe(Fields& fields) {
    ComponentSingleton::Describe(fields);
    fields.Add("force", force);
    fields.Add("forceDirection", forceDirection);
    fields.Add("windMagnitude", windMagnitude);
    fields.Add("relativeWindDirection", relativeWindDirection);
    fields.Add("avatar", avatar);
}

Vec3 WindManager::GetWindDirection() const {
    if (!avatar) {
        return forceDirection;
    }
    const PlayerAvatar* player = CharHelper::GetAvatar();
    // Not a unit vector: -0.5 gives half a unit to the player's left, so it weakens the wind as
    // well as turning it.
    return player != nullptr ? player->GetTransform().Right() * relativeWindDirection : ZERO;
}

}  // namespace vallundo
