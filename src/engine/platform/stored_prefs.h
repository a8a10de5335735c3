#pragma once

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace vallundo {

/// The stored preferences: ints, floats and UTF-8 texts by key. Asking for a key as another kind answers the default.
///
/// They are one file in the data folder, replaced atomically, with a copy beside it that stands in when the file is
/// damaged. They write themselves a second after a change, and at a scene load, a loss of focus and the program's end.
class StoredPrefs {
public:
    static constexpr std::string_view FILE_NAME = "preferences.json";
    static constexpr std::string_view COPY_NAME = "preferences.copy.json";

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    /// The text that the copy held under that key at the start, or empty: for a value that the first file holds but
    /// that cannot be used.
    static std::string GetStringOfCopy(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Runs each time the preferences have opened, before anything can write them: the game checks what they hold.
    static void SetOpenCheck(void (*check)());

    /// Writes pending changes now. A failure is logged, leaves the old file, and is tried again later.
    static void Save();
    /// The last write failed, and no write has worked since. A folder that cannot be written is never tried.
    static bool LastWriteFailed();
    /// Why the last write replaced one of the two files but not the other, which then holds the values alone; empty
    /// when it replaced both, or neither.
    static const std::string& OneFileUnwritten();

private:
    friend class PlatformServices;

    /// A file that cannot be read is read from the other, and set aside before anything replaces it. When neither can
    /// be read, the store starts empty and the data folder is kept as it is.
    static void Open();
    static void ReadBothFiles();
    static void Advance(float realSeconds);
    static void Close();
};

}  // namespace vallundo
