/*
 * Parses and evaluates an arithmetic text in one pass, without building a tree. Each level of
 * precedence is a method that takes its part off the front of `rest`: Sum calls Product, Product
 * calls Term, and Term comes back to Sum through Call for what stands in brackets. A fault empties
 * `rest`, which makes the loops run out, so the methods in between need no checks; Run turns the
 * stored fault into a Failure at the end.
 */
#include "segments/expression.h"

#include <cctype>

#include "engine/base/text.h"

namespace vallundo {
namespace {

/// After the first fault every term is zero, and the text counts as used up.
class Calculation {
public:
    // Keeps a view and two references, so text, variables and dice must outlive it.
    Calculation(std::string_view text, const Variables& known, RandomSource& source)
        : rest(text), variables(known), dice(source) {}

    Result<float> Run() {
        const float value = Sum();
        if (!rest.empty()) {
            Reject(fmt::format("'{}' is out of place", rest));
        } else if (!std::isfinite(value)) {
            // Division does not check its divisor: `1/0` comes out infinite and is refused here.
            Reject("the result is no number");
        }
        return fault.empty() ? Result<float>(value) : Failure{fault};
    }

private:
    // Keeps the first reason, since later ones merely follow from the emptied text. The zero lets
    // a caller return the call itself as its term.
    float Reject(std::string reason) {
        if (fault.empty()) {
            fault = std::move(reason);
        }
        rest = {};
        return 0.0f;
    }

    bool Accept(char sign) {
        const bool isNext = rest.starts_with(sign);
        rest.remove_prefix(isNext ? 1 : 0);
        return isNext;
    }

    float Sum() {
        float value = Product();
        // The sign is only looked at here and taken by Term: `10-2*3` adds -2*3 to 10 and gives 4.
        while (rest.starts_with('+') || rest.starts_with('-')) {
            value += Product();  // The sign goes with the term.
        }
        return value;
    }

    float Product() {
        float value = Term();
        // Works from left to right, so `8/4/2` is 1.
        while (true) {
            if (Accept('*')) {
                value *= Term();
            } else if (Accept('/')) {
                value /= Term();
            } else {
                return value;
            }
        }
    }

    float Term() {
        if (Accept('-')) {
            return -Term();
        }
        Accept('+');
        // The parameter is unsigned because std::isalnum is undefined for negative values, which a
        // plain char may hold.
        const auto isOfWord = [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '.'; };
        const std::string_view word(rest.begin(), std::ranges::find_if_not(rest, isOfWord));
        rest.remove_prefix(word.size());
        if (Accept('(')) {
            return Call(word);
        }
        if (const std::optional<float> number = ParseFloat(word)) {
            return *number;
        }
        const auto variable = variables.find(word);
        // A variable that holds a word counts as missing here, since only numbers can be reckoned
        // with.
        const float* number = variable != variables.end() ? std::get_if<float>(&variable->second) : nullptr;
        return number != nullptr ? *number : Reject(fmt::format("there is no number named '{}'", word));
    }

    /// Plain brackets are a call without a name.
    float Call(std::string_view name) {
        const float a = Sum();
        const bool hasTwo = Accept(',');
        const float b = hasTwo ? Sum() : 0.0f;
        // A fault in an argument has emptied `rest`, so it ends here too, before `rand` can draw
        // from the dice.
        if (!Accept(')')) {
            return Reject("a bracket is not closed");
        }
        // Stays out of the tables below: they work out every entry on each call, and a draw there
        // would advance the dice even for `min`.
        if (hasTwo && name == "rand") {
            return dice.Range(a, b);
        }
        const std::map<std::string_view, float> ofOne = {{"", a},
                                                         {"abs", std::abs(a)},
                                                         {"floor", std::floor(a)},
                                                         {"sin", std::sin(a * DEG_TO_RAD)},
                                                         {"cos", std::cos(a * DEG_TO_RAD)}};
        const std::map<std::string_view, float> ofTwo = {{"min", std::min(a, b)}, {"max", std::max(a, b)}};
        const auto& results = hasTwo ? ofTwo : ofOne;
        return results.contains(name) ? results.at(name) : Reject(fmt::format("there is no such '{}'", name));
    }

    std::string_view rest;
    const Variables& variables;
    RandomSource& dice;
    std::string fault;
};

}  // namespace

Result<float> Evaluate(std::string_view text, const Variables& variables, RandomSource& dice) {
    return Calculation(text, variables, dice).Run();
}

}  // namespace vallundo
