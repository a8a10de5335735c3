#pragma once

#include <vector>

#include "core/singleton.h"
#include "engine/math/vector.h"

namespace vallundo {

/// A developer's aid for laying lines of skullies: with --developer, and only as its settings say, it records the
/// rider's way down from the run's start, metre by metre, and draws the part between two distances, with where
/// skullies at that spacing would float above it. Nothing in the run reads it. The recording and the drawing are
/// what its settings describe; without them the settings would name a drawing that nothing makes, and a developer
/// laying skullies by hand would have no way down to lay them along.
class PathRecorderBehavior final : public ComponentSingleton<PathRecorderBehavior> {
public:
    static constexpr float RECORD_SPACING = 1.0f;  ///< Metres between two recorded points.

    bool recordFromStart = true;         ///< Records from the run's first frame; else records nothing.
    float showingFrom = 0.0f;            ///< Metres of the recording from which it is drawn.
    float showingTo = 500.0f;            ///< And to which.
    bool showCoins = true;               ///< Also marks where skullies would go.
    float distanceBetweenCoins = 10.0f;  ///< Metres between two of them.
    float verticalOffset = 1.0f;         ///< Metres above the way that they float.

    void Describe(Fields& fields) override;
    void DrawDebugShapes() override;

    /// Metres recorded so far.
    float RecordedLength() const { return recordedLength; }

private:
    void OnFirstFrame() override;
    void Tick() override;

    std::vector<Vec3> path;
    float recordedLength = 0.0f;
};

}  // namespace vallundo
