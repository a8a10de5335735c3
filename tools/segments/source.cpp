/*
 * Reads a source file into a tree of lines, and gives the compiler a reader to take one line
 * apart. ReadSource splits the text and nests blocks with a stack. A LineReader then hands out
 * words in order and options by key, and turns them into numbers or texts with the variables it
 * holds. It marks what was asked for, so that Finish can refuse the rest, and keeps the first
 * fault until then.
 */
#include "segments/source.h"

#include <fstream>
#include <sstream>

#include "engine/base/text.h"

namespace vallundo {
namespace {

// A `#` starts a comment only at the start of a word, so `shade=#FF8800` keeps its value. Options
// are split at their first `=` and cannot hold blanks.
Line SplitLine(const std::string& text, std::string place) {
    Line line{.Place = std::move(place)};
    std::istringstream words(text);
    for (std::string word; words >> word && !word.starts_with('#');) {
        const std::size_t equals = word.find('=');
        if (line.Name.empty()) {
            line.Name = word;
        } else if (equals == std::string::npos) {
            line.Words.push_back(word);
        } else {
            line.Options.push_back({word.substr(0, equals), word.substr(equals + 1)});
        }
    }
    return line;
}

// Starts with a letter and goes on with letters, digits or underscores: "t2" is one, "2t" and
// "ramp.end" are not. The characters are taken as unsigned, because the ctype functions are
// undefined for negative values.
bool IsLoneWord(std::string_view text) {
    const auto isOfWord = [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; };
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0 &&
           std::ranges::all_of(text, isOfWord);
}

}  // namespace

Result<std::vector<Line>> ReadSource(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        return Fail("{}: cannot be read", file.string());
    }
    // The bottom entry has no name, and its body becomes the result.
    std::vector<Line> open(1);  // The file itself, and the blocks that have not ended.
    int number = 0;
    for (std::string text; std::getline(stream, text);) {
        // Blank lines and comments are counted here too, so that places match the file, though
        // they are dropped below.
        Line line = SplitLine(text, fmt::format("{}:{}", file.string(), ++number));
        const bool opensChoice =
            line.Name == "random" || (line.Name == "generate" && !line.Words.empty() && line.Words.front() == "random");
        if (line.Name == "pattern" || line.Name == "repeat" || line.Name == "pick" || opensChoice) {
            open.push_back(std::move(line));
        } else if (line.Name == "end") {
            if (open.size() == 1) {
                return Fail("{}: there is nothing to end", line.Place);
            }
            // A finished block goes into the body of the one around it, which is the new top after
            // the pop.
            Line block = std::move(open.back());
            open.pop_back();
            open.back().Body.push_back(std::move(block));
        } else if (!line.Name.empty()) {
            open.back().Body.push_back(std::move(line));
        }
    }
    if (open.size() > 1) {
        // Names the innermost open block; an outer one may be the one that lacks its `end`.
        return Fail("{}: this {} has no end", open.back().Place, open.back().Name);
    }
    return open.front().Body;
}

// The text returned is a view into the line, so it holds as long as the line does.
std::string_view LineReader::NextWord(std::string_view what) {
    if (!HasWord()) {
        Reject(fmt::format("'{}' needs {}", line.Name, what));
        return {};
    }
    return line.Words[nextWord++];
}

// Leaves the word where it is and marks it as known, so Finish lets it pass. Words read by
// position must be taken first, or the search would include them.
bool LineReader::Flag(std::string_view word) {
    taken.emplace(word);
    return std::find(line.Words.begin() + nextWord, line.Words.end(), word) != line.Words.end();
}

// The key is marked even if the line lacks it. If it is given twice, the first counts.
std::optional<std::string_view> LineReader::OptionText(std::string_view key) {
    taken.emplace(key);
    const auto found = std::ranges::find(line.Options, key, &Line::Option::Key);
    return found != line.Options.end() ? std::optional<std::string_view>(found->Text) : std::nullopt;
}

std::optional<float> LineReader::Option(std::string_view key) {
    const std::optional<std::string_view> text = OptionText(key);
    return text ? std::optional(NumberOf(*text)) : std::nullopt;
}

std::vector<Line::Option> LineReader::OptionsStartingWith(std::string_view prefix) {
    std::vector<Line::Option> found;
    for (const Line::Option& option : line.Options) {
        if (option.Key.starts_with(prefix)) {
            taken.insert(option.Key);
            found.push_back(option);
        }
    }
    return found;
}

// On failure the caller goes on with 0 and learns of the fault from Finish.
float LineReader::NumberOf(std::string_view text) {
    const Result<float> number = Evaluate(text, variables, dice);
    if (!number) {
        Reject(fmt::format("in '{}', {}", text, number.Error().Message));
        return 0.0f;
    }
    return *number;
}

std::vector<float> LineReader::ListOf(std::string_view text) {
    std::vector<float> numbers;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Commas inside parentheses do not divide: "1,f(2,3),4" gives the parts "1", "f(2,3)" and
        // "4".
        depth += (text[i] == '(') - (text[i] == ')');
        if (text[i] == ',' && depth == 0) {
            numbers.push_back(NumberOf(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // No comma follows the last number, so the loop leaves it over.
    numbers.push_back(NumberOf(text.substr(start)));
    return numbers;
}

// Variables come first, then lone words, and the rest is worked out as an expression. An unknown
// word is therefore no fault here but becomes text, which is how item ids are passed.
Value LineReader::ValueOf(std::string_view text) {
    if (const auto variable = variables.find(text); variable != variables.end()) {
        return variable->second;
    }
    return IsLoneWord(text) ? Value(std::string(text)) : Value(NumberOf(text));
}

void LineReader::Reject(std::string_view reason) {
    // Later faults often just follow from the defaults given after the first, so they are dropped.
    if (!fault) {
        fault = Fail("{}: {}", line.Place, reason);
    }
}

Status LineReader::Finish() {
    // Starts after the words already taken, so what is left must be flags that were asked for.
    for (std::size_t i = nextWord; i < line.Words.size(); ++i) {
        if (!taken.contains(line.Words[i])) {
            Reject(fmt::format("'{}' does not take '{}'", line.Name, line.Words[i]));
        }
    }
    for (const Line::Option& option : line.Options) {
        if (!taken.contains(option.Key)) {
            Reject(fmt::format("'{}' does not take '{}='", line.Name, option.Key));
        }
    }
    return fault ? Status(*fault) : Status();
}

}  // namespace vallundo
