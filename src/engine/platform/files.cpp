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

void (*beforeChange)() = nullptr;

void BeforeChange() {
    if (beforeChange != nullptr) {
        beforeChange();
    }
}

/// Whatever stands at a draft's place is a draft that an earlier write left, or something put in its way: a FIFO, a
/// link, an empty folder. Opened, a FIFO would hold the write until someone read it.
void ClearDraft(const std::string& draft) {
    BeforeChange();
    if (unlink(draft.c_str()) != 0 && (errno == EISDIR || errno == EPERM)) {
        rmdir(draft.c_str());
    }
}

/// A new file, readable by its owner alone: what the game keeps holds the device id, which is the key to the save and
/// to its cloud copy. Made afresh, so that nothing that appeared meanwhile in its place is opened or followed.
bool WriteToDisk(const std::string& path, std::string_view content) {
    BeforeChange();
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return false;
    }
    const OpenFile file(fdopen(descriptor, "wb"));
    if (!file) {
        close(descriptor);
        return false;
    }
    BeforeChange();
    if (std::fwrite(content.data(), 1, content.size(), file.get()) != content.size() || std::fflush(file.get()) != 0) {
        return false;
    }
    BeforeChange();
    return fsync(fileno(file.get())) == 0;
}

}  // namespace

bool FileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

bool IsMissing(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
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
    ClearDraft(draft);
    if (WriteToDisk(draft, content)) {
        BeforeChange();
        if (std::rename(draft.c_str(), path.c_str()) == 0) {
            return {};
        }
    }
    const Failure failure = SystemFailure(path, "written");
    ClearDraft(draft);
    return failure;
}

void SetBeforeFileChange(void (*hook)()) {
    beforeChange = hook;
}

}  // namespace vallundo
