/*
 * Builds object trees from JSON for scenes and templates. Reading first creates the whole
 * structure, recursing through ReadNewObject, ReadObject and ReadChildren, and queues the
 * components' values in pendingFields. ReadFields reads those values afterwards, because a
 * reference may name an object that comes later in the file, and then checks the required fields
 * over the whole tree. The first error ends the read and passes upwards as a Status.
 */
#include "engine/scene/object_reader.h"

#include "engine/base/text.h"
#include "engine/scene/component_types.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_copier.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

Failure At(const SceneObject& object, std::string_view message) {
    return Fail("object '{}': {}", object.Path(), message);
}

Failure At(const Component& component, const Status& status) {
    return At(component.Object(), fmt::format("{}: {}", TypeName(typeid(component)), status.Error().Message));
}

/// Reads a T and hands it to a setter.
template <class T, class Target, class Setter>
Status ReadInto(const Json& json, Target& target, Setter setter) {
    T value{};
    Status status = ReadValue(json, value);
    (target.*setter)(value);
    return status;
}

Component* NthOfType(const SceneObject& object, const std::type_info& type, int number) {
    for (Component* component : object.Components()) {
        // Counts down at each match, so number 2 gives the second. typeid compares the exact
        // class; a derived component does not count.
        if (typeid(*component) == type && --number == 0) {
            return component;
        }
    }
    return nullptr;
}

Status CheckRequiredFields(const SceneObject& root) {
    Fields fields;
    // Goes over the tree, not over pendingFields, so that it also reaches components that came
    // from a template or were given no values.
    for (Component* component : root.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        fields.Clear();
        component->Describe(fields);
        if (const Status status = fields.CheckRequired(); !status) {
            return At(*component, status);
        }
    }
    return {};
}

}  // namespace

Status ObjectReader::ReadTemplate(const Json& json, SceneObject& root) {
    ObjectReader reader(root);
    const Status status = reader.ReadNewObject(json, root);
    return status ? reader.ReadFields() : status;
}

Status ObjectReader::ReadScene(const Json& json, SceneObject& holder) {
    // Just one member is allowed, so a misspelt or additional key fails instead of being ignored.
    if (json.Members().size() != 1 || !json["objects"].IsArray()) {
        return Fail("a scene holds one list, \"objects\"");
    }
    ObjectReader reader(holder);
    const Status status = reader.ReadChildren(json["objects"], holder);
    return status ? reader.ReadFields() : status;
}

SceneObject* ObjectReader::Follow(SceneObject* from, std::string_view path) {
    bool anyDepth = false;
    for (const std::string_view step : Split(path, '/')) {
        // An empty step does nothing, so a leading '/' has no effect here; the caller picks the
        // start. Once null, the result stays null.
        if (from == nullptr || step.empty() || step == ".") {
            continue;
        }
        if (step == "..") {
            from = from->Parent();
        } else if (step != "**") {
            const Transform* next = anyDepth ? from->GetTransform().FindDeep(step) : from->GetTransform().Find(step);
            from = next != nullptr ? &next->Object() : nullptr;
        }
        anyDepth = step == "**";
    }
    return from;
}

Result<int> ObjectReader::ReadLayer(const Json& json) {
    if (json.IsInteger() && json.AsInteger() >= 0 && json.AsInteger() < LAYER_COUNT) {
        return static_cast<int>(json.AsInteger());
    }
    if (const std::optional<int> layer = LayerNamed(json.AsString())) {
        return *layer;
    }
    return Fail("there is no layer {}", json.ToText());
}

Status ObjectReader::ReadNewObject(const Json& json, SceneObject& object) {
    if (const Json* path = json.Find("template")) {
        const Result<SceneObject*> original = Templates::Load(path->AsString());
        if (!original) {
            return At(object, original.Error().Message);
        }
        // The copy comes first and ReadObject then changes it, so the file's own values win over
        // the template's.
        ObjectCopier::Copy(**original, object);
        // The copier leaves the name alone, so an object without one in the file takes the
        // template's.
        if (object.Name().empty()) {
            object.SetName((*original)->Name());
        }
    }
    return ReadObject(json, object);
}

Status ObjectReader::ReadObject(const Json& json, SceneObject& object) {
    if (!json.IsObject()) {
        return At(object, "expected an object");
    }
    for (const auto& [key, value] : json.Members()) {
        if (const Status status = ReadProperty(key, value, object); !status) {
            return At(object, fmt::format("'{}': {}", key, status.Error().Message));
        }
    }
    // The loop above has checked the types of "components", "overrides" and "children", so the
    // steps from here on need no check of their own.
    for (const auto& [key, value] : json["components"].Members()) {
        if (const Status status = ReadComponent(key, value, object); !status) {
            return At(object, status.Error().Message);
        }
    }
    // Overrides come before this object's own children are created, so a path cannot lead to one
    // from the "children" list beside it. Both calls name the failing object themselves, hence no
    // At.
    const Status status = ReadOverrides(json["overrides"], object);
    return status ? ReadChildren(json["children"], object) : status;
}

