#pragma once

#include <map>
#include <memory>
#include <utility>

#include "core/singleton.h"

namespace vallundo {

class Material;
class Texture;

/// One copy of each source material for each skin, shared by every renderer reskinned from that source with that
/// skin. The copies go with the pool.
class MaterialInstancePool final : public ComponentSingletonCreate<MaterialInstancePool> {
public:
    /// The source's copy, made at the first call. Null, with an error, for no material.
    std::shared_ptr<Material> GetMaterialInstance(const std::shared_ptr<Material>& source);
    /// The source's copy for that skin. Two characters in the same gear with different skins each keep their own.
    std::shared_ptr<Material> GetMaterialInstance(const std::shared_ptr<Material>& source,
                                                  const std::shared_ptr<Texture>& skin);
    /// Whether the material is one of the copies.
    bool MaterialIsInstance(const std::shared_ptr<Material>& material) const;
    /// The material that a copy was made from; null for a material that is no copy.
    std::shared_ptr<Material> SourceOf(const std::shared_ptr<Material>& material) const;

private:
    void Initialize() override { pool.clear(); }
    void Destroy() override { pool.clear(); }

    using Key = std::pair<std::shared_ptr<Material>, std::shared_ptr<Texture>>;
    std::map<Key, std::shared_ptr<Material>> pool;
};

}  // namespace vallundo
