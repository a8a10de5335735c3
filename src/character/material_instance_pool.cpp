/*
 * Keeps material copies in a map keyed by source and skin, and finds a copy's source by searching
 * the same map backwards.
 */
#include "character/material_instance_pool.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace vallundo {

REGISTER_COMPONENT(MaterialInstancePool);

std::shared_ptr<Material> MaterialInstancePool::GetMaterialInstance(const std::shared_ptr<Material>& source) {
    return GetMaterialInstance(source, nullptr);
}

std::shared_ptr<Material> MaterialInstancePool::GetMaterialInstance(const std::shared_ptr<Material>& source,
                                                                    const std::shared_ptr<Texture>& skin) {
    if (!source) {
        Log::Error("Trying to instance a null material");
        return nullptr;
    }
    // Indexing adds an empty slot for a new pair, and the reference lets the copy be stored
    // straight into it. A null skin is a key of its own.
    std::shared_ptr<Material>& copy = pool[{source, skin}];
    if (!copy) {
        copy = source->Copy();
    }
    return copy;
}

bool MaterialInstancePool::MaterialIsInstance(const std::shared_ptr<Material>& material) const {
    return SourceOf(material) != nullptr;
}

std::shared_ptr<Material> MaterialInstancePool::SourceOf(const std::shared_ptr<Material>& material) const {
    // The map is ordered by source, not by copy, so this walks the entries one by one.
    for (const auto& [key, copy] : pool) {
        if (copy == material) {
            return key.first;
        }
    }
    return nullptr;
}

}  // namespace vallundo
