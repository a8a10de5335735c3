/*
 * Turns a list of stretches into a chain of placed track chunks, and tells where the ground lies
 * at a given distance along it. Course::Lay checks the stretches, settles how they meet, decides
 * where chunks begin, traces one waypoint per joint in the segment's space and hands these out to
 * the chunks. The chunks are then placed in order, since each is placed after the one before. The
 * steepness check comes last because it reads the finished course through SectionAt. Each step
 * relies on what the earlier ones have ensured, so their order matters.
 */
#include "segments/course.h"

namespace vallundo {
namespace {

constexpr float MAX_CHUNK_LENGTH = 200.0f;
/// Twelve live chunks have to cover the view, and what is kept behind the rider.
constexpr float MIN_MEAN_CHUNK_LENGTH = 55.0f;
// Together with the limit of 60 degrees below, this sets the length a turn needs: 30 degrees take
// at least 52.4 m, 60 degrees 104.7 m.
constexpr float MIN_TURN_RADIUS = 100.0f;
constexpr float MAX_STRETCH_TURN = 60.0f;
constexpr float MAX_NET_TURN = 45.0f;
constexpr float MAX_FLOOR_SLOPE = 45.0f;
constexpr float MIN_WIDTH = 6.0f;

// One measure for all segments, so that any two join. The slopes are short enough not to fold in the tightest turn.
constexpr float HILL_LENGTH = 64.0f;
// GroundAt computes the hillside from this same angle, so a change here moves both the mesh and
// the ground that it reports.
constexpr float HILL_ANGLE = 17.0f;
constexpr float CLIFF_HEIGHT = 90.0f;
constexpr float CAVE_ROOF_SHARE = 0.72f;
constexpr float HALL_HALF_WIDTH = 85.0f;
constexpr float HALL_WALL_TOP = 25.0f;
constexpr float HALL_ROOF_HEIGHT = 35.0f;
constexpr float HALL_DEPTH = 110.0f;

constexpr Color32 DAYLIGHT{255, 255, 255, 255};
/// The hills lie a little in shade, so that the track stands out of them.
constexpr Color32 HILLSIDE{224, 235, 255, 255};
constexpr Color32 CAVE_FLOOR{75, 160, 172, 255};
constexpr Color32 CAVE_WALL{82, 186, 186, 255};

// Decides colours alone; the walls and roofs are chosen by style in MakeSidewall and MakeChunk.
bool IsUnderground(Style style) {
    return style == Style::Cave || style == Style::Hall;
}

std::shared_ptr<SidewallMeshGenerator> MakeSidewall(Style style, Ground floor) {
    if (style == Style::Flat) {
        const auto hill = std::make_shared<SidewallMeshGeneratorHill>();
        hill->sidewallLength = HILL_LENGTH;
        hill->sidewallAngle = HILL_ANGLE;
        hill->transitionWallHeight = CLIFF_HEIGHT;
        return hill;
    }
    if (style == Style::Cave) {
        const auto cave = std::make_shared<SidewallMeshGeneratorCave>();
        cave->roofWidthPercent = CAVE_ROOF_SHARE;
        return cave;
    }
    // Flat and Cave have returned by now, with the same sides over every floor. In the remaining
    // styles a gap has no side wall, while track and water stand between cliffs.
    if (floor == Ground::Gap) {
        return std::make_shared<SidewallMeshGeneratorEmpty>();
    }
    const auto cliff = std::make_shared<SidewallMeshGeneratorWall>();
    cliff->sideWallHeight = CLIFF_HEIGHT;
    return cliff;
}

std::shared_ptr<TrackChunk> MakeChunk(Style style, Ground floor) {
    const auto chunk = std::make_shared<TrackChunk>();
    chunk->sidewallMeshGenerator = MakeSidewall(style, floor);
    if (floor == Ground::Track) {
        chunk->trackMeshGenerator = std::make_shared<TrackMeshGeneratorDefault>();
    } else if (floor == Ground::Gap) {
        chunk->trackMeshGenerator = std::make_shared<TrackMeshGeneratorEmpty>();
    } else {
        chunk->trackMeshGenerator = std::make_shared<TrackMeshGeneratorWater>();
        chunk->trackType = TrackMaterialType::Water;
    }
    // The hall's cavern comes on top of the side walls chosen above, it does not replace them.
    if (style == Style::Hall) {
        const auto hall = std::make_shared<ExtraSidewallMeshGeneratorBigCave>();
        hall->width = HALL_HALF_WIDTH;
        hall->heightAboveFloorMiddle = HALL_WALL_TOP;
        hall->heightAboveFloor = HALL_ROOF_HEIGHT;
        hall->heightBelowFloor = HALL_DEPTH;
        chunk->extraSidewallMeshGenerator = hall;
    }
    return chunk;
}

// Needs at least one stretch, as the first and last are read without a test.
Status CheckStretches(const std::vector<Stretch>& stretches) {
    float netTurn = 0.0f;
    for (const Stretch& stretch : stretches) {
        netTurn += stretch.Turn;
        const float turn = std::abs(stretch.Turn);
        // Later steps lean on this. A length above the drop is also above zero, so SettleJoints
        // can divide by it and gets a sine below 1, and TraceWaypoints takes the root of a
        // positive number.
        if (stretch.Length <= std::abs(stretch.Drop) || stretch.Width < MIN_WIDTH) {
            return Fail("{}: a stretch is longer than its drop, and {} m wide or more", stretch.Place, MIN_WIDTH);
        }
        if (turn > MAX_STRETCH_TURN || turn * DEG_TO_RAD * MIN_TURN_RADIUS > stretch.Length) {
            return Fail("{}: a stretch turns by at most {} degrees, on a radius of {} m or more", stretch.Place,
                        MAX_STRETCH_TURN, MIN_TURN_RADIUS);
        }
    }
    for (const Stretch* end : {&stretches.front(), &stretches.back()}) {
        if (end->Floor != Ground::Track) {
            return Fail("{}: a segment starts and ends on solid track", end->Place);
        }
    }
    // The sum is signed, so opposite turns cancel: 60 degrees one way and 40 back leave 20, which
    // passes.
    if (std::abs(netTurn) > MAX_NET_TURN) {
        return Fail("{}: the turns add up to {} degrees, more than {}", stretches.back().Place, netTurn, MAX_NET_TURN);
    }
    return {};
}

/// Makes the segment end level and on the standard profile, and water lie flat between flat shores.
void SettleJoints(std::vector<Stretch>& stretches) {
    // The values of a stretch describe its end, the joint with the next one. The last stretch has
    // no next and is settled after the loop.
    for (std::size_t i = 0; i + 1 < stretches.size(); ++i) {
        Stretch& stretch = stretches[i];
        const Stretch& next = stretches[i + 1];
        if (stretch.Floor == Ground::Water || next.Floor == Ground::Water) {
            stretch.Depth = 0.0f;
            stretch.Bank = 0.0f;
        }
        // The harmonic mean never overshoots: it is level at a crest, in a hollow and beside a level stretch.
        const float before = stretch.Drop / stretch.Length;
        const float after = next.Drop / next.Length;
        // A product above zero means that both gradients have the same sign and neither is zero,
        // so the sum cannot be zero either. Gradients of 0.1 and 0.3 give 0.15, below the plain
        // mean of 0.2.
        const float gradient = before * after > 0.0f ? 2.0f * before * after / (before + after) : 0.0f;
        // A slope given with the stretch wins over the computed one. Drop over length is a sine,
        // as the length runs along the slope: 0.15 becomes 8.6 degrees.
        stretch.Slope = stretch.Slope.value_or(std::asin(gradient) * RAD_TO_DEG);
    }
    // A default stretch carries the standard profile, from which TraceWaypoints also makes the
    // first waypoint. Both ends of a segment thus match, whatever the last stretch asked for.
    const Stretch standard;
    Stretch& last = stretches.back();
    last.Slope = 0.0f;
    last.Bank = 0.0f;
    last.Width = standard.Width;
    last.Depth = standard.Depth;
    last.Height = standard.Height;
}

/// A chunk holds one kind of floor and one style, and a long run of those is cut where it is not
/// banked: the next chunk does not inherit a roll.
Status MarkChunkStarts(std::vector<Stretch>& stretches) {
    float sinceCut = stretches.front().Length;
    for (std::size_t i = 1; i < stretches.size(); ++i) {
        const Stretch& before = stretches[i - 1];
        Stretch& stretch = stretches[i];
        stretch.StartsChunk = stretch.StartsChunk || stretch.Floor != before.Floor || stretch.Look != before.Look;
        if (stretch.StartsChunk && before.Bank != 0.0f) {
            return Fail("{}: a chunk starts here, so the stretch before cannot end banked", stretch.Place);
        }
        // The cut falls before the stretch that would pass the limit: after 170 m, one of 40 m
        // starts a new chunk. A banked joint puts the cut off, and a single stretch is not
        // divided, so a chunk can still be longer than 200 m.
        if (before.Bank == 0.0f && sinceCut + stretch.Length > MAX_CHUNK_LENGTH) {
            stretch.StartsChunk = true;
        }
        sinceCut = (stretch.StartsChunk ? 0.0f : sinceCut) + stretch.Length;
    }
    return {};
}

TrackWaypoint ProfileOf(const Stretch& stretch) {
    TrackWaypoint waypoint = TrackWaypoint::Standard();
    // Has to be taken before halfWidth is overwritten, or it would come out as 1 and the inner
    // points would not follow the width.
    const float scale = stretch.Width * 0.5f / waypoint.halfWidth;
    waypoint.halfWidth = stretch.Width * 0.5f;
    waypoint.height = stretch.Height;
    waypoint.leftSegment = {waypoint.leftSegment.x * scale, -stretch.Depth};
    waypoint.rightSegment = {waypoint.rightSegment.x * scale, -stretch.Depth};
    waypoint.trackColor = stretch.Shade.value_or(IsUnderground(stretch.Look) ? CAVE_FLOOR : DAYLIGHT);
    waypoint.sidewallColor = IsUnderground(stretch.Look) ? CAVE_WALL : HILLSIDE;
    waypoint.dontTrackCamera = stretch.LevelCamera;
    return waypoint;
}

/// In the segment's space; one more than there are stretches.
std::vector<TrackWaypoint> TraceWaypoints(const std::vector<Stretch>& stretches) {
    // Starts with the point before the first stretch, so stretch i runs from waypoint i to
    // waypoint i + 1.
    std::vector<TrackWaypoint> waypoints = {ProfileOf({.Look = stretches.front().Look})};
    float heading = 0.0f;
    for (const Stretch& stretch : stretches) {
        // The length is measured down the slope, so the level part follows from Pythagoras: 50 m
        // with a drop of 30 m advance 40 m.
        const float arc = std::sqrt(Square(stretch.Length) - Square(stretch.Drop));
        const float halfTurn = stretch.Turn * 0.5f * DEG_TO_RAD;
        // The joints are linked by the chord of the turn, which is shorter than its arc: 104.7 m
        // through 60 degrees end 100 m away. A straight stretch would divide zero by zero, so it
        // keeps its arc.
        const float chord = halfTurn != 0.0f ? arc * std::sin(halfTurn) / halfTurn : arc;
        // A chord points midway between the headings at its two ends: from 0 to 60 degrees it runs
        // at 30.
        const Vec3 direction = Euler(0.0f, heading + stretch.Turn * 0.5f, 0.0f) * FORWARD;
        heading += stretch.Turn;

        TrackWaypoint waypoint = ProfileOf(stretch);
        waypoint.position = waypoints.back().position + direction * chord + DOWN * stretch.Drop;
        waypoint.rotation = Euler(*stretch.Slope, heading, -stretch.Bank);
        waypoints.push_back(waypoint);
    }
    return waypoints;
}

/// Takes a chunk's waypoints from the segment's space into its own, and places it.
void Place(TrackChunk& chunk, const TrackChunk* last) {
    // The chunk needs its own position before points can be converted into its space.
    chunk.InitPosition(last);
    for (TrackWaypoint& waypoint : chunk.waypoints) {
        waypoint.position = chunk.TransformGlobalPositionToLocal(waypoint.position);
        waypoint.rotation = chunk.TransformGlobalRotationToLocal(waypoint.rotation);
    }
    // The first waypoint becomes the chunk's exact origin, without rotation. A roll at the joint
    // would not survive this, which is why MarkChunkStarts refuses a cut after a banked end.
    chunk.waypoints.front().position = ZERO;
    chunk.waypoints.front().rotation = NO_ROTATION;
    chunk.PlaceAfter(last);
}

Status CheckSteepness(const Course& course, const std::vector<Stretch>& stretches) {
    constexpr float STEP = 4.0f;
    float start = 0.0f;
    for (const Stretch& stretch : stretches) {
        for (float into = 0.0f; into < stretch.Length && stretch.Floor == Ground::Track; into += STEP) {
            // The angle between the floor's normal and straight up takes in slope and bank
            // together, so two moderate values can fail as a pair.
            const float slope = Angle(course.SectionAt(start + into).Waypoint.Normal(), UP);
            if (slope >= MAX_FLOOR_SLOPE) {
                return Fail("{}: the floor slopes by {:.0f} degrees; keep it under {}", stretch.Place, slope,
                            MAX_FLOOR_SLOPE);
            }
        }
        // Gaps and water are not measured, but their length still counts, or the later stretches
        // would be sampled in the wrong place.
        start += stretch.Length;
    }
    return {};
}

}  // namespace

Result<Course> Course::Lay(std::vector<Stretch> stretches, bool asOneChunk) {
    if (const Status status = CheckStretches(stretches); !status) {
        return status.Error();
    }
    // Goes before the marking of chunks: it clears the bank beside water, where a new floor forces
    // a cut that a banked end would make fail.
    SettleJoints(stretches);
    if (const Status status = MarkChunkStarts(stretches); !status) {
        return status.Error();
    }

    Course course;
    const std::vector<TrackWaypoint> waypoints = TraceWaypoints(stretches);
    float along = 0.0f;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& stretch = stretches[i];
        if (i == 0 || (stretch.StartsChunk && !asOneChunk)) {
            // The joint's waypoint is the last of one chunk and the first of the next. Marks and
            // waypoints grow in step, so the same index means the same joint: stretches of 60 and
            // 50 m, cut between, give marks 0, 60 and 60, 110.
            course.pieces.push_back({MakeChunk(stretch.Look, stretch.Floor), stretch.Floor, stretch.Look, {along}});
            course.pieces.back().Chunk->waypoints = {waypoints[i]};
        }
        Piece& piece = course.pieces.back();
        // Can fail only for a segment laid as one chunk, since otherwise a change of floor or
        // style has already started a new piece.
        if (piece.Floor != stretch.Floor || piece.Look != stretch.Look) {
            return Fail("{}: a segment of this folder is one chunk, of one floor and one style", stretch.Place);
        }
        along += stretch.Length;
        piece.Marks.push_back(along);
        piece.Chunk->waypoints.push_back(waypoints[i + 1]);
    }
    const TrackChunk* last = nullptr;
    for (const Piece& piece : course.pieces) {
        Place(*piece.Chunk, last);
        last = piece.Chunk.get();
    }

