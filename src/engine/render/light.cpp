/*
 * Describes a light's fields and keeps each light in one shared list from its activation to its
 * deactivation, which All hands out in order of activation.
 */
#include "engine/render/light.h"

#include "engine/scene/fields.h"

namespace vallundo {
namespace {

// Bare pointers that own nothing.
std::vector<Light*> lights;

}  // namespace

REGISTER_COMPONENT(Light);

void Light::Describe(Fields& fields) {
    fields.Add("Type", Type);
    fields.Add("Tint", Tint);
    fields.Add("Intensity", Intensity);
    fields.Add("Range", Range);
    fields.AddLayerMask("CullingMask", CullingMask);
}

const std::vector<Light*>& Light::All() {
    return lights;
}

void Light::OnActivated() {
    lights.push_back(this);
}

void Light::OnDeactivated() {
    std::erase(lights, this);
}

}  // namespace vallundo
