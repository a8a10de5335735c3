#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/data/json.h"

namespace vallundo {

/// The read-only files under assets/. A path has no extension ("Segments/Tutorial/Jumps"); the caller names the kind
/// of file that it wants (".png"). A path that would leave the folder names nothing.
class Resources {
public:
    /// Finds assets/ beside or above the running program and makes it the only root.
    static Status UseInstalledAssets();
    /// Adds a folder that is searched before the others: tests lay their own files over the game's.
    static void AddRoot(std::string folder);
    /// Adds tests/assets/ of the checkout that the program was built in.
    static void AddTestAssets();

    static bool Exists(std::string_view path, std::string_view extension);
    /// The file's place on disk, for code that streams it.
    static std::optional<std::string> Locate(std::string_view path, std::string_view extension);

    /// A failure names the file.
    static Result<Bytes> ReadBytes(std::string_view path, std::string_view extension);
    static Result<std::string> ReadText(std::string_view path, std::string_view extension);
    static Result<Json> ReadJson(std::string_view path);

    /// The names of a folder's files, without extension, sorted ignoring case. A missing folder is empty.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    /// The full paths of all such files in and below the folder; "" is the root.
    static std::vector<std::string> ListDeep(std::string_view folder, std::string_view extension);

    // For the content tools, which write the game's own files.

    /// Where they write: the folder searched first, which is the game's assets/ or the one a test lays over it.
    /// Empty before any is set.
    static std::string ProjectFolder();
    /// Replaces the file in ProjectFolder, making the folders on its way.
    static Status Write(std::string_view path, std::string_view extension, std::string_view content);
    /// Makes the folder in ProjectFolder when it is missing.
    static Status MakeFolder(std::string_view folder);
};

}  // namespace vallundo
