/*
 * Decides on each frame whether a weather goes on, ends or begins. Tick hands the frame time to
 * Step, which counts down nextWeatherTime and then either advances the active weather or tries to
 * select one, forced or random. Both ways of selecting end in StartWeather, which records the
 * weather in activeWeather and announces it with an event. When a weather ends, activeWeather is
 * cleared and a new pause is drawn, so a later Step can start the next one. Reset returns the
 * schedule to its beginning but keeps a forced weather in force.
 */
#include "items/weather/weather_manager.h"

#include "challenges/mob_mission_manager.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "core/events/game_events.h"
#include "core/events/mission_event_factory.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "run/difficulty_parameters.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/introduction_manager.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(WeatherManager);

void WeatherManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("weathers", weathers);
    fields.Add("minTimeBetweenWeathers", minTimeBetweenWeathers);
    fields.Add("maxTimeBetweenWeathers", maxTimeBetweenWeathers);
}

void WeatherManager::Initialize() {
    // Reset also draws the first pause; without it nextWeatherTime would begin at 0 and drop below
    // it on the first counted frame.
    Reset();
}

WeatherType WeatherManager::ActiveWeatherType() const {
    const Weather* weather = ActiveWeather();
    return weather != nullptr ? weather->weatherType : WeatherType::None;
}

// A result of 0 does not tell whether a weather runs, because 0 is also a level that
// SelectRandomWeather can pass on.
int WeatherManager::ActiveWeatherLevel() const {
    const Weather* weather = ActiveWeather();
    return weather != nullptr ? weather->Level() : 0;
}

Weather* WeatherManager::GetWeather(WeatherType type) const {
    for (const Ref<Weather>& weather : weathers) {
        if (weather && weather->weatherType == type) {
            return weather.Get();
        }
    }
    return nullptr;
}

void WeatherManager::DrawNextWeatherTime() {
    nextWeatherTime = Random().Range(minTimeBetweenWeathers, maxTimeBetweenWeathers);
}

void WeatherManager::Tick() {
    Step(Time::DeltaTime());
}

void WeatherManager::Step(float deltaTime) {
    if (PauseManager::Pause()) {
        return;
    }
    if (IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive()) {
        return;
    }
    if (!TrackManager::IsAvailable() || TrackManager::Instance()->CurrentPath() == nullptr) {
        return;
    }
    if (GameLogic::PlayTime() < WEATHER_START_TIME_DELAY) {
        return;
    }
    // Indoors the pause stands still. Outdoors it also runs down during a weather, which does no
    // harm because UpdateActiveWeather draws a new one at the end.
    if (!Weather::TrackIndoors()) {
        nextWeatherTime -= deltaTime;
    }
    if (ActiveWeather() != nullptr) {
        UpdateActiveWeather(deltaTime);
    } else if (GameModeManager::AllowWeathers() || forcedWeather != WeatherType::None) {
        SelectWeather();
    }
}

void WeatherManager::UpdateActiveWeather(float deltaTime) {
    Weather* weather = ActiveWeather();
    if (weather == nullptr) {
        return;
    }
    // The condition is asked again on each step, so a weather that may no longer run is cut short.
    // That path sends no SURVIVED_WEATHER; a weather that runs out by itself sends it if the
    // avatar is alive.
    if (weather->CanBeStarted()) {
        weather->UpdateWeather(deltaTime);
        if (weather->Running()) {
            return;
        }
        if (CharHelper::GetAvatarAlive()) {
            MissionEventFactory::DispatchWeatherEvent(WeatherEvent::SURVIVED_WEATHER);
        }
    } else {
        weather->StopWeather();
        if (!Weather::TrackIndoors() && LightingManager::IsAvailable()) {
            LightingManager::Instance()->TintSceneTowardsDefaultColors(1.0f);
        }
    }
    activeWeather = nullptr;
    DrawNextWeatherTime();
}

