#pragma once

#include <string>
#include <vector>

#include "drive/commands.h"

namespace vallundo {

/// The lines of a script file, checked and ready to run. Every failure names the file and the line.
class Script {
public:
    /// "include FILE" takes in another file's lines, by a path from this one.
    static Result<Script> Read(const std::string& file);
    Status Run(Driver& driver) const;

    /// Runs each line as it arrives, so that another program can hold a conversation with the game.
    static Status RunStandardInput(Driver& driver);

private:
    struct Line {
        std::string Place;
        std::string_view CommandName;
        Action Run;
    };

    Status AddFile(const std::string& file, int depth);
    Status AddLine(std::string_view text, const std::string& file, int number, int depth);
    static Status RunLine(const Line& line, Driver& driver);

    std::vector<Line> lines;
};

}  // namespace vallundo
