#pragma once

#include "engine/base/result.h"
#include "track/chunks/track_chunk.h"

namespace vallundo {

/// What surrounds the track. A Hall is a ridge inside a vast cave.
enum class Style { Flat, Cave, Cliff, Hall };
ENUM_NAMES(Style, {Flat, "Flat"}, {Cave, "Cave"}, {Cliff, "Cliff"}, {Hall, "Hall"});

enum class Ground { Track, Gap, Water };
ENUM_NAMES(Ground, {Track, "track"}, {Gap, "gap"}, {Water, "water"});

/// The way from one waypoint to the next. Metres and degrees; what is not a change holds at its end.
struct Stretch {
    std::string Place;
    Ground Floor = Ground::Track;
    Style Look = Style::Flat;
    bool StartsChunk = false;

    float Length = 0.0f;
    float Turn = 0.0f;  ///< To the right.
    float Drop = 0.0f;
    std::optional<float> Slope;  ///< Downhill. Without it, what runs smoothly into the next stretch.
    float Bank = 0.0f;           ///< Right edge down.
    float Width = 34.0f;
    float Depth = 2.0f;  ///< Of the trough.
    float Height = 17.0f;
    std::optional<Color32> Shade;  ///< Of the floor; without it, the style's.
    bool LevelCamera = false;
};

/// The shape of a segment: its stretches, cut into chunks that are placed from the origin on. Distances along it are
/// those of the source, the sums of the stated lengths.
class Course {
public:
    struct Piece {
        std::shared_ptr<TrackChunk> Chunk;
        Ground Floor = Ground::Track;
        Style Look = Style::Flat;
        std::vector<float> Marks;  ///< The distance of each of the chunk's waypoints.
    };

    /// A cross-section.
    struct Section {
        int ChunkNumber = 0;
        TrackWaypoint Waypoint;  ///< In the segment's space.
    };

    /// Fails for a shape that breaks a rule.
    static Result<Course> Lay(std::vector<Stretch> stretches, bool asOneChunk);

    const std::vector<Piece>& Pieces() const { return pieces; }
    float Length() const { return pieces.back().Marks.back(); }

    Section SectionAt(float along) const;
    /// The floor; beyond its edges the hillside, or else the level of the edge.
    Vec3 GroundAt(const Section& section, float across) const;

private:
    std::vector<Piece> pieces;
};

}  // namespace vallundo
