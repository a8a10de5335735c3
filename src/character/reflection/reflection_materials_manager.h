#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/singleton.h"

namespace vallundo {

class Material;
class Shader;

/// Hands out the mirror-image variants of materials: a copy of the source with its shader swapped for the paired
/// reflection shader. Each source material gets one variant, shared by everything that reflects with it.
class ReflectionMaterialsManager final : public ComponentSingleton<ReflectionMaterialsManager> {
public:
    /// Parallel lists: a material drawn with entry i of the first is mirrored with entry i of the second.
    std::vector<std::shared_ptr<Shader>> originalShaders;
    std::vector<std::shared_ptr<Shader>> reflectionShaders;

    void Describe(Fields& fields) override;

    /// Null when the material's shader has no pair.
    std::shared_ptr<Material> GetReflectionMaterial(const std::shared_ptr<Material>& source);

private:
    std::map<const Material*, std::pair<std::weak_ptr<Material>, std::shared_ptr<Material>>> reflectionMaterials;
};

}  // namespace vallundo
