/*
 * Lays a race of fixed length from the segments that the race names: a start, middles until the
 * length is reached, an end, and then straight run-out. When the generator is initialised,
 * PlanRace plays the whole selection through once to find where the start and end flags stand,
 * then rewinds so that the real track repeats it. This holds only while the planning draws from
 * the random stream and adds up distances in the same way as the base class.
 */
#include "track/generators/versus_track_generator.h"

#include <optional>

#include "challenges/versus_manager.h"
#include "engine/base/log.h"
#include "run/game_mode_manager.h"
#include "track/segments/random_pick.h"
#include "track/segments/segments_loader.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr float RUN_OUT_LENGTH = 200.0f;
constexpr int MAX_SEGMENTS_IN_RACE = 1025;

// Filters its own copy, so the loaded groups stay whole for the next race. An ID that matches no
// segment is ignored.
Segments Named(Segments segments, const std::vector<std::string>& ids) {
    std::erase_if(segments, [&ids](const auto& segment) { return std::ranges::find(ids, segment->id) == ids.end(); });
    return segments;
}

}  // namespace

REGISTER_COMPONENT(VersusTrackGenerator);

void VersusTrackGenerator::InitAssets() {
    segmentsStart = SegmentsLoader::GetGroup(SegmentsLoader::GROUP_VERSUS_TRACK, SegmentsLoader::SUBGROUP_START);
    segmentsMiddle = SegmentsLoader::GetGroup(SegmentsLoader::GROUP_VERSUS_TRACK, SegmentsLoader::SUBGROUP_MIDDLE);
    segmentsEnd = SegmentsLoader::GetGroup(SegmentsLoader::GROUP_VERSUS_TRACK, SegmentsLoader::SUBGROUP_END);
}

void VersusTrackGenerator::OnInit() {
    const VersusManager& versus = *VersusManager::Instance();
    const VersusTrackData& track = versus.CurrentTrack();
    const bool isSinglePlayer = GameModeManager::GetMode() == GameMode::VersusSinglePlayer;
    // A single player race takes the seed stored with the track, other modes the seed of the
    // current match.
    PlanRace(track.length, track.chunksIds, isSinglePlayer ? track.seed : versus.CurrentMatchSeed());
}

void VersusTrackGenerator::PlanRace(int length, const std::vector<std::string>& chunksIds, int seed) {
    raceLength = length;
    activeSegmentsStart = Named(segmentsStart, chunksIds);
    activeSegmentsMiddle = Named(segmentsMiddle, chunksIds);
    activeSegmentsEnd = Named(segmentsEnd, chunksIds);
    SetRandomSeed(seed);
    Rewind();
    UpdateFlagsPositions();
    // The planning has used up random values and set both flags, so everything goes back to the
    // start before the real run.
    Rewind();
}

void VersusTrackGenerator::Rewind() {
    // Setting the same seed again restarts all the streams.
    SetRandomSeed(RandomSeed());
    startSegmentCreated = false;
    endSegmentCreated = false;
}

bool VersusTrackGenerator::ShouldCreateItem(const ItemReference&, ItemType itemType, const TrackChunk&) {
    switch (itemType) {
        case ItemType::Trap:
            // The distance already includes the chunk being filled, so traps can stop on the chunk
            // that reaches the race length.
            return DistanceCounter() < raceLength;
        case ItemType::Warp:
            return GameModeManager::AllowItemWarp();
        case ItemType::Portal:
            return GameModeManager::AllowItemPortal();
        default:
            return true;
    }
}

