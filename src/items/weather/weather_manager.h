#pragma once

#include "core/singleton.h"

namespace vallundo {

class Weather;

// TODO(items): scheduling the weather.
class WeatherManager final : public ComponentSingleton<WeatherManager> {
public:
    Weather* ActiveWeather() const { return nullptr; }
};

}  // namespace vallundo
