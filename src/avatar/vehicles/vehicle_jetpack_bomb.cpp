/*
 * Turns the time left in a timed-bomb challenge into lights, ticking sounds and the fuel level of
 * a jetpack. Each Tick reads the remaining time from the mission manager and passes it to a small
 * state machine, which goes from idle through blinking to exploded. The bomb keeps no countdown of
 * its own; it only times its blinks.
 */
#include "avatar/vehicles/vehicle_jetpack_bomb.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "challenges/mob_mission_manager.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/game_mode_manager.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleJetpackBomb);

namespace {

/// The red light stays on for the last moments.
constexpr float EXPLODE_AT_SECONDS_LEFT = 0.5f;

void SetShown(const Ref<SceneObject>& light, bool shown) {
    if (light) {
        light->SetActive(shown);
    }
}

}  // namespace

void VehicleJetpackBomb::Describe(Fields& fields) {
    VehicleJetpack::Describe(fields);
    fields.Add("RedBlinkStartTime", RedBlinkStartTime);
    fields.Add("RedBlinkStartFrequency", RedBlinkStartFrequency);
    fields.Add("RedBlinkEndFrequency", RedBlinkEndFrequency);
    fields.Add("blackLight", blackLight);
    fields.Add("greenLight", greenLight);
    fields.Add("redLight", redLight);
}

void VehicleJetpackBomb::SetLights(bool green, bool black, bool red) {
    SetShown(greenLight, green);
    SetShown(blackLight, black);
    SetShown(redLight, red);
}

void VehicleJetpackBomb::OnAddedToAvatar() {
    state = State::Idle;
    SetLights(true, false, false);
}

void VehicleJetpackBomb::UpdateLights(float secondsLeft) {
    switch (state) {
        case State::Idle:
            if (secondsLeft <= RedBlinkStartTime) {
                SetLights(false, true, false);
                redLightOn = false;
                state = State::Blinking;
            }
            break;
        case State::Blinking: {
            if (secondsLeft > RedBlinkStartTime) {
                // Refilled, after a lost life for one.
                state = State::Idle;
                SetLights(true, false, false);
                break;
            }
            // Exploded is left only through OnAddedToAvatar, so the sound plays once although the
            // time left stays below the limit.
            if (secondsLeft <= EXPLODE_AT_SECONDS_LEFT) {
                state = State::Exploded;
                SetLights(false, false, true);
                SoundManager::PlayFx(SndIdInGame::SND_BOMB_EXPLODE);
                break;
            }
            blinkTime += Time::DeltaTime();
            // The blinking speeds up evenly as time runs out. With a start at 10 s and frequencies
            // of 1 and 4, 5 s left give a progress of 0.5 and a frequency of 2.5, so the light
            // changes every 0.4 s.
            const float progress = std::clamp(1.0f - secondsLeft / RedBlinkStartTime, 0.0f, 1.0f);
            const float frequency = RedBlinkStartFrequency + (RedBlinkEndFrequency - RedBlinkStartFrequency) * progress;
            if (blinkTime > 1.0f / frequency) {
                blinkTime = 0.0f;
                redLightOn = !redLightOn;
                SoundManager::PlayFx(SndIdInGame::SND_BOMB_TIC);
                // Black fills the gaps between the red flashes, so one of the two is lit
                // throughout the blinking.
                SetLights(false, !redLightOn, redLightOn);
            }
            break;
        }
        case State::Exploded:
            break;
    }
}

void VehicleJetpackBomb::Tick() {
    VehicleJetpack::Tick();
    if (!IsOnAvatar() || GameModeManager::GetMode() != GameMode::Mob || !MobMissionManager::IsAvailable()) {
        return;
    }
    const MobMissionManager& run = *MobMissionManager::Instance();
    const PimoMobRequirements* requirements = run.CurrentRequirements();
    // The test of BombDuration also guards the division below.
    if (requirements == nullptr || run.CurrentMobFinished() || requirements->BombDuration <= 0) {
        return;
    }
    UpdateLights(run.BombRemainingTime());
    // Overwrites whatever flight has burned, so that the fuel shows the bomb's time: 30 of 60 s
    // left means half of MaxFuel.
    SetFuel(MaxFuel() * run.BombRemainingTime() / static_cast<float>(requirements->BombDuration));
}

// Destroyed at once, so the countdown of a dropped jetpack does not run its course here.
void VehicleJetpackBomb::Unequip() {
    VehicleJetpack::Unequip();
    vallundo::Destroy(&Object());
}

}  // namespace vallundo