std::shared_ptr<Segment> VersusTrackGenerator::SelectSegmentAt(int distance) {
    if (endSegmentCreated) {
        return RunOutSegment();
    }
    if (!startSegmentCreated) {
        startSegmentCreated = true;
        return Pick(activeSegmentsStart, SegmentsLoader::SUBGROUP_START);
    }
    // With a race length of 1000, a request at 990 still gets a middle, and the end starts
    // wherever that middle stops.
    if (distance < raceLength) {
        return Pick(activeSegmentsMiddle, SegmentsLoader::SUBGROUP_MIDDLE);
    }
    // Set before the pick, so that even without an end segment the next request goes on to the
    // run-out.
    endSegmentCreated = true;
    selectedEndSegment = Pick(activeSegmentsEnd, SegmentsLoader::SUBGROUP_END);
    return selectedEndSegment;
}

std::shared_ptr<Segment> VersusTrackGenerator::Pick(const Segments& segments, std::string_view subGroup) {
    if (segments.empty()) {
        Log::Error("The race names no segment of '{}/{}'", SegmentsLoader::GROUP_VERSUS_TRACK, subGroup);
        return nullptr;
    }
    return segments[PickIndex(rndSegmentSelector, segments)];
}

std::shared_ptr<Segment> VersusTrackGenerator::RunOutSegment() const {
    const auto* end = dynamic_cast<const SegmentSequence*>(selectedEndSegment.get());
    // The cast gives null for a missing end or one that is not a sequence, and the run-out is then
    // made without a chunk to go by.
    const bool hasLastChunk = end != nullptr && !end->chunks.empty();
    return SegmentSequence::GenerateStraightSegment(RUN_OUT_LENGTH, hasLastChunk ? end->chunks.back().get() : nullptr);
}

/// A dry run of the very choices that the real one will make.
void VersusTrackGenerator::UpdateFlagsPositions() {
    std::shared_ptr<TrackChunk> last =
        TrackChunk::GetStraightChunk(TrackManager::CHUNK_BEHIND_FIRST_CHUNK_LEN, nullptr);
    last->PlaceAfter(nullptr);
    // Both flags are measured from the start of the opening chunk, so its length counts towards
    // them.
    startFlagPosition = endFlagPosition = TruncateToInt(last->Length());
    // A segment without chunks ends the planning, as the track itself adds no chunk for it.
    const auto placeNextChunk = [&last](Segment& segment) -> std::optional<float> {
        const std::shared_ptr<TrackChunk> chunk = segment.GetNextChunk();
        if (chunk == nullptr) {
            Log::Error("Segment generator returned a null chunk!!");
            return std::nullopt;
        }
        chunk->PlaceAfter(last.get());
        // Keeps the chunk alive, as the next one is placed by it.
        last = chunk;
        return chunk->Length();
    };

    // The limit ends the loop even if the distance never grows, as with middles whose chunks are
    // all shorter than a metre.
    for (int count = 0; count < MAX_SEGMENTS_IN_RACE && !endSegmentCreated; ++count) {
        const bool isStart = !startSegmentCreated;
        const std::shared_ptr<Segment> segment = SelectSegmentAt(endFlagPosition);
        if (!segment) {
            return;
        }
        // Pick first, then seed, from the same stream as in the base class. Another order here
        // would plan a different track from the one that is laid.
        segment->Init(rndSegmentSelector.RandomSeed());
        if (isStart) {
            const std::optional<float> length = placeNextChunk(*segment);
            if (!length) {
                return;
            }
            // The flag stands halfway along the chunk. After an opening of 30 metres, a start
            // chunk of 41 puts the start flag at 50, and the distance goes on from 71.
            startFlagPosition += TruncateToInt(*length * 0.5f);
            endFlagPosition += TruncateToInt(*length);
        } else if (endSegmentCreated) {
            const std::optional<float> length = placeNextChunk(*segment);
            if (!length) {
                return;
            }
            endFlagPosition += TruncateToInt(*length * 0.5f);
        } else {
            while (segment->HasNextChunk()) {
                // Truncates chunk by chunk, as the base class's distance counter does, so both
                // reach the race length at the same segment.
                endFlagPosition += TruncateToInt(placeNextChunk(*segment).value_or(0.0f));
            }
        }
    }
}

}  // namespace vallundo
