#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/enum_names.h"

namespace vallundo {

/// Turns what a developer types into enumeration values: the shortest unambiguous start of a name is enough.
class PimoMobConfigUtils {
public:
    /// The one name that the text, or the longest start of it that fits any name, begins; the text unchanged when
    /// that start fits two names or none.
    template <NamedEnum E>
    static std::string GetClosestNonAmbiguousEnumName(std::string_view text) {
        const std::optional<E> value = Closest<E>(text);
        return value ? std::string(NameOf(*value)) : std::string(text);
    }

    template <NamedEnum E>
    static E GetClosestNonAmbiguousEnum(std::string_view text, E fallback) {
        return Closest<E>(text).value_or(fallback);
    }

    template <NamedEnum E>
    static E GetEnumFromValue(int value, E fallback) {
        for (const EnumName<E>& entry : EnumNameTable(E{})) {
            if (static_cast<int>(entry.Value) == value) {
                return entry.Value;
            }
        }
        return fallback;
    }

private:
    static bool StartsWithIgnoringCase(std::string_view name, std::string_view start) {
        if (start.size() > name.size()) {
            return false;
        }
        for (std::size_t i = 0; i < start.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(name[i])) !=
                std::toupper(static_cast<unsigned char>(start[i]))) {
                return false;
            }
        }
        return true;
    }

    /// Empty when ambiguous or when nothing fits.
    template <NamedEnum E>
    static std::optional<E> Closest(std::string_view text) {
        for (std::string_view start = text; !start.empty(); start.remove_suffix(1)) {
            std::optional<E> found;
            for (const EnumName<E>& entry : EnumNameTable(E{})) {
                if (!StartsWithIgnoringCase(entry.Name, start)) {
                    continue;
                }
                if (found) {
                    return std::nullopt;
                }
                if (entry.Name.size() == start.size()) {
                    return entry.Value;
                }
                found = entry.Value;
            }
            if (found) {
                return found;
            }
        }
        return std::nullopt;
    }
};

}  // namespace vallundo
