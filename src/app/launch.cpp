/*
 * Turns the command line into engine options and failures into exit codes. ParseCommandLine
 * registers the engine's flags and then the program's own, and parsing writes straight into the
 * caller's options and flag targets, which must therefore outlive the call. For --size and
 * --platform the check functions do the storing as well as the checking.
 */
#include "app/launch.h"

#include <CLI/CLI.hpp>

#include "engine/base/text.h"
#include "engine/platform/platform_services.h"

namespace vallundo {
namespace {

constexpr int SMALLEST_SIDE = 120;
constexpr int LARGEST_SIDE = 8192;

/// Answers what is wrong with the text, as CLI11's checks do.
std::string ReadSize(std::string_view text, WindowOptions& display) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    // A side that is no number becomes 0 and fails the range check. Text without an x gives one
    // piece that is both front and back, which is why the number of pieces is checked too.
    display.Width = ParseInt(sides.front()).value_or(0);
    display.Height = ParseInt(sides.back()).value_or(0);
    const auto [least, most] = std::minmax(display.Width, display.Height);
    // 1280x720 passes with 720 and 1280; 1280x100 fails on its smaller side.
    if (sides.size() == 2 && least >= SMALLEST_SIDE && most <= LARGEST_SIDE) {
        return "";
    }
    return fmt::format("'{}' is no size such as 1280x720, with sides from {} to {}", text, SMALLEST_SIDE, LARGEST_SIDE);
}

std::string ReadPlatform(std::string_view text, Platform& platform) {
    const std::optional<Platform> parsed = ParseEnum<Platform>(text);
    // An unknown name leaves the platform as it was.
    platform = parsed.value_or(platform);
    return parsed ? "" : fmt::format("'{}' is neither linux nor android", text);
}

void AddEngineFlags(CLI::App& app, EngineOptions& options) {
    app.add_option("--size", "The window's size (default 1280x720)")
        ->type_name("WxH")
        ->check([&options](const std::string& text) { return ReadSize(text, options.Display); });
    app.add_flag("--fullscreen", options.Display.Fullscreen, "Fill the screen");
    app.add_option("--data-dir", options.DataFolder, "Where the player's data lives")->type_name("DIR");
    app.add_option("--settings", options.SettingsFile, "The backend address, keys and service ids")->type_name("FILE");
    app.add_option("--platform", "android takes the touch and tilt paths")
        ->type_name("linux|android")
        ->check([&options](const std::string& text) { return ReadPlatform(text, options.PlatformKind); });
    app.add_flag("--developer", options.Developer, "Make the developer forms reachable");
}

void AddFlag(CLI::App& app, const Flag& flag) {
    // A bool takes no value on the command line; the other targets are options that expect one.
    if (bool* const* target = std::get_if<bool*>(&flag.Target)) {
        app.add_flag(flag.Name, **target, flag.Help);
        return;
    }
    const auto addOption = [&](auto* target) { return app.add_option(flag.Name, *target, flag.Help); };
    // A name without a leading dash is positional for CLI11, and is made required here.
    std::visit(addOption, flag.Target)->required(!flag.Name.starts_with('-'));
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, const std::string& description, EngineOptions& options,
                                    const std::vector<Flag>& ownFlags) {
    options.Display.Title = "Vallundo";
    options.Display.Icon = "icon";
    CLI::App app(description);
    app.set_version_flag("--version", "Vallundo " VALLUNDO_VERSION);
    AddEngineFlags(app, options);
    for (const Flag& flag : ownFlags) {
        AddFlag(app, flag);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& stop) {
        // CLI11 throws for --help and --version too. Its exit prints the text and gives 0 for
        // those; its various error codes all become EXIT_FAILURE.
        return app.exit(stop) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    return std::nullopt;
}

int ReportFailure(const Failure& failure) {
    fmt::print(stderr, "{}\n", failure.Message);
    return EXIT_FAILURE;
}

int ReportFailureToPlayer(const Failure& failure) {
    // Printed before the box is shown, so the terminal has the message first.
    const int exitCode = ReportFailure(failure);
    PlatformServices::ShowErrorBox("Vallundo cannot go on", failure.Message);
    return exitCode;
}

}  // namespace vallundo
