#include "track/editing/track_outlines.h"

#include "engine/render/debug_draw.h"
#include "track/chunks/track_chunk.h"

namespace vallundo {

void DrawChunkOutline(const TrackChunk& chunk) {
    constexpr float NORMAL_LENGTH = 3.0f;
    std::optional<Vec3> lastMiddle;
    for (const TrackWaypoint& local : chunk.interpolatedWaypoints) {
        const TrackWaypoint waypoint = local.Transformed(chunk.position, chunk.rotation);
        const Vec3 middle = waypoint.PositionMiddle();
        if (lastMiddle) {
            DebugDraw::Line(*lastMiddle, middle, Color::WHITE);
        }
        lastMiddle = middle;
        DebugDraw::Line(middle, middle + waypoint.Normal() * NORMAL_LENGTH, Color::RED);
        DebugDraw::Line(waypoint.PositionLeft(), waypoint.PositionSegmentLeft(), Color::BLUE);
        DebugDraw::Line(waypoint.PositionSegmentLeft(), waypoint.PositionSegmentRight(), Color::BLUE);
        DebugDraw::Line(waypoint.PositionSegmentRight(), waypoint.PositionRight(), Color::BLUE);
    }
}

}  // namespace vallundo
