#pragma once

#include <map>
#include <memory>

#include "core/singleton.h"

namespace vallundo {

class Material;

/// One copy of each source material for reskinning, shared by every renderer reskinned from that source. The copies
/// go with the pool.
class MaterialInstancePool final : public ComponentSingletonCreate<MaterialInstancePool> {
public:
    /// The source's copy, made at the first call. Null, with an error, for no material.
    std::shared_ptr<Material> GetMaterialInstance(const std::shared_ptr<Material>& source);
    /// Whether the material is one of the copies.
    bool MaterialIsInstance(const std::shared_ptr<Material>& material) const;

private:
    void Initialize() override { pool.clear(); }
    void Destroy() override { pool.clear(); }

    std::map<std::shared_ptr<Material>, std::shared_ptr<Material>> pool;
};

}  // namespace vallundo
