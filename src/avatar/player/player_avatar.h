#pragma once

#include "engine/scene/scene_object.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

// TODO(avatar): the player. PlayerTrackRider is the track's only use of it.
class PlayerAvatar final : public Component {
public:
    const TrackChunkHitInfo& LastChunkBelowHitInfo() const { return lastChunkBelowHitInfo; }
    void PositionWasResetted() {}
    void ResetAdrenalineCooldown() {}

private:
    TrackChunkHitInfo lastChunkBelowHitInfo;
};

}  // namespace vallundo
