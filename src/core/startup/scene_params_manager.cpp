/*
 * Keeps one program-wide store with two independent parts, a last-in, first-out stack and a keyed
 * table. Locking stops only pushes; pops, purges and keyed writes go on. A state reset replaces
 * the whole store, lock included.
 */
#include "core/startup/scene_params_manager.h"

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/scene/component.h"

namespace vallundo {
namespace {

SceneParamsManager instance;
const StateReset RESET([] { instance = {}; });

}  // namespace

SceneParamsManager* SceneParamsManager::Instance() {
    return &instance;
}

void SceneParamsManager::Push(std::any parameter) {
    if (!locked) {
        queue.push_back(std::move(parameter));
    } else if (const std::string* text = std::any_cast<std::string>(&parameter)) {
        Log::Info("Locked: {}", *text);
    } else {
        Log::Info("Locked: {}", parameter.has_value() ? TypeName(parameter.type()) : "");
    }
}

std::any SceneParamsManager::Pop() {
    if (queue.empty()) {
        return {};
    }
    std::any top = std::move(queue.back());
    queue.pop_back();
    return top;
}

std::any SceneParamsManager::GetObject(std::string_view key, std::any fallback, bool clear) {
    const auto entry = dic.find(key);
    if (entry == dic.end()) {
        return fallback;
    }
    // Copied before the erase destroys the entry. With `clear` set the entry goes even when a
    // typed getter then rejects its value.
    std::any value = entry->second;
    if (clear) {
        dic.erase(entry);
    }
    return value;
}

std::optional<std::string> SceneParamsManager::GetString(std::string_view key, std::string fallback, bool clear) {
    // The fallback travels as a std::string, so a missing key passes the same cast as stored text.
    const std::any value = GetObject(key, std::move(fallback), clear);
    const std::string* text = std::any_cast<std::string>(&value);
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace vallundo
