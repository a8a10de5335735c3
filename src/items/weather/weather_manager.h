#pragma once

#include <vector>

#include "core/singleton.h"
#include "items/weather/weather.h"

namespace vallundo {

/// Schedules the weathers of a run: after a random pause a random kind at a level of the difficulty band in force,
/// or one forced weather for the whole run. At most one runs at a time.
class WeatherManager final : public ComponentSingleton<WeatherManager> {
public:
    static constexpr int MAX_WEATHER_LEVEL = Weather::MAX_LEVEL;
    static constexpr float WEATHER_START_TIME_DELAY = 1.0f;  ///< Seconds of play before any weather.

    std::vector<Ref<Weather>> weathers;
    float minTimeBetweenWeathers = 40.0f;
    float maxTimeBetweenWeathers = 80.0f;

    void Describe(Fields& fields) override;

    Weather* ActiveWeather() const { return activeWeather.Get(); }
    WeatherType ActiveWeatherType() const;
    int ActiveWeatherLevel() const;
    Weather* GetWeather(WeatherType type) const;
    template <class T>
    T* GetWeatherByType() const {
        for (const Ref<Weather>& weather : weathers) {
            if (auto* found = dynamic_cast<T*>(weather.Get())) {
                return found;
            }
        }
        return nullptr;
    }

    /// Replaces the active weather.
    void StartWeather(Weather& weather, int level);
    void SelectWeather();
    void SelectRandomWeather();
    /// In the endless run, and in a challenge whose weather is left to chance.
    static bool RandomWeatherAllowed();
    void UpdateActiveWeather(float deltaTime);

    /// One weather for the whole run, as a challenge or a race asks; None gives the random ones back.
    void ForceWeather(WeatherType type, int level);
    WeatherType ForcedWeather() const { return forcedWeather; }
    float NextWeatherTime() const { return nextWeatherTime; }

    void AddWeatherObject(SceneObject& object) { weatherObjects.push_back(Ref<SceneObject>(&object)); }
    void DestroyWeatherObject(SceneObject& object);

    /// Stops the weather and draws the time of the next.
    void Reset();
    /// One frame of the schedule; the Tick passes the frame time.
    void Step(float deltaTime);

private:
    void Initialize() override;
    void Tick() override;
    void DrawNextWeatherTime();

    std::vector<Ref<SceneObject>> weatherObjects;
    Ref<Weather> activeWeather;
    float nextWeatherTime = 0.0f;
    WeatherType forcedWeather = WeatherType::None;
    int forcedLevel = 0;
};

}  // namespace vallundo
