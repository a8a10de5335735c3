#pragma once

#include <vector>

#include "run/run_types.h"

namespace vallundo {

class Fields;
class RandomGenerator;

/// How hard one stretch of a run is.
struct DifficultyByDistance {
    static constexpr int TOP_WEATHER_LEVEL = 4;

    int length = 0;  ///< Metres. The last band has no end, whatever its length.

    /// Percent chances of a segment from each group; they sum to 100.
    int probabilityEasy = 0;
    int probabilityNormal = 0;
    int probabilityHard = 0;
    int probabilityNightmare = 0;
    int probabilityRest = 0;

    int probabilityTraps = 0;           ///< Percent chance that a chunk keeps its traps.
    int maxDistanceWithTraps = 200;     ///< Metres of traps after which a chunk drops them.
    int maxDistanceWithoutTraps = 400;  ///< Metres of calm after which a chunk keeps them.
    int trapShootPrecision = 100;       ///< Percent, of spear and bomb throwers.
    float trapShootReloadTime = 3.0f;   ///< Seconds between throws.
    int minWeatherLevel = 0;
    int maxWeatherLevel = TOP_WEATHER_LEVEL;
    float maxReaperDistanceMultiplier = 1.0f;

    void Describe(Fields& fields);

    /// Draws once. What the chances leave over goes to Easy.
    DifficultyType GetDifficulty(RandomGenerator& random) const;
    /// Raises every field but the length to the other's.
    void SelectMaxValues(const DifficultyByDistance& other);
    /// Logs the band's faults as errors.
    void Validate(int index) const;
};

/// The bands of a run, in order of distance.
struct DifficultyProgression {
    std::vector<DifficultyByDistance> difficultyByDistance;

    void Describe(Fields& fields);

    /// A default band when there are none.
    const DifficultyByDistance& GetDifficultyByDistance(int distance) const;
    /// -1 when there are none.
    int GetDifficultyIndexByDistance(int distance) const;
    void Validate() const;
};

/// The tuning that goes with the difficulty that the player chose.
struct ParametersByDifficulty {
    int startingDistance = 0;  ///< Metres into the progression.

    /// Adrenaline for each deed.
    float adrNpcSmash = 10.0f;
    float adrTrapDestroy = 10.0f;
    float adrNearMiss = 30.0f;
    float adrReaperSpawn = 30.0f;

    bool carrierThrowItems = false;
    float reaperSpeedMultiplier = 1.0f;
    int reaperMaxPlayerHitWalls = 3;  ///< The wall hits that the reaper lets pass.
    bool enableNpcDoubleSpear = false;
    bool enableNpcBombCarrier = false;

    void Describe(Fields& fields);
};

struct ParametersByStartingDifficulty {
    ParametersByDifficulty easyParameters;
    ParametersByDifficulty normalParameters;
    ParametersByDifficulty hardParameters;
    ParametersByDifficulty nightmareParameters;

    void Describe(Fields& fields);

    /// The easy set for any value but Normal, Hard and Nightmare.
    const ParametersByDifficulty& GetParameters(DifficultyType difficulty) const;
};

}  // namespace vallundo
