#pragma once

#include <vector>

#include "avatar/action_code.h"
#include "character/quality_manager.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class PlayerAvatar;
class SnowTrailPool;

/// Lays the groove behind a board: a ring of flat segments from the shared pool, one every segment's length, with a
/// head piece under the board and a tail piece that slides along behind the oldest segment. It lays while its avatar
/// rides on the floor, and only near the player.
class SnowTrailTarget : public Component {
public:
    /// Every piece's local scale, times the target's own local scale.
    static constexpr Vec3 segmentSize{40.0f, 15.0f, 30.0f};

    int maxTrailSize = 5;             ///< Segments in the ring; 0 lays none.
    float trailOffset = 1.0f;         ///< Metres behind the target at which the groove begins.
    float optionalSeparation = 0.0f;  ///< Metres between segments.
    float enableOnDistance = 100.0f;  ///< It lays only while the player is closer.

    void Describe(Fields& fields) override;

    /// Lays what the distance since the last segment calls for; `up` is the pieces' up, which points into the floor.
    void UpdateTrailSegments(Vec3 up);
    /// Shows the target and takes a block at STANDARD; at other levels gives the block back and hides it.
    void onChangeQuality(Quality quality);

    /// The piece that slides along behind the oldest segment.
    const SceneObject* TailPiece() const { return trailLastSegment.Get(); }

protected:
    void OnFirstFrame() override;
    void Tick() override;
    /// A small cube at the target.
    void DrawDebugShapes() override;
    void OnDestroyed() override;

    bool TakeBlock();
    void GiveBlockBack();
    /// The next segment is laid a trail offset behind the target.
    void StartAt(Vec3 position, Vec3 direction);

    Vec3 lastAddedPoint;
    float meshLength = 1.0f;
    Ref<SceneObject> trailInitialSegment;
    Ref<SceneObject> trailLastSegment;
    Ref<SnowTrailPool> pool;
    bool onFloor = false;
    bool prevOnFloor = false;
    bool closeToPlayer = false;
    Ref<Avatar> avatar;
    Ref<PlayerAvatar> player;

private:
    void PlacePiece(Transform& piece, Vec3 position, Quat rotation) const;

    int laidSegments = 0;  ///< Since the block was taken, at most the ring's length.
};

/// The groove under a vehicle, laid while the player rides it in one of the listed states.
class VehicleTrailTarget final : public SnowTrailTarget {
public:
    std::vector<ActionCode> states;
    bool forwardOffset = true;  ///< Keeps it a little ahead of its parent along the player's way.

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;

    bool InTrailState() const;

    Vec3 initialOffset;
    bool wasLaying = false;
};

}  // namespace vallundo
