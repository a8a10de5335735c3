/*
 * Directs the drawing of a frame and hands the work on the driver to Device. DrawFrame sorts the
 * cameras, draws a pass for each between two callbacks, and lays the fade and then the overlay on
 * top. BeginFrame empties what the last frame queued, and Update moves the fade on and lets
 * components add debug shapes and forms. The sorted cameras and the fade's sheet are kept between
 * frames, the latter until Reset.
 */
#include "engine/render/graphics.h"

#include "engine/render/camera.h"
#include "engine/render/camera_pass.h"
#include "engine/render/debug_draw.h"
#include "engine/render/dynamic_renderer.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"
#include "engine/render/model_file.h"
#include "engine/render/overlay_host.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

constexpr Rect WHOLE_PICTURE{0.0f, 0.0f, 1.0f, 1.0f};

/// A sheet over the whole picture.
struct Curtain {
    Curtain() {
        GeometryBuilder geometry;
        geometry.AddQuad(ZERO, RIGHT, UP, ToColor32(Color::WHITE));
        geometry.MoveInto(mesh);
    }

    Mesh mesh;
    Material material{Shader::Load("Fade")};
};

// Made when a fade is first visible, so that a game without one never loads its shader.
std::optional<Curtain> curtain;
// Held as Refs because a callback in the middle of DrawFrame may destroy a camera that is still to
// come.
std::vector<Ref<Camera>> camerasInOrder;

void SortCameras() {
    camerasInOrder.clear();
    for (Camera* camera : Camera::All()) {
        // Finds the place after all cameras of the same Order, so equals keep the sequence of
        // Camera::All(): orders 0, 5, 0 give the first, the third, then the second.
        const auto place = std::ranges::upper_bound(camerasInOrder, camera->Order, {},
                                                    [](const Ref<Camera>& other) { return other->Order; });
        camerasInOrder.insert(place, camera);
    }
}

/// Then nothing needs to be cleared before the cameras.
bool FirstCameraFillsWindow() {
    const Screen::Area picture = Screen::PictureInWindow();
    // An offset on either axis means bars beside the picture, which no camera paints over.
    if (camerasInOrder.empty() || picture.x > 0 || picture.y > 0) {
        return false;
    }
    const Camera& first = *camerasInOrder.front();
    return first.Viewport == WHOLE_PICTURE &&
           (first.Clear == ClearMode::Skybox || first.Clear == ClearMode::SolidColor);
}

void Tell(const Ref<Camera>& camera, void (Component::*callback)()) {
    if (!camera || !camera->IsActiveAndEnabled()) {
        return;
    }
    camera->Object().ForEachComponent([callback](Component& component) {
        // Asked for each component in turn, since a callback before it may have switched it off.
        if (component.IsActiveAndEnabled()) {
            (component.*callback)();
        }
    });
}

void DrawFade() {
    const Color color = ScreenFade::FadeColor();
    // The colour's own alpha limits the fade: alpha 0.5 at a cover of 0.5 gives 0.25.
    const float alpha = color.a * ScreenFade::Cover();
    if (alpha <= 0.0f) {
        return;
    }
    if (!curtain) {
        curtain.emplace();
    }
    curtain->material.SetMainColor(color.WithAlpha(alpha));
    Device::DrawInPlace(curtain->mesh, curtain->material);
}

void RunDeveloperCallbacks() {
    // The list is gathered before any callback runs, and as Refs, because callbacks may create or
    // destroy components.
    std::vector<Ref<Component>> components;
    for (Component* component : FindComponents<Component>()) {
        components.emplace_back(component);
    }
    OverlayHost::BeginForms();
    for (const Ref<Component>& component : components) {
        if (component && component->IsActiveAndEnabled()) {
            component->DrawDebugShapes();
        }
        // Asked again, as DrawDebugShapes may have disabled or destroyed the component.
        if (component && component->IsActiveAndEnabled()) {
            component->DrawDebugOverlay();
        }
    }
    OverlayHost::EndForms();
}

}  // namespace

Status Graphics::Start() {
    return Device::Start();
}

void Graphics::Stop() {
    Device::Stop();
}

bool Graphics::IsStarted() {
    return Device::IsStarted();
}

void Graphics::PrepareTexture(const Texture& texture) {
    if (IsStarted()) {
        Device::PrepareTexture(texture);
    }
}

std::string Graphics::GpuName() {
    return IsStarted() ? Device::Name() : "";
}

void Graphics::DrawFrame() {
    if (!IsStarted()) {
        return;
    }
    Device::BeginFrame();
    // Has to come before FirstCameraFillsWindow, which looks at the front of the sorted list.
    SortCameras();
    if (!FirstCameraFillsWindow()) {
        Device::ClearBars();
    }
    for (const Ref<Camera>& camera : camerasInOrder) {
        Tell(camera, &Component::OnBeforeRender);
        // OnBeforeRender may have disabled or destroyed the camera, so the check cannot be made
        // once for the whole step.
        if (camera && camera->IsActiveAndEnabled()) {
            DrawCameraPass(*camera);
        }
        Tell(camera, &Component::OnAfterRender);
    }
    // A camera may cover only part of the picture, but the fade and the overlay belong to all of
    // it.
    Device::SetViewport(Device::AreaOf(WHOLE_PICTURE));
    DrawFade();
    OverlayHost::Draw();
}

void Graphics::Finish() {
    if (IsStarted()) {
        Device::Finish();
    }
}

FrameStatistics Graphics::Statistics() {
    return IsStarted() ? Device::Statistics() : FrameStatistics();
}

std::span<const DrawnCall> Graphics::DrawnCalls() {
    return IsStarted() ? Device::DrawnCalls() : std::span<const DrawnCall>();
}

Texture Graphics::ReadPicture() {
    // Callers get a picture of one texel, not an error, when nothing is being drawn.
    return IsStarted() ? Device::ReadPixels(Screen::PictureInWindow()) : Texture(1, 1);
}

Status Graphics::SavePicture(const std::string& file) {
    if (!IsStarted()) {
        return Fail("{} cannot be saved: nothing is being drawn", file);
    }
    return ReadPicture().SavePng(file);
}

void Graphics::BeginFrame() {
    DebugDraw::Clear();
    for (Camera* camera : Camera::All()) {
        camera->ClearQueuedMeshes();
    }
}

void Graphics::Update() {
    ScreenFade::Advance(Time::RealDeltaTime());
    Renderer::UpdateVisibility();
    if (Application::IsDeveloper()) {
        RunDeveloperCallbacks();
    }
}

void Graphics::Reset() {
    ScreenFade::Reset();
    DebugDraw::Clear();
    OverlayHost::Reset();
    RenderSettings::ResetStandIn();
    // Its material was made with a shader that is forgotten below; the next fade builds the sheet
    // anew.
    curtain.reset();
    ModelFile::ForgetLoaded();
    Material::ForgetLoaded();
    Shader::ForgetLoaded();
    Texture::ForgetLoaded();
}

}  // namespace vallundo
