#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace vallundo {

class Camera;
class GUI3D;
class Mesh;

/// One splash of blood on the screen: it pops in, fades by its curve and goes back to the manager's pool.
class ScreenSplat final : public Component {
public:
    static constexpr int VERTEX_COUNT = 4;

    Curve fadeCurve;             ///< Opacity over the splash's life, 0..1.
    Ref<SceneObject> childMesh;  ///< The child with the quad.
    float animLength = 1.0f;     ///< Seconds, before the random shortening of each use.
    float maxAlpha = 1.0f;       ///< The most opacity of this use.

    void Describe(Fields& fields) override;
    void Initialize();

    float AnimLengthRandomized() const { return animLengthRandomized; }
    std::uint8_t Alpha() const { return colorsCache[0].a; }

private:
    void OnCreated() override;
    void Tick() override;

    float animLengthRandomized = 1.0f;
    float timeCounter = 0.0f;
    Mesh* mesh = nullptr;
    std::array<Color32, VERTEX_COUNT> colorsCache{};
};

/// Blood over the view when the rider hits a wall or dies, drawn by the camera of the HUD. Only when the gore
/// setting is on and the rider's character can bleed, as decided when the manager is first used in the scene.
class ScreenSplatManager final : public ComponentSingleton<ScreenSplatManager> {
public:
    Ref<ScreenSplat> splatTemplate;
    int poolSize = 15;

    void Describe(Fields& fields) override;

    /// Coverage 0..1 of the pool and intensity 0.75..1; out-of-range values are clamped.
    void BurstScreenSplat(float intensity, float coverage);
    void RandomScreenSplat(float intensity);
    void ReturnSplat(ScreenSplat& splat);
    void Reset();

    bool CanBleed() const { return canBleed; }
    int ActiveCount() const { return static_cast<int>(activeSplats.size()); }

protected:
    void Initialize() override;

private:
    /// The screens that the rider is seen under, the HUD's first.
    static constexpr std::array<std::string_view, 2> RIDING_GUIS{"Hud", "TutorialHud"};

    void Tick() override;
    /// The screen of `RIDING_GUIS` whose camera draws, else the HUD's.
    static const GUI3D* RidingGUI();

    std::vector<Ref<ScreenSplat>> pool;
    std::vector<Ref<ScreenSplat>> activeSplats;
    Ref<Camera> hudCamera;
    bool canBleed = false;
};

}  // namespace vallundo
