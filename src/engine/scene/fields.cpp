/*
 * Matches the members of a JSON object with the fields that a class has listed, and passes each
 * value on through the function pointers stored with the field. FieldSource walks lists and tables
 * and resolves paths to objects; the traits call back into it for nested values. Lists, tables and
 * fields put their own place before an error, so a message reads like "field 'points': item 2:
 * expected a number".
 */
#include "engine/scene/fields.h"

#include "engine/base/text.h"
#include "engine/data/json.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/templates.h"

namespace vallundo {
namespace {

Status ReadLayerMask(const FieldSource& source, void* field) {
    LayerMask& mask = *static_cast<LayerMask*>(field);
    const Json& json = source.Value();
    if (json.AsString() == "All") {
        mask = ALL_LAYERS;
        return {};
    }
    if (!json.IsArray()) {
        return ReadValue(json, mask);
    }
    // [0, 3] gives 1 | 8 = 9, and an empty list gives 0, no layer at all.
    mask = 0;
    for (const Json& item : json.Items()) {
        const Result<int> layer = ObjectReader::ReadLayer(item);
        if (!layer) {
            return layer.Error();
        }
        mask |= MaskOf(*layer);
    }
    return {};
}

}  // namespace

bool FieldSource::IsNull() const {
    return value.IsNull();
}

Result<std::string_view> FieldSource::Text() const {
    if (!value.IsString()) {
        return Fail("expected a text, not {}", value.ToText());
    }
    return std::string_view(value.AsString());
}

Status FieldSource::ReadList(void* container, ReadItem readItem) const {
    if (!value.IsArray()) {
        return Fail("expected a list");
    }
    for (std::size_t i = 0; i < value.Items().size(); ++i) {
        // With keeps owner and root, so a reference inside a list starts from the same object as
        // one outside it.
        if (const Status status = readItem(With(value.Items()[i]), container, {}, i); !status) {
            return Fail("item {}: {}", i, status.Error().Message);
        }
    }
    return {};
}

Status FieldSource::ReadTable(void* container, ReadItem readItem) const {
    if (!value.IsObject()) {
        return Fail("expected an object");
    }
    for (const auto& [key, member] : value.Members()) {
        if (const Status status = readItem(With(member), container, key, 0); !status) {
            return Fail("'{}': {}", key, status.Error().Message);
        }
    }
    return {};
}

Result<SceneObject*> FieldSource::Reference() const {
    if (IsNull()) {
        return nullptr;
    }
    const Result<std::string_view> path = Text();
    if (!path) {
        return path.Error();
    }
    if (path->starts_with('@')) {
        return Templates::Load(path->substr(1));
    }
    // Without an owner and root, as in ReadRecord, Follow gets null and returns null, so such a
    // path fails.
    SceneObject* found = ObjectReader::Follow(path->starts_with('/') ? root : owner, *path);
    if (found == nullptr) {
        return Fail("there is no object '{}'", *path);
    }
    return found;
}

Failure FieldSource::LacksComponent(const std::type_info& type) const {
    return Fail("'{}' has no {}", value.AsString(), TypeName(type));
}

void Fields::AddLayerMask(std::string_view name, LayerMask& field) {
    // LayerMask is an int, so TYPE<int> would read only a number. This type has an address of its
    // own, so Find<int> does not return a mask. It is static because the entry keeps a pointer to
    // it.
    static constexpr FieldType MASK_TYPE{&ReadLayerMask, &CopyField<LayerMask>};
    entries.push_back({name, &field, &MASK_TYPE, nullptr});
}

Status Fields::Read(const FieldSource& source) const {
    if (!source.Value().IsObject()) {
        return Fail("expected an object");
    }
    // Goes through the file's members, not the entries: a field that the file omits keeps its
    // value, and a misspelt name fails.
    for (const auto& [name, value] : source.Value().Members()) {
        const Entry* entry = FindEntry(name);
        if (entry == nullptr) {
            return Fail("unknown field '{}'", name);
        }
        if (const Status status = entry->Type->Read(source.With(value), entry->Address); !status) {
            return Fail("field '{}': {}", name, status.Error().Message);
        }
    }
    return {};
}

Status Fields::CheckRequired() const {
    for (const Entry& entry : entries) {
        if (entry.IsSet != nullptr && !entry.IsSet(entry.Address)) {
            return Fail("field '{}' must be set", entry.Name);
        }
    }
    return {};
}

void Fields::CopyFrom(const Fields& original, const ObjectCopier& copier) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries are paired by position alone, so Describe must list the same fields in the same
        // order for both instances.
        entries[i].Type->Copy(entries[i].Address, original.entries[i].Address, copier);
    }
}

const Fields::Entry* Fields::FindEntry(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::Name);
    return found != entries.end() ? &*found : nullptr;
}

}  // namespace vallundo
