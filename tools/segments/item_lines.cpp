/*
 * Turns item and rail lines into segment item references placed on a course. Both readers find the
 * cross-section at a distance along the track, build a pose in the segment's space from it, and
 * let SetPose express that pose relative to chunk and waypoint. ReadSettings then adds what does
 * not depend on the place. Faults are rejected on the LineReader while reading continues, so the
 * returned references count only if the line turns out to have none.
 */
#include "segments/item_lines.h"

#include "engine/base/text.h"
#include "engine/data/base64.h"
#include "track/serialization/data_object.h"

namespace vallundo {
namespace {

constexpr float DEFAULT_ROW_STEP = 6.0f;
constexpr float METRES_PER_RAIL_STEP = 4.0f;
/// The track drops a chunk, and the rails that start on it, once the rider is this far past its end and two chunks
/// on: the default of its `MinDistanceBehind` and `MinChunksBehind`.
constexpr float DROPPED_BEHIND = 50.0f;
constexpr int CHUNKS_KEPT_BEHIND = 1;

// Takes three numbers from `first` on, or the whole fallback when fewer are left; a vector is
// never filled in part.
Vec3 VectorFrom(const std::vector<float>& numbers, std::size_t first, Vec3 fallback) {
    return numbers.size() >= first + 3 ? Vec3(numbers[first], numbers[first + 1], numbers[first + 2]) : fallback;
}

Course::Section SectionWithin(const Course& course, float along, LineReader& line) {
    // Both ends belong to the segment: 0 and the full length pass.
    if (along < 0.0f || along > course.Length()) {
        line.Reject(fmt::format("{} m is off the segment, which is {} m long", along, course.Length()));
    }
    return course.SectionAt(along);
}

// Offset and rotation use different frames: the offset is turned into the chunk's space, the
// rotation is relative to the waypoint. A pose that equals the waypoint's gives a zero offset and
// no rotation.
void SetPose(SegmentItemReference& item, const Course& course, const Course::Section& section, const TrackPose& pose) {
    const TrackChunk& chunk = *course.Pieces()[section.ChunkNumber].Chunk;
    item.chunkNumber = section.ChunkNumber;
    item.trackDistance = section.Waypoint.trackDistanceNormalized;
    item.positionOffset = chunk.inverseRotation * (pose.position - section.Waypoint.position);
    item.trackRotation = Inverse(section.Waypoint.rotation) * pose.rotation;
}

/// Options such as `.speed=2.5`. How a value is written decides its kind, which must be the one that the item reads.
std::string ReadParameters(LineReader& line) {
    DataObject parameters;
    for (const auto& [dottedKey, text] : line.OptionsStartingWith(".")) {
        const std::string key = dottedKey.substr(1);
        if (const std::optional<int> whole = ParseInt(text)) {
            parameters.SetInt(key, *whole);
        } else if (text == "true" || text == "false") {
            // Truth values are stored as the integers 1 and 0.
            parameters.SetInt(key, text == "true" ? 1 : 0);
        } else if (text.find(',') != std::string::npos && text.find('(') == std::string::npos) {
            // A comma makes a list only where no bracket occurs: `1,2,3` becomes an array, while
            // `rand(1,5)` goes on to be worked out as one value.
            parameters.SetFloatArray(key, std::make_shared<std::vector<float>>(line.ListOf(text)));
        } else if (const Value value = line.ValueOf(text); std::holds_alternative<float>(value)) {
            parameters.SetFloat(key, std::get<float>(value));
        } else {
            parameters.SetString(key, std::get<std::string>(value));
        }
    }
    return parameters.data.empty() ? "" : EncodeBase64(DataObject::ToBytes(parameters));
}

/// All but the place.
void ReadSettings(SegmentItemReference& item, LineReader& line) {
    const std::vector<float> scale = line.ListOf(line.OptionText("scale").value_or("1"));
    item.scale = VectorFrom(scale, 0, Vec3(scale.front()));
    item.probability = line.Option("chance").value_or(1.0f);
    item.disableColliders = line.Flag("intangible");
    item.parameters = ReadParameters(line);
    // Up to nine numbers: position, rotation, scale. Three only move the child, six also turn it,
    // nine also scale it. The entry takes the scale before the rotation, hence the order 0, 6, 3.
    for (const Line::Option& child : line.OptionsStartingWith("child")) {
        const std::vector<float> numbers = line.ListOf(child.Text);
        item.editableTransforms.push_back({child.Key, VectorFrom(numbers, 0, ZERO), VectorFrom(numbers, 6, ONE),
                                           Euler(VectorFrom(numbers, 3, ZERO))});
    }
}

Quat ReadRotation(LineReader& line, const TrackWaypoint& waypoint, float across) {
    const float pitch = line.Option("pitch").value_or(0.0f);
    const float yaw = line.Option("yaw").value_or(0.0f);
    const float roll = line.Option("roll").value_or(0.0f);
    const bool upright = line.Flag("upright");
    // Both flags are read in any case; when both are given, `upright` wins over `tilt`.
    const Quat standing = line.Flag("tilt") ? waypoint.GetTrackRotation(across) : waypoint.rotation;
    // Upright keeps the heading of the track but drops its slope and bank. The line's own angles
    // are multiplied on the right, so they turn the item about its own axes.
    return (upright ? LookRotation(WithY(waypoint.Forward(), 0.0f)) : standing) * Euler(pitch, yaw, roll);
}

}  // namespace

std::vector<PlacedItem> ReadItems(std::string_view itemId, LineReader& line, const Course& course) {
    const float first = line.NextNumber("a distance along the track");
    // Kept as text, because it may use `n` and `edge`, which change from item to item.
    const std::string_view acrossText = line.NextWord("an offset across the track");
    const int count = std::max(RoundToInt(line.Option("count").value_or(1.0f)), 1);
    const float step = line.Option("step").value_or(DEFAULT_ROW_STEP);

    std::vector<PlacedItem> row;
    for (int n = 0; n < count; ++n) {
        const float along = first + step * static_cast<float>(n);
        // Runs from 0 at the first item to 1 at the last. With `count=5` and the default step, a
        // row from 40 stands at 40, 46, 52, 58 and 64 m, with progress 0, 0.25, 0.5, 0.75 and 1.
        const float progress = InverseLerp(0.0f, static_cast<float>(count - 1), static_cast<float>(n));
        const Course::Section section = SectionWithin(course, along, line);
        const TrackWaypoint& waypoint = section.Waypoint;
        // Has to be set before the options below are read, so that their expressions see this
        // item's values. The distance, `count=` and `step=` are read before the loop and cannot
        // follow them.
        line.Scope()["n"] = static_cast<float>(n);
        line.Scope()["edge"] = waypoint.halfWidth;

        const float from = line.NumberOf(acrossText);
        const float across = Lerp(from, line.Option("to").value_or(from), progress);
        // A parabola that is zero at both ends and reaches the full `arc=` in the middle: with
        // `arc=3` a progress of 0.25 lifts the item 2.25 m, 0.5 lifts it 3 m.
        const float arc = line.Option("arc").value_or(0.0f) * 4.0f * progress * (1.0f - progress);
        const float up = line.Option("up").value_or(0.0f) + arc;
        const Vec3 base = line.Flag("ceiling") ? waypoint.GetCeilPosition(across) : course.GroundAt(section, across);

        const auto item = std::make_shared<SegmentItemReference>();
        item->itemId = itemId;
        // `up=` follows the waypoint's normal under a ceiling too, so a negative value is what
        // lowers an item from there.
        SetPose(*item, course, section, {base + waypoint.Normal() * up, ReadRotation(line, waypoint, across)});
        ReadSettings(*item, line);
        row.push_back({item, along, across});
    }
    return row;
}

/// A rail that reaches too far past the chunk it starts on vanishes under the rider who grinds it.
void RejectRailOutlivingItsChunk(const Course& course, int chunkNumber, float railEnd, LineReader& line) {
    const int endChunk = course.SectionAt(railEnd).ChunkNumber;
    const float past = railEnd - course.Pieces()[chunkNumber].Marks.back();
    // Both must hold. If the first chunk ends at 100 m, a rail to 160 m is rejected when it ends
    // two chunks on, but passes when the next chunk reaches that far, as does one to 140 m.
    if (endChunk > chunkNumber + CHUNKS_KEPT_BEHIND && past > DROPPED_BEHIND) {
        line.Reject(
            fmt::format("a rail reaches {} m past the end of the chunk that it starts on, and the track drops "
                        "that chunk with its rails {} m behind the rider",
                        past, DROPPED_BEHIND));
    }
}

PlacedItem ReadRail(std::string_view itemId, LineReader& line, const Course& course) {
    std::vector<Vec3> places;  // Along, across and up.
    std::vector<Vec3> points;
    while (line.HasWord()) {
        const std::vector<float> numbers = line.ListOf(line.NextWord("a point"));
        if (numbers.size() != 3) {
            line.Reject("a rail's point is ALONG,ACROSS,UP");
        }
        // A malformed point counts as zero, so that the points after it are still read and
        // checked.
        const Vec3 place = places.emplace_back(VectorFrom(numbers, 0, ZERO));
        const Course::Section section = SectionWithin(course, place.x, line);
        points.push_back(course.GroundAt(section, place.y) + section.Waypoint.Normal() * place.z);
    }
    const auto rail = std::make_shared<SegmentItemReferenceRail>();
    if (points.size() < 2) {
        line.Reject("a rail needs two points or more");
        return {rail};
    }
    const Course::Section section = course.SectionAt(places.front().x);
    RejectRailOutlivingItsChunk(course, section.ChunkNumber, places.back().x, line);
    // The first given point is the rail's origin. This has to be fixed before the mirrored points
    // go in, as one of them takes the front place.
    const TrackPose pose{points.front(), section.Waypoint.rotation};
    rail->itemId = itemId;
    SetPose(*rail, course, section, pose);
    ReadSettings(*rail, line);
    // One step for every 4 m begun, but no fewer than the rail's default: 50 m ask for 13.
    rail->splineStepCount =
        std::max(rail->splineStepCount, CeilToInt((places.back().x - places.front().x) / METRES_PER_RAIL_STEP));

    // A point mirrored beyond each end makes the spline start and end exactly on the given ones.
    points.insert(points.begin(), 2.0f * points[0] - points[1]);
    points.push_back(2.0f * points.back() - points[points.size() - 2]);
    for (const Vec3& point : points) {
        // The path is relative to the pose, so the first given point ends up at zero, as the
        // second entry after the mirrored one.
        rail->path.push_back({Inverse(pose.rotation) * (point - pose.position)});
    }
    return {rail, places.front().x, places.front().y};
}

}  // namespace vallundo
