/*
 * Turns resource folders into lists of playable segments and keeps the lists fetched by group.
 * GetGroup looks up the folder in the shared cache and fills a new entry through LoadGroup.
 * LoadGroup and GetSegment both go through Load, which stamps the id on what Read accepts and
 * turns a refusal into a logged error and a null.
 */
#include "track/segments/segments_loader.h"

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "track/chunks/track_chunk.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

TextMap<Segments> cache;
const StateReset RESET([] { cache.clear(); });

std::string FolderOf(std::string_view group, std::string_view subGroup) {
    return subGroup.empty() ? fmt::format("Segments/{}", group) : fmt::format("Segments/{}/{}", group, subGroup);
}

Result<std::shared_ptr<Segment>> Read(std::string_view path) {
    const Result<Bytes> bytes = Resources::ReadBytes(path, SegmentsLoader::EXTENSION);
    if (!bytes) {
        return bytes.Error();
    }
    const std::shared_ptr<Segment> segment = DataSerializer::Deserialize<SegmentFactory>(*bytes);
    // A dynamic_cast of null gives null, so a missing segment and one of another type fail the
    // same test below.
    const auto* sequence = dynamic_cast<const SegmentSequence*>(segment.get());
    if (sequence == nullptr || sequence->chunks.empty()) {
        return Fail("it holds no sequence of chunks");
    }
    // One unusable chunk refuses the whole segment, so callers get no partly built sequence.
    if (!std::ranges::all_of(sequence->chunks, &TrackChunk::CanBeInitialized)) {
        return Fail("a chunk lacks its waypoints, its floor or its sidewall");
    }
    return segment;
}

std::shared_ptr<Segment> Load(std::string_view folder, std::string_view id) {
    const std::string path = fmt::format("{}/{}", folder, id);
    const Result<std::shared_ptr<Segment>> segment = Read(path);
    if (!segment) {
        Log::Error("The segment '{}' is left out: {}", path, segment.Error().Message);
        return nullptr;
    }
    (*segment)->id = id;
    return *segment;
}

}  // namespace

const Segments& SegmentsLoader::GetGroup(std::string_view group, std::string_view subGroup) {
    // The entry goes in empty and is then filled. A group that yields no segments stays cached as
    // an empty list and is not read again until the cache is cleared.
    const auto [entry, isNew] = cache.try_emplace(FolderOf(group, subGroup));
    if (isNew) {
        entry->second = LoadGroup(group, subGroup);
    }
    return entry->second;
}

Segments SegmentsLoader::LoadGroup(std::string_view group, std::string_view subGroup) {
    const std::string folder = FolderOf(group, subGroup);
    Segments segments;
    // The listing comes sorted by name ignoring case, the same on every machine, which is the order segments are
    // drawn from; no sort of the loader's own is needed.
    for (const std::string& id : Resources::List(folder, EXTENSION)) {
        if (std::shared_ptr<Segment> segment = Load(folder, id)) {
            segments.push_back(std::move(segment));
        }
    }
    return segments;
}

std::shared_ptr<Segment> SegmentsLoader::GetSegment(std::string_view group, std::string_view subGroup,
                                                    std::string_view id) {
    const std::string folder = FolderOf(group, subGroup);
    // The existence test comes first so that an absent id gives null without an error in the log;
    // a damaged one gives null too, but Load logs it.
    return Resources::Exists(fmt::format("{}/{}", folder, id), EXTENSION) ? Load(folder, id) : nullptr;
}

}  // namespace vallundo
