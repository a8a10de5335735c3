#pragma once

#include <memory>

#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class Renderer;

/// The scarf on a template: frees its two tail bones to swing on their springs, and takes them along when it goes.
class ItemScarf final : public Component {
public:
    Ref<SceneObject> bone2;  ///< Each with a rigid body and a spring chain.
    Ref<SceneObject> bone3;
    std::shared_ptr<Material> lowQualityMaterial;
    std::shared_ptr<Material> highQualityMaterial;
    Ref<Renderer> meshRenderer;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void OnDestroyed() override;
};

}  // namespace vallundo
