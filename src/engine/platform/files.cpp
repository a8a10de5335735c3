#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace vallundo {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

Failure SystemFailure(const std::string& path, std::string_view deed) {
    return Fail("{} cannot be {}: {}", path, deed, std::strerror(errno));
}

/// Readable by its owner alone, even where it was left by an earlier write: what the game keeps holds the device id,
/// which is the key to the save and to its cloud copy.
bool WriteToDisk(const std::string& path, std::string_view content) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return false;
    }
    if (fchmod(descriptor, S_IRUSR | S_IWUSR) != 0) {
        close(descriptor);
        return false;
    }
    const OpenFile file(fdopen(descriptor, "wb"));
    if (!file) {
        close(descriptor);
        return false;
    }
    return std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
           std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
}

}  // namespace

bool FileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

Result<std::string> ReadFile(const std::string& path) {
    // Not blocking: a FIFO in place of the file must not hold the start until someone writes to it.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return SystemFailure(path, "read");
    }
    const OpenFile file(fdopen(descriptor, "rb"));
    if (!file) {
        close(descriptor);
        return SystemFailure(path, "read");
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return SystemFailure(path, "read");
    }
    if (!S_ISREG(status.st_mode)) {
        return Fail("{} cannot be read: it is not a file", path);
    }
    std::string content;
    std::array<char, 4096> piece;
    while (const std::size_t count = std::fread(piece.data(), 1, piece.size(), file.get())) {
        content.append(piece.data(), count);
        if (content.size() > LONGEST_FILE_BYTES) {
            return Fail("{} cannot be read: it is larger than {} bytes", path, LONGEST_FILE_BYTES);
        }
    }
    if (std::ferror(file.get()) != 0) {
        return SystemFailure(path, "read");
    }
    return content;
}

Status ReplaceFile(const std::string& path, std::string_view content) {
    const std::string draft = path + ".new";
    if (WriteToDisk(draft, content) && std::rename(draft.c_str(), path.c_str()) == 0) {
        return {};
    }
    const Failure failure = SystemFailure(path, "written");
    unlink(draft.c_str());
    return failure;
}

}  // namespace vallundo
