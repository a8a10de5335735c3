#pragma once

#include <unordered_map>

#include "core/singleton.h"

namespace vallundo {

class Material;

/// Sets how far the follow camera sees, and pairs plain materials with variants that have fog of their own. No quality
/// level uses those at present: the world fades toward the camera's far clip by itself.
class FogShaderManager final : public ComponentSingleton<FogShaderManager> {
public:
    using MaterialPairs = std::unordered_map<const Material*, std::shared_ptr<Material>>;

    static constexpr float MAX_FAR_CLIP = 1000.0f;
    static constexpr float FAR_CLIP_OFFSET = 25.0f;  ///< Things are drawn this far into full fog.

    float highQualityFar = 500.0f;
    float highQualityNear = 300.0f;
    float lowQualityFar = 300.0f;
    float lowQualityNear = 100.0f;
    std::vector<std::shared_ptr<Material>> originalMaterialArray;
    std::vector<std::shared_ptr<Material>> fogMaterialArray;  ///< The variant of each of those, in order.

    void Describe(Fields& fields) override;

    /// The usual distances of this quality level, whatever SetFogFar was last given.
    float FogFar() const { return fogFar; }
    float FogNear() const { return fogNear; }
    /// Something this near needs no fog material any more.
    bool IsWellBeforeFog(float distance) const;

    void SetFogFar(float far, float near);
    void ResetFogSettings() { SetFogFar(fogFar, fogNear); }

    /// Both answer the material itself when it has no partner.
    static std::shared_ptr<Material> GetFogMaterial(const std::shared_ptr<Material>& material);
    static std::shared_ptr<Material> GetOriginalMaterial(const std::shared_ptr<Material>& material);

private:
    void Initialize() override;

    float fogFar = 300.0f;
    float fogNear = 100.0f;
    MaterialPairs originalMaterialToFogMaterial;  ///< From the two arrays, at Initialize.
    MaterialPairs fogMaterialToOriginalMaterial;
};

}  // namespace vallundo
