/*
 * Finds, lists, reads and writes files under an ordered list of root folders. Locate takes the
 * first root that holds a file, and ReadBytes, ReadText and ReadJson build on one another above
 * it, passing failures up. Listing merges the roots, while writing goes to the first alone.
 * UseInstalledAssets replaces the whole list, so roots added before it are lost.
 */
#include "engine/resources/resources.h"

#include <filesystem>
#include <fstream>

#include "engine/base/text.h"
#include "engine/platform/files.h"

namespace vallundo {
namespace {

namespace fs = std::filesystem;

/// Searched from the first to the last.
std::vector<std::string> roots;

// The link names the running binary, whatever the working directory is. If it cannot be read, the
// folder is an empty path.
fs::path ProgramFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

// Compares whole parts between slashes: "a/../b" is refused, while "a..b" passes. A zero byte is
// refused because system calls would end the path there.
bool StaysInside(std::string_view path) {
    if (path.starts_with('/') || path.find('\0') != path.npos) {
        return false;
    }
    return std::ranges::count(Split(path, '/'), "..") == 0;
}

/// The files that `Iterator` finds in the folder of every root, relative to that folder and without extension.
template <class Iterator>
std::vector<std::string> ListWith(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    if (!StaysInside(folder)) {
        return names;
    }
    for (const std::string& root : roots) {
        const fs::path start = fs::path(root) / folder;
        std::error_code error;
        // A root without this folder sets the error at once and adds nothing; an error on the way
        // ends the walk of that root, keeping the names found so far.
        for (Iterator entry(start, error); !error && entry != Iterator(); entry.increment(error)) {
            if (entry->path().extension() == extension) {
                // A file Tutorial/Jumps.png below the start becomes "Tutorial/Jumps".
                names.push_back(entry->path().lexically_relative(start).replace_extension().string());
            }
        }
    }
    // The exact sort puts equal names from several roots side by side for unique to drop. The
    // stable sort then keeps names that differ only in case in a fixed order: "B", "a", "b" become
    // "a", "B", "b".
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::ranges::stable_sort(names, LessIgnoringCase);
    return names;
}

}  // namespace

Status Resources::UseInstalledAssets() {
    std::error_code error;
    const fs::path programFolder = ProgramFolder();
    for (const char* place : {"assets", "../assets", "../share/vallundo/assets"}) {
        // Works on the text alone: /x/bin with ../assets becomes /x/assets, whether or not it
        // exists.
        const fs::path folder = (programFolder / place).lexically_normal();
        if (fs::is_directory(folder, error)) {
            roots = {folder.string()};
            return {};
        }
    }
    return Fail(
        "The game's assets/ folder is not in {}, above it, or in ../share/vallundo/ as an install puts it. Start the "
        "game with ./play, or install it again.",
        programFolder.string());
}

void Resources::AddRoot(std::string folder) {
    // In front, so that its files hide those of the same path in earlier roots.
    roots.insert(roots.begin(), std::move(folder));
}

void Resources::AddTestAssets() {
    AddRoot((ProgramFolder() / "../tests/assets").lexically_normal());
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    return Locate(path, extension).has_value();
}

std::optional<std::string> Resources::Locate(std::string_view path, std::string_view extension) {
    if (!StaysInside(path)) {
        return std::nullopt;
    }
    for (const std::string& root : roots) {
        std::string file = fmt::format("{}/{}{}", root, path, extension);
        std::error_code error;
        if (fs::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

Result<Bytes> Resources::ReadBytes(std::string_view path, std::string_view extension) {
    const std::optional<std::string> file = Locate(path, extension);
    if (!file) {
        return Fail("{}{}: no such file in assets/", path, extension);
    }
    // Opened at its end, so that tellg answers the file's size.
    std::ifstream stream(*file, std::ios::binary | std::ios::ate);
    Bytes bytes(stream ? static_cast<std::size_t>(stream.tellg()) : 0);
    // A stream that did not open fails here too, since seekg leaves it failed. An empty file reads
    // zero bytes and succeeds.
    if (!stream.seekg(0).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) {
        return Fail("{}{}: cannot be read", path, extension);
    }
    return bytes;
}

Result<std::string> Resources::ReadText(std::string_view path, std::string_view extension) {
    const Result<Bytes> bytes = ReadBytes(path, extension);
    if (!bytes) {
        return bytes.Error();
    }
    return std::string(AsText(*bytes));
}

Result<Json> Resources::ReadJson(std::string_view path) {
    const Result<std::string> text = ReadText(path, ".json");
    if (!text) {
        return text.Error();
    }
    Result<Json> json = Json::Parse(*text);
    if (!json) {
        // The parser is given only the text, so the file's name is added here.
        return Fail("{}.json: {}", path, json.Error().Message);
    }
    return json;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    return ListWith<fs::directory_iterator>(folder, extension);
}

std::vector<std::string> Resources::ListDeep(std::string_view folder, std::string_view extension) {
    std::vector<std::string> paths = ListWith<fs::recursive_directory_iterator>(folder, extension);
    for (std::string& path : paths) {
        // ListWith answers names relative to the folder; with the folder put back, each can be
        // passed to the reading methods with the same extension.
        path = (fs::path(folder) / path).string();
    }
    return paths;
}

std::string Resources::ProjectFolder() {
    return roots.empty() ? std::string() : roots.front();
}

Status Resources::MakeFolder(std::string_view folder) {
    const std::string project = ProjectFolder();
    if (project.empty() || !StaysInside(folder)) {
        return Fail("{}: not a folder of assets/", folder);
    }
    const fs::path place = fs::path(project) / folder;
    std::error_code error;
    fs::create_directories(place, error);
    // A folder that already exists is no error, so making it twice succeeds.
    if (error) {
        return Fail("{} cannot be made: {}", place.string(), error.message());
    }
    return {};
}

Status Resources::Write(std::string_view path, std::string_view extension, std::string_view content) {
    const std::string project = ProjectFolder();
    if (project.empty() || !StaysInside(path)) {
        return Fail("{}{}: not a file of assets/", path, extension);
    }
    // A path without a slash has an empty parent, which stands for the project folder itself.
    if (const Status made = MakeFolder(fs::path(path).parent_path().string()); !made) {
        return made;
    }
    return ReplaceFile(fmt::format("{}/{}{}", project, path, extension), content);
}

}  // namespace vallundo
