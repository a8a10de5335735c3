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
        if (child.type() != pugi::node_element) {
            element.Text += child.value();
        } else if (depth == XmlElement::MAX_DEPTH || !CopyElement(child, element.Children.emplace_back(), depth + 1)) {
            return false;
        }
    }
    return true;
}

void Gather(const XmlElement& element, std::string_view name, std::vector<const XmlElement*>& found) {
    if (element.Name == name) {
        found.push_back(&element);
    }
    for (const XmlElement& child : element.Children) {
        Gather(child, name, found);
    }
}

}  // namespace

Result<XmlElement> XmlElement::Parse(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        return Fail("line {}: {}", std::ranges::count(text.substr(0, parsed.offset), '\n') + 1, parsed.description());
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
        return Fail("{}.xml: {}", path, root.Error().Message);
    }
    return root;
}

std::optional<std::string_view> XmlElement::FindAttribute(std::string_view name) const {
    const auto found = std::ranges::find(Attributes, name, &Attribute::Name);
    return found != Attributes.end() ? std::optional<std::string_view>(found->Value) : std::nullopt;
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

}  // namespace vallundo
