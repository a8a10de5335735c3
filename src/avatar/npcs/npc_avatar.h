#pragma once

#include "avatar/avatar.h"
#include "core/entity_types.h"

namespace vallundo {

/// A rival skier, eskimo or penguin, who shares the track with the player. He is a whole avatar with his own small
/// machine and brain (NpcAvatarInput steers him); the player kills him by riding into him or stomping on him. Far
/// ahead of the player he slows down, so that he is caught. The manager takes him from the pool and gives him back.
class NpcAvatar : public Avatar {
public:
    /// On his own body while he tumbles.
    static constexpr float RAGDOLL_RADIUS = 1.0f;
    static constexpr float RAGDOLL_SPEED_FACTOR = 1.5f;
    static constexpr float RAGDOLL_MAX_ANGULAR_SPEED = 40.0f;  ///< Radians a second.
    /// Metres ahead of the player beyond which he rides at a share of his top speed.
    static constexpr float FAR_AHEAD_DISTANCE = 400.0f;
    static constexpr float AHEAD_DISTANCE = 200.0f;
    static constexpr float FAR_AHEAD_SPEED_MULTIPLIER = 0.5f;
    static constexpr float AHEAD_SPEED_MULTIPLIER = 0.75f;

    NpcType npcType = NpcType::None;
    float minTimeBetweenIdleSounds = 4.0f;  ///< Seconds.
    float maxTimeBetweenIdleSounds = 8.0f;

    void Describe(Fields& fields) override;
    void Initialize() override;

    /// Whether he is behind the player along the track, the tolerance in metres counting in his favour. False
    /// while either of them has no chunk below.
    bool IsNpcBehindPlayer(float tolerance) const;
    /// The body tumbles on its own; he no longer rides.
    void EnableRagdoll();
    /// The body is his again, and he rides.
    void DisableRagdoll();
    bool RagdollEnabled() const { return ragdollEnabled; }

protected:
    void OnReset(bool newGame) override;
    void OnTick() override;
    /// Metres along the track that he is ahead of the player; false when it cannot be told.
    bool DistanceAheadOfPlayer(float& ahead) const;

private:
    float nextIdleSound = 0.0f;
    bool dispatchedNpcBehindEvent = false;
    bool ragdollEnabled = false;
    int bodyLayer = 0;  ///< The body's own, while it tumbles on another.
};

}  // namespace vallundo
