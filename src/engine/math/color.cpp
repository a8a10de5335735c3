/*
 * Hex text is read into bytes and then goes through ToColor, so a parsed colour equals the same
 * colour given as a Color32. Lerp clamps only t, and leaves parts outside 0 to 1 as they come.
 */
#include "engine/math/color.h"

#include <charconv>

#include "engine/math/scalar.h"

namespace vallundo {
namespace {

constexpr float FULL_BYTE = 255.0f;

// Clamping comes first because a float beyond the byte's range has no defined cast. Rounding to
// nearest, not truncating, lets each byte survive ToColor and back.
std::uint8_t ToByte(float part) {
    return static_cast<std::uint8_t>(std::lrint(Clamp01(part) * FULL_BYTE));
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    const bool hasAlpha = text.size() == std::string_view("#RRGGBBAA").size();
    if (!text.starts_with('#') || (!hasAlpha && text.size() != std::string_view("#RRGGBB").size())) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Stopping short of the end means a character that is no hex digit. At most eight digits get
    // here, so the value fits 32 bits.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    // Six digits move up to make room for an opaque alpha: "#FF8000" becomes 0xFF8000FF, and
    // byteAt(24) reads red from the top.
    if (!hasAlpha) {
        bits = bits << 8 | 0xFF;
    }
    const auto byteAt = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return ToColor({byteAt(24), byteAt(16), byteAt(8), byteAt(0)});
}

Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}

Color32 ToColor32(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Color32 color) {
    return {color.r / FULL_BYTE, color.g / FULL_BYTE, color.b / FULL_BYTE, color.a / FULL_BYTE};
}

}  // namespace vallundo
