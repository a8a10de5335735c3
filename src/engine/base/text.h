#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vallundo {

/// The pieces between the separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Without the white space at both ends.
std::string_view Trim(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
bool LessIgnoringCase(std::string_view a, std::string_view b);

/// The whole text (white space aside) as a finite number in range, whatever the locale.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A hash map by text whose `find` takes a string_view without allocating.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace vallundo