Status ObjectReader::ReadProperty(std::string_view key, const Json& value, SceneObject& object) {
    Transform& transform = object.GetTransform();
    if (key == "name") {
        return ReadInto<std::string>(value, object, &SceneObject::SetName);
    }
    if (key == "tag") {
        return ReadInto<std::string>(value, object, &SceneObject::SetTag);
    }
    if (key == "active") {
        return ReadInto<bool>(value, object, &SceneObject::SetActive);
    }
    if (key == "position") {
        return ReadInto<Vec3>(value, transform, &Transform::SetLocalPosition);
    }
    if (key == "rotation") {
        return ReadInto<Quat>(value, transform, &Transform::SetLocalRotation);
    }
    if (key == "scale") {
        return ReadInto<Vec3>(value, transform, &Transform::SetLocalScale);
    }
    if (key == "layer" || key == "layerDeep") {
        const Result<int> layer = ReadLayer(value);
        if (!layer) {
            return layer.Error();
        }
        // At this point children copied from a template exist, but those from the "children" list
        // do not.
        key == "layer" ? object.SetLayer(*layer) : object.SetLayerDeep(*layer);
        return {};
    }
    if (key == "components" || key == "overrides") {
        return value.IsObject() ? Status() : Fail("expected an object");
    }
    if (key == "children") {
        return value.IsArray() ? Status() : Fail("expected a list");
    }
    return key == "template" ? Status() : Fail("unknown key");
}

Status ObjectReader::ReadComponent(std::string_view key, const Json& json, SceneObject& object) {
    const std::vector<std::string_view> nameAndNumber = Split(key, '#');
    const ComponentType* type = FindComponentType(nameAndNumber[0]);
    // "Name#2" means the second component of that type; without a number it is the first.
    const std::optional<int> number = nameAndNumber.size() > 1 ? ParseInt(nameAndNumber[1]) : 1;
    if (type == nullptr || !number) {
        return Fail("unknown component '{}'", key);
    }
    Component* component = NthOfType(object, *type->Type, *number);
    if (json.IsNull()) {
        if (component == nullptr) {
            return Fail("there is no {} to remove", key);
        }
        World::Discard(*component);
        return {};
    }
    if (component == nullptr) {
        // With one present, "Name#2" finds none and attaches a second.
        component = &object.Attach(type->Make());
    }
    pendingFields.push_back({component, json});
    // The queued values are a copy, so "enabled" can be taken out; Fields::Read would look for a
    // field of that name and fail.
    pendingFields.back().Values.Remove("enabled");
    const Json* enabled = json.Find("enabled");
    return enabled != nullptr ? ReadInto<bool>(*enabled, *component, &Component::SetEnabled) : Status();
}

Status ObjectReader::ReadOverrides(const Json& json, SceneObject& object) {
    for (const auto& [path, changes] : json.Members()) {
        SceneObject* target = Follow(&object, path);
        // ".." could lead out of the tree and "." back to the object; neither may be overridden
        // from here.
        if (target == nullptr || target == &object || !target->GetTransform().IsChildOf(object.GetTransform())) {
            return At(object, fmt::format("there is no child '{}' to override", path));
        }
        // ReadObject would accept the key without applying it, so it is refused here.
        if (changes.Find("template") != nullptr) {
            return At(*target, "an override cannot have a template");
        }
        if (changes.IsNull()) {
            World::Discard(*target);
        } else if (const Status status = ReadObject(changes, *target); !status) {
            return status;
        }
    }
    return {};
}

Status ObjectReader::ReadChildren(const Json& json, SceneObject& parent) {
    for (const Json& child : json.Items()) {
        // The name is given at once, so that an error in loading the template can already name the
        // object.
        SceneObject& object = CreateObject(child["name"].AsString(), &parent.GetTransform());
        if (const Status status = ReadNewObject(child, object); !status) {
            return status;
        }
    }
    return {};
}

Status ObjectReader::ReadFields() {
    for (const auto& [component, values] : pendingFields) {
        // A later override may have removed a component whose values were queued.
        if (!component) {
            continue;
        }
        Fields fields;
        component->Describe(fields);
        if (const Status status = fields.Read(FieldSource(values, &component->Object(), &root)); !status) {
            return At(*component, status);
        }
    }
    // Only now, since a value queued later may still set a required field.
    return CheckRequiredFields(root);
}

}  // namespace vallundo
