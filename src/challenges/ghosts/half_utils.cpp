#include "challenges/ghosts/half_utils.h"

#include <array>
#include <bit>

namespace vallundo {
namespace {

struct Tables {
    std::array<std::uint16_t, 512> floatToHalfBase{};
    std::array<std::uint8_t, 512> floatToHalfShift{};
    std::array<std::uint32_t, 2048> halfToFloatMantissa{};
    std::array<std::uint32_t, 64> halfToFloatExponent{};
    std::array<std::uint32_t, 64> halfToFloatOffset{};

    Tables() {
        for (int i = 0; i < 256; ++i) {
            const int e = i - 127;
            std::uint16_t base = 0;
            std::uint8_t shift = 24;
            if (e < -24) {
                base = 0;
                shift = 24;
            } else if (e < -14) {
                base = static_cast<std::uint16_t>(0x0400 >> (-e - 14));
                shift = static_cast<std::uint8_t>(-e - 1);
            } else if (e <= 15) {
                base = static_cast<std::uint16_t>((e + 15) << 10);
                shift = 13;
            } else if (e < 128) {
                base = 0x7C00;
                shift = 24;
            } else {
                base = 0x7C00;
                shift = 13;
            }
            floatToHalfBase[i] = base;
            floatToHalfBase[i | 0x100] = static_cast<std::uint16_t>(base | 0x8000);
            floatToHalfShift[i] = shift;
            floatToHalfShift[i | 0x100] = shift;
        }

        for (std::uint32_t i = 1; i < 1024; ++i) {
            std::uint32_t mantissa = i << 13;
            std::uint32_t exponent = 0x38800000;
            while ((mantissa & 0x800000) == 0) {
                exponent -= 0x800000;
                mantissa <<= 1;
            }
            halfToFloatMantissa[i] = (mantissa & ~0x800000u) | exponent;
        }
        for (std::uint32_t i = 1024; i < 2048; ++i) {
            halfToFloatMantissa[i] = 0x38000000 + ((i - 1024) << 13);
        }

        for (std::uint32_t i = 1; i < 31; ++i) {
            halfToFloatExponent[i] = i << 23;
            halfToFloatExponent[i + 32] = 0x80000000 + (i << 23);
        }
        halfToFloatExponent[31] = 0x47800000;
        halfToFloatExponent[32] = 0x80000000;
        halfToFloatExponent[63] = 0xC7800000;

        halfToFloatOffset.fill(1024);
        halfToFloatOffset[0] = 0;
        halfToFloatOffset[32] = 0;
    }
};

const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

std::uint16_t HalfUtils::Pack(float value) {
    const Tables& tables = TheTables();
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t index = bits >> 23;
    return static_cast<std::uint16_t>(tables.floatToHalfBase[index] +
                                      ((bits & 0x7FFFFF) >> tables.floatToHalfShift[index]));
}

float HalfUtils::Unpack(std::uint16_t half) {
    const Tables& tables = TheTables();
    const std::uint32_t top = half >> 10;
    const std::uint32_t bits =
        tables.halfToFloatMantissa[tables.halfToFloatOffset[top] + (half & 0x3FF)] + tables.halfToFloatExponent[top];
    return std::bit_cast<float>(bits);
}

}  // namespace vallundo
