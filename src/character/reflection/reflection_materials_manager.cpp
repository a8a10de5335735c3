/*
 * Builds reflection materials on demand and caches them by source material. A request tries the
 * cache first, then pairs the source's shader with a reflection shader by list position and stores
 * the copy it makes.
 */
#include "character/reflection/reflection_materials_manager.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ReflectionMaterialsManager);

void ReflectionMaterialsManager::Describe(Fields& fields) {
    fields.Add("originalShaders", originalShaders);
    fields.Add("reflectionShaders", reflectionShaders);
}

std::shared_ptr<Material> ReflectionMaterialsManager::GetReflectionMaterial(const std::shared_ptr<Material>& source) {
    if (!source) {
        return nullptr;
    }
    // Keyed by address, so a variant is dropped when its source died and another material took the address.
    auto known = reflectionMaterials.find(source.get());
    if (known != reflectionMaterials.end()) {
        // lock() gives null once the remembered source has died, and that cannot equal the
        // non-null source asked for here.
        if (known->second.first.lock() == source) {
            return known->second.second;
        }
        reflectionMaterials.erase(known);
    }
    const auto listed = std::ranges::find(originalShaders, source->GetShader());
    // A source without a shader can match an empty list entry, which counts as no pair.
    if (listed == originalShaders.end() || !*listed) {
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(listed - originalShaders.begin());
    // The second list may be shorter: a match at index 2 needs at least three reflection shaders.
    if (index >= reflectionShaders.size() || !reflectionShaders[index]) {
        return nullptr;
    }
    std::shared_ptr<Material> variant = source->Copy();
    variant->SetShader(reflectionShaders[index]);
    variant->Name = source->Name + " (reflection)";
    reflectionMaterials[source.get()] = {source, variant};
    return variant;
}

}  // namespace vallundo
