#pragma once

#include <optional>

#include "core/singleton.h"
#include "track/scenery/decoration.h"

namespace vallundo {

class RandomGenerator;
class TrackChunk;
class TrackChunkBehavior;
struct RaycastHit;
struct TrackChunkHitInfo;

/// Scatters scenery over the chunks, from a pool that is filled once from the location's templates. A template that
/// is listed twice is twice as common. Distances are metres and angles degrees.
class DecorationManager final : public ComponentSingleton<DecorationManager> {
public:
    std::vector<Ref<Decoration>> FlatDecorations;   ///< Frozen Lane.
    std::vector<Ref<Decoration>> CaveDecorations;   ///< Icy Caves.
    std::vector<Ref<Decoration>> CliffDecorations;  ///< Danger Cliffs.

    float maxDecorationsPer100Meters = 10.0f;
    int poolSize = 200;               ///< Rounded up to whole passes over the list.
    float probabilityOnTrack = 0.2f;  ///< Of the floor, where there is another surface too.
    float minScale = 0.5f;
    float maxScale = 1.0f;

    int maxSidewallDistance = 30;  ///< How far up a hill they go.
    float minSidewallDistance = 2.0f;
    float minWallVerticalDistance = 2.0f;  ///< From the foot and the top of a wall.
    float minCeilWallDistance = 2.0f;
    float maxCeilingAngleTolerance = 30.0f;
    float maxFloorAngleTolerance = 30.0f;
    float maxWallAngleTolerance = 30.0f;

    void Describe(Fields& fields) override;

    /// Puts the free decorations in an order that does not depend on earlier runs.
    void SortPool();
    int GetAmountDecorationsToCreate(const TrackChunkBehavior& behavior) const;
    /// One try. False when no decoration or no place was found.
    bool AddDecoration(TrackChunkBehavior& behavior, RandomGenerator& rnd);
    /// Back into the pool, hidden.
    void ReturnDecoration(Decoration& decoration);
    void ReturnDecorations(const std::vector<Ref<Decoration>>& returned);

private:
    using Place = std::optional<RaycastHit>;

    void Initialize() override;

    DecorationTarget SelectDecorationTarget(RandomGenerator& rnd, const TrackChunk& chunk) const;
    /// Takes it out of the pool.
    Decoration* GetRandomDecorationForTarget(RandomGenerator& rnd, DecorationTarget target);

    Place FindPlace(DecorationTarget target, const TrackChunk& chunk, float radius, RandomGenerator& rnd) const;
    Place FindOnTrack(const TrackChunkHitInfo& section, float radius, RandomGenerator& rnd) const;
    Place FindOnHill(const TrackChunkHitInfo& section, float radius, RandomGenerator& rnd) const;
    Place FindOnWall(const TrackChunkHitInfo& section, float radius, RandomGenerator& rnd) const;
    Place FindOnCeil(const TrackChunkHitInfo& section, float radius, RandomGenerator& rnd) const;

    std::vector<Ref<Decoration>> decorations;  ///< The free ones.
};

}  // namespace vallundo
