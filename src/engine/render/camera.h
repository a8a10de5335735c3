#pragma once

#include <memory>

#include "engine/base/enum_names.h"
#include "engine/math/color.h"
#include "engine/render/view.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class Mesh;

/// What a camera does to its part of the picture before it draws.
enum class ClearMode {
    Skybox,  ///< As SolidColor when the scene has no sky.
    SolidColor,
    DepthOnly,
    Nothing,
};
ENUM_NAMES(ClearMode, {Skybox, "Skybox"}, {SolidColor, "SolidColor"}, {DepthOnly, "DepthOnly"}, {Nothing, "Nothing"});

/// Draws what lies along its object's +z while it is active and enabled. The object's scale does not count.
///
/// A screen point is in pixels and a viewport point in 0..1 of the camera's own rectangle, both from the bottom left;
/// the z of either is metres in front of the camera.
class Camera final : public Component {
public:
    bool Orthographic = false;
    float FieldOfView = 60.0f;      ///< Degrees from bottom to top; used within 1 to 179.
    float OrthographicSize = 5.0f;  ///< Half the height that it sees.
    float NearClip = 0.3f;
    float FarClip = 1000.0f;  ///< A perspective camera's world fades into the haze toward it.
    int Order = 0;            ///< Higher draws later, over the others; of equals, the one activated later.
    LayerMask CullingMask = ALL_LAYERS;
    ClearMode Clear = ClearMode::Skybox;
    Color BackgroundColor = Color::BLACK;
    Rect Viewport{0.0f, 0.0f, 1.0f, 1.0f};                ///< In 0..1 of the screen.
    std::array<float, LAYER_COUNT> LayerCullDistances{};  ///< Metres; 0 leaves a layer to the far clip.

    void Describe(Fields& fields) override;

    /// The first active and enabled camera whose object has the tag "MainCamera"; null when there is none.
    static Camera* Main();
    /// The active and enabled ones, in the order of their activation.
    static const std::vector<Camera*>& All();

    /// The viewport in pixels.
    Rect PixelRect() const;
    void SetPixelRect(Rect pixels);
    /// Width over height.
    float Aspect() const;

    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    Vec3 ScreenToViewportPoint(Vec3 screenPoint) const;
    Vec3 ViewportToScreenPoint(Vec3 viewportPoint) const;
    /// Both start on the near plane.
    Ray ViewportPointToRay(Vec2 viewportPoint) const;
    Ray ScreenPointToRay(Vec2 screenPoint) const;

    /// Draws a mesh once, for this camera alone, in this frame: call it from Tick or LateTick. The matrix leads into
    /// world space and may mirror. Nothing shows when the camera's mask lacks the layer.
    void QueueMesh(std::shared_ptr<const Mesh> mesh, const Mat4& matrix, std::shared_ptr<const Material> material,
                   int layer);

    // For the engine's drawing.

    struct QueuedMesh {
        std::shared_ptr<const Mesh> Geometry;
        Mat4 Matrix;
        std::shared_ptr<const Material> Surface;
        int Layer = 0;
    };

    const std::vector<QueuedMesh>& QueuedMeshes() const { return queued; }
    void ClearQueuedMeshes() { queued.clear(); }
    /// From the interpolated pose.
    View CurrentView() const;
    /// Whether a box on that layer shows in this camera's view.
    bool Sees(const View& view, const Bounds& box, int layer) const;

private:
    void OnActivated() override;
    void OnDeactivated() override;

    /// Half the width and height of what it sees at that distance.
    Vec2 HalfSizeAt(float distance) const;

    std::vector<QueuedMesh> queued;
};

}  // namespace vallundo
