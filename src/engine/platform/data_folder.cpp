#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/data/crypto.h"
#include "engine/platform/files.h"

namespace vallundo {
namespace {

constexpr std::string_view FOLDER_NAME = "vallundo";
constexpr std::size_t NEW_ID_BYTES = 16;
constexpr std::size_t LONGEST_ID = 128;
constexpr int NO_FILE = -1;

struct FolderState {
    std::string path;
    std::string deviceId;
    int lockFile = NO_FILE;
    bool writable = true;
};

FolderState state;

Result<std::string> UsersDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
        return fmt::format("{}/{}", dataHome, FOLDER_NAME);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fmt::format("{}/.local/share/{}", home, FOLDER_NAME);
    }
    return Fail("Neither XDG_DATA_HOME nor HOME is set. Name a folder for the game's data with --data-dir.");
}

/// The system drops the lock with the process, however that ends. A folder that cannot be written is locked through
/// the lock file that an earlier start left there, if it did; so is one whose lock file alone cannot be written, as
/// after its folder was made writable again: the lock is the system's, whatever the file's mode.
Status Lock() {
    const std::string lockPath = DataFolder::PathOf("lock");
    state.lockFile = state.writable ? open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR) : NO_FILE;
    const int writeError = errno;
    if (state.lockFile == NO_FILE) {
        state.lockFile = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (state.lockFile == NO_FILE && state.writable) {
        return Fail("The data folder {} cannot be written: {}. Name another with --data-dir.", state.path,
                    std::strerror(writeError));
    }
    if (state.lockFile != NO_FILE && flock(state.lockFile, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return Fail("The game is already running on the data folder {}. Close it, or name another with --data-dir.",
                    state.path);
    }
    return {};
}

/// Empty unless the file holds a usable id.
std::string ReadId(const std::string& file) {
    const Result<std::string> content = ReadFile(file);
    const std::string_view id = content ? Trim(*content) : "";
    const bool usable = id.size() <= LONGEST_ID && std::ranges::all_of(id, [](char c) { return c > ' ' && c <= '~'; });
    return usable ? std::string(id) : "";
}

/// The save game cannot be read without the id, so it is kept twice, and a damaged one is not replaced unasked.
Status LoadDeviceId() {
    const std::array files{DataFolder::PathOf("device-id"), DataFolder::PathOf("device-id.copy")};
    state.deviceId = ReadId(files[0]).empty() ? ReadId(files[1]) : ReadId(files[0]);
    if (state.deviceId.empty() && FileExists(files[0])) {
        return Fail("{} is damaged, and the saved game needs it. Restore it, or delete it to start anew.", files[0]);
    }
    if (state.deviceId.empty()) {
        const Result<Bytes> bytes = UnguessableBytes(NEW_ID_BYTES);
        if (!bytes) {
            return bytes.Error();
        }
        state.deviceId = fmt::format("{:02x}", fmt::join(*bytes, ""));
    }
    for (const std::string& file : files) {
        if (!state.writable) {
            break;
        }
        if (ReadId(file) != state.deviceId) {
            if (Status status = ReplaceFile(file, state.deviceId); !status) {
                return status;
            }
        }
        // An id kept by an earlier version may still be readable by all; only its owner needs it.
        chmod(file.c_str(), S_IRUSR | S_IWUSR);
    }
    return {};
}

}  // namespace

Status DataFolder::Open(const std::string& folder) {
    Close();
    const Result<std::string> path = folder.empty() ? UsersDataFolder() : folder;
    if (!path) {
        return path.Error();
    }
    state.path = *path;
    std::error_code error;
    std::filesystem::create_directories(state.path, error);
    if (error) {
        return Fail("The data folder {} cannot be made: {}. Name another with --data-dir.", *path, error.message());
    }
    state.writable = access(state.path.c_str(), W_OK) == 0;
    if (!state.writable) {
        Log::Warning("The data folder {} cannot be written: {}. The game plays, but saves nothing.", state.path,
                     std::strerror(errno));
    }
    const Status status = Lock();
    return status ? LoadDeviceId() : status;
}

bool DataFolder::IsWritable() {
    return state.writable;
}

void DataFolder::Close() {
    if (state.lockFile != NO_FILE) {
        close(state.lockFile);
    }
    state = {};
}

std::string DataFolder::PathOf(std::string_view fileName) {
    return std::filesystem::path(state.path) / fileName;
}

const std::string& DataFolder::DeviceId() {
    return state.deviceId;
}

Result<std::string> DataFolder::KeepAside(std::string_view stem, std::string_view text) {
    for (int number = 1;; ++number) {
        const std::string path = PathOf(fmt::format("{}-{}.txt", stem, number));
        if (!FileExists(path)) {
            const Status status = ReplaceFile(path, text);
            return status ? Result<std::string>(path) : status.Error();
        }
        if (const Result<std::string> kept = ReadFile(path); kept && *kept == text) {
            return path;
        }
    }
}

}  // namespace vallundo
