/*
 * Holds the tuning of a run in two tables: bands that follow one another along the distance, and
 * one parameter set for each starting difficulty. A distance is walked through the band lengths to
 * find its band, and that band then draws the group of a segment by its percent chances.
 * Validation logs what is wrong with a band and changes nothing, so the lookups and draws must
 * cope with such data themselves.
 */
#include "run/difficulty_progression.h"

#include "core/math/random_generator.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

// Both the top of the draw and the sum that the five group chances must reach.
constexpr int CERTAIN = 100;

template <class T>
void Raise(T& value, T other) {
    value = std::max(value, other);
}

bool IsWeatherLevel(int level) {
    return level >= 0 && level <= DifficultyByDistance::TOP_WEATHER_LEVEL;
}

}  // namespace

void DifficultyByDistance::Describe(Fields& fields) {
    fields.Add("length", length);
    fields.Add("probabilityEasy", probabilityEasy);
    fields.Add("probabilityNormal", probabilityNormal);
    fields.Add("probabilityHard", probabilityHard);
    fields.Add("probabilityNightmare", probabilityNightmare);
    fields.Add("probabilityRest", probabilityRest);
    fields.Add("probabilityTraps", probabilityTraps);
    fields.Add("maxDistanceWithTraps", maxDistanceWithTraps);
    fields.Add("maxDistanceWithoutTraps", maxDistanceWithoutTraps);
    fields.Add("trapShootPrecision", trapShootPrecision);
    fields.Add("trapShootReloadTime", trapShootReloadTime);
    fields.Add("minWeatherLevel", minWeatherLevel);
    fields.Add("maxWeatherLevel", maxWeatherLevel);
    fields.Add("maxReaperDistanceMultiplier", maxReaperDistanceMultiplier);
}

// Lays the chances end to end and finds the stretch that the draw falls in. With Easy 50, Normal
// 30 and Hard 20, a draw of 65 misses Easy, becomes 15, and is below 30, so Normal is returned.
DifficultyType DifficultyByDistance::GetDifficulty(RandomGenerator& random) const {
    const std::pair<DifficultyType, int> chances[] = {
        {DifficultyType::Easy, probabilityEasy}, {DifficultyType::Normal, probabilityNormal},
        {DifficultyType::Hard, probabilityHard}, {DifficultyType::Nightmare, probabilityNightmare},
        {DifficultyType::Rest, probabilityRest},
    };
    int draw = random.Range(0, CERTAIN);
    for (const auto& [group, chance] : chances) {
        if (chance > 0 && draw < chance) {
            return group;
        }
        // Measures the draw from the start of the next group's stretch.
        draw -= chance;
    }
    return DifficultyType::Easy;
}

// Works field by field, so the result may match no real band: Easy 80 with Normal 20, merged with
// Easy 30 and Normal 70, gives 80 and 70. Such chances are upper limits and no longer sum to 100,
// so they are not fit for GetDifficulty.
void DifficultyByDistance::SelectMaxValues(const DifficultyByDistance& other) {
    Raise(probabilityEasy, other.probabilityEasy);
    Raise(probabilityNormal, other.probabilityNormal);
    Raise(probabilityHard, other.probabilityHard);
    Raise(probabilityNightmare, other.probabilityNightmare);
    Raise(probabilityRest, other.probabilityRest);
    Raise(probabilityTraps, other.probabilityTraps);
    Raise(maxDistanceWithTraps, other.maxDistanceWithTraps);
    Raise(maxDistanceWithoutTraps, other.maxDistanceWithoutTraps);
    Raise(trapShootPrecision, other.trapShootPrecision);
    Raise(trapShootReloadTime, other.trapShootReloadTime);
    Raise(minWeatherLevel, other.minWeatherLevel);
    Raise(maxWeatherLevel, other.maxWeatherLevel);
    Raise(maxReaperDistanceMultiplier, other.maxReaperDistanceMultiplier);
}

void DifficultyByDistance::Validate(int index) const {
    if (!IsWeatherLevel(minWeatherLevel)) {
        Log::Error("Difficulty Progression Index {0}: Invalid minWeatherLevel", index);
    }
    if (!IsWeatherLevel(maxWeatherLevel)) {
        Log::Error("Difficulty Progression Index {0}: Invalid maxWeatherLevel", index);
    }
    // The draw depends on this sum. With Easy 60 and Normal 50, for instance, the groups after
    // Normal could not come up.
    if (probabilityEasy + probabilityNormal + probabilityHard + probabilityNightmare + probabilityRest != CERTAIN) {
        Log::Error("Difficulty Progression Index {0}: (Easy + Normal + Hard + Nightmare + Rest) <> 100", index);
    }
}

void DifficultyProgression::Describe(Fields& fields) {
    fields.Add("difficultyByDistance", difficultyByDistance);
}

const DifficultyByDistance& DifficultyProgression::GetDifficultyByDistance(int distance) const {
    // Static because a reference to it is returned, which must outlive the call.
    static constexpr DifficultyByDistance DEFAULT_BAND;
    const int index = GetDifficultyIndexByDistance(distance);
    return index >= 0 ? difficultyByDistance[index] : DEFAULT_BAND;
}

// Takes off the length of each band passed until the rest fits. With lengths 100, 200 and 50,
// distance 250 leaves 150 in the second band, index 1; distance 100 already belongs to index 1,
// and anything from 300 on to index 2. The last length is not read. An empty list makes `last` -1,
// which is returned as it is.
int DifficultyProgression::GetDifficultyIndexByDistance(int distance) const {
    const int last = Count(difficultyByDistance) - 1;
    for (int i = 0; i < last; ++i) {
        if (distance < difficultyByDistance[i].length) {
            return i;
        }
        distance -= difficultyByDistance[i].length;
    }
    return last;
}

void DifficultyProgression::Validate() const {
    for (int i = 0; i < Count(difficultyByDistance); ++i) {
        difficultyByDistance[i].Validate(i);
    }
}

void ParametersByDifficulty::Describe(Fields& fields) {
    fields.Add("startingDistance", startingDistance);
    fields.Add("adrNpcSmash", adrNpcSmash);
    fields.Add("adrTrapDestroy", adrTrapDestroy);
    fields.Add("adrNearMiss", adrNearMiss);
    fields.Add("adrReaperSpawn", adrReaperSpawn);
    fields.Add("carrierThrowItems", carrierThrowItems);
    fields.Add("reaperSpeedMultiplier", reaperSpeedMultiplier);
    fields.Add("reaperMaxPlayerHitWalls", reaperMaxPlayerHitWalls);
    fields.Add("enableNpcDoubleSpear", enableNpcDoubleSpear);
    fields.Add("enableNpcBombCarrier", enableNpcBombCarrier);
}

void ParametersByStartingDifficulty::Describe(Fields& fields) {
    fields.Add("easyParameters", easyParameters);
    fields.Add("normalParameters", normalParameters);
    fields.Add("hardParameters", hardParameters);
    fields.Add("nightmareParameters", nightmareParameters);
}

// Rest, which the bands use for segments, has no set of its own and gets the easy one.
const ParametersByDifficulty& ParametersByStartingDifficulty::GetParameters(DifficultyType difficulty) const {
    switch (difficulty) {
        case DifficultyType::Normal:
            return normalParameters;
        case DifficultyType::Hard:
            return hardParameters;
        case DifficultyType::Nightmare:
            return nightmareParameters;
        default:
            return easyParameters;
    }
}

}  // namespace vallundo
