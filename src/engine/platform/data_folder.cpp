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
    std::vector<std::string> deviceIdCandidates;
    int lockFile = NO_FILE;
    bool folderWritable = true;
    std::string heldBecause;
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
/// after its folder was made writable again: the lock is the system's, whatever the file's mode. A lock file that
/// cannot be opened at all leaves the folder unlocked, and so it is not written.
Status Lock() {
    const std::string lockPath = DataFolder::PathOf("lock");
    // Not blocking: a FIFO in its place must not hold the start.
    constexpr int FLAGS = O_NONBLOCK | O_CLOEXEC;
    state.lockFile =
        state.folderWritable ? open(lockPath.c_str(), O_RDWR | O_CREAT | FLAGS, S_IRUSR | S_IWUSR) : NO_FILE;
    std::string fault = std::strerror(errno);
    if (state.lockFile == NO_FILE) {
        state.lockFile = open(lockPath.c_str(), O_RDONLY | FLAGS);
    }
    struct stat status {};
    if (state.lockFile != NO_FILE && (fstat(state.lockFile, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(state.lockFile);
        state.lockFile = NO_FILE;
        fault = "it is not a file";
    }
    if (state.lockFile == NO_FILE && state.folderWritable) {
        DataFolder::KeepAsItIs(fmt::format("The lock file {} cannot be opened: {}", lockPath, fault));
    }
    if (state.lockFile != NO_FILE && flock(state.lockFile, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return Fail("The game is already running on the data folder {}. Close it, or name another with --data-dir.",
                    state.path);
    }
    return {};
}

/// One of the two files that hold the device id, as it was found.
struct IdFile {
    std::string path;
    std::string id;       ///< Empty unless the file holds a usable id.
    std::string trouble;  ///< Why it does not, when it is there.
};

bool Usable(std::string_view id) {
    return !id.empty() && id.size() <= LONGEST_ID &&
           std::ranges::all_of(id, [](char c) { return c > ' ' && c <= '~'; });
}

IdFile ReadIdFile(const std::string& path) {
    IdFile file{.path = path};
    if (IsMissing(path)) {
        return file;
    }
    const Result<std::string> content = ReadFile(path);
    if (!content) {
        file.trouble = content.Error().Message;
        return file;
    }
    const std::string_view id = Trim(*content);
    if (Usable(id)) {
        file.id = id;
    } else {
        file.trouble = fmt::format("{} is damaged", path);
    }
    return file;
}

/// Writes the id into both files where they do not hold it already. A file that cannot be replaced, such as a folder
/// in its place, is left for the next start.
void WriteDeviceId() {
    for (const std::string_view name : {DataFolder::DEVICE_ID_NAME, DataFolder::DEVICE_ID_COPY_NAME}) {
        const std::string path = DataFolder::PathOf(name);
        if (ReadIdFile(path).id != state.deviceId) {
            if (const Status status = ReplaceFile(path, state.deviceId); !status) {
                Log::Warning("{}", status.Error().Message);
                continue;
            }
        }
        // An id kept by an earlier version may still be readable by all; only its owner needs it.
        chmod(path.c_str(), S_IRUSR | S_IWUSR);
    }
}

/// The save game cannot be read without the id, so it is kept twice. Two files that disagree are both kept until
/// SettleDeviceId names the one that is right; two that are both unusable, or one when the other is missing, stop
/// every write.
Status LoadDeviceId() {
    const std::array files{ReadIdFile(DataFolder::PathOf(DataFolder::DEVICE_ID_NAME)),
                           ReadIdFile(DataFolder::PathOf(DataFolder::DEVICE_ID_COPY_NAME))};
    for (const IdFile& file : files) {
        if (!file.id.empty() && std::ranges::count(state.deviceIdCandidates, file.id) == 0) {
            state.deviceIdCandidates.push_back(file.id);
        }
    }
    if (!state.deviceIdCandidates.empty()) {
        state.deviceId = state.deviceIdCandidates.front();
        // With one usable id the other file holds none that could be right; with two, the save tells.
        if (state.deviceIdCandidates.size() == 1 && DataFolder::IsWritable()) {
            WriteDeviceId();
        }
        return {};
    }
    const Result<Bytes> bytes = UnguessableBytes(NEW_ID_BYTES);
    if (!bytes) {
        return bytes.Error();
    }
    state.deviceId = fmt::format("{:02x}", fmt::join(*bytes, ""));
    for (const IdFile& file : files) {
        if (!file.trouble.empty()) {
            DataFolder::KeepAsItIs(fmt::format("{}, and the saved game needs it", file.trouble));
        }
    }
    if (DataFolder::IsWritable()) {
        WriteDeviceId();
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
    state.folderWritable = access(state.path.c_str(), W_OK) == 0;
    if (!state.folderWritable) {
        Log::Warning("The data folder {} cannot be written: {}. The game plays, but saves nothing.", state.path,
                     std::strerror(errno));
    }
    // A folder of another user's, say: what it holds is there but cannot be read, which is not the same as empty.
    if (access(state.path.c_str(), X_OK) != 0) {
        KeepAsItIs(
            fmt::format("The saved game cannot be read: the folder is closed to this user ({})", std::strerror(errno)));
    }
    const Status status = Lock();
    return status ? LoadDeviceId() : status;
}

bool DataFolder::IsWritable() {
    return state.folderWritable && state.heldBecause.empty();
}

bool DataFolder::IsFolderWritable() {
    return state.folderWritable;
}

void DataFolder::KeepAsItIs(std::string why) {
    if (!state.heldBecause.empty()) {
        return;
    }
    Log::Warning("{}. The game plays, but saves nothing, and leaves its files as they are.", why);
    state.heldBecause = std::move(why);
}

const std::string& DataFolder::HeldBecause() {
    return state.heldBecause;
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

const std::vector<std::string>& DataFolder::DeviceIdCandidates() {
    return state.deviceIdCandidates;
}

void DataFolder::SettleDeviceId(const std::string& id) {
    state.deviceId = id;
    state.deviceIdCandidates = {id};
    if (IsWritable()) {
        WriteDeviceId();
    }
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
