#pragma once

#include "core/singleton.h"
#include "run/difficulty_progression.h"

namespace vallundo {

class TrackChunk;

/// How hard the run is at each distance. A harder start begins further into the one progression.
class DifficultyParameters final : public ComponentSingleton<DifficultyParameters> {
public:
    DifficultyProgression difficultyProgression;
    ParametersByStartingDifficulty parametersByDifficulty;

    void Describe(Fields& fields) override;

    /// Takes the run's starting difficulty: the challenge's, or else the player's choice.
    void Reset();
    DifficultyType CurrentDifficulty() const { return currentDifficulty; }
    DifficultyType PreviousDifficulty() const { return previousDifficulty; }
    const ParametersByDifficulty& GetParametersByDifficulty() const;

    /// The band as far as the track has been generated.
    const DifficultyByDistance& GetDifficultyByDistance() const;
    int GetDifficultyByDistanceIndex() const;
    const DifficultyByDistance& GetChunkDifficultyByDistance(const TrackChunk& chunk) const;
    /// The greatest of each field, over a default band and all that this run can reach.
    DifficultyByDistance GetChunkDifficultyByDistanceMaxValuesForCurrentDifficulty() const;

private:
    void Initialize() override;
    int GeneratedDistance() const;

    DifficultyType currentDifficulty = DifficultyType::Easy;
    DifficultyType previousDifficulty = DifficultyType::Easy;
    int startingDistance = 0;
};

}  // namespace vallundo
