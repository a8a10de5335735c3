#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class AvatarSnowParticles;
class CoinPickupEffect;
class MagnetParticleEffect;
class TurboEffect;

/// The root of the effects that ride with an avatar, under its board: the pickup burst, the magnet, the sprays and
/// the nitro flame. It also shakes the camera when the player lands from high up.
class PlayerAvatarEffects final : public Component {
public:
    /// Metres of drop above which a landing shakes the camera.
    static constexpr float LONG_JUMP_THRESHOLD = 15.0f;

    Ref<CoinPickupEffect> coinFX;
    Ref<MagnetParticleEffect> magnetFX;
    Ref<AvatarSnowParticles> snowParticles;
    Ref<TurboEffect> turbo;
    Ref<Avatar> avatar;  ///< Set by the builder.

    void Describe(Fields& fields) override;

    /// Wires the effects to the avatar. It runs by itself at the first frame, and may run again.
    void Initialize();
    /// One frame of the avatar's height, on the floor or not; on the frame that lands, the metres fallen from the
    /// highest point since the floor was left.
    std::optional<float> MeasureLanding(bool onFloor, float height);

private:
    void OnFirstFrame() override { Initialize(); }
    void Tick() override;
    void OnDestroyed() override;

    bool prevOnFloor = true;
    float maxDistance = 0.0f;  ///< The highest height since leaving the floor.
};

}  // namespace vallundo
