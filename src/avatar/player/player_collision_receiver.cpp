/*
 * Puts itself on the broadcaster's list when its object is activated, takes itself off when it is
 * deactivated, and supplies the point the distance test measures to. The detectionEnabled flag
 * makes a repeated EnableDetection return early, so the receiver is not listed twice. The player
 * is looked up at each change rather than stored.
 */
#include "avatar/player/player_collision_receiver.h"

#include "avatar/player/player_avatar.h"
#include "avatar/player/player_collision_broadcaster.h"
#include "character/char_helper.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "items/item.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerCollisionReceiver);

namespace {

PlayerCollisionBroadcaster* PlayerBroadcaster() {
    PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    return player != nullptr ? player->CollisionBroadcaster() : nullptr;
}

}  // namespace

void PlayerCollisionReceiver::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("collisionLayer", collisionLayer);
    fields.Add("radius", radius);
    fields.Add("offset", offset);
}

Vec3 PlayerCollisionReceiver::Position() const {
    return useFixedPosition ? fixedPosition : GetTransform().TransformPoint(offset);
}

void PlayerCollisionReceiver::EnableDetection() {
    if (detectionEnabled) {
        return;
    }
    detectionEnabled = true;
    if (PlayerCollisionBroadcaster* broadcaster = PlayerBroadcaster()) {
        broadcaster->Register(*this);
    }
}

void PlayerCollisionReceiver::DisableDetection() {
    if (!detectionEnabled) {
        return;
    }
    detectionEnabled = false;
    if (PlayerCollisionBroadcaster* broadcaster = PlayerBroadcaster()) {
        broadcaster->Unregister(*this);
    }
}

void PlayerCollisionReceiver::EnableFixedPosition() {
    // Worked out from the transform and not through Position(), which would return the old frozen
    // point if one were already held.
    fixedPosition = GetTransform().TransformPoint(offset);
    useFixedPosition = true;
}

// Only an item takes part: an object without one would need to be told by a message, which this engine has no way
// to send; nothing of the game calls Hit on such an object.
void PlayerCollisionReceiver::Hit() {
    PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    Item* item = GetComponent<Item>();
    // Goes straight to the item: layer, distance and magnet play no part.
    if (player != nullptr && item != nullptr) {
        item->HitByAvatar(*player, nullptr);
    }
}

void PlayerCollisionReceiver::OnActivated() {
    // An object activated again in another place must not be tested at the point frozen last time.
    useFixedPosition = false;
    EnableDetection();
}

void PlayerCollisionReceiver::OnDeactivated() {
    useFixedPosition = false;
    DisableDetection();
}

void PlayerCollisionReceiver::DrawDebugShapes() {
    DebugDraw::Sphere(Position(), radius, Color::YELLOW);
}

}  // namespace vallundo
