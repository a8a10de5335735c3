#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace vallundo {

class ItemInfo;

/// The rider's tuning. Speeds are metres a second, accelerations metres a second squared, angles degrees and times
/// seconds; a template may set any of the public values.
class AvatarAttributes final : public Component {
public:
    static constexpr float AVATAR_CENTER_FLOOR_DISTANCE = 1.0f;
    static constexpr float AVATAR_CHAR_CONTROLLER_RAYCAST_ORIGIN_OFFSET_Y = -0.5f;
    static constexpr float AVATAR_CHAR_CONTROLLER_RADIUS = 0.5f;
    static constexpr float MAX_FLOOR_DISTANCE = 100.0f;
    static constexpr float SHADOW_FLOOR_DISTANCE = 0.05f;  ///< Lift of the blob shadow above the floor.
    static constexpr float POST_HIT_RECOVERY_TIME = 3.0f;  ///< Wall resistance counts for so long after a bounce.
    static constexpr float VERTICAL_ELASTICITY_TIME_MULTIPLIER = 3.0f;  ///< The squash values fall by this a second.
    static constexpr float VERTICAL_ELASTICITY_MAX_SPEED = 40.0f;       ///< A fall this fast lands fully squashed.
    static constexpr float VERTICAL_ELASTICITY2_MIN_SPEED = 40.0f;      ///< Upward push that starts the squash.
    static constexpr float VERTICAL_ELASTICITY2_MAX_SPEED = 120.0f;     ///< Upward push that fills it.
    static constexpr float SIDE_IMPACT_MIN_SPEED = 5.0f;                ///< Sideways push that starts a side impact.
    static constexpr float SIDE_IMPACT_MAX_SPEED = 15.0f;               ///< Sideways push that fills it.
    static constexpr float SIDE_IMPACT_SNOWMOBILE_MIN_SPEED = 30.0f;
    static constexpr float SIDE_IMPACT_SNOWMOBILE_MAX_SPEED = 50.0f;
    static constexpr float SIDE_IMPACT_TIME_MULTIPLIER = 2.0f;  ///< A side impact fades by this a second.

    float MinSpeed = 20.0f;
    float MaxSpeed = 40.0f;
    float MaxSpeedSprinting = 60.0f;
    float MaxSpeedSprintingDuration = 1.0f;  ///< The sprint's limit lasts so long after the sprint.
    float MaxSpeedNitro = 80.0f;
    float MaxSpeedVertical = 80.0f;
    float Acceleration = 7.0f;
    float AccelerationSprinting = 12.0f;
    float AccelerationNitro = 24.0f;
    float Gravity = -80.0f;
    float RotationSpeed = 100.0f;  ///< Degrees a second of turning and aligning.
    bool ApplyHandicapWhileSprinting = false;
    float RotationSpeedSprinting = 75.0f;
    float BrakingAccelerationMin = 5.0f;  ///< At the start of braking.
    float BrakingAccelerationMax = 30.0f;
    float BrakingAccelerationTime = 1.0f;  ///< To reach the most.
    float BrakingMinSpeedFactor = 0.5f;    ///< On MinSpeed while braking or slaloming.
    float SpeedVectorForwardVectorAlignmentSpeedFactor = 0.7f;
    float TrackNormalAvatarNormalAlignmentSpeedFactor = 0.9f;
    float JumpSpeed = 25.0f;
    float SecondJumpSpeed = 25.0f;
    float MinDoubleJumpSpeed = -20.0f;      ///< The lowest vertical speed at which a double jump still starts.
    float JumpOnFloorTimeTolerance = 0.1f;  ///< A jump is still taken so long after leaving the floor.
    float StompSpeed = 25.0f;
    float StompSplashDamageRadius = 5.0f;
    float MaxAvatarFloorRotation = 45.0f;  ///< The largest yaw against the track.
    float AvatarDyingBelowFloorDistance = -30.0f;
    float AvatarHitWallBounceSpeed = 30.0f;
    float AvatarHitWallBounceVerticalSpeed = 25.0f;
    float AvatarHitWallSecondBounceVerticalSpeed = 14.0f;
    float MinBounceDurationTime = 0.5f;
    float MaxBounceDurationTime = 1.0f;
    float PortalExitInvulnerabilityTime = 2.0f;
    float RespawnInvulnerabilityTime = 3.0f;
    float ResurrectInvulnerabilityTime = 8.0f;
    float LuckyBreakInvulnerabilityTime = 3.0f;
    float ShieldInvulnerabilityTime = 3.0f;
    float VehicleLostInvulnerabilityTime = 1.0f;
    float EarlyStartDuration = 4.0f;
    float EarlyStartSpeed = 1000.0f;
    float NitroFuelConsumptionRate = 25.0f;  ///< Units a second.
    float LuckCloverAdd = 0.6f;

    void Describe(Fields& fields) override;

    /// The chance of a lucky break, by the luck upgrades bought; 0.01 without them.
    float Luck();
    /// The luck upgrade of the catalog, looked up once; null without a shop or without that item.
    std::shared_ptr<ItemInfo> GetShopItem();

private:
    std::shared_ptr<ItemInfo> shopItem;
};

}  // namespace vallundo
