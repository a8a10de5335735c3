/*
 * Reads item lists from XML and turns attribute text into typed fields. LoadElements yields the
 * item elements, and a record then pulls its values through an AttributeReader, whose bool, int
 * and float overloads share ReadWith. A malformed value does not stop the reading; it waits in the
 * status until Check is called.
 */
#include "shop/catalog/items_loader.h"

#include "engine/base/text.h"

namespace vallundo {
namespace {

// No value is a third outcome beside true and false, so that "yes" or "True" becomes a fault and
// not a silent false.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        return true;
    }
    return text == "false" || text == "0" ? std::optional(false) : std::nullopt;
}

}  // namespace

template <class T>
void AttributeReader::ReadWith(std::string_view name, T& field, std::optional<T> (*parse)(std::string_view)) {
    const std::optional<std::string_view> text = element.FindAttribute(name);
    if (!text) {
        return;
    }
    if (const std::optional<T> value = parse(*text)) {
        field = *value;
    } else {
        // The field keeps what it had, and a later good attribute does not clear the status.
        status = Fail("{}=\"{}\" is malformed", name, *text);
    }
}

void AttributeReader::Read(std::string_view name, std::string& field) const {
    if (const std::optional<std::string_view> text = element.FindAttribute(name)) {
        field = *text;
    }
}

void AttributeReader::Read(std::string_view name, bool& field) {
    ReadWith(name, field, ParseBool);
}

void AttributeReader::Read(std::string_view name, int& field) {
    ReadWith(name, field, ParseInt);
}

void AttributeReader::Read(std::string_view name, float& field) {
    ReadWith(name, field, ParseFloat);
}

std::vector<XmlElement> ItemsLoader::LoadElements(std::string_view path) {
    const Result<XmlElement> root = XmlElement::Load(path);
    const XmlElement* list = root && root->Name == "itemslist" ? root->FindChild("items") : nullptr;
    if (list == nullptr) {
        Log::Error("Couldn't load: {}", path);
        Log::Error("{}", root ? "It is no list of items." : root.Error().Message);
        return {};
    }
    // Copied, because the tree that holds the children ends with this function. Dropping other
    // elements here means that Load's item numbers count items alone.
    std::vector<XmlElement> elements = list->Children;
    std::erase_if(elements, [](const XmlElement& element) { return element.Name != "item"; });
    return elements;
}

}  // namespace vallundo
