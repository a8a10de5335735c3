#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "challenges/ghosts/ghost_recorded_position.h"
#include "engine/base/bytes.h"

namespace vallundo {

/// A recorded run as bytes: a version, a count and thirteen delta-coded columns, gzipped.
class GhostRecorderSerializer {
public:
    static constexpr std::int32_t VERSION = 1;
    static constexpr std::size_t MIN_UNCOMPRESSED_SIZE = 8;
    /// Bytes per sample before packing.
    static constexpr std::size_t SAMPLE_SIZE = 32;
    /// Far above any race (an hour at 50 samples a second), so that a hostile stream cannot fill the memory.
    static constexpr std::size_t MAX_UNCOMPRESSED_SIZE = std::size_t{8} << 20;

    /// Zero bytes for no samples.
    static Bytes Serialize(const std::vector<GhostRecordedPosition>& samples);
    /// Never fails: damaged, hostile or unknown bytes give no samples.
    static std::vector<GhostRecordedPosition> Deserialize(ByteView compressed);

    static Bytes Compress(ByteView bytes);
    /// Nothing after a failure, which is logged.
    static std::optional<Bytes> Decompress(ByteView bytes);
    static void LogRecodingStats(std::int32_t uncompressedSize, std::int32_t compressedSize, float duration);

    /// The unpacked stream, for tools and tests.
    static Bytes Write(const std::vector<GhostRecordedPosition>& samples);
    static std::vector<GhostRecordedPosition> Read(ByteView uncompressed);
};

}  // namespace vallundo
