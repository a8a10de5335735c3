/*
 * Turns a chunk's cross-sections into debug lines in world space. One function places resampled
 * waypoints by the chunk's own position and rotation, the other places track points by a transform
 * from the caller.
 */
#include "track/editing/track_outlines.h"

#include "engine/render/debug_draw.h"
#include "engine/scene/transform.h"
#include "track/chunks/track_chunk.h"
#include "track/meshes/track_point.h"

namespace vallundo {

void DrawChunkOutline(const TrackChunk& chunk) {
    constexpr float NORMAL_LENGTH = 3.0f;
    std::optional<Vec3> lastMiddle;
    for (const TrackWaypoint& local : chunk.interpolatedWaypoints) {
        const TrackWaypoint waypoint = local.Transformed(chunk.position, chunk.rotation);
        const Vec3 middle = waypoint.PositionMiddle();
        // The first waypoint has nothing to join to, so three waypoints give two white lines, and
        // an empty list draws nothing.
        if (lastMiddle) {
            DebugDraw::Line(*lastMiddle, middle, Color::WHITE);
        }
        lastMiddle = middle;
        DebugDraw::Line(middle, middle + waypoint.Normal() * NORMAL_LENGTH, Color::RED);
        // Three lines run from the left edge over the two segment ends to the right edge, leaving
        // the profile open at the top.
        DebugDraw::Line(waypoint.PositionLeft(), waypoint.PositionSegmentLeft(), Color::BLUE);
        DebugDraw::Line(waypoint.PositionSegmentLeft(), waypoint.PositionSegmentRight(), Color::BLUE);
        DebugDraw::Line(waypoint.PositionSegmentRight(), waypoint.PositionRight(), Color::BLUE);
    }
}

void DrawTrackPointsOutline(std::span<const TrackPoint> points, const Transform& chunkTransform) {
    for (const TrackPoint& point : points) {
        // Points are transformed before drawing because the lines take world positions.
        const Vec3 left = chunkTransform.TransformPoint(point.left);
        const Vec3 leftSegment = chunkTransform.TransformPoint(point.leftSegment);
        const Vec3 rightSegment = chunkTransform.TransformPoint(point.rightSegment);
        const Vec3 right = chunkTransform.TransformPoint(point.right);
        DebugDraw::Line(left, leftSegment, Color::RED);
        DebugDraw::Line(leftSegment, rightSegment, Color::RED);
        DebugDraw::Line(rightSegment, right, Color::RED);
    }
}

}  // namespace vallundo
