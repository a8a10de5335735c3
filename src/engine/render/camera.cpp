/*
 * Keeps the list of active cameras and converts points between world, viewport and screen. The
 * conversions all rest on HalfSizeAt, which gives the visible half extents at a distance, and on
 * PixelRect, which scales the viewport by the current screen size. For drawing, CurrentView turns
 * the interpolated pose and the clip settings into a View, and Sees tests boxes against it. Meshes
 * queued for a single frame wait in the camera until they are cleared.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/runtime/application.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

// The tangent of half the angle would be 0 at 0 degrees and grow without bound toward 180.
constexpr float NARROWEST_VIEW = 1.0f;
constexpr float WIDEST_VIEW = 179.0f;
constexpr float NEAREST_CLIP = 0.01f;

// Raw pointers in order of activation. OnDeactivated has to take a camera out before it dies.
std::vector<Camera*> cameras;

Vec2 ScreenSize() {
    return {Screen::Width(), Screen::Height()};
}

/// Zero where the divisor is.
Vec2 Divided(Vec2 value, Vec2 by) {
    return {by.x != 0.0f ? value.x / by.x : 0.0f, by.y != 0.0f ? value.y / by.y : 0.0f};
}

}  // namespace

REGISTER_COMPONENT(Camera);

void Camera::Describe(Fields& fields) {
    fields.Add("Orthographic", Orthographic);
    fields.Add("FieldOfView", FieldOfView);
    fields.Add("OrthographicSize", OrthographicSize);
    fields.Add("NearClip", NearClip);
    fields.Add("FarClip", FarClip);
    fields.Add("Order", Order);
    fields.AddLayerMask("CullingMask", CullingMask);
    fields.Add("Clear", Clear);
    fields.Add("BackgroundColor", BackgroundColor);
    fields.Add("Viewport", Viewport);
    fields.Add("LayerCullDistances", LayerCullDistances);
}

Camera* Camera::Main() {
    const auto isMain = [](const Camera* camera) { return camera->Object().Tag() == "MainCamera"; };
    const auto found = std::ranges::find_if(cameras, isMain);
    return found != cameras.end() ? *found : nullptr;
}

const std::vector<Camera*>& Camera::All() {
    return cameras;
}

void Camera::OnActivated() {
    cameras.push_back(this);
}

void Camera::OnDeactivated() {
    std::erase(cameras, this);
    // Otherwise meshes queued before the switch-off would show up when the camera comes back.
    queued.clear();
}

Rect Camera::PixelRect() const {
    const Vec2 screen = ScreenSize();
    return {Viewport.x * screen.x, Viewport.y * screen.y, Viewport.width * screen.x, Viewport.height * screen.y};
}

void Camera::SetPixelRect(Rect pixels) {
    const Vec2 screen = ScreenSize();
    // Stored as shares of the screen, so the pixels change when the screen is resized. On 1920 by
    // 1080, {960, 0, 960, 1080} becomes {0.5, 0, 0.5, 1}.
    Viewport = {pixels.x / screen.x, pixels.y / screen.y, pixels.width / screen.x, pixels.height / screen.y};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Vec2 Camera::HalfSizeAt(float distance) const {
    const float halfAngle = Clamp(FieldOfView, NARROWEST_VIEW, WIDEST_VIEW) * DEG_TO_RAD / 2.0f;
    // With 60 degrees at distance 10 this is 10 * tan(30°), about 5.77. An orthographic camera
    // sees the same height at every distance.
    const float halfHeight = Orthographic ? OrthographicSize : distance * std::tan(halfAngle);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    const Vec3 local = GetTransform().InverseTransformDirection(worldPoint - GetTransform().Position());
    // Maps -half..half to 0..1: with a half width of 5, a local x of 2.5 gives 0.75. Behind a
    // perspective camera the half size is negative as well, which mirrors x and y, so check that z
    // is positive. At z = 0 the result is the centre.
    return {Divided(local, HalfSizeAt(local.z)) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const {
    const Vec3 local((Vec2(viewportPoint) * 2.0f - 1.0f) * HalfSizeAt(viewportPoint.z), viewportPoint.z);
    return GetTransform().Position() + GetTransform().TransformDirection(local);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screenPoint) const {
    const Rect pixels = PixelRect();
    return {Divided(Vec2(screenPoint) - Vec2(pixels.x, pixels.y), {pixels.width, pixels.height}), screenPoint.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewportPoint) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewportPoint.x * pixels.width, pixels.y + viewportPoint.y * pixels.height, viewportPoint.z};
}

Ray Camera::ViewportPointToRay(Vec2 viewportPoint) const {
    // Orthographic rays are all parallel; perspective ones pass through the point's place on the
    // plane at distance 1.
    const Vec3 local = Orthographic ? FORWARD : Vec3((viewportPoint * 2.0f - 1.0f) * HalfSizeAt(1.0f), 1.0f);
    return {ViewportToWorldPoint({viewportPoint, NearClip}), Normalized(GetTransform().TransformDirection(local))};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint({screenPoint, 0.0f}));
}

void Camera::QueueMesh(std::shared_ptr<const Mesh> mesh, const Mat4& matrix, std::shared_ptr<const Material> material,
                       int layer) {
    // Bad or late calls are dropped silently. The shared pointers keep mesh and material alive
    // until the queue is cleared.
    if (mesh && material && IsActiveAndEnabled()) {
        queued.push_back({std::move(mesh), matrix, std::move(material), layer});
    }
}

View Camera::CurrentView() const {
    const Placement& placement = GetTransform().DrawPlacement();
    // The interpolated pose comes with the scale in it; one that mirrors or flattens leaves no axes to be read.
    const bool hasAxes = glm::all(glm::greaterThan(GetTransform().WorldScale(), ZERO));
    // Normalizing the basis columns strips the scale from them. The fallback takes the transform's
    // own rotation instead of the placement's.
    const Mat3 axes =
        glm::mat3_cast(hasAxes ? LookRotation(Normalized(placement.Basis[2]), Normalized(placement.Basis[1]))
                               : GetTransform().Rotation());
    // A perspective frustum needs a near plane in front of the eye; an orthographic one may start
    // at 0 or behind.
    const float nearClip = Orthographic ? NearClip : std::max(NearClip, NEAREST_CLIP);

    View view;
    view.Position = placement.Position;
    view.Right = axes[0];
    view.Up = axes[1];
    view.Forward = axes[2];
    view.Orthographic = Orthographic;
    // Keeps the depth range from being empty: a near clip of 0.3 with a far clip of 0.1 gives a
    // far clip of 0.31.
    view.FarClip = std::max(FarClip, nearClip + NEAREST_CLIP);

    // The frustum is given by its size at the near plane. The lower bound keeps a size of 0 from
    // dividing by zero in the projection.
    const Vec2 half = glm::max(HalfSizeAt(nearClip), TINY_LENGTH);
    view.SetProjection(Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, view.FarClip)
                                    : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, view.FarClip));
    return view;
}

bool Camera::Sees(const View& view, const Bounds& box, int layer) const {
    if (!MaskHas(CullingMask, layer) || !view.Sees(box)) {
        return false;
    }
    const float limit = LayerCullDistances[layer];
    // Measured to the nearest point of the box, so with a limit of 50 a box reaching from 45 to 60
    // metres still shows.
    return limit <= 0.0f || Length(view.Relative(box.ClosestPoint(view.Position))) <= limit;
}

}  // namespace vallundo
