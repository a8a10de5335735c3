#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/text.h"

namespace vallundo {

/// Hands values from one scene to the next: on a stack, or by key.
class SceneParamsManager {
public:
    static SceneParamsManager* Instance();

    /// Refused, with a line in the log, while locked.
    void Push(std::any parameter);
    /// No value when the stack is empty.
    std::any Pop();
    bool IsEmpty() const { return queue.empty(); }
    void Purge() { queue.clear(); }
    void Lock() { locked = true; }
    void Unlock() { locked = false; }

    void SetObject(std::string_view key, std::any value) { dic[std::string(key)] = std::move(value); }
    void SetInt(std::string_view key, int value) { SetObject(key, value); }
    void SetFloat(std::string_view key, float value) { SetObject(key, value); }
    void SetBool(std::string_view key, bool value) { SetObject(key, value); }
    void SetString(std::string_view key, std::string value) { SetObject(key, std::move(value)); }

    /// `clear` removes the entry. The number and flag forms answer the default for a value of another type too,
    /// where a value of the wrong type is a caller's mistake with no answer of its own.
    std::any GetObject(std::string_view key, std::any fallback, bool clear = false);
    int GetInt(std::string_view key, int fallback, bool clear = false) { return Get(key, fallback, clear); }
    float GetFloat(std::string_view key, float fallback, bool clear = false) { return Get(key, fallback, clear); }
    bool GetBool(std::string_view key, bool fallback, bool clear = false) { return Get(key, fallback, clear); }
    /// The default for a missing key; none for a value that is not text.
    std::optional<std::string> GetString(std::string_view key, std::string fallback, bool clear = false);

private:
    template <class T>
    T Get(std::string_view key, T fallback, bool clear) {
        const std::any value = GetObject(key, {}, clear);
        const T* typed = std::any_cast<T>(&value);
        return typed != nullptr ? *typed : fallback;
    }

    std::vector<std::any> queue;
    TextMap<std::any> dic;
    bool locked = false;
};

}  // namespace vallundo
