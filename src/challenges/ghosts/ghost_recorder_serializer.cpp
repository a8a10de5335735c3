/*
 * Packs a recorded path into gzipped bytes and unpacks it again. Write lays the samples out in
 * columns, one field of all samples after the other, and Read takes the same columns in the same
 * order, so a change to one must be made in the other. Serialize and Deserialize add the
 * compression around them. Input that cannot be unpacked, ends early or holds impossible values
 * gives an empty path, never a part of one.
 */
#include "challenges/ghosts/ghost_recorder_serializer.h"

#include <algorithm>
#include <cmath>

#include "challenges/ghosts/optimized_binary.h"
#include "engine/base/log.h"
#include "engine/data/gzip.h"

namespace vallundo {
namespace {

// Covers the float fields only; the integers have no such values, and Read checks the chunk number
// itself.
bool IsFinite(const GhostRecordedPosition& sample) {
    const float values[] = {sample.time,
                            sample.trackDistanceNormalized,
                            sample.localRotation.x,
                            sample.localRotation.y,
                            sample.localRotation.z,
                            sample.localRotation.w,
                            sample.trackPositionOffset.x,
                            sample.trackPositionOffset.y,
                            sample.trackPositionOffset.z,
                            sample.animationTrackRotation,
                            sample.animationBrakingDirection};
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

// The field argument is a callable that picks one float out of a sample. The column is opened by
// its own Start call, which ReadHalfColumn mirrors.
template <class Field>
void WriteHalfColumn(OptimizedBinaryWriter& writer, const std::vector<GhostRecordedPosition>& samples, Field field) {
    writer.StartHalfFloatArray();
    for (const GhostRecordedPosition& sample : samples) {
        writer.WriteHalfFloatArray(field(sample));
    }
}

// The callable must return a reference, because the value read is assigned through it. That is why
// the lambdas in Read spell out float&; a plain auto would return a copy.
template <class Field>
void ReadHalfColumn(OptimizedBinaryReader& reader, std::vector<GhostRecordedPosition>& samples, Field field) {
    reader.StartHalfFloatArray();
    for (GhostRecordedPosition& sample : samples) {
        field(sample) = reader.ReadHalfFloatArray();
    }
}

}  // namespace

Bytes GhostRecorderSerializer::Write(const std::vector<GhostRecordedPosition>& samples) {
    OptimizedBinaryWriter writer;
    writer.WriteInt32(VERSION);
    // No column is given a length of its own here, so the reader relies on this one count for all
    // of them.
    writer.WriteInt32(static_cast<std::int32_t>(samples.size()));
    writer.StartInt32Array();
    for (const GhostRecordedPosition& sample : samples) {
        writer.WriteInt32Array(sample.chunkNumber);
    }
    // Time is kept as a full float while the other float fields are halves. Between 64 and 128
    // seconds, neighbouring half floats lie 1/16 second apart, which would blur the times of close
    // samples.
    writer.StartFloatArray();
    for (const GhostRecordedPosition& sample : samples) {
        writer.WriteFloatArray(sample.time);
    }
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.trackDistanceNormalized; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.trackPositionOffset.x; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.trackPositionOffset.y; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.trackPositionOffset.z; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.localRotation.x; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.localRotation.y; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.localRotation.z; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.localRotation.w; });
    writer.StartInt32Array();
    for (const GhostRecordedPosition& sample : samples) {
        writer.WriteInt32Array(sample.animationFlags);
    }
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.animationTrackRotation; });
    WriteHalfColumn(writer, samples, [](const auto& s) { return s.animationBrakingDirection; });
    // Has to come before GetBytes, so that nothing still pending in the writer is left out.
    writer.Flush();
    return writer.GetBytes();
}

