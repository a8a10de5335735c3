#pragma once

#include <vector>

#include "engine/base/handler.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class AvatarAttributes;
class AvatarFlags;
class AvatarPhysics;
class Collider;
class Item;

/// The adrenaline meter. It rises while the player rides fast or sprints, jumps on a near miss (a dangerous thing
/// that came within reach and was passed unharmed) and on bonuses, and drains after a calm second, faster at higher
/// levels. Its level, from 1 up to the player's profile level, multiplies the points for distance. The meter itself
/// is the flags' `adrenaline`.
class PlayerAvatarAdrenaline final : public Component {
public:
    static constexpr int MIN_ADRENALINE_LEVEL = 2;
    static constexpr int MAX_ADRENALINE_LEVEL = 30;
    static constexpr int ADRENALINE_PER_LEVEL = 100;

    float decreaseStartTime = 1.0f;              ///< Seconds of calm before the meter drains.
    float decreaseRate = 5.0f;                   ///< A second, at level 1.
    float decreateRateIncreasePerLevel = 10.0f;  ///< A second, for each level above 1.
    float sprintIncreaseRate = 25.0f;            ///< A second, while fast.
    float nearMissRadius = 4.0f;                 ///< Metres.

    /// Each with the meter after the change.
    HandlerList<float> SpeedEvent;
    HandlerList<float> NearMissEvent;
    HandlerList<float> BonusEvent;

    void Describe(Fields& fields) override;

    void Initialize(Avatar& avatar, AvatarPhysics& avatarPhysics, AvatarAttributes& avatarAttributes,
                    AvatarFlags& avatarFlags);

    /// The profile's level, held to 2..30.
    static int MaxLevel();
    int GetLevel() const;
    /// Within the level, 0..99.
    int GetAdrenaline() const;
    static int GetMaxAdrenaline() { return MaxLevel() * ADRENALINE_PER_LEVEL - 1; }
    static int GetRequiredAdrenalineForLevel(int level);

    /// A rise of level plays its sound and is reported; a fall is silent.
    void ModifyAdrenaline(float delta);
    void AddBonus(float bonus);
    void SetMaxAdrenaline();
    /// The meter holds still for a calm spell from now.
    void ResetCooldown() { sprintIncreaseTimeout = decreaseStartTime; }
    void Reset();
    /// Once a physics step.
    void UpdateAdrenaline();

private:
    struct NearMiss {
        bool found = false;
        Ref<Item> item;
        std::string tag;
    };

    NearMiss FindNearMiss();
    void SetMeter(float value);
    void DrawDebugShapes() override;

    std::vector<Ref<Item>> lastTrapsHit;
    std::vector<Ref<Item>> newTrapsHit;
    std::vector<Ref<Collider>> lastCollidersHit;
    std::vector<Ref<Collider>> newCollidersHit;
    std::vector<Ref<Collider>> overlapping;
    float sprintIncreaseTimeout = 0.0f;

    Ref<Avatar> player;
    Ref<AvatarPhysics> physics;
    Ref<AvatarAttributes> attributes;
    Ref<AvatarFlags> flags;
};

}  // namespace vallundo
