#pragma once

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace vallundo {

/// The folder that holds the player's data. One process at a time has it open.
class DataFolder {
public:
    /// Makes it if need be; empty stands for the user's XDG data folder. Fails when another process has it open.
    /// A folder that can be read but not written opens, with a warning, and nothing is written to it.
    static Status Open(const std::string& folder);
    static void Close();

    static std::string PathOf(std::string_view fileName);
    static bool IsWritable();

    /// ASCII, made once for each folder. It has a file of its own, so clearing the preferences spares it.
    static const std::string& DeviceId();

    /// Keeps a damaged text in a file "<stem>-N.txt" that is never overwritten, and answers the file's path. The same
    /// text is kept only once.
    static Result<std::string> KeepAside(std::string_view stem, std::string_view text);
};

}  // namespace vallundo
