/*
 * Fixes a run's difficulty at each reset and turns it into a head start, in metres, on the single
 * progression of bands. The lookups add that head start to a distance, either what the track
 * generator has counted or a chunk's own, and ask the progression which band lies there.
 */
#include "run/difficulty_parameters.h"

#include "challenges/mob_mission_manager.h"
#include "engine/scene/fields.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "track/chunks/track_chunk.h"
#include "track/generators/default_track_generator.h"

namespace vallundo {
namespace {

// A challenge without requirements counts as Easy, while a track level outside the three named
// ones falls through to Nightmare.
DifficultyType DifficultyOfChallenge() {
    const PimoMobRequirements* requirements =
        MobMissionManager::IsAvailable() ? MobMissionManager::Instance()->CurrentRequirements() : nullptr;
    if (requirements == nullptr) {
        return DifficultyType::Easy;
    }
    switch (requirements->TrackLevel) {
        case PimoMobTrackLevel::EASY:
            return DifficultyType::Easy;
        case PimoMobTrackLevel::NORMAL:
            return DifficultyType::Normal;
        case PimoMobTrackLevel::HARD:
            return DifficultyType::Hard;
        default:
            return DifficultyType::Nightmare;
    }
}

}  // namespace

REGISTER_COMPONENT(DifficultyParameters);

void DifficultyParameters::Describe(Fields& fields) {
    fields.Add("difficultyProgression", difficultyProgression);
    fields.Add("parametersByDifficulty", parametersByDifficulty);
}

void DifficultyParameters::Initialize() {
    Reset();
}

void DifficultyParameters::Reset() {
    if (GameModeManager::GetMode() == GameMode::Mob) {
        currentDifficulty = DifficultyOfChallenge();
    } else {
        // Challenge runs skip this line, but their difficulty still becomes the previous one at
        // the next ordinary reset: a Hard challenge followed by an Easy run gives Hard, then Easy.
        previousDifficulty = currentDifficulty;
        currentDifficulty = LevelStartPreferences::Difficulty();
    }
    // Must follow the choice above, since the parameters are looked up by currentDifficulty.
    startingDistance = GetParametersByDifficulty().startingDistance;
}

const ParametersByDifficulty& DifficultyParameters::GetParametersByDifficulty() const {
    return parametersByDifficulty.GetParameters(currentDifficulty);
}

const DifficultyByDistance& DifficultyParameters::GetDifficultyByDistance() const {
    return difficultyProgression.GetDifficultyByDistance(GeneratedDistance());
}

int DifficultyParameters::GetDifficultyByDistanceIndex() const {
    return difficultyProgression.GetDifficultyIndexByDistance(GeneratedDistance());
}

const DifficultyByDistance& DifficultyParameters::GetChunkDifficultyByDistance(const TrackChunk& chunk) const {
    return difficultyProgression.GetDifficultyByDistance(startingDistance + TruncateToInt(chunk.absoluteDistance));
}

DifficultyByDistance DifficultyParameters::GetChunkDifficultyByDistanceMaxValuesForCurrentDifficulty() const {
    const std::vector<DifficultyByDistance>& bands = difficultyProgression.difficultyByDistance;
    DifficultyByDistance greatest;
    // Bands before the starting one are out of this run's reach. Without bands the index is -1,
    // raised to 0, and the loop ends at once, leaving the default band.
    for (int i = std::max(0, difficultyProgression.GetDifficultyIndexByDistance(startingDistance)); i < Count(bands);
         ++i) {
        greatest.SelectMaxValues(bands[i]);
    }
    return greatest;
}

// Before a generator exists, the head start alone counts.
int DifficultyParameters::GeneratedDistance() const {
    const DefaultTrackGenerator* generator = DefaultTrackGenerator::Instance();
    return startingDistance + (generator != nullptr ? generator->DistanceCounter() : 0);
}

}  // namespace vallundo
