#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace vallundo {

template <class E>
struct EnumName {
    E Value;
    std::string_view Name;
};

/// Gives an enumeration's values their names, for scene files, stored records and the log. Stands beside the
/// enumeration, at namespace scope: `ENUM_NAMES(Weather, {Clear, "Clear"}, {Storm, "Storm"});`
#define ENUM_NAMES(Type, ...)                                    \
    inline std::span<const EnumName<Type>> EnumNameTable(Type) { \
        using enum Type;                                         \
        static constexpr EnumName<Type> TABLE[] = {__VA_ARGS__}; \
        return TABLE;                                            \
    }                                                            \
    static_assert(std::is_enum_v<Type>)

template <class E>
concept NamedEnum = requires(E value) {
    EnumNameTable(value);
};

/// The value's name; empty when the table lacks it.
template <NamedEnum E>
std::string_view NameOf(E value) {
    for (const EnumName<E>& entry : EnumNameTable(value)) {
        if (entry.Value == value) {
            return entry.Name;
        }
    }
    return {};
}

/// The value's name, or its number when it has none.
template <NamedEnum E>
std::string ToString(E value) {
    const std::string_view name = NameOf(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumName<E>& entry : EnumNameTable(E{})) {
        if (entry.Name == name) {
            return entry.Value;
        }
    }
    return std::nullopt;
}

}  // namespace vallundo
