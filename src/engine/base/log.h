#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace vallundo {

enum class LogLevel { Info, Warning, Error };

/// The program's log, on standard error, and in a file once one is named. Texts are formatted by fmt:
/// `Log::Warning("No bone '{}'", name)`. An error is a fault of the program or its content: the drive tool fails on
/// one.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Info, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Error, format, fmt::make_format_args(args...));
    }

    /// Logs a broken invariant and aborts. Never for bad input.
    [[noreturn]] static void Fatal(std::string_view text);

    /// Lines below this level are not printed on standard error; the file and the listener still take them.
    static void SetPrintedLevel(LogLevel level);

    /// From now on every line also goes to the file at `path`, which starts empty. False, with a warning, when it
    /// cannot be written.
    static bool WriteToFile(const std::string& path);
    /// Closes the file, if there is one.
    static void StopWritingToFile();

    /// Sets the one listener and answers the one it replaces.
    static Listener SetListener(Listener listener);

private:
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace vallundo
