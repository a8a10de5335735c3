#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "avatar/player/player_collision_receiver.h"

namespace vallundo {

class PlayerAvatar;

/// The player's own distance test. Each frame it compares its point with every registered receiver's and hands what
/// lies within the two radii to the player: an item is hit, a pickup goes to the magnet, a rival skier is run into.
/// Receivers that come and go while a test walks the lists join or leave after it.
class PlayerCollisionBroadcaster final : public Component {
public:
    static constexpr int STARTING_QUEUE_SIZE = 1024;

    float radius = 1.0f;  ///< Metres; for the Item and NPC layers. Pickups use the magnet's radius instead.
    Vec3 offset;          ///< The test point, in the player's space.

    void Describe(Fields& fields) override;

    void Initialize(PlayerAvatar& avatar);

    /// A receiver registered twice is listed twice.
    void Register(PlayerCollisionReceiver& receiver);
    void Unregister(PlayerCollisionReceiver& receiver);

    /// Tests one layer with that radius for the player, and only objects with that tag when one is given. The stomp
    /// uses it with its splash radius.
    void TestCollision(PlayerCollisionLayer layer, float layerRadius, std::string_view tag = {});

    /// The test point in the world.
    Vec3 Position() const;
    int ReceiverCount(PlayerCollisionLayer layer) const;

private:
    void Tick() override;
    void DrawDebugShapes() override;

    void Hit(PlayerCollisionLayer layer, PlayerCollisionReceiver& receiver);
    void ApplyPendingChanges();

    std::array<std::vector<Ref<PlayerCollisionReceiver>>, static_cast<std::size_t>(PlayerCollisionLayer::Count)>
        receivers;
    bool updating = false;
    std::vector<Ref<PlayerCollisionReceiver>> receiversToRemove;
    std::vector<Ref<PlayerCollisionReceiver>> receiversToAdd;
    Ref<PlayerAvatar> player;
};

}  // namespace vallundo
