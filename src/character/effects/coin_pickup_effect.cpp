/*
 * Restarts one particle burst at each pickup and sizes it by a counter that Tick sets back to zero
 * once the pickups pause.
 */
#include "character/effects/coin_pickup_effect.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(CoinPickupEffect);

namespace {

/// Pickups closer in time than this make one run.
constexpr float RUN_GAP = 1.0f;

}  // namespace

void CoinPickupEffect::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("particles", particles);
    fields.Add("baseSize", baseSize);
    fields.Add("multiplierPerCoin", multiplierPerCoin);
    fields.Add("maxCoins", maxCoins);
}

void CoinPickupEffect::OnItemPickUp() {
    if (particles) {
        particles->Stop();
        particles->Clear();
        particles->Play();
        // The counter still holds the pickups before this one. With the default values the first
        // burst is 2 metres, the third 2 + 0.5 * 2 = 3, and from the eleventh on it stays at 7.
        const float growth = std::clamp(multiplierPerCoin * static_cast<float>(counter), 0.0f,
                                        multiplierPerCoin * static_cast<float>(maxCoins));
        particles->StartSize = baseSize + growth;
    }
    ++counter;
    // Each pickup restarts the wait, so a run can last any time while its gaps stay within
    // RUN_GAP.
    timeCounter = 0.0f;
}

void CoinPickupEffect::Tick() {
    if (counter <= 0) {
        return;
    }
    timeCounter += Time::DeltaTime();
    if (timeCounter > RUN_GAP) {
        counter = 0;
        timeCounter = 0.0f;
    }
}

}  // namespace vallundo
