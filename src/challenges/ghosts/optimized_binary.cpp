/*
 * Turns numbers into little-endian bytes and back, whatever the byte order of the machine. The
 * array methods send differences against a running base, so the reader must make the same calls in
 * the same order as the writer, with the Start calls at the same places. After a short read the
 * reader stays at the end of its bytes, and callers learn of it from Failed.
 */
#include "challenges/ghosts/optimized_binary.h"

#include <bit>

#include "challenges/ghosts/half_utils.h"

namespace vallundo {

void OptimizedBinaryWriter::WriteUInt32(std::uint32_t value) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void OptimizedBinaryWriter::WriteUInt16(std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void OptimizedBinaryWriter::WriteInt32(std::int32_t value) {
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void OptimizedBinaryWriter::WriteFloat(float value) {
    WriteUInt32(std::bit_cast<std::uint32_t>(value));
}

void OptimizedBinaryWriter::WriteHalfFloat(float value) {
    WriteUInt16(HalfUtils::Pack(value));
}

void OptimizedBinaryWriter::WriteInt32Array(std::int32_t value) {
    // Unsigned, so that the difference wraps instead of overflowing.
    WriteUInt32(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(lastInt32));
    lastInt32 = value;
}

void OptimizedBinaryWriter::WriteFloatArray(float value) {
    const float delta = value - lastFloat;
    WriteFloat(delta);
    lastFloat = value;
}

// A column of 10.0 and 10.5 sends 10.0 and then 0.5. Small steps suit a half, which has finer
// spacing near zero.
void OptimizedBinaryWriter::WriteHalfFloatArray(float value) {
    const float delta = value - lastFloat;
    WriteHalfFloat(delta);
    lastFloat = value;
}

std::uint32_t OptimizedBinaryReader::ReadUInt32() {
    if (Remaining() < 4) {
        failed = true;
        // Skipping to the end keeps a later, shorter read from picking up the leftover bytes of a
        // cut-off number.
        position = bytes.size();
        return 0;
    }
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        value |= static_cast<std::uint32_t>(bytes[position++]) << shift;
    }
    return value;
}

std::uint16_t OptimizedBinaryReader::ReadUInt16() {
    if (Remaining() < 2) {
        failed = true;
        position = bytes.size();
        return 0;
    }
    // The bytes widen to int before the shift, so the high byte is not lost.
    const auto value = static_cast<std::uint16_t>(bytes[position] | (bytes[position + 1] << 8));
    position += 2;
    return value;
}

std::int32_t OptimizedBinaryReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

float OptimizedBinaryReader::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}

float OptimizedBinaryReader::ReadHalfFloat() {
    return HalfUtils::Unpack(ReadUInt16());
}

std::int32_t OptimizedBinaryReader::ReadInt32Array() {
    // Unsigned addition undoes the writer's wrap: from 2147483647, a difference of 1 gives
    // -2147483648. After a short read the difference is 0, so the column repeats its last value
    // instead of answering 0.
    lastInt32 = static_cast<std::int32_t>(static_cast<std::uint32_t>(lastInt32) + ReadUInt32());
    return lastInt32;
}

float OptimizedBinaryReader::ReadFloatArray() {
    const float delta = ReadFloat();
    lastFloat = lastFloat + delta;
    return lastFloat;
}

float OptimizedBinaryReader::ReadHalfFloatArray() {
    const float delta = ReadHalfFloat();
    // The writer's float and half columns share a base, and so do these; without a Start call the
    // next column would begin from this one's last value.
    lastFloat = lastFloat + delta;
    return lastFloat;
}

}  // namespace vallundo
