/*
 * Converts between 32-bit floats and 16-bit halves by table lookup, with an add in both directions
 * and a shift when packing, so neither conversion branches on the kind of number. The sign and
 * exponent bits choose the table entries and the mantissa bits fill in the rest. Both directions
 * share one set of tables, built once in a function-local static.
 */
#include "challenges/ghosts/half_utils.h"

#include <array>
#include <bit>

namespace vallundo {
namespace {

struct Tables {
    std::array<std::uint16_t, 512> FloatToHalfBaseTable{};
    std::array<std::uint8_t, 512> FloatToHalfShiftTable{};
    std::array<std::uint32_t, 2048> HalfToFloatMantissaTable{};
    std::array<std::uint32_t, 64> HalfToFloatExponentTable{};
    std::array<std::uint32_t, 64> HalfToFloatOffsetTable{};

    Tables() {
        // Here i is the float's biased exponent and e the real one. Entry i | 0x100 serves the
        // same exponent with the sign bit set.
        for (int i = 0; i < 256; ++i) {
            const int e = i - 127;
            std::uint16_t base = 0;
            std::uint8_t shift = 24;
            // Too small even for a subnormal half. A shift of 24 clears the whole 23-bit mantissa,
            // which leaves a signed zero.
            if (e < -24) {
                base = 0;
                shift = 24;
            } else if (e < -14) {
                // Subnormal halves have no implied leading one, so the base carries it: for e =
                // -15 the base is 0x0200 and the shift 14.
                base = static_cast<std::uint16_t>(0x0400 >> (-e - 14));
                shift = static_cast<std::uint8_t>(-e - 1);
            } else if (e <= 15) {
                // For e = 0 the base is 0x3C00, which is 1.0 as a half; the shift of 13 cuts 23
                // mantissa bits to 10.
                base = static_cast<std::uint16_t>((e + 15) << 10);
                shift = 13;
            } else if (e < 128) {
                // From 65536 up, finite floats become infinity.
                base = 0x7C00;
                shift = 24;
            } else {
                // Infinity and NaN: the upper mantissa bits are kept, so a NaN with one of them
                // set stays a NaN.
                base = 0x7C00;
                shift = 13;
            }
            FloatToHalfBaseTable[i] = base;
            FloatToHalfBaseTable[i | 0x100] = static_cast<std::uint16_t>(base | 0x8000);
            FloatToHalfShiftTable[i] = shift;
            FloatToHalfShiftTable[i | 0x100] = shift;
        }

        // Normalizes subnormal halves: the mantissa moves up until its leading one reaches bit 23,
        // and each step lowers the exponent. For 512 that is one step, giving 0x38000000. Entry 0
        // stays zero for the zeros.
        for (std::uint32_t i = 1; i < 1024; ++i) {
            std::uint32_t mantissa = i << 13;
            std::uint32_t exponent = 0x38800000;
            while ((mantissa & 0x800000) == 0) {
                exponent -= 0x800000;
                mantissa <<= 1;
            }
            HalfToFloatMantissaTable[i] = (mantissa & ~0x800000u) | exponent;
        }
        for (std::uint32_t i = 1024; i < 2048; ++i) {
            // Adds 112 to the exponent, the difference between the biases 127 and 15.
            HalfToFloatMantissaTable[i] = 0x38000000 + ((i - 1024) << 13);
        }

        for (std::uint32_t i = 1; i < 31; ++i) {
            HalfToFloatExponentTable[i] = i << 23;
            HalfToFloatExponentTable[i + 32] = 0x80000000 + (i << 23);
        }
        // 143 plus the 112 above makes 255, the float exponent of infinity and NaN.
        HalfToFloatExponentTable[31] = 0x47800000;
        HalfToFloatExponentTable[32] = 0x80000000;
        HalfToFloatExponentTable[63] = 0xC7800000;

        // Normal numbers use the table's upper half; exponent 0 of either sign uses the subnormal
        // entries.
        HalfToFloatOffsetTable.fill(1024);
        HalfToFloatOffsetTable[0] = 0;
        HalfToFloatOffsetTable[32] = 0;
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
    return static_cast<std::uint16_t>(tables.FloatToHalfBaseTable[index] +
                                      ((bits & 0x7FFFFF) >> tables.FloatToHalfShiftTable[index]));
}

float HalfUtils::Unpack(std::uint16_t half) {
    const Tables& tables = TheTables();
    const std::uint32_t top = half >> 10;
    // For 0x3E00, top is 15 and the mantissa 0x200: 0x38400000 + 0x07800000 = 0x3FC00000, which is
    // 1.5.
    const std::uint32_t bits = tables.HalfToFloatMantissaTable[tables.HalfToFloatOffsetTable[top] + (half & 0x3FF)] +
                               tables.HalfToFloatExponentTable[top];
    return std::bit_cast<float>(bits);
}

}  // namespace vallundo
