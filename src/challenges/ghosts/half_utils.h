#pragma once

#include <cstdint>

namespace vallundo {

/// Float to 16-bit half and back, by tables built on first use. Packing truncates toward zero.
class HalfUtils {
public:
    static std::uint16_t Pack(float value);
    static float Unpack(std::uint16_t half);
};

/// The same two conversions under the recorder's names.
struct GhostRecorderUtils {
    static std::uint16_t MapFloatToShort(float value) { return HalfUtils::Pack(value); }
    static float MapShortToFloat(std::uint16_t half) { return HalfUtils::Unpack(half); }
};

}  // namespace vallundo
