/*
 * Sends formatted lines through one spdlog logger to standard error, to a file while one is open,
 * and to one listener while one is set. The static methods share a single state object, which they
 * reach through State(). The header's templates end in WriteFormatted, which formats the text
 * once, hands it to the logger's sinks and then calls the listener. The sinks are the
 * single-threaded kind, so calls from several threads must not overlap.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <utility>

namespace vallundo {
namespace {

struct LogState {
    LogState() { logger.set_pattern("%^[%l]%$ %v"); }

    std::shared_ptr<spdlog::sinks::stderr_color_sink_st> terminal =
        std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    spdlog::logger logger{"vallundo", terminal};
    std::shared_ptr<spdlog::sinks::basic_file_sink_st> file;
    Log::Listener listener;
};

// Built on first use, so that static objects in other files can already log while they are
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToBackendLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            break;
    }
    return spdlog::level::err;
}

}  // namespace

void Log::Fatal(std::string_view text) {
    State().logger.critical(text);
    std::abort();
}

void Log::SetPrintedLevel(LogLevel level) {
    // The level belongs to the terminal sink. Set on the logger, it would hold lines back from the
    // file as well.
    State().terminal->set_level(ToBackendLevel(level));
}

bool Log::WriteToFile(const std::string& path) {
    // Leaves `file` null before the new one is opened, so the warning below goes to the terminal
    // and the listener alone.
    StopWritingToFile();
    LogState& state = State();
    try {
        state.file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
    } catch (const spdlog::spdlog_ex& fault) {
        Warning("The log cannot be written to {}: {}", path, fault.what());
        return false;
    }
    // The pattern from LogState's constructor reached only the sink that existed then.
    state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    state.logger.sinks().push_back(state.file);
    return true;
}

void Log::StopWritingToFile() {
    LogState& state = State();
    if (!state.file) {
        return;
    }
    // The logger holds a second shared pointer to the sink, and the file closes only when both are
    // gone.
    std::erase(state.logger.sinks(), state.file);
    state.file->flush();
    state.file = nullptr;
}

Log::Listener Log::SetListener(Listener listener) {
    return std::exchange(State().listener, std::move(listener));
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    const std::string text = fmt::vformat(format, args);
    State().logger.log(ToBackendLevel(level), text);
    if (State().file) {
        // A line at a time, so that the file can be read while the game runs, and holds what went wrong even when
        // the game ends before it is closed.
        State().file->flush();
    }
    if (State().listener) {
        State().listener(level, text);
    }
}

}  // namespace vallundo
