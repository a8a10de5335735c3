#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class ParticleSystem;

/// The burst on the rider when he collects: pickups in quick succession make it grow.
class CoinPickupEffect final : public Component {
public:
    Ref<ParticleSystem> particles;
    float baseSize = 2.0f;           ///< Metres, for the first pickup.
    float multiplierPerCoin = 0.5f;  ///< Metres more for each pickup of a run of them.
    int maxCoins = 10;

    void Describe(Fields& fields) override;

    void OnItemPickUp();

private:
    void Tick() override;

    int counter = 0;
    float timeCounter = 0.0f;
};

}  // namespace vallundo
