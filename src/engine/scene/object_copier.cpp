/*
 * Copies an object tree in two passes. The first builds the objects and components and notes the
 * pairs of original and copy; the second copies the components' fields and looks up their
 * references among those pairs, which must be complete and sorted by then.
 */
#include "engine/scene/object_copier.h"

#include "engine/base/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {

void ObjectCopier::Copy(const SceneObject& original, SceneObject& target) {
    ObjectCopier copier;
    copier.CopyStructure(original, target);
    // CopyOf uses a binary search, so the pairs must be in order before the first field is copied.
    std::ranges::sort(copier.copies);
    copier.CopyFields();
}

Referable* ObjectCopier::CopyOf(const Referable* original) const {
    const auto found = std::ranges::lower_bound(copies, original, {}, [](const auto& pair) { return pair.first; });
    return found != copies.end() && found->first == original ? found->second : nullptr;
}

void ObjectCopier::CopyStructure(const SceneObject& original, SceneObject& target) {
    target.tag = original.tag;
    target.layer = original.layer;
    target.activeSelf = original.activeSelf;
    target.transform.SetLocalPose(original.transform.LocalPosition(), original.transform.LocalRotation());
    target.transform.SetLocalScale(original.transform.LocalScale());
    target.transform.SkipInterpolation();
    // Object and transform are noted separately, since they are two Referables with addresses of
    // their own.
    copies.emplace_back(&original, &target);
    copies.emplace_back(&original.transform, &target.transform);

    for (Component* component : original.components) {
        const ComponentType* type = FindComponentType(typeid(*component));
        if (type == nullptr) {
            Log::Error("{} cannot be copied: its class lacks REGISTER_COMPONENT.", component->ToString());
            continue;
        }
        Component& copy = target.Attach(type->Make());
        copy.SetEnabled(component->Enabled());
        copies.emplace_back(component, &copy);
        // Transforms are not in this list: their pose and scale were copied above, without
        // Describe.
        componentCopies.emplace_back(component, &copy);
    }
    for (const Transform* child : original.transform.Children()) {
        CopyStructure(child->Object(), CreateObject(child->Object().name, &target.transform));
    }
}

void ObjectCopier::CopyFields() const {
    Fields from;
    Fields to;
    for (const auto& [original, copy] : componentCopies) {
        // Entries hold addresses within one instance, so both lists are emptied and filled again
        // for each pair.
        from.Clear();
        to.Clear();
        original->Describe(from);
        copy->Describe(to);
        to.CopyFrom(from, *this);
    }
}

Referable* CopyOf(const Referable* original, const ObjectCopier& copier) {
    return copier.CopyOf(original);
}

}  // namespace vallundo
