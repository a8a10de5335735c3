#pragma once

#include <memory>

#include "core/singleton.h"
#include "engine/math/color.h"

namespace vallundo {

class Camera;
class Material;
class Renderer;

/// A coloured flash over the whole view that fades out while the view springs back from 60 degrees wider: for a
/// respawn and for a portal. It lies on a child of the camera, whose renderer draws the overlay under "_TintColor".
class FlashFX final : public ComponentSingleton<FlashFX> {
public:
    /// Degrees that the view is widened by at the start of a flash.
    static constexpr float WIDENING = 60.0f;

    /// Opaque at first, gone after so many seconds. A flash during a flash starts over, from the view as it was
    /// before the first.
    void StartOverlay(Color color, float transitionLegnth);
    /// Hides the overlay at once and leaves the view as it is.
    void Reset();

    bool Active() const { return activeTransition; }

private:
    void Initialize() override;
    void Tick() override;

    void Hide();

    Color overlayColor;
    float timeCounter = 0.0f;
    float transitionLength = 1.0f;
    std::shared_ptr<Material> overlayMaterial;
    Ref<Renderer> overlay;
    Ref<Camera> cam;
    float originalFov = 60.0f;
    bool activeTransition = false;
};

}  // namespace vallundo
