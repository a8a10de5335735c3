#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace vallundo {

/// An element of an XML document, with all that is below it. Entities are resolved and comments dropped.
struct XmlElement {
    struct Attribute {
        std::string Name;
        std::string Value;
    };

    static constexpr int MAX_DEPTH = 64;

    /// Both answer the root element. A failure names the line.
    static Result<XmlElement> Parse(std::string_view text);
    /// From assets/, by its path without ".xml".
    static Result<XmlElement> Load(std::string_view path);

    std::string Name;
    std::string Text;  ///< Its own, not that of its children.
    std::vector<Attribute> Attributes;
    std::vector<XmlElement> Children;

    std::optional<std::string_view> FindAttribute(std::string_view name) const;
    /// The first child of that name, or null.
    const XmlElement* FindChild(std::string_view name) const;
    /// This element and those at any depth below it that have the name, in document order.
    std::vector<const XmlElement*> FindAll(std::string_view name) const;
};

}  // namespace vallundo
