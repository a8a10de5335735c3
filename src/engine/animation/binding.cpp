/*
 * Resolves a clip's target once, to a transform or to a float inside a component, so that posing
 * needs no search. Values of every kind travel as a Vec4: a field uses x, and a rotation is stored
 * as x, y, z, w. When the target is not found, both references stay empty, Read gives a zero
 * vector and Write does nothing.
 */
#include "engine/animation/binding.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_reader.h"

namespace vallundo {

using Property = AnimationClip::Property;

Binding::Binding(SceneObject& root, const AnimationClip::Target& target) : kind(target.Kind) {
    SceneObject* object = ObjectReader::Follow(&root, target.Object);
    if (object == nullptr) {
        return;
    }
    if (kind == Property::Field) {
        BindField(*object, target.Field);
    } else {
        transform = &object->GetTransform();
    }
}

// Splits "Light.Intensity" into class and field, and asks only the first component of that class.
// The raw pointer leads into the component, so fieldOwner is set with it and must be checked
// before each use.
void Binding::BindField(SceneObject& object, std::string_view name) {
    const std::vector<std::string_view> classAndField = Split(name, '.');
    for (Component* component : object.Components()) {
        if (TypeName(typeid(*component)) == classAndField.front()) {
            Fields fields;
            component->Describe(fields);
            field = fields.Find<float>(classAndField.back());
            fieldOwner = field != nullptr ? component : nullptr;
            break;
        }
    }
    if (field == nullptr) {
        Log::Error("A clip drives '{}', but '{}' has no such float field.", name, object.Path());
    }
}

Vec4 Binding::Read() const {
    if (fieldOwner) {
        return Vec4(*field);
    }
    if (!transform) {
        return {};
    }
    if (kind == Property::Rotation) {
        const Quat rotation = transform->LocalRotation();
        return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    return {kind == Property::Position ? transform->LocalPosition() : transform->LocalScale(), 0.0f};
}

void Binding::Write(Vec4 value) const {
    if (fieldOwner) {
        *field = value.x;
    }
    if (!transform) {
        return;
    }
    if (kind == Property::Position) {
        transform->SetLocalPosition(value);
    } else if (kind == Property::Rotation) {
        // Quat takes w first, while the Vec4 has it last.
        transform->SetLocalRotation(Quat(value.w, value.x, value.y, value.z));
    } else {
        transform->SetLocalScale(value);
    }
}

// Finds each target anew on every call, unlike a player that keeps its bindings.
void ApplyClip(const AnimationClip& clip, SceneObject& root, float time) {
    for (const AnimationClip::Track& track : clip.Tracks) {
        Binding(root, track.Drives).Write(track.Sample(time));
    }
}

}  // namespace vallundo
