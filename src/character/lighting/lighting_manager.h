#pragma once

#include "core/singleton.h"
#include "engine/math/color.h"

namespace vallundo {

// TODO(character): tinting the scene.
class LightingManager final : public ComponentSingleton<LightingManager> {
public:
    Color DefaultTerrainColor = Color::WHITE;
    Color DefaultCavesColor = Color::WHITE;
    Color DefaultCavesSkyboxColor = Color::GRAY;

    void TintSceneTowards(Color /*scene*/, Color /*skybox*/, Color /*terrain*/, float /*seconds*/) {}
    void TintSceneTowardsDefaultColors(float /*seconds*/) {}
};

}  // namespace vallundo
