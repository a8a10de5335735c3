#pragma once

#include <string>
#include <vector>

#include <algorithm>

#include "engine/base/enum_names.h"
#include "engine/scene/scene_object.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class WeatherManager;
class SoundChannel;

enum class WeatherType { None = 0, Meteor = 1, Lightning = 2, Blizzard = 3 };
ENUM_NAMES(WeatherType, {None, "None"}, {Meteor, "Meteor"}, {Lightning, "Lightning"}, {Blizzard, "Blizzard"});

/// One kind of weather: its running flag, level, cosmetic flag and duration count-down. The kinds fill the hooks.
class Weather : public Component {
public:
    static constexpr int MAX_LEVEL = 4;

    std::string weatherStartDescription = "Weather lvl {0} Starting";  ///< A "Hud" text; {0} is the level + 1.
    WeatherType weatherType = WeatherType::None;
    float minDuration = 10.0f;
    float maxDuration = 30.0f;

    void Describe(Fields& fields) override;

    /// A negative level starts a cosmetic weather at the opposite level: looks and sound, no hazards.
    void StartWeather(WeatherManager* manager, int startLevel);
    void StopWeather();
    /// Counts down; at the end it stops and the scene's colours fade back.
    void UpdateWeather(float deltaTime);

    bool Running() const { return running; }
    int Level() const { return level; }
    bool Cosmetic() const { return cosmetic; }
    float Duration() const { return duration; }
    float TotalDuration() const { return totalDuration; }
    float Elapsed() const { return totalDuration - duration; }

    virtual bool CanBeStarted() const { return true; }
    virtual void Reset() {}

    /// False in the ice caves of an ordinary run, inside a portal's cave and in the tutorial.
    static bool OutdoorWeatherAllowed();
    /// Inside a portal's cave or in the tutorial.
    static bool TrackIndoors();
    /// The entry for a level; past the end the last, and for an empty table the defaults.
    template <class T>
    static T ParametersFor(const std::vector<T>& table, int level) {
        if (table.empty()) {
            return T{};
        }
        return table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
    }
    /// What the player stands on, or above; no chunk without a player.
    static TrackChunkHitInfo PlayerChunkBelow();
    /// Fades a loop out and forgets it; a refused sound leaves nothing to stop.
    static void FadeOutLoop(SoundChannel*& channel, float seconds);

protected:
    virtual void OnStartWeather() {}
    virtual void OnStopWeather() {}
    virtual void OnUpdateWeather(float /*deltaTime*/) {}

    float duration = 0.0f;
    float totalDuration = 0.0f;
    int level = 0;
    bool cosmetic = false;
    bool running = false;
    WeatherManager* weatherManager = nullptr;
};

}  // namespace vallundo
