#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class MeshRenderer;

/// Mirrors its object's first mesh in the water under it: the mesh is drawn a second time, upside down about the
/// water's height, with the reflection variant of its material, for the main camera alone. Only over a water floor,
/// only while the object's lowest point is above the water, and only within 300 m of the player.
class Reflection final : public Component {
public:
    static constexpr float REFLECTION_DRAW_DISTANCE = 300.0f;  ///< Metres from the player.

    void Describe(Fields& fields) override;

    /// Finds the floor under the object again, and whether it mirrors there.
    void UpdateReflectionInfo();
    /// Whether the player is alive in the scene and nearer than the draw distance.
    bool CloseToPlayer() const;

    bool RendersReflection() const { return renderReflection; }
    /// Where the mirrored mesh goes, as last worked out.
    const Mat4& ReflectionMatrix() const { return reflectionMatrix; }
    const std::shared_ptr<Material>& ReflectionMaterial() const { return reflectionMaterial; }

private:
    void OnCreated() override;
    void LateTick() override;

    /// The renderer's pose mirrored about the horizontal plane at the water's height.
    void UpdateMatrix();

    Ref<MeshRenderer> firstMeshRenderer;
    std::shared_ptr<Material> reflectionMaterial;
    Vec3 lastPosition{-1.0f, -1.0f, -1.0f};
    float waterHeight = 0.0f;
    bool renderReflection = false;
    Mat4 reflectionMatrix{1.0f};
};

}  // namespace vallundo
