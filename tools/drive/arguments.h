#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/result.h"

namespace vallundo {

/// The words of one script line. Taking one that is missing or of the wrong kind answers a harmless value and
/// remembers the fault, so a command takes all its words first and then asks Check once.
class Arguments {
public:
    /// Words are parted by spaces, unless in double quotes; "#" starts a comment.
    explicit Arguments(std::string_view line);

    bool IsEmpty() const { return next == words.size(); }

    std::string Word();
    float Number();
    float NumberOr(float fallback) { return IsEmpty() ? fallback : Number(); }
    int Integer();
    /// "on" or "off".
    bool Switch();
    /// One of the given words.
    std::string OneOf(std::initializer_list<std::string_view> choices);

    template <NamedEnum E>
    E Named() {
        const std::string word = Word();
        const std::optional<E> value = ParseEnum<E>(word);
        if (!value) {
            Reject(Fail("'{}' is not known here", word));
        }
        return value.value_or(E{});
    }

    void Reject(Failure reason);
    /// Fails after a fault, or when words are left over.
    Status Check() const;

private:
    std::vector<std::string> words;
    std::size_t next = 0;
    std::optional<Failure> fault;
};

}  // namespace vallundo
