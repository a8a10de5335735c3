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
    std::optional<float> secondsUntilSave;  ///< Set while changes are pending.
    bool open = false;
    bool lastWriteFailed = false;
};

Store store;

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

/// The file's values; null when it is missing, or damaged and now kept aside.
Result<Json> ReadOrKeepAside(std::string_view fileName) {
    const std::string path = DataFolder::PathOf(fileName);
    if (!FileExists(path)) {
        return Json();
    }
    const Result<std::string> text = ReadFile(path);
    if (!text) {
        return text.Error();
    }
    if (Result<Json> values = Json::Parse(*text); values && values->IsObject()) {
        return values;
    }
    if (!DataFolder::IsWritable()) {
        Log::Warning("{} is damaged; it stays as it is", path);
        return Json();
    }
    const Result<std::string> kept = DataFolder::KeepAside("damaged-preferences", *text);
    if (!kept) {
        return Fail("{} is damaged, and {}", path, kept.Error().Message);
    }
    Log::Warning("{} is damaged; it is kept as {}", path, *kept);
    return Json();
}

Status WriteBothFiles() {
    const std::string text = store.values.ToText();
    const Status status = ReplaceFile(DataFolder::PathOf(StoredPrefs::FILE_NAME), text);
    return status ? ReplaceFile(DataFolder::PathOf(StoredPrefs::COPY_NAME), text) : status;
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
    const Status status = WriteBothFiles();
    if (!status && !store.lastWriteFailed) {
        Log::Error("The preferences are not saved: {}", status.Error().Message);
    }
    store.lastWriteFailed = !status;
    store.secondsUntilSave = status ? std::nullopt : std::optional(RETRY_SECONDS);
}

bool StoredPrefs::LastWriteFailed() {
    return store.lastWriteFailed;
}

Status StoredPrefs::Open() {
    store = {};
    for (const std::string_view fileName : {FILE_NAME, COPY_NAME}) {
        Result<Json> values = ReadOrKeepAside(fileName);
        if (!values) {
            return values.Error();
        }
        if (values->IsObject()) {
            store.values = std::move(*values);
            break;
        }
        if (FileExists(DataFolder::PathOf(COPY_NAME))) {
            NoteChange();
        }
    }
    store.open = true;
    return {};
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
