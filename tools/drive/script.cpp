/*
 * Parses script text into a list of actions, then runs them in order until one fails. A script
 * file is parsed whole, with its includes, before its first action runs, so a mistake on the last
 * line keeps the first from running. Standard input is parsed and run line by line, so earlier
 * lines have already taken effect when a later one fails.
 */
#include "drive/script.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "drive/driver.h"

namespace vallundo {
namespace {

// The first file is at depth 0, so includes nest eight deep; a file that includes itself ends in
// an error here.
constexpr int DEEPEST_INCLUDE = 8;

}  // namespace

Result<Script> Script::Read(const std::string& file) {
    Script script;
    if (const Status status = script.AddFile(file, 0); !status) {
        return status.Error();
    }
    return script;
}

Status Script::Run(Driver& driver) const {
    // What frames cost is asked by stats, and what they take by the clock.
    const auto reports = [](const Line& line) { return line.CommandName == "stats" || line.CommandName == "clock"; };
    auto reportsToCome = std::ranges::count_if(lines, reports);
    for (const Line& line : lines) {
        // The count still holds the current line: with stats third of five lines, measuring is on
        // for the first three and off after.
        driver.SetMeasuresDrawing(reportsToCome > 0);
        reportsToCome -= reports(line) ? 1 : 0;
        if (Status status = RunLine(line, driver); !status) {
            return status;
        }
    }
    return {};
}

Status Script::RunStandardInput(Driver& driver) {
    std::string text;
    for (int number = 1; std::getline(std::cin, text); ++number) {
        Script piece;
        Status status = piece.AddLine(text, "standard input", number, 0);
        // One include line can yield many lines, or none.
        for (std::size_t i = 0; status && i < piece.lines.size(); ++i) {
            status = RunLine(piece.lines[i], driver);
        }
        if (!status) {
            return status;
        }
    }
    return {};
}

Status Script::AddFile(const std::string& file, int depth) {
    std::ifstream stream(file);
    std::error_code error;
    // A directory may open as a stream yet give no lines, and would pass for an empty script.
    if (!stream || std::filesystem::is_directory(file, error)) {
        return Fail("{}: cannot be read", file);
    }
    std::string text;
    for (int number = 1; std::getline(stream, text); ++number) {
        if (Status status = AddLine(text, file, number, depth); !status) {
            return status;
        }
    }
    return {};
}

Status Script::AddLine(std::string_view text, const std::string& file, int number, int depth) {
    Arguments arguments(text);
    if (arguments.IsEmpty()) {
        return {};
    }
    const std::string place = fmt::format("{}:{}", file, number);
    const std::string name = arguments.Word();
    if (name == "include") {
        const std::filesystem::path included = std::filesystem::path(file).parent_path() / arguments.Word();
        const Status status = depth < DEEPEST_INCLUDE ? AddFile(included, depth + 1) : Fail("included too deeply");
        return status ? status : Fail("{}: {}", place, status.Error().Message);
    }
    const auto command = std::ranges::find(AllCommands(), name, &Command::Name);
    if (command == AllCommands().end()) {
        return Fail("{}: there is no command '{}'; --help lists them", place, name);
    }
    // Parsing consumes the arguments, so the check has to follow it.
    lines.push_back({place, command->Name, command->Parse(arguments)});
    const Status status = arguments.Check();
    return status ? status : Fail("{}: {} ({} {})", place, status.Error().Message, name, command->Usage);
}

Status Script::RunLine(const Line& line, Driver& driver) {
    Status status = line.Run(driver);
    // The log is checked only after a success, so a command's own error comes first.
    if (status) {
        status = driver.CheckLog();
    }
    return status ? status : Fail("{}: {}", line.Place, status.Error().Message);
}

}  // namespace vallundo
