#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/base/result.h"
#include "engine/math/random.h"

namespace vallundo {

/// A number, or a word such as an item's id.
using Value = std::variant<float, std::string>;
using Variables = std::map<std::string, Value, std::less<>>;

/// Works out `40+i*6` and the like: + - * /, brackets, variables, and sin, cos (in degrees), abs, floor, min, max and
/// rand(from,to), which draws from `dice`.
Result<float> Evaluate(std::string_view text, const Variables& variables, RandomSource& dice);

}  // namespace vallundo
