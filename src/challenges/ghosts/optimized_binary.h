#pragma once

#include <cstdint>

#include "engine/base/bytes.h"

namespace vallundo {

/// Little-endian numbers into a growing buffer, with delta-coded columns: each array sends its value minus the one
/// before. Floats and half floats share one base.
class OptimizedBinaryWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    void WriteHalfFloat(float value);

    void StartInt32Array() { lastInt32 = 0; }
    void WriteInt32Array(std::int32_t value);
    void StartFloatArray() { lastFloat = 0.0f; }
    void WriteFloatArray(float value);
    void StartHalfFloatArray() { lastFloat = 0.0f; }
    void WriteHalfFloatArray(float value);

    void Flush() {}
    const Bytes& GetBytes() const { return bytes; }

private:
    void WriteUInt32(std::uint32_t value);
    void WriteUInt16(std::uint16_t value);

    Bytes bytes;
    std::int32_t lastInt32 = 0;
    float lastFloat = 0.0f;
};

/// Reads what OptimizedBinaryWriter wrote. A read past the end sets the failed flag and answers 0.
class OptimizedBinaryReader {
public:
    explicit OptimizedBinaryReader(ByteView bytes) : bytes(bytes) {}

    std::int32_t ReadInt32();
    float ReadFloat();
    float ReadHalfFloat();

    void StartInt32Array() { lastInt32 = 0; }
    std::int32_t ReadInt32Array();
    void StartFloatArray() { lastFloat = 0.0f; }
    float ReadFloatArray();
    void StartHalfFloatArray() { lastFloat = 0.0f; }
    float ReadHalfFloatArray();

    bool Failed() const { return failed; }
    std::size_t Remaining() const { return bytes.size() - position; }

private:
    std::uint32_t ReadUInt32();
    std::uint16_t ReadUInt16();

    ByteView bytes;
    std::size_t position = 0;
    bool failed = false;
    std::int32_t lastInt32 = 0;
    float lastFloat = 0.0f;
};

}  // namespace vallundo
