/*
 * Splits, trims, replaces, compares and parses text without asking the locale. Split and Trim
 * answer views into the caller's characters, which must outlive them, while replacing and changing
 * case build new strings. Both number parsers share one template that trims first and then insists
 * on a whole, finite number.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vallundo {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\r\n";

char LowerLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char UpperLetter(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, so one plus is dropped here. "+-5" keeps its
    // plus and so fails, rather than being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // "12px" stops at the p, short of the end, and gives nothing. The last test turns away "inf"
    // and "nan", which from_chars reads as floats.
    if (error != std::errc{} || stop != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // "a,,b" gives "a", "" and "b". Empty text gives one empty piece, so the answer never lacks a
    // first element.
    for (auto at = text.find(separator); at != text.npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == text.npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` is found at once and removes nothing, so the loop below would never end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string replaced;
    // The search goes on behind each match and never looks at inserted text: "aaa" with "aa"
    // replaced by "b" becomes "ba".
    for (auto at = text.find(from); at != text.npos; at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerLetter);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperLetter);
    return upper;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::lexicographical_compare(a, b, {}, LowerLetter, LowerLetter);
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

}  // namespace vallundo
