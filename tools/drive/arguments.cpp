/*
 * Splits a script line into words up front and hands them out in order through one cursor; the
 * typed readers note trouble with Reject and carry on, so Check must come last to report it.
 */
#include "drive/arguments.h"

#include <fmt/format.h>

#include "engine/base/text.h"

namespace vallundo {

Arguments::Arguments(std::string_view line) {
    for (line = Trim(line); !line.empty() && !line.starts_with('#'); line = Trim(line)) {
        const bool quoted = line.starts_with('"');
        line.remove_prefix(quoted ? 1 : 0);
        // With no closing delimiter the search gives npos, cut here to the line's length, so an
        // unclosed quote takes the rest. The line a "b c" d#e gives three words, as # counts only
        // where a word would begin.
        const std::size_t end = std::min(line.find_first_of(quoted ? "\"" : " \t"), line.size());
        words.emplace_back(line.substr(0, end));
        line.remove_prefix(std::min(end + 1, line.size()));
    }
}

std::string Arguments::Word() {
    if (IsEmpty()) {
        Reject(Fail("a word is missing"));
        return "";
    }
    return words[next++];
}

float Arguments::Number() {
    const std::string word = Word();
    const std::optional<float> number = ParseFloat(word);
    if (!number) {
        Reject(Fail("'{}' is no number", word));
    }
    return number.value_or(0.0f);
}

int Arguments::Integer() {
    const std::string word = Word();
    const std::optional<int> number = ParseInt(word);
    if (!number) {
        Reject(Fail("'{}' is no whole number", word));
    }
    return number.value_or(0);
}

bool Arguments::Switch() {
    return OneOf({"on", "off"}) == "on";
}

std::string Arguments::OneOf(std::initializer_list<std::string_view> choices) {
    std::string word = Word();
    if (std::ranges::count(choices, word) == 0) {
        Reject(Fail("'{}' is none of: {}", word, fmt::join(choices, ", ")));
    }
    return word;
}

void Arguments::Reject(Failure reason) {
    // The first fault wins: for a missing number, Word's message stays and Number's complaint
    // about an empty word is dropped.
    if (!fault) {
        fault = std::move(reason);
    }
}

Status Arguments::Check() const {
    if (fault) {
        return *fault;
    }
    return IsEmpty() ? Status() : Fail("'{}' is one word too many", words[next]);
}

}  // namespace vallundo
