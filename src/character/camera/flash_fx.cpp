/*
 * Fades a coloured overlay and narrows the parent camera's view on one shared timer. StartOverlay
 * arms the flash, Tick moves both along and Hide ends it, touching neither the view nor the timer.
 * The tint is written to the renderer's shared material, so it shows on anything else drawn with
 * that material.
 */
#include "character/camera/flash_fx.h"

#include "character/camera/field_of_view.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace vallundo {
namespace {

constexpr std::string_view TINT = "_TintColor";

}  // namespace

REGISTER_COMPONENT(FlashFX);

void FlashFX::Initialize() {
    overlay = GetComponent<Renderer>();
    if (overlay) {
        overlayMaterial = overlay->SharedMaterial();
    }
    Hide();
}

void FlashFX::StartOverlay(Color color, float transitionLegnth) {
    // Within a flash the view is already wide: keep the one from before it, or it stays wide for good.
    if (!activeTransition) {
        Transform* parent = GetTransform().Parent();
        cam = parent != nullptr ? parent->Object().GetComponent<Camera>() : nullptr;
        if (cam) {
            originalFov = cam->FieldOfView;
        }
    }
    overlayColor = color;
    transitionLength = transitionLegnth;
    timeCounter = 0.0f;
    if (overlay) {
        overlay->SetEnabled(true);
    }
    activeTransition = true;
}

void FlashFX::Reset() {
    Hide();
}

void FlashFX::Hide() {
    if (overlay) {
        overlay->SetEnabled(false);
    }
    activeTransition = false;
}

void FlashFX::Tick() {
    if (!activeTransition) {
        return;
    }
    timeCounter += Time::DeltaTime();
    // Halfway through, alpha is 0.5 and the view 30 degrees wider. A length of zero gives 0 at
    // once instead of dividing by it.
    const float alpha = transitionLength > 0.0f ? 1.0f - Clamp01(timeCounter / transitionLength) : 0.0f;
    if (overlayMaterial) {
        overlayMaterial->SetColor(TINT, overlayColor.WithAlpha(alpha));
    }
    if (cam) {
        cam->FieldOfView = ClampFieldOfView(originalFov + WIDENING * alpha);
    }
    // Tested after the writes above, so the last frame has alpha 0 and puts originalFov back.
    if (timeCounter > transitionLength) {
        Hide();
    }
}

}  // namespace vallundo
