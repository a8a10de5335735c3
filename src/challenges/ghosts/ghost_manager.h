#pragma once

#include <vector>

#include "challenges/ghosts/ghost_avatar_description.h"
#include "challenges/ghosts/ghost_recorded_position.h"
#include "core/singleton.h"

namespace vallundo {

class GhostAvatar;

/// How a stage's ghost paces itself against the player: a factor on its recording's speed by how far ahead or
/// behind it is, eased at a limited rate.
struct GhostAvatarRubberBandingParameters {
    float playingSpeedChangeRate = 0.5f;  ///< Per second.
    float nearDistance = 100.0f;
    float farDistance = 200.0f;
    float farAheadSpeedMultiplier = 0.5f;
    float nearAheadSpeedMultiplier = 0.75f;
    float closeAheadSpeedMultiplier = 0.9f;
    float closeBehindSpeedMultiplier = 1.1f;
    float nearBehindSpeedMultiplier = 1.25f;
    float farBehindSpeedMultiplier = 1.5f;
    float startupSpeedMultiplier = 1.25f;
    float startupTime = 5.0f;  ///< Seconds of the race.

    void Describe(Fields& fields);
    /// Every factor 1: the recording as it was ridden.
    static GhostAvatarRubberBandingParameters Neutral();
};

/// The ghosts of a race: built at each run start from the stage's descriptions and recordings, or from the match
/// being answered, and sent off when the lights turn.
class GhostManager final : public ComponentSingleton<GhostManager> {
public:
    std::vector<Vec3> startPositionOffsets;  ///< From the player, one a slot.
    GhostAvatarRubberBandingParameters ghostSpeedVerySlow;
    GhostAvatarRubberBandingParameters ghostSpeedSlow;
    GhostAvatarRubberBandingParameters ghostSpeedNormal;
    GhostAvatarRubberBandingParameters ghostSpeedFast;
    GhostAvatarRubberBandingParameters ghostSpeedVeryFast;
    Ref<SceneObject> ghostArrowTemplate;

    void Describe(Fields& fields) override;

    /// Removes the ghosts and spawns them again for the mode.
    void Reset();
    void ClearGhosts();
    void StartRace();
    /// In spawn order.
    const std::vector<Ref<GhostAvatar>>& GetGhosts() const { return ghosts; }
    GhostAvatarRubberBandingParameters GetSpeed(RubberBandingSpeed speed) const;
    /// Every recording of the current stage, in the loader's order; one that does not read is an empty path.
    std::vector<std::vector<GhostRecordedPosition>> GetAllPathsToFollow() const;
    /// A ghost whose look cannot be built races bare. Null only without the builder or its ghost template, logged.
    GhostAvatar* AddGhost(const GhostAvatarDescription& description, const std::vector<GhostRecordedPosition>& path,
                          Vec3 startPosition);

private:
    void SpawnGhostsSinglePlayer();
    void SpawnGhostMultiplayerReplyMatch();
    Vec3 StartOffset(std::size_t slot) const;
    void OnDestroyed() override;

    std::vector<Ref<GhostAvatar>> ghosts;
};

}  // namespace vallundo
