/*
 * Reads XML text through pugixml into the engine's own types, either as a tree or as a flat list.
 * Both ways begin in LoadDocument, so they share the parse options and the form of the error.
 * XmlElement::Parse copies the document recursively with CopyElement, down to MAX_DEPTH, and Load
 * puts reading the resource in front of it. ParseXmlNodes walks the document in a loop, and
 * LeaveNode records the element ends as it climbs. The results own their strings, so the pugixml
 * document can go when the function returns.
 */
#include "engine/data/xml.h"

#include <pugixml.hpp>

#include "engine/resources/resources.h"

namespace vallundo {
namespace {

/// False when the elements nest too deeply.
bool CopyElement(pugi::xml_node node, XmlElement& element, int depth) {
    element.Name = node.name();
    for (const pugi::xml_attribute attribute : node.attributes()) {
        element.Attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node child : node.children()) {
        // Text is joined across child elements: an element that holds "a", then a child, then "c"
        // gets the text "ac".
        if (child.type() != pugi::node_element) {
            // The root has depth 1, so an element at depth 64 may hold text but no further
            // element. The limit is tested first, so nothing is added or entered beyond it.
            element.Text += child.value();
        } else if (depth == XmlElement::MAX_DEPTH || !CopyElement(child, element.Children.emplace_back(), depth + 1)) {
            return false;
        }
    }
    return true;
}

// An element goes in before its children, which gives document order. The pointers lead into the
// tree itself and hold only while it is neither changed nor destroyed.
void Gather(const XmlElement& element, std::string_view name, std::vector<const XmlElement*>& found) {
    if (element.Name == name) {
        found.push_back(&element);
    }
    for (const XmlElement& child : element.Children) {
        Gather(child, name, found);
    }
}

Status LoadDocument(pugi::xml_document& document, std::string_view text) {
    // Whitespace alone is kept only where it is all that an element holds, so indentation between
    // elements makes no text.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        return Fail("line {}: {}", std::ranges::count(text.substr(0, parsed.offset), '\n') + 1, parsed.description());
    }
    return {};
}

// The first of several equal names wins. An empty value answers an empty view, an absent name
// nullopt. The view points into the list and must not outlive it.
std::optional<std::string_view> FindIn(const std::vector<XmlElement::Attribute>& attributes, std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &XmlElement::Attribute::Name);
    return found != attributes.end() ? std::optional<std::string_view>(found->Value) : std::nullopt;
}

/// Null for the kinds that a walk passes over.
std::optional<XmlNode> NodeOf(pugi::xml_node node) {
    switch (node.type()) {
        case pugi::node_element: {
            XmlNode element{.NodeType = XmlNode::Type::Element, .Name = node.name()};
            for (const pugi::xml_attribute attribute : node.attributes()) {
                element.Attributes.push_back({attribute.name(), attribute.value()});
            }
            return element;
        }
        case pugi::node_pcdata:
            return XmlNode{.NodeType = XmlNode::Type::Text, .Value = node.value()};
        case pugi::node_cdata:
            return XmlNode{.NodeType = XmlNode::Type::CDATA, .Value = node.value()};
        default:
            return std::nullopt;
    }
}

/// The node after the whole of `node`, closing the elements left on the way up.
pugi::xml_node LeaveNode(pugi::xml_node node, pugi::xml_node root, std::vector<XmlNode>& nodes) {
    // Leaving the text in b, where b is the last child of the root element a, adds the ends of b
    // and then a. The document node is no element and gets no end.
    while (node != root && !node.next_sibling()) {
        node = node.parent();
        if (node != root) {
            nodes.push_back({.NodeType = XmlNode::Type::EndElement, .Name = node.name()});
        }
    }
    // Having climbed to the document means that nothing follows; the null node ends the caller's
    // loop.
    return node != root ? node.next_sibling() : pugi::xml_node();
}

}  // namespace

Result<XmlElement> XmlElement::Parse(std::string_view text) {
    pugi::xml_document document;
    if (const Status loaded = LoadDocument(document, text); !loaded) {
        return loaded.Error();
    }
    XmlElement root;
    if (!CopyElement(document.document_element(), root, 1)) {
        return Fail("elements nest more than {} deep", MAX_DEPTH);
    }
    return root;
}

Result<XmlElement> XmlElement::Load(std::string_view path) {
    const Result<std::string> text = Resources::ReadText(path, ".xml");
    if (!text) {
        return text.Error();
    }
    Result<XmlElement> root = Parse(*text);
    if (!root) {
        // Parse sees only the text, so the path is put in front of its message here.
        return Fail("{}.xml: {}", path, root.Error().Message);
    }
    return root;
}

std::optional<std::string_view> XmlElement::FindAttribute(std::string_view name) const {
    return FindIn(Attributes, name);
}

const XmlElement* XmlElement::FindChild(std::string_view name) const {
    const auto found = std::ranges::find(Children, name, &XmlElement::Name);
    return found != Children.end() ? &*found : nullptr;
}

std::vector<const XmlElement*> XmlElement::FindAll(std::string_view name) const {
    std::vector<const XmlElement*> found;
    Gather(*this, name, found);
    return found;
}

std::optional<std::string_view> XmlNode::FindAttribute(std::string_view name) const {
    return FindIn(Attributes, name);
}

std::string_view XmlNodeTypeName(XmlNode::Type type) {
    switch (type) {
        case XmlNode::Type::Element:
            return "Element";
        case XmlNode::Type::Text:
            return "Text";
        case XmlNode::Type::CDATA:
            return "CDATA";
        case XmlNode::Type::EndElement:
            return "EndElement";
    }
    return "";
}

Result<std::vector<XmlNode>> ParseXmlNodes(std::string_view text) {
    pugi::xml_document document;
    if (const Status loaded = LoadDocument(document, text); !loaded) {
        return loaded.Error();
    }
    // A loop rather than recursion, so that no nesting is too deep for it.
    std::vector<XmlNode> nodes;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (std::optional<XmlNode> found = NodeOf(node)) {
            nodes.push_back(std::move(*found));
        }
        // Children come before siblings. LeaveNode adds ends only for parents that it climbs to,
        // so an element without children gets none.
        node = node.first_child() ? node.first_child() : LeaveNode(node, document, nodes);
    }
    return nodes;
}

}  // namespace vallundo
