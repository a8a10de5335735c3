#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <utility>

namespace vallundo {

/// Why something could not be done, in words for the log or the user.
struct Failure {
    std::string Message;
};

template <class... Args>
Failure Fail(fmt::format_string<Args...> format, Args&&... args) {
    return Failure{fmt::vformat(format, fmt::make_format_args(args...))};
}

/// Success or a Failure. Tests true on success; `return {};` succeeds.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure reason) : failure(std::move(reason)) {}

    explicit operator bool() const { return !failure; }
    const Failure& Error() const { return *failure; }

private:
    std::optional<Failure> failure;
};

/// A value or a Failure. Tests true when it holds the value.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T made) : value(std::move(made)) {}
    Result(Failure reason) : failure(std::move(reason)) {}

    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
    const Failure& Error() const { return failure; }

private:
    std::optional<T> value;
    Failure failure;
};

}  // namespace vallundo
