/*
 * Holds a colour in two forms: floats for arithmetic and bytes for storage. Float arithmetic works
 * on each part by itself, alpha included, and never clamps, so sums and tints may pass 1 until
 * ToColor32 brings them back into range. Going from bytes to floats and back loses nothing; the
 * other way rounds to steps of 1/255.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vallundo {

/// A colour as the display shows it, 0 to 1 for each part; tints may leave that range.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color is black, while a default Color32 is fully
    // transparent.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    // Only declared here, because Color is still incomplete inside its own body; the values follow
    // below the struct.
    static const Color WHITE;
    static const Color BLACK;
    static const Color GRAY;
    static const Color RED;
    static const Color GREEN;
    static const Color BLUE;
    static const Color YELLOW;
    static const Color CLEAR;

    /// "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    // Replaces alpha outright; multiplying by a factor scales it along with the rest.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // Alpha scales too: WHITE * 0.5f is half transparent grey, not opaque GRAY.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    // Exact comparison of floats, so computed colours may differ by rounding alone.
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::GRAY{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::YELLOW{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

/// A colour in bytes, as vertices and pixels hold it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Color32&) const = default;
};

Color Lerp(Color from, Color to, float t);

/// Clamps and rounds.
Color32 ToColor32(Color color);
Color ToColor(Color32 color);

}  // namespace vallundo
