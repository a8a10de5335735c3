#pragma once

#include "engine/scene/scene_object.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

/// Whoever the track is streamed around: the player, or a camera that flies over it.
class TrackRider : public Component {
public:
    /// The rest may be asked only while this holds.
    virtual bool IsPresent() const { return true; }
    /// The track stands still until the run has started.
    virtual bool HasStarted() const { return true; }
    /// So fast that the track cannot be built a little each frame.
    virtual bool IsWarping() const { return false; }
    virtual Vec3 Position() const = 0;
    /// The floor that it last found under itself.
    virtual const TrackChunkHitInfo& ChunkBelow() const = 0;

    /// It is out of the scene while it is being moved.
    virtual void SetInScene(bool) {}
    virtual void MoveTo(Vec3 position, Quat rotation, bool resetCamera) = 0;
    virtual void OnEnteredPortal() {}
};

/// The player's avatar, as the track sees it.
class PlayerTrackRider final : public TrackRider {
public:
    bool IsPresent() const override;
    bool HasStarted() const override;
    bool IsWarping() const override;
    Vec3 Position() const override;
    const TrackChunkHitInfo& ChunkBelow() const override;

    void SetInScene(bool inScene) override;
    void MoveTo(Vec3 position, Quat rotation, bool resetCamera) override;
    void OnEnteredPortal() override;
};

}  // namespace vallundo
