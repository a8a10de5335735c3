#pragma once

#include "core/singleton.h"

namespace vallundo {

class Weather;

enum class WeatherType { None = 0, Blizzard = 3 };

// TODO(items): scheduling the weather.
class WeatherManager final : public ComponentSingleton<WeatherManager> {
public:
    Weather* ActiveWeather() const { return nullptr; }
    WeatherType ActiveWeatherType() const { return WeatherType::None; }
    /// Stops the weather and draws the time of the next.
    void Reset() {}
};

}  // namespace vallundo
