#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <utility>

namespace vallundo {
namespace {

struct LogState {
    LogState() { logger.set_pattern("%^[%l]%$ %v"); }

    spdlog::logger logger{"vallundo", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    Log::Listener listener;
};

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
    State().logger.set_level(ToBackendLevel(level));
}

Log::Listener Log::SetListener(Listener listener) {
    return std::exchange(State().listener, std::move(listener));
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    const std::string text = fmt::vformat(format, args);
    State().logger.log(ToBackendLevel(level), text);
    if (State().listener) {
        State().listener(level, text);
    }
}

}  // namespace vallundo