    // Three chunks, for instance, need 165 m between them; exactly that much passes.
    if (along < MIN_MEAN_CHUNK_LENGTH * static_cast<float>(Count(course.pieces))) {
        return Fail("{}: {} chunks in {} m are too many to fill the view; they must average {} m",
                    stretches.back().Place, course.pieces.size(), along, MIN_MEAN_CHUNK_LENGTH);
    }
    const Status steepness = CheckSteepness(course, stretches);
    return steepness ? Result<Course>(course) : steepness.Error();
}

Course::Section Course::SectionAt(float along) const {
    int number = 0;
    // A distance right on a cut belongs to the later chunk. Beyond the end of the course the last
    // chunk is kept.
    while (number + 1 < Count(pieces) && along >= pieces[number].Marks.back()) {
        ++number;
    }
    const std::vector<float>& marks = pieces[number].Marks;
    const TrackChunk& chunk = *pieces[number].Chunk;
    int next = 1;
    while (next + 1 < Count(marks) && along > marks[next]) {
        ++next;
    }
    // The marks count the stretches' lengths, the waypoints the chunk's own distances, and the two
    // need not agree. So the share covered between two marks is carried over: 85 m between marks
    // 60 and 110 is halfway between their waypoints.
    const float into =
        Lerp(chunk.waypoints[next - 1].trackDistanceAbsolute, chunk.waypoints[next].trackDistanceAbsolute,
             InverseLerp(marks[next - 1], marks[next], along));
    return {number, chunk.CalculateHitInfo(into).waypoint};
}

// The section must come from this course, as its chunk number indexes the pieces here.
Vec3 Course::GroundAt(const Section& section, float across) const {
    const TrackWaypoint& waypoint = section.Waypoint;
    const float beyondEdge = std::abs(across) - waypoint.halfWidth;
    if (beyondEdge <= 0.0f) {
        return waypoint.GetTrackPosition(across);
    }
    const bool onHill = pieces[section.ChunkNumber].Look == Style::Flat;
    // Beside a flat track the ground climbs from the edge, about 3.06 m at 10 m out. In the other
    // styles it goes on level with the track, and both tilt with the waypoint.
    const float rise = onHill ? beyondEdge * std::tan(HILL_ANGLE * DEG_TO_RAD) : 0.0f;
    return waypoint.position + waypoint.Tangent() * across + waypoint.Normal() * rise;
}

}  // namespace vallundo
