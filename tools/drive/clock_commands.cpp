// The machine's clock: how long the start, a load or a reset takes, as a player would wait for it.
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "drive/commands.h"
#include "drive/driver.h"

namespace vallundo {
namespace {

/// Since the system started this process, to the hundredth of a second that it keeps.
double ProcessAgeSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command's name, in parentheses, may hold spaces; the start time is the 20th field after it.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int skipped = 0; skipped < 19; ++skipped) {
        fields >> field;
    }
    long long startTicks = 0;
    fields >> startTicks;
    timespec sinceBoot{};
    clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    const double now = static_cast<double>(sinceBoot.tv_sec) + static_cast<double>(sinceBoot.tv_nsec) * 1e-9;
    return now - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Action ParseClock(Arguments& arguments) {
    if (arguments.OneOf({"start", "show"}) == "start") {
        return [](Driver& driver) {
            driver.StartLap();
            return Status();
        };
    }
    return [label = arguments.Word()](Driver& driver) {
        const Driver::Lap& lap = driver.CurrentLap();
        Json line;
        line.Set("clock", label);
        line.Set("process_s", Rounded(ProcessAgeSeconds()));
        line.Set("frames", lap.Frames);
        line.Set("work_s", Rounded(lap.WorkSeconds));
        line.Set("paced_s", Rounded(lap.PacedSeconds));
        line.Set("longest_frame_ms", Rounded(lap.LongestFrameMs));
        fmt::print("{}\n", line.ToText());
        std::fflush(stdout);
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"clock", "start|show LABEL: begin a lap of frames; print its frames' times and the process's age", ParseClock},
});

}  // namespace
}  // namespace vallundo
