#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/runtime/engine.h"

namespace vallundo {

/// The scene that the game starts in.
constexpr std::string_view ENTRY_SCENE = "Entry";

/// A program's own flag. One whose name has no dashes is a required argument.
struct Flag {
    std::string Name;
    std::string Help;
    std::variant<bool*, int*, std::string*> Target;
};

/// Reads the flags that every program which runs the game takes, and the program's own. Answers an exit code when the
/// program is to stop here: after --help, --version or a bad flag, each of which it has printed.
std::optional<int> ParseCommandLine(int argc, char** argv, const std::string& description, EngineOptions& options,
                                    const std::vector<Flag>& ownFlags = {});

/// Prints the failure and answers the exit code for it.
int ReportFailure(const Failure& failure);

/// As ReportFailure, and shows it in a box too: a player who started the game from a desktop sees no terminal.
int ReportFailureToPlayer(const Failure& failure);

}  // namespace vallundo