std::vector<GhostRecordedPosition> GhostRecorderSerializer::Read(ByteView uncompressed) {
    if (uncompressed.size() < MIN_UNCOMPRESSED_SIZE) {
        return {};
    }
    OptimizedBinaryReader reader(uncompressed);
    // The cast refuses negative versions with the same comparison: -1 becomes 4294967295. Versions
    // 0 and 1 pass and are read with the same layout.
    if (static_cast<std::uint32_t>(reader.ReadInt32()) >= 2) {
        return {};
    }
    // Signed, so a negative count has to be refused before the cast to a size, where -1 would
    // become enormous. The product with the sample size is taken in 64 bits, so a large count
    // cannot wrap around to a small one and pass.
    const std::int32_t count = reader.ReadInt32();
    // The count is checked against the bytes before anything is allocated for it.
    if (count < 0 || static_cast<std::uint64_t>(count) * SAMPLE_SIZE > reader.Remaining()) {
        Log::Error("A ghost path of {} bytes cannot hold the {} samples that it announces", uncompressed.size(), count);
        return {};
    }
    std::vector<GhostRecordedPosition> samples(static_cast<std::size_t>(count));
    reader.StartInt32Array();
    for (GhostRecordedPosition& sample : samples) {
        sample.chunkNumber = reader.ReadInt32Array();
    }
    reader.StartFloatArray();
    for (GhostRecordedPosition& sample : samples) {
        sample.time = reader.ReadFloatArray();
    }
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.trackDistanceNormalized; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.trackPositionOffset.x; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.trackPositionOffset.y; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.trackPositionOffset.z; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.localRotation.x; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.localRotation.y; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.localRotation.z; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.localRotation.w; });
    reader.StartInt32Array();
    for (GhostRecordedPosition& sample : samples) {
        sample.animationFlags = reader.ReadInt32Array();
    }
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.animationTrackRotation; });
    ReadHalfColumn(reader, samples, [](auto& s) -> float& { return s.animationBrakingDirection; });
    // Asked once, after the last column: a path that ends early is noticed here, and the partly
    // filled samples are thrown away.
    if (reader.Failed()) {
        Log::Error("A ghost path of {} bytes ends early", uncompressed.size());
        return {};
    }
    // Not a number or an endless one would travel into transforms and physics.
    for (const GhostRecordedPosition& sample : samples) {
        // One bad sample discards the whole path, not just itself.
        if (!IsFinite(sample) || sample.chunkNumber < 0) {
            Log::Warning("A ghost path holds a sample that is no place on the track; it is dropped");
            return {};
        }
    }
    return samples;
}

// An empty path becomes zero bytes, the form that Decompress accepts without unpacking; the early
// return also keeps back() off an empty vector. If the packing fails, the result is empty too and
// reads back as an empty path.
Bytes GhostRecorderSerializer::Serialize(const std::vector<GhostRecordedPosition>& samples) {
    if (samples.empty()) {
        return {};
    }
    const Bytes plain = Write(samples);
    Bytes packed = Compress(plain);
    LogRecodingStats(static_cast<std::int32_t>(plain.size()), static_cast<std::int32_t>(packed.size()),
                     samples.back().time);
    return packed;
}

// An empty result may be a path without samples or one that failed to unpack or read; the caller
// cannot tell which.
std::vector<GhostRecordedPosition> GhostRecorderSerializer::Deserialize(ByteView compressed) {
    const std::optional<Bytes> plain = Decompress(compressed);
    if (!plain) {
        return {};
    }
    std::vector<GhostRecordedPosition> samples = Read(*plain);
    // The duration is the time of the last sample, so there must be one.
    if (!samples.empty()) {
        LogRecodingStats(static_cast<std::int32_t>(plain->size()), static_cast<std::int32_t>(compressed.size()),
                         samples.back().time);
    }
    return samples;
}

Bytes GhostRecorderSerializer::Compress(ByteView bytes) {
    Result<Bytes> packed = Gzip(bytes);
    if (!packed) {
        Log::Error("Cannot pack a ghost path: {}", packed.Error().Message);
        return {};
    }
    // Moved explicitly, since dereferencing the named result would otherwise copy the bytes.
    return std::move(*packed);
}

// Keeps two outcomes apart: nullopt is a failure to unpack, while an engaged but empty value is an
// empty path.
std::optional<Bytes> GhostRecorderSerializer::Decompress(ByteView bytes) {
    // An empty path is written as zero bytes, which hold nothing to unpack.
    if (bytes.empty()) {
        return Bytes();
    }
    // The limit is there because a few gzip bytes can unpack to a very large output.
    Result<Bytes> plain = Gunzip(bytes, MAX_UNCOMPRESSED_SIZE);
    if (!plain) {
        Log::Error("Cannot unpack a ghost path: {}", plain.Error().Message);
        return std::nullopt;
    }
    return std::move(*plain);
}

void GhostRecorderSerializer::LogRecodingStats(std::int32_t uncompressedSize, std::int32_t compressedSize,
                                               float duration) {
    // Both values are divisors below: a path with a single sample has a duration of 0 and is not
    // logged.
    if (uncompressedSize == 0 || duration == 0.0f || !std::isfinite(duration)) {
        return;
    }
    // Converting a float beyond the range of a 64-bit integer is undefined, and a tiny duration
    // can push the rate to infinity. 1e15 lies well inside that range, which ends near 9.2e18.
    constexpr float LIMIT = 1e15f;
    // Widened before the multiplication, as 30,000,000 bytes times 100 would overflow 32 bits.
    // Multiplying first keeps the fraction: 300 of 1000 bytes gives 30, where dividing first would
    // give 0.
    const auto percent = static_cast<std::int64_t>(compressedSize) * 100 / uncompressedSize;
    const float perSecond = std::clamp(static_cast<float>(compressedSize) / duration, -LIMIT, LIMIT);
    duration = std::clamp(duration, -LIMIT, LIMIT);
    Log::Info("Original Size: {} Compressed size: {} ({}%) , Duration {}s, {} bytes per second", uncompressedSize,
              compressedSize, percent, static_cast<std::int64_t>(duration), static_cast<std::int64_t>(perSecond));
}

}  // namespace vallundo
