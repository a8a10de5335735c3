/*
 * Keeps the component classes that register themselves, to be found by name or by C++ type, and
 * turns type names into readable ones. Both lookups answer a pointer into the registry's maps, or
 * null.
 */
#include "engine/scene/component_types.h"

#include <cxxabi.h>

#include <typeindex>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/component.h"

namespace vallundo {
namespace {

struct Registry {
    std::unordered_map<std::string_view, ComponentType> byName;
    std::unordered_map<std::type_index, ComponentType> byType;
};

Registry& Types() {
    // Made on first use, because registrations run from static initialisers in other source files,
    // whose order is not fixed.
    static Registry registry;
    return registry;
}

template <class Map, class Key>
const ComponentType* FindIn(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

}  // namespace

bool RegisterComponentType(std::string_view name, const std::type_info& type, std::unique_ptr<Component> (*make)()) {
    const ComponentType entry{name, &type, make};
    if (!Types().byName.emplace(name, entry).second) {
        Log::Fatal(fmt::format("Two component classes are named {}.", name));
    }
    Types().byType.emplace(type, entry);
    return true;
}

const ComponentType* FindComponentType(std::string_view name) {
    return FindIn(Types().byName, name);
}

const ComponentType* FindComponentType(const std::type_info& type) {
    return FindIn(Types().byType, std::type_index(type));
}

std::string TypeName(const std::type_info& type) {
    // The demangled text comes from malloc, hence std::free; if demangling fails, the raw name is
    // used. vallundo::Door ends up as Door.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = ReplaceAll(readable ? readable.get() : type.name(), "vallundo::", "");
    return ReplaceAll(name, "(anonymous namespace)::", "");
}

}  // namespace vallundo
