#pragma once

#include "engine/base/enum_names.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

/// Which of the player's distance tests finds a receiver.
enum class PlayerCollisionLayer { Item = 0, Pickup = 1, NPC = 2, Count = 3 };
ENUM_NAMES(PlayerCollisionLayer, {Item, "Item"}, {Pickup, "Pickup"}, {NPC, "NPC"});

/// A point with a radius by which the player finds a pickup, a trap or a rival skier without the physics: while its
/// object is active, it is on the list of the player's broadcaster.
class PlayerCollisionReceiver final : public Component {
public:
    PlayerCollisionLayer collisionLayer = PlayerCollisionLayer::Item;
    float radius = 1.0f;  ///< Metres.
    Vec3 offset;          ///< The test point, in the object's own space.

    void Describe(Fields& fields) override;

    /// The frozen point while one is held, else the offset's point in the world.
    Vec3 Position() const;

    /// Asks to be tested. A receiver enabled while there is no player stays off the list until it is activated again.
    void EnableDetection();
    void DisableDetection();
    bool DetectionEnabled() const { return detectionEnabled; }

    /// Holds the test point where it is now, as a pickup does once it is placed.
    void EnableFixedPosition();
    void DisableFixedPosition() { useFixedPosition = false; }

    /// Hands the object to the player as if the test had found it.
    void Hit();

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void DrawDebugShapes() override;

    bool detectionEnabled = false;
    Vec3 fixedPosition;
    bool useFixedPosition = false;
};

}  // namespace vallundo
