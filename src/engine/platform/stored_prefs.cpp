#include "engine/platform/stored_prefs.h"

#include "engine/base/log.h"
#include "engine/data/json.h"
#include "engine/math/scalar.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"

namespace vallundo {
namespace {

constexpr float SAVE_DELAY_SECONDS = 1.0f;
constexpr float RETRY_SECONDS = 5.0f;

struct Store {
    Json values = Json::Object();
    Json copyValues;                        ///< What the copy held at the start, when it could be read.
    std::optional<float> secondsUntilSave;  ///< Set while changes are pending.
    bool open = false;
    bool lastWriteFailed = false;
    std::string oneFileUnwritten;  ///< Why one file was not replaced while the other was.
};

Store store;

void (*&OpenCheck())() {
    static void (*check)() = nullptr;
    return check;
}

void NoteChange() {
    store.secondsUntilSave = store.secondsUntilSave.value_or(SAVE_DELAY_SECONDS);
}

void Set(std::string_view key, Json value) {
    const Json& old = store.values[key];
    if (old != value || old.IsInteger() != value.IsInteger()) {
        store.values.Set(key, std::move(value));
        NoteChange();
    }
}

/// One of the two files, as it was found.
struct PrefsFile {
    std::string path;
    Json values;          ///< An object when the file was read.
    std::string text;     ///< What a damaged file held.
    std::string trouble;  ///< Why it was not read, when it is there.

    bool Read() const { return values.IsObject(); }
    bool Damaged() const { return !trouble.empty() && !Read(); }
};

PrefsFile ReadPrefsFile(std::string_view fileName) {
    PrefsFile file{.path = DataFolder::PathOf(fileName)};
    if (IsMissing(file.path)) {
        return file;
    }
    Result<std::string> text = ReadFile(file.path);
    if (!text) {
        file.trouble = text.Error().Message;
        return file;
    }
    if (Result<Json> values = Json::Parse(*text); values && values->IsObject()) {
        file.values = std::move(*values);
        return file;
    }
    file.trouble = fmt::format("{} is damaged", file.path);
    file.text = std::move(*text);
    return file;
}

/// Before the other file's values replace it. A damaged file that cannot be kept aside stops every write.
void KeepAside(const PrefsFile& file) {
    if (file.text.empty() || !DataFolder::IsWritable()) {
        return;
    }
    const Result<std::string> kept = DataFolder::KeepAside("damaged-preferences", file.text);
    if (kept) {
        Log::Warning("{}; it is kept as {}", file.trouble, *kept);
    } else {
        DataFolder::KeepAsItIs(fmt::format("{}, and {}", file.trouble, kept.Error().Message));
    }
}

/// What a write of both files left.
struct Written {
    Status first;
    Status copy;

    bool Failed() const { return !first && !copy; }
    bool Whole() const { return first && copy; }
    /// Why one file was not replaced while the other was; empty when both or neither were.
    std::string OneFileUnwritten() const {
        if (Failed() || Whole()) {
            return {};
        }
        return first ? copy.Error().Message : first.Error().Message;
    }
};

/// The copy only after the first: a copy newer than a first file that can still be read would be passed over at the
/// next start. A first file that cannot be replaced, such as a folder in its place, cannot be read either, so the
/// copy is written all the same: the next start reads it.
Written WriteBothFiles() {
    const std::string text = store.values.ToText();
    Written written{.first = ReplaceFile(DataFolder::PathOf(StoredPrefs::FILE_NAME), text)};
    written.copy = ReplaceFile(DataFolder::PathOf(StoredPrefs::COPY_NAME), text);
    return written;
}

}  // namespace

int StoredPrefs::GetInt(std::string_view key, int fallback) {
    const Json& value = store.values[key];
    return value.IsInteger() ? TruncateToInt(value.AsNumber()) : fallback;
}

float StoredPrefs::GetFloat(std::string_view key, float fallback) {
    const Json& value = store.values[key];
    return value.IsNumber() && !value.IsInteger() ? value.AsFloat() : fallback;
}

std::string StoredPrefs::GetString(std::string_view key, std::string_view fallback) {
    const Json& value = store.values[key];
    return value.IsString() ? value.AsString() : std::string(fallback);
}

void StoredPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void StoredPrefs::SetFloat(std::string_view key, float value) {
    Set(key, double{value});
}

void StoredPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

bool StoredPrefs::HasKey(std::string_view key) {
    return store.values.Find(key) != nullptr;
}

void StoredPrefs::DeleteKey(std::string_view key) {
    if (HasKey(key)) {
        store.values.Remove(key);
        NoteChange();
    }
}

void StoredPrefs::DeleteAll() {
    store.values = Json::Object();
    NoteChange();
}

void StoredPrefs::Save() {
    if (!store.open || !store.secondsUntilSave || !DataFolder::IsWritable()) {
        return;
    }
    const Written written = WriteBothFiles();
    if (written.Failed() && !store.lastWriteFailed) {
        Log::Error("The preferences are not saved: {}", written.first.Error().Message);
    }
    std::string oneFileUnwritten = written.OneFileUnwritten();
    if (!oneFileUnwritten.empty() && oneFileUnwritten != store.oneFileUnwritten) {
        Log::Warning("The preferences are saved in one file only: {}", oneFileUnwritten);
    }
    store.lastWriteFailed = written.Failed();
    store.oneFileUnwritten = std::move(oneFileUnwritten);
    // One file that holds the values keeps them: the other is tried again at the next change.
    store.secondsUntilSave = written.Failed() ? std::optional(RETRY_SECONDS) : std::nullopt;
}

bool StoredPrefs::LastWriteFailed() {
    return store.lastWriteFailed;
}

const std::string& StoredPrefs::OneFileUnwritten() {
    return store.oneFileUnwritten;
}

std::string StoredPrefs::GetStringOfCopy(std::string_view key) {
    const Json* value = store.copyValues.IsObject() ? store.copyValues.Find(key) : nullptr;
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

void StoredPrefs::SetOpenCheck(void (*check)()) {
    OpenCheck() = check;
}

void StoredPrefs::Open() {
    ReadBothFiles();
    if (OpenCheck() != nullptr) {
        OpenCheck()();
    }
}

void StoredPrefs::ReadBothFiles() {
    store = {};
    const PrefsFile first = ReadPrefsFile(FILE_NAME);
    const PrefsFile copy = ReadPrefsFile(COPY_NAME);
    store.open = true;
    if (!first.Read() && !copy.Read()) {
        const PrefsFile& troubled = first.trouble.empty() ? copy : first;
        if (!troubled.trouble.empty()) {
            DataFolder::KeepAsItIs(fmt::format("{}, and so is its copy", troubled.trouble));
        }
        return;
    }
    const PrefsFile& good = first.Read() ? first : copy;
    const PrefsFile& other = first.Read() ? copy : first;
    store.values = good.values;
    store.copyValues = copy.values;
    if (other.Read()) {
        // Not rewritten yet: until the game has read what the first file holds, the copy may be the better one.
        return;
    }
    if (!other.trouble.empty()) {
        Log::Warning("{}; the game reads {}", other.trouble, good.path);
    }
    KeepAside(other);
    NoteChange();
}

void StoredPrefs::Advance(float realSeconds) {
    if (!store.secondsUntilSave) {
        return;
    }
    *store.secondsUntilSave -= realSeconds;
    if (*store.secondsUntilSave <= 0.0f) {
        Save();
    }
}

void StoredPrefs::Close() {
    Save();
    store = {};
}

}  // namespace vallundo
