#pragma once

#include <filesystem>
#include <set>
#include <vector>

#include "segments/expression.h"

namespace vallundo {

/// One line of a source file: `name word word key=value`, and the block under it if it opens one.
struct Line {
    struct Option {
        std::string Key;
        std::string Text;
    };

    std::string Place;  ///< "file:number".
    std::string Name;
    std::vector<std::string> Words;
    std::vector<Option> Options;
    std::vector<Line> Body;  ///< Of a pattern, a repeat or a pick, up to its `end`.
};

Result<std::vector<Line>> ReadSource(const std::filesystem::path& file);

/// Takes a line's words and options as numbers and texts. It notes the first fault and answers defaults from then on,
/// so ask Finish before trusting anything.
class LineReader {
public:
    LineReader(const Line& sourceLine, Variables lineVariables, RandomSource& source)
        : line(sourceLine), variables(std::move(lineVariables)), dice(source) {}

    const Line& Source() const { return line; }
    /// May be added to between reads.
    Variables& Scope() { return variables; }

    bool HasWord() const { return nextWord < line.Words.size(); }
    /// `what` names it in the complaint when it is missing.
    std::string_view NextWord(std::string_view what);
    float NextNumber(std::string_view what) { return NumberOf(NextWord(what)); }
    /// Whether the word stands among those not taken yet.
    bool Flag(std::string_view word);

    std::optional<std::string_view> OptionText(std::string_view key);
    std::optional<float> Option(std::string_view key);
    /// Every option whose key starts so, in order.
    std::vector<Line::Option> OptionsStartingWith(std::string_view prefix);

    float NumberOf(std::string_view text);
    /// Numbers with commas between them.
    std::vector<float> ListOf(std::string_view text);
    /// A lone word that is no number stays a word, or becomes the word that its variable holds.
    Value ValueOf(std::string_view text);

    void Reject(std::string_view reason);
    /// Also fails for a word or an option that nobody asked for.
    Status Finish();

private:
    const Line& line;
    Variables variables;
    RandomSource& dice;
    std::size_t nextWord = 0;
    std::set<std::string, std::less<>> taken;  ///< Flags and option keys.
    std::optional<Failure> fault;
};

}  // namespace vallundo
