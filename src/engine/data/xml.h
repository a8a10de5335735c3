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

/// One node of a document as a reader walking through it meets them.
struct XmlNode {
    enum class Type { Element, Text, CDATA, EndElement };

    Type NodeType = Type::Element;
    std::string Name;   ///< Of an element or of its end; empty for text.
    std::string Value;  ///< Of text; empty for an element.
    std::vector<XmlElement::Attribute> Attributes;

    std::optional<std::string_view> FindAttribute(std::string_view name) const;
};

/// "Element", "Text", "CDATA" or "EndElement".
std::string_view XmlNodeTypeName(XmlNode::Type type);

/// Every node in document order: the start of each element, each piece of text, and the end of each element that
/// holds something (an empty element has no end of its own). Comments are dropped. A failure names the line.
Result<std::vector<XmlNode>> ParseXmlNodes(std::string_view text);

}  // namespace vallundo
