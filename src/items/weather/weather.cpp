/*
 * Runs the life of a weather and leaves its looks and hazards to the hooks of the derived kinds.
 * StartWeather fixes level, cosmetic flag and duration and then calls the start hook;
 * UpdateWeather must be called with the passing time and forwards it to the update hook until the
 * duration is used up. The static helpers tell the kinds where the player is and whether the sky
 * is open there.
 */
#include "items/weather/weather.h"

#include <limits>
#include "engine/scene/fields.h"

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "challenges/mob_mission_manager.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "engine/math/random.h"
#include "run/game_mode_manager.h"
#include "track/generators/default_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(Weather);

void Weather::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("weatherStartDescription", weatherStartDescription);
    fields.Add("weatherType", weatherType);
    fields.Add("minDuration", minDuration);
    fields.Add("maxDuration", maxDuration);
}

void Weather::StartWeather(WeatherManager* manager, int startLevel) {
    if (running) {
        return;
    }
    running = true;
    weatherManager = manager;
    if (startLevel < 0) {
        cosmetic = true;
        // Level -2 gives a cosmetic level 2, and -7 is capped at 4. Zero has no negative, so the
        // smallest int stands for cosmetic level 0; negating it would overflow.
        level = startLevel == std::numeric_limits<int>::min() ? 0 : std::min(-startLevel, MAX_LEVEL);
    } else {
        cosmetic = false;
        level = std::min(startLevel, MAX_LEVEL);
    }
    duration = GameModeManager::IsAnyVersusMode() ||
                       MobMissionManager::RuledWeather(MobMissionManager::RunRequirements()) != WeatherType::None
                   ? 9999.0f
                   : Random().Range(minDuration, maxDuration);
    totalDuration = duration;
    SoundManager::PlayFx(SndIdInGame::SND_WEATHER_START);
    // Last, because the hooks read the level, flag and duration set above.
    OnStartWeather();
}

void Weather::StopWeather() {
    if (running) {
        // Cleared before the hook, so that a stop called from within it does nothing.
        running = false;
        OnStopWeather();
    }
}

void Weather::UpdateWeather(float deltaTime) {
    if (!running) {
        return;
    }
    duration -= deltaTime;
    // The update hook therefore only sees a duration above zero; the frame that uses it up goes
    // straight to the stop.
    if (duration > 0.0f) {
        OnUpdateWeather(deltaTime);
        return;
    }
    StopWeather();
    // Only a weather that runs out fades the colours back here; a direct StopWeather does not.
    if (!TrackIndoors() && LightingManager::IsAvailable()) {
        LightingManager::Instance()->TintSceneTowardsDefaultColors(1.0f);
    }
}

bool Weather::TrackIndoors() {
    if (!TrackManager::IsAvailable()) {
        return false;
    }
    const TrackManager* track = TrackManager::Instance();
    return track->InsidePortal() || track->TutorialActive();
}

bool Weather::OutdoorWeatherAllowed() {
    if (TrackIndoors()) {
        return false;
    }
    const GameMode mode = GameModeManager::GetMode();
    if ((mode == GameMode::Normal || mode == GameMode::Mob) && TrackManager::IsAvailable()) {
        // Another kind of generator gives null here and does not forbid the weather.
        auto* generator = dynamic_cast<DefaultTrackGenerator*>(TrackManager::Instance()->MainTrackGenerator.Get());
        if (generator != nullptr && generator->ActiveLocation() == LocationType::IcyCaves) {
            return false;
        }
    }
    return true;
}

TrackChunkHitInfo Weather::PlayerChunkBelow() {
    PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->GetPhysics() == nullptr) {
        return {};
    }
    return player->GetPhysics()->lastChunkBelowHitInfo;
}

void Weather::FadeOutLoop(SoundChannel*& channel, float seconds) {
    if (channel != nullptr) {
        channel->FadeOut(seconds);
    }
    channel = nullptr;
}

}  // namespace vallundo