void WeatherManager::SelectWeather() {
    if (forcedWeather != WeatherType::None) {
        // A forced weather that cannot run here waits until it can, rather than starting and stopping every frame.
        Weather* weather = GetWeather(forcedWeather);
        if (weather != nullptr && weather->CanBeStarted()) {
            StartWeather(*weather, forcedLevel);
        }
        // Random weathers stay out while one is forced, even when the forced one cannot start yet.
        return;
    }
    if (RandomWeatherAllowed() && nextWeatherTime < 0.0f) {
        SelectRandomWeather();
    }
}

bool WeatherManager::RandomWeatherAllowed() {
    switch (GameModeManager::GetMode()) {
        case GameMode::Normal:
            return true;
        case GameMode::Mob: {
            const PimoMobRequirements* requirements = MobMissionManager::RunRequirements();
            return requirements != nullptr && requirements->WeatherId == PimoMobWeatherType::NORMAL;
        }
        default:
            return false;
    }
}

void WeatherManager::SelectRandomWeather() {
    if (weathers.empty()) {
        return;
    }
    int minLevel = 0;
    int maxLevel = 0;
    if (DifficultyParameters::IsAvailable()) {
        const auto& band = DifficultyParameters::Instance()->GetDifficultyByDistance();
        minLevel = band.minWeatherLevel;
        maxLevel = band.maxWeatherLevel;
    }
    // Sorting the bounds tolerates a band given in reverse, and the added one makes the top level
    // reachable: a band of 3 to 1 asks for Range(1, 4), so 1, 2 or 3.
    const int level = Random().Range(std::min(minLevel, maxLevel), std::max(minLevel, maxLevel) + 1);
    const int index = Random().Range(0, Count(weathers));
    Weather* weather = weathers[static_cast<std::size_t>(std::min(index, Count(weathers) - 1))].Get();
    // If the drawn kind cannot start, nextWeatherTime stays below zero and the next step draws
    // again without another pause.
    if (weather != nullptr && weather->CanBeStarted()) {
        StartWeather(*weather, level);
    }
}

void WeatherManager::StartWeather(Weather& weather, int level) {
    if (Weather* active = ActiveWeather()) {
        if (active->Running()) {
            active->StopWeather();
        }
        if (CharHelper::GetAvatarAlive()) {
            MissionEventFactory::DispatchWeatherEvent(WeatherEvent::SURVIVED_WEATHER);
        }
    }
    // Set before the call below, so that a query of the manager during the start already sees the
    // new weather.
    activeWeather = &weather;
    weather.StartWeather(this, level);
    MissionEventFactory::DispatchWeatherEvent(WeatherEvent::STARTED_WEATHER);
}

// A running weather of the same type goes on at its old level; the new level counts from the next
// start. None leaves the running weather to finish.
void WeatherManager::ForceWeather(WeatherType type, int level) {
    forcedWeather = type;
    forcedLevel = level;
    Weather* active = ActiveWeather();
    if (active != nullptr && type != WeatherType::None && active->weatherType != type) {
        active->StopWeather();
        activeWeather = nullptr;
        if (!Weather::TrackIndoors() && LightingManager::IsAvailable()) {
            LightingManager::Instance()->TintSceneTowardsDefaultColors(1.0f);
        }
    }
}

void WeatherManager::DestroyWeatherObject(SceneObject& object) {
    // The entries go first, while the object they are compared with still exists.
    std::erase_if(weatherObjects, [&](const Ref<SceneObject>& held) { return held.Get() == &object; });
    vallundo::Destroy(&object);
}

void WeatherManager::Reset() {
    if (Weather* active = ActiveWeather()) {
        active->StopWeather();
        activeWeather = nullptr;
        if (!Weather::TrackIndoors() && LightingManager::IsAvailable()) {
            LightingManager::Instance()->Reset();
        }
    }
    for (const Ref<Weather>& weather : weathers) {
        if (weather) {
            weather->Reset();
        }
    }
    // Objects are destroyed in reverse order of their registration, the newest first.
    for (auto it = weatherObjects.rbegin(); it != weatherObjects.rend(); ++it) {
        if (SceneObject* object = it->Get()) {
            vallundo::Destroy(object);
        }
    }
    weatherObjects.clear();
    DrawNextWeatherTime();
}

}  // namespace vallundo
