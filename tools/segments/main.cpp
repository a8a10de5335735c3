// Compiles the track's segments from art/segments/ into assets/Segments/. Run it from the project's root.
// With --check it writes nothing, and fails when a compiled file is missing, left over or out of date.

#include <fstream>
#include <list>

#include "segments/segment_compiler.h"
#include "track/segments/segments_loader.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCES = "art/segments";
const fs::path COMPILED = "assets/Segments";
const fs::path ITEMS = "assets/Items";
constexpr std::string_view SOURCE_EXTENSION = ".seg";
/// The folders of assets/Items/ whose items are in nobody's way.
const std::set<fs::path> HARMLESS_GROUPS = {"Pickups", "Scenery", "Background", "Platforms", "Tutorial"};

// A missing folder counts as empty instead of throwing, which covers a first run without compiled
// files. The set keeps the paths sorted, so work and messages come in a steady order.
std::set<fs::path> FilesBelow(const fs::path& folder, std::string_view extension) {
    std::set<fs::path> files;
    std::error_code missingFolder;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missingFolder)) {
        if (entry.path().extension() == extension) {
            files.insert(entry.path());
        }
    }
    return files;
}

// Shared sources only lend their patterns to others and are not compiled themselves.
bool IsShared(const fs::path& source) {
    return source.filename().string().starts_with('_');
}

// A file that cannot be opened reads as no bytes, so a missing one differs from any compiled
// segment.
bool Holds(const fs::path& file, const Bytes& bytes) {
    std::ifstream stream(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), {}) == bytes;
}

// One run over all sources. The library it fills holds pointers into `sharedLines`, so a Batch
// must not be copied once patterns are in.
class Batch {
public:
    explicit Batch(bool onlyCheck) : checking(onlyCheck) {}

    /// Answers the number of faults, all of which it has printed.
    int Run() {
        for (const fs::path& item : FilesBelow(ITEMS, ".json")) {
            // True for an item that is in the way. Only the folder directly above the file
            // decides, and the key is the bare file name, so names have to be unique across
            // folders.
            library.Items[item.stem().string()] = !HARMLESS_GROUPS.contains(item.parent_path().filename());
        }
        const std::set<fs::path> sources = FilesBelow(SOURCES, SOURCE_EXTENSION);
        // All shared files are read before any segment is compiled, since a segment may come
        // before the file whose pattern it uses.
        for (const fs::path& source : sources) {
            Report(IsShared(source) ? AddPatterns(source) : Status());
        }
        std::set<fs::path> leftOver = FilesBelow(COMPILED, SegmentsLoader::EXTENSION);
        for (const fs::path& source : sources) {
            const fs::path name = source.lexically_relative(SOURCES).replace_extension();
            // `art/segments/a/b.seg` has the name `a/b`, and the extension is appended to that.
            // Replacing it here instead would cut a name that contains a dot.
            const fs::path target = (COMPILED / name).concat(SegmentsLoader::EXTENSION);
            // Done before compiling, so a source with a fault does not cost its last compiled
            // file.
            leftOver.erase(target);
            Report(IsShared(source) ? Status() : Compile(source, name, target));
        }
        for (const fs::path& file : leftOver) {
            // When checking, the first operand stops the removal, and the file is reported
            // instead.
            Report(!checking && fs::remove(file) ? Status() : Fail("{}: has no source", file.string()));
        }
        return faults;
    }

private:
    void Report(const Status& status) {
        if (!status) {
            fmt::print(stderr, "{}\n", status.Error().Message);
            ++faults;
        }
    }

    Status AddPatterns(const fs::path& source) {
        const Result<std::vector<Line>> lines = ReadSource(source);
        if (!lines) {
            return lines.Error();
        }
        for (const Line& line : *lines) {
            if (line.Name != "pattern" || line.Words.empty() || library.SharedPatterns.contains(line.Words.front())) {
                return Fail("{}: a shared file holds only patterns, each with a name of its own", line.Place);
            }
            // The line is copied into a list because `lines` ends with this method, and because a
            // list, unlike a vector, leaves its elements in place as it grows.
            library.SharedPatterns[line.Words.front()] = &sharedLines.emplace_back(line);
        }
        return {};
    }

    Status Compile(const fs::path& source, const fs::path& name, const fs::path& target) const {
        const Result<std::vector<Line>> lines = ReadSource(source);
        if (!lines) {
            return lines.Error();
        }
        const Result<std::shared_ptr<SegmentSequence>> segment = SegmentCompiler(library, name).Compile(*lines);
        if (!segment) {
            return segment.Error();
        }
        const Bytes bytes = DataSerializer::Serialize<SegmentFactory>(**segment);
        // Leaves an unchanged file untouched. The comparison relies on a source giving the same
        // bytes on every run, random draws included.
        if (Holds(target, bytes)) {
            return {};
        }
        return checking ? Fail("{}: is out of date; run tools/bake segments", target.string()) : Write(target, bytes);
    }

    static Status Write(const fs::path& file, const Bytes& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream stream(file, std::ios::binary);
        // Flushing inside the condition brings a failed write to light here; the stream's
        // destructor would swallow it.
        if (!(stream << AsText(bytes) << std::flush)) {
            return Fail("{}: cannot be written", file.string());
        }
        fmt::print("wrote {}\n", file.string());
        return {};
    }

    bool checking;
    SegmentLibrary library;
    std::list<Line> sharedLines;
    int faults = 0;
};

}  // namespace
}  // namespace vallundo

int main(int argc, char** argv) {
    const bool onlyCheck = argc == 2 && std::string_view(argv[1]) == "--check";
    // The folder check also guards the compiled files: without sources, all of them would count as
    // left over and be removed.
    if ((argc > 1 && !onlyCheck) || !std::filesystem::is_directory(vallundo::SOURCES)) {
        fmt::print(stderr, "usage, from the project's root: vallundo-segments [--check]\n");
        return 2;
    }
    // The count is reduced to 1 because systems may keep only the low eight bits of an exit code,
    // and 256 faults would then look like success.
    return vallundo::Batch(onlyCheck).Run() == 0 ? 0 : 1;
}
