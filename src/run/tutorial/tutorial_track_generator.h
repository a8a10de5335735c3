#pragma once

#include "engine/scene/world.h"
#include "track/generators/track_generator.h"

namespace vallundo {

// TODO(run): the tutorial's steps; then add it to assets/Track/TrackSystems.json.
class TutorialTrackGenerator final : public TrackGenerator {
public:
    static TutorialTrackGenerator* Instance() { return FindComponent<TutorialTrackGenerator>(); }

    /// Raised when the tutorial's last stretch is done.
    HandlerList<> OnTutorialFinish;

    void InitAssets() {}
};

}  // namespace vallundo
