#pragma once

#include <memory>

#include "engine/base/enum_names.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class Mesh;
class MeshBuilder;
class TrackChunk;
class TrackChunkBehavior;
class Transform;
struct TrackMaterialValues;

// Components that a designer adds to a scene to lay out and check chunks by hand. The game never calls them; they
// show their shapes with --developer.

/// A bar with a nub at its front end, showing which way the object faces.
class ArrowEditorBehavior final : public Component {
public:
    void DrawDebugShapes() override;
};

/// Lays out a chunk's authored waypoints as arrows under its own object, to be looked at and moved by hand.
///
/// A live preview of the chunk's meshes would be built at each step while the scene is being edited and the game is
/// not running. This engine has no such editing mode: its scenes step only in play, where the track shows its own
/// meshes. So the component keeps no preview mesh of its own, and DrawTrack serves a tool that shows one.
class TrackChunkEditorBehavior final : public Component {
public:
    std::shared_ptr<TrackChunk> chunk;

    /// Lays the chunk's floor, sidewall and extra sidewall, after `lastChunk` (null for none), into `mesh` (not null)
    /// through the one builder, with the material of the chunk's track type. Answers that material, with which to
    /// draw the mesh at the chunk's position and rotation; null when there is nothing to draw. A chunk without a
    /// floor or sidewall generator, or with fewer than two waypoints, is left alone; a scene without track materials
    /// gets a warning.
    static const TrackMaterialValues* DrawTrack(TrackChunk& chunk, const TrackChunk* lastChunk,
                                                const std::shared_ptr<Mesh>& mesh, MeshBuilder& meshBuilder);

    /// Moves to the chunk's place, then makes a "Start Position" arrow and a "Waypoints" object with one
    /// "Waypoint-N" arrow for each authored waypoint.
    void InitFromChunk(std::shared_ptr<TrackChunk> newChunk);
    /// Destroys every child, the last first.
    void Clear();
    void DrawDebugShapes() override;
};

/// Marks an object whose selection an editor hands on to another object. It does nothing in the game.
class RedirectSelectionEditorBehavior final : public Component {};

/// Snaps an item down onto the floor of a chunk, or up against its ceiling.
class LevelItemDockBehavior final : public Component {
public:
    enum class DockType { None = 0, Track = 1, Ceil = 2 };

    Vec3 offset;  ///< In the item's own axes, added once it is docked.
    DockType dock = DockType::Track;

    void Describe(Fields& fields) override;
    void DrawDebugShapes() override;

    /// Moves the item by as much as the floor (or the ceiling) lies off this dock, then by its offset. A chunk with
    /// nothing under the dock leaves the item where it was, apart from the offset.
    void DockTo(Transform& itemTransform, const TrackChunk& chunk) const;

private:
    Vec3 DockToTrack(Vec3 itemPosition, const TrackChunkHitInfo& hit) const;
    Vec3 DockToCeil(Vec3 itemPosition, const TrackChunkHitInfo& hit) const;
};

ENUM_NAMES(LevelItemDockBehavior::DockType, {None, "None"}, {Track, "Track"}, {Ceil, "Ceil"});

/// Asks the track, each frame, which chunk lies below it, and shows the answer.
class TestChunkBelowBehavior final : public Component {
public:
    int chunkBelowId = -1;
    Ref<TrackChunkBehavior> chunkBelowBehavior;
    Vec3 hitPosition;
    TrackChunkHitInfo hitInfo;

    void DrawDebugShapes() override;

private:
    void Tick() override;
};

/// Turns its own pose into an item reference on a straight test chunk and back, and shows both places: they coincide
/// while the conversion is exact.
class TestItemReference final : public Component {
public:
    /// Two waypoints 100 m apart along z, 34 m wide, placed at the origin and resampled every 8 m.
    static std::shared_ptr<TrackChunk> GetTrackChunk();

    /// Where its pose lands after the trip through an item reference.
    Vec3 RoundTripPosition() const;
    void DrawDebugShapes() override;
};

}  // namespace vallundo
