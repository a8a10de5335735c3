// A track segment's bytes, as the segment files hold them.
#include "engine/base/log.h"
#include "track/chunks/track_chunk.h"
#include "track/segments/segment.h"
#include "track/serialization/data_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const vallundo::ByteView bytes(data, size);
    const std::shared_ptr<vallundo::Segment> segment =
        vallundo::DataSerializer::Deserialize<vallundo::SegmentFactory>(bytes);
    // The cast gives null both for a null segment and for one of another kind, so bytes that could
    // not be read pass by quietly and chunks are visited in sequences alone.
    if (const auto* sequence = dynamic_cast<const vallundo::SegmentSequence*>(segment.get())) {
        for (const auto& chunk : sequence->chunks) {
            (void)chunk->CanBeInitialized();
        }
    }
    return 0;
}
