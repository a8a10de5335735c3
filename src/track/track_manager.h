#pragma once

#include "core/singleton.h"
#include "track/track_path.h"
#include "track/track_rider.h"

namespace vallundo {

/// Owns the track of a run and streams it around the rider: each frame it drops what fell behind, and adds chunks
/// ahead and their items within small budgets. It also puts the rider on the track, hands the path from one generator
/// to the next, and opens a second path for a portal's cave, while the first stands still.
class TrackManager final : public ComponentSingleton<TrackManager> {
public:
    /// Metres of the straight chunk that opens every path, behind the rider.
    static constexpr float CHUNK_BEHIND_FIRST_CHUNK_LEN = 100.0f;

    Ref<TrackRider> Rider;
    Ref<TrackGenerator> MainTrackGenerator;
    Ref<TrackGenerator> PortalTrackGenerator;
    Ref<TrackGenerator> TutorialTrackGenerator;
    Ref<TrackGenerator> IntroductionTrackGenerator;
    Ref<TrackGenerator> VersusTrackGenerator;

    float HighQualityVisibleDistance = 500.0f;  ///< Metres kept ahead, in a straight line.
    float LowQualityVisibleDistance = 300.0f;
    float MaxVisibleTrackDistance = 700.0f;  ///< At most this many metres ahead, along the track.
    int MaxChunks = 12;
    float MinDistanceBehind = 50.0f;
    int MinChunksBehind = 1;
    int ItemsToCreatePerFrame = 2;
    int ChunksToCreatePerFrame = 1;

    void Describe(Fields& fields) override;

    /// Null before the first Reset.
    TrackPath* CurrentPath() const { return paths.empty() ? nullptr : paths.back().get(); }
    bool InsidePortal() const { return paths.size() > 1; }
    bool TutorialActive() const;
    float MaxVisibileDistance() const { return maxVisibleDistance; }

    /// On any path; queued items count too.
    bool HasItem(std::string_view itemId) const;
    bool HasItemType(ItemType itemType) const;

    /// Drops the whole track and opens an empty path with a new seed. SetupPlayerPosition comes next.
    void Reset();
    /// Puts the rider 1 m above a place on a chunk; an empty path gets its first chunks. Without a chunk that is the
    /// path's last one, and without a position the chunk's start position.
    void SetupPlayerPosition(ChunkPtr targetChunk = nullptr, Vec3 position = ZERO, bool resetCamera = true);
    void ResetPlayerPositionToChunk(const TrackChunk& chunk, Vec3 position, bool resetCamera);

    /// 1 m above the floor or platform at the chunk's start position. Null means the path's last chunk.
    TrackPose GetStartPosition(const TrackChunk* chunk) const;
    /// The chunk's floor under that place.
    void GetStartPosition(const TrackChunk* chunk, TrackChunkHitInfo& hitInfo) const;

    // Requests, carried out in the next Tick. One that does not fit the present state is dropped.

    void EnterPortal();
    void ExitPortal();
    bool EnterPortalCompleted() const { return !enterPortal; }
    bool ExitPortalCompleted() const { return !exitPortal; }
    /// The live chunks stay, and the generator goes on from the last of them.
    void SwitchToTrackGenerator(TrackGenerator& generator);

    /// The introduction's once, then the tutorial's if that was asked for, then the mode's; freshly seeded.
    TrackGenerator& GetNextTrackGenerator();

private:
    void Initialize() override;
    void Tick() override;

    TrackGenerator& ChooseNextGenerator();
    void OpenPath(TrackGenerator& generator, const TrackPose& firstPose);
    void DropCurrentPath();
    void RememberPortalExit();
    void ReallyEnterPortal();
    void ReallyExitPortal();
    void ReallySwitchToOtherTrackGenerator(TrackGenerator* generator);

    bool BudgetsAreLifted() const { return disableDelayedCreationForOneFrame || Rider->IsWarping(); }
    bool NeedsChunkAhead() const;
    void RemoveChunksBehindPlayer();
    void AddChunksAheadPlayer();
    void UpdateCaveLighting();

    std::vector<std::unique_ptr<TrackPath>> paths;  ///< The last is the current one.
    float maxVisibleDistance = 500.0f;
    bool createIntroductionSegment = true;
    bool disableDelayedCreationForOneFrame = true;
    float inCaveLightingTime = 0.0f;  ///< Seconds in the present cave; 0 outside one.

    bool enterPortal = false;
    bool exitPortal = false;
    bool switchToOtherTrackGenerator = false;
    Ref<TrackGenerator> switchToOtherTrackGeneratorGenerator;
    ChunkPtr exitPortalTrackChunk;  ///< With the next: where the rider comes back from the cave.
    Vec3 exitPortalPosition;
};

}  // namespace vallundo
