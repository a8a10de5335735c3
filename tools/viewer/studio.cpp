/*
 * Puts a copy of a template in front of a camera, poses or ages it, and returns captioned pictures
 * of it. Show comes first, since Pose works on the subject it creates, and Dress and SubjectBounds
 * go through the renderers then showing. Photograph places the camera from the box it is given,
 * then runs and draws a frame, during which the overlay reads the stored caption.
 */
#include "viewer/studio.h"

#include "engine/animation/binding.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/overlay.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

constexpr Color BACKDROP{0.52f, 0.65f, 0.82f};
constexpr float FIELD_OF_VIEW = 25.0f;
constexpr float MARGIN = 1.12f;
constexpr float CAPTION_HEIGHT = 21.0f;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// A failed simulation is only logged; the frame is still ended.
void RunFrame(float seconds) {
    if (const Status status = FrameLoop::Simulate(seconds); !status) {
        Log::Error("{}", status.Error().Message);
    }
    FrameLoop::EndFrame();
}

/// How far from the box's centre a camera with that rotation must stand to see all of it.
float DistanceToFit(const Bounds& box, Quat rotation) {
    const float slope = std::tan(FIELD_OF_VIEW * DEG_TO_RAD / 2.0f) / MARGIN;
    float distance = 0.01f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 signs(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        // In camera space, z grows away from the camera, so a nearer corner has negative z and
        // needs more distance. With extents of 1, no rotation and a square picture, slope is about
        // 0.198 and the near corners give 1 / 0.198 + 1, about 6.05.
        const Vec3 seen = Inverse(rotation) * (box.Extents * signs);
        const float reach = std::max(std::abs(seen.x) / Screen::Aspect(), std::abs(seen.y));
        distance = std::max(distance, reach / slope - seen.z);
    }
    return distance;
}

}  // namespace

void Studio::OnCreated() {
    camera = &Object().AddComponent<Camera>();
    camera->Clear = ClearMode::SolidColor;
    camera->BackgroundColor = BACKDROP;
    camera->FieldOfView = FIELD_OF_VIEW;
    stand = &CreateObject("Stand");
}

void Studio::Show(const SceneObject& original, Quat rotation) {
    DestroyImmediate(subject);
    // The stand stays off until the copy has been stripped down to renderers and lights.
    stand->SetActive(false);
    stand->GetTransform().SetLocalRotation(rotation);
    subject = &Instantiate(original, &stand->GetTransform());
    for (Component* component : subject->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        if (dynamic_cast<Renderer*>(component) == nullptr && dynamic_cast<Light*>(component) == nullptr) {
            DestroyImmediate(component);
        }
    }
    subject->SetActive(true);
    stand->SetActive(true);
}

void Studio::Dress(const std::shared_ptr<Texture>& skin) {
    for (Renderer* renderer : Renderer::Showing()) {
        for (const std::shared_ptr<Material>& material : renderer->OwnMaterials()) {
            if (material && !material->MainTexture()) {
                material->SetMainTexture(skin);
            }
        }
    }
}

void Studio::Wait(float seconds) {
    // Rounds to whole frames: 0.5 seconds runs 30, and less than half a frame runs none.
    for (int frame = 0; frame < RoundToInt(seconds / FRAME_SECONDS); ++frame) {
        RunFrame(FRAME_SECONDS);
    }
}

void Studio::Pose(const AnimationClip& clip, float phase) {
    ApplyClip(clip, *subject, phase * clip.Length);
}

Bounds Studio::SubjectBounds() const {
    std::optional<Bounds> all;
    for (const Renderer* renderer : Renderer::Showing()) {
        // Seeds the union with the first renderer's bounds, so the origin is not drawn in.
        all = all.value_or(renderer->WorldBounds());
        all->Encapsulate(renderer->WorldBounds());
    }
    return all.value_or(Bounds{ZERO, ONE});
}

Texture Studio::Photograph(const Bounds& box, float yaw, float pitch, std::string text) {
    const Quat rotation = Euler(pitch, -yaw, 0.0f);
    const float distance = DistanceToFit(box, rotation);
    GetTransform().SetPose(box.Center + rotation * BACK * distance, rotation);
    // Clip planes scale with the distance, which DistanceToFit keeps at 0.01 or more, so the near
    // plane stays above zero.
    camera->NearClip = distance / 20.0f;
    camera->FarClip = distance * 20.0f;
    // The sun goes round with the camera, so that no side is seen only in the shade.
    RenderSettings::Current().SunDirection = Euler(0.0f, -yaw, 0.0f) * RenderSettings().SunDirection;

    caption = std::move(text);
    // Zero seconds, so taking a picture does not advance the simulated time.
    RunFrame(0.0f);
    Graphics::DrawFrame();
    return Graphics::ReadPicture();
}

void Studio::DrawDebugOverlay() {
    Overlay::Box({0.0f, 0.0f, static_cast<float>(Screen::Width()), CAPTION_HEIGHT}, caption);
}

}  // namespace vallundo
