#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

namespace vallundo {

class Component;

/// A class that REGISTER_COMPONENT has made known.
struct ComponentType {
    std::string_view Name;
    const std::type_info* Type = nullptr;
    std::unique_ptr<Component> (*Make)() = nullptr;
};

/// Null for a class that was not registered.
const ComponentType* FindComponentType(std::string_view name);
const ComponentType* FindComponentType(const std::type_info& type);

}  // namespace vallundo
