/*
 * Draws one camera's picture in a fixed order. It first fills a shared queue with the renderers
 * and loose meshes that the camera sees, then clears, hands the shaders their globals, and draws
 * the opaque, the sky, the blended and at last the debug shapes. Positions are taken relative to
 * the camera throughout, which keeps them precise far from the world's origin. The queue and the
 * light list are file-wide and refilled by each pass, so passes must run one after another.
 */
#include "engine/render/camera_pass.h"

#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/draw_queue.h"
#include "engine/render/dynamic_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky_cells.h"

namespace vallundo {
namespace {

/// The share of the far clip distance from which on there is only haze.
constexpr float HAZE_END = 0.95f;
/// A sky's "_Tint" of one half leaves it as it is.
constexpr float SKY_TINT_GAIN = 2.0f;
/// A sky dimmed below this is black, as the sky's shader has it.
constexpr float SKY_DIM_LEAST = 1e-4f;
/// Shaders get the camera's position and the time modulo these, to keep their precision. Their patterns repeat so.
constexpr double ORIGIN_WRAP_METRES = 256.0;
// Whole turns of a sine whose speed is a multiple of 0.01 fit into this, so such a wave does not
// jump at the wrap.
constexpr float TIME_WRAP_SECONDS = 200.0f * PI;
/// Of the line's distance.
constexpr float DEBUG_LINE_HALF_WIDTH = 0.0012f;

// Kept between passes for their memory.
DrawQueue queue;
// Holds only the lights of the latest pass; AddLights empties it before reading any pointer.
std::vector<const Light*> pointLights;
SkyCells skyCells;

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

bool ShowsSky(const Camera& camera, const RenderSettings& settings) {
    return camera.Clear == ClearMode::Skybox && settings.Skybox;
}

Color HazeColor(const Camera& camera, const RenderSettings& settings) {
    // Fog wins over everything, then the plain background; only then does the sky's horizon
    // decide.
    if (settings.Fog) {
        return settings.FogColor;
    }
    if (!settings.Skybox || camera.Clear == ClearMode::SolidColor) {
        return camera.BackgroundColor;
    }
    // A glaring tint whites the haze out; the dim that the tint carries darkens it afterwards, as it does the sky.
    const float dim = settings.Skybox->HasProperty("_Dim") ? settings.Skybox->GetFloat("_Dim") : 1.0f;
    // The dim is divided out before clamping and put back after. With a horizon of 0.8, a tint of
    // 0.5 and a dim of 0.5, 0.8 * 0.5 * 2 * 2 = 1.6 clamps to 1 and ends as 0.5. A dim near 0
    // gives black instead of a division by zero.
    const float undo = dim > SKY_DIM_LEAST ? 1.0f / dim : 0.0f;
    const Color horizon =
        settings.Skybox->GetColor("_Horizon") * settings.Skybox->GetColor("_Tint") * (SKY_TINT_GAIN * undo);
    return {Clamp01(horizon.r) * dim, Clamp01(horizon.g) * dim, Clamp01(horizon.b) * dim};
}

void AddLights(const Camera& camera, const View& view, ShaderGlobals& globals) {
    pointLights.clear();
    for (const Light* light : Light::All()) {
        // One common layer is enough for a light to count for this camera.
        if ((light->CullingMask & camera.CullingMask) == 0) {
            continue;
        }
        if (light->Type == LightType::Directional) {
            // Replaces the sun that GlobalsFor took from the settings. With several directional
            // lights, the last in the list wins.
            globals.ToSun = -light->GetTransform().Forward();
            globals.SunColor = Rgb(light->Tint) * light->Intensity;
        } else if (light->Range > 0.0f && view.Sees({light->GetTransform().DrawPosition(), Vec3(light->Range)})) {
            pointLights.push_back(light);
        }
    }
    const auto placeOf = [&view](const Light* light) { return view.Relative(light->GetTransform().DrawPosition()); };
    // Nearest first, because only the first MAX_POINT_LIGHTS are handed on and the rest are
    // dropped.
    std::ranges::sort(pointLights, {}, [&](const Light* light) { return LengthSquared(placeOf(light)); });
    globals.PointLightCount = std::min(Count(pointLights), Light::MAX_POINT_LIGHTS);
    for (int i = 0; i < globals.PointLightCount; ++i) {
        // The fourth component is the inverse squared range, 0.01 for a range of 10, so that times
        // the squared distance it reaches 1 at the range. Lights with no range were left out
        // above, so the divisor is not 0.
        globals.PointLights[i] = Vec4(placeOf(pointLights[i]), 1.0f / Square(pointLights[i]->Range));
        globals.PointLightColors[i] = Rgb(pointLights[i]->Tint) * pointLights[i]->Intensity;
    }
}

ShaderGlobals GlobalsFor(const Camera& camera, const View& view, const RenderSettings& settings) {
    // The eye is a direction (w = 0) for an orthographic view and the origin (w = 1) for a
    // perspective one. The wrapped position is never negative: 300 becomes 44 and -10 becomes 246.
    ShaderGlobals globals{
        .ToClip = view.ToClip,
        .Eye = view.Orthographic ? Vec4(-view.Forward, 0.0f) : Vec4(ZERO, 1.0f),
        .Origin = Vec4(glm::mod(view.Position, ORIGIN_WRAP_METRES), Repeat(Time::GameTime(), TIME_WRAP_SECONDS)),
        .ToSun = -Normalized(settings.SunDirection),
        .SunColor = Rgb(settings.SunColor),
        .AmbientLight = Rgb(settings.AmbientLight),
        .HazeColor = Rgb(HazeColor(camera, settings)),
    };
    if (!view.Orthographic && settings.HazeStart < HAZE_END) {
        const float span = HAZE_END - settings.HazeStart;
        // A scale and an offset for the distance. With a start of 0.5 and a far clip of 1000 the
        // span is 0.45, so the ramp is distance / 450 - 1.11: 0 at 500 metres and 1 at 950. The
        // check above keeps the span positive.
        globals.HazeRamp = {1.0f / (span * view.FarClip), -settings.HazeStart / span};
    }
    // Has to come after the globals are filled, since a directional light overwrites the sun in
    // them.
    AddLights(camera, view, globals);
    return globals;
}

float DepthOf(const Bounds& box, const View& view) {
    // Distance along the view direction to the box's centre, not the straight distance to the eye.
    return Dot(view.Relative(box.Center), view.Forward);
}

void QueueRenderers(const Camera& camera, const View& view) {
    constexpr int SLOT_BITS = 16;
    for (Renderer* renderer : Renderer::Showing()) {
        const int layer = renderer->Object().Layer();
        // Camera::Sees tests the mask again; doing it first spares working out the bounds of
        // hidden layers.
        if (!MaskHas(camera.CullingMask, layer)) {
            continue;
        }
        const Bounds box = renderer->DrawBounds();
        // The shape is asked for only when the box is in view; an empty one has no geometry and is
        // skipped below.
        const Renderer::Shape shape = camera.Sees(view, box, layer) ? renderer->ShapeFor(view) : Renderer::Shape();
        if (shape.Geometry == nullptr) {
            continue;
        }
        const Renderer::MaterialList& materials = renderer->SharedMaterials();
        for (int slot = 0; slot < Count(materials); ++slot) {
            // Materials beyond the last submesh draw that submesh again: three materials on two
            // submeshes draw 0, 1 and 1. The sequence has the age above the 16 bits of the slot,
            // so it orders by age first: age 3, slot 2 gives 196610. The queue gets bare pointers,
            // so the owners must outlive the pass.
            queue.Add({
                .Geometry = shape.Geometry,
                .Submesh = std::min(slot, shape.Geometry->SubmeshCount() - 1),
                .Surface = materials[slot].get(),
                .Matrix = shape.Matrix,
                .Depth = DepthOf(box, view),
                .Sequence = (std::uint64_t{renderer->Age()} << SLOT_BITS) + slot,
            });
        }
    }
}

void QueueLooseMeshes(const Camera& camera, const View& view) {
    for (const Camera::QueuedMesh& loose : camera.QueuedMeshes()) {
        const Bounds box = loose.Geometry->LocalBounds().Transformed(loose.Matrix);
        if (!camera.Sees(view, box, loose.Layer)) {
            continue;
        }
        Mat4 matrix = loose.Matrix;
        // Only the translation changes, from world space to camera-relative. The bounds above need
        // the untouched matrix, as culling works in world space.
        matrix[3] = Vec4(view.Relative(matrix[3]), 1.0f);
        // One material covers all submeshes of a loose mesh.
        for (int submesh = 0; submesh < loose.Geometry->SubmeshCount(); ++submesh) {
            queue.Add({loose.Geometry.get(), submesh, loose.Surface.get(), matrix, DepthOf(box, view)});
        }
    }
}

void ClearFor(const Camera& camera, const RenderSettings& settings) {
    if (camera.Clear == ClearMode::DepthOnly) {
        Device::Clear(std::nullopt);
    } else if (camera.Clear != ClearMode::Nothing) {
        // The sky has no triangles where it is plain haze.
        Device::Clear(ShowsSky(camera, settings) ? HazeColor(camera, settings) : camera.BackgroundColor);
    }
}

/// The main camera; while it is off, the one drawn first, under the others.
const Camera* DebugShapesCamera() {
    if (const Camera* main = Camera::Main()) {
        return main;
    }
    const std::vector<Camera*>& cameras = Camera::All();
    const auto byOrder = [](const Camera* a, const Camera* b) { return a->Order < b->Order; };
    // Of equal orders the first in the list is taken, the one activated earliest, which is also
    // drawn first.
    const auto first = std::ranges::min_element(cameras, byOrder);
    return first != cameras.end() ? *first : nullptr;
}

/// A ball of rings and sides, wound so that its outside faces the camera.
void AddBall(GeometryBuilder& geometry, Vec3 center, float radius, Color32 tint) {
    constexpr int RINGS = 8;
    constexpr int SIDES = 12;
    const int first = geometry.AddVertex(center + Vec3(0.0f, radius, 0.0f), Vec2(), tint);
    // Rings 1 to 7 lie between the two poles, 12 vertices each, so a ball has 86 vertices.
    for (int ring = 1; ring < RINGS; ++ring) {
        const float pitch = PI * static_cast<float>(ring) / RINGS;
        for (int side = 0; side < SIDES; ++side) {
            const float yaw = 2.0f * PI * static_cast<float>(side) / SIDES;
            const Vec3 way(std::sin(pitch) * std::cos(yaw), std::cos(pitch), std::sin(pitch) * std::sin(yaw));
            geometry.AddVertex(center + way * radius, Vec2(), tint);
        }
    }
    const int last = geometry.AddVertex(center - Vec3(0.0f, radius, 0.0f), Vec2(), tint);
    // Relies on the ring vertices following the first pole without gaps. The remainder closes the
    // seam: side 12 is side 0 again.
    const auto at = [first](int ring, int side) { return first + 1 + (ring - 1) * SIDES + side % SIDES; };
    for (int side = 0; side < SIDES; ++side) {
        geometry.AddTriangle(first, at(1, side), at(1, side + 1));
        geometry.AddTriangle(last, at(RINGS - 1, side + 1), at(RINGS - 1, side));
        // Stops one ring early because each band reaches to ring + 1; the poles' fans close the
        // ends.
        for (int ring = 1; ring < RINGS - 1; ++ring) {
            geometry.AddTriangle(at(ring, side), at(ring + 1, side), at(ring + 1, side + 1));
            geometry.AddTriangle(at(ring, side), at(ring + 1, side + 1), at(ring, side + 1));
        }
    }
}

void DrawDebugShapes(const View& view) {
    GeometryBuilder geometry;
    for (const DebugDraw::Ball& ball : DebugDraw::Balls()) {
        AddBall(geometry, view.Relative(ball.Center), ball.Radius, ball.Tint);
    }
    for (const DebugDraw::Segment& segment : DebugDraw::Segments()) {
        const Vec3 middle = view.Relative((segment.From + segment.To) / 2.0f);
        const Vec3 half = (segment.To - segment.From) / 2.0f;
        // Perpendicular to both the line and the direction to it, so the quad faces the camera.
        // Growing with distance keeps the width on screen steady: 10 metres away the half width is
        // 0.012.
        const Vec3 side = Normalized(Cross(half, middle)) * Length(middle) * DEBUG_LINE_HALF_WIDTH;
        geometry.AddQuad(middle, half, side, segment.Tint);
    }
    Mesh mesh;
    geometry.MoveInto(mesh);
    Device::DrawInPlace(mesh, Material(Shader::Load("Overlay")));
}

}  // namespace

void DrawCameraPass(const Camera& camera) {
    const RenderSettings& settings = RenderSettings::Current();
    const View view = camera.CurrentView();
    // The queue still holds the previous pass until here. It must be filled and prepared before
    // the first draw.
    queue.Clear();
    QueueRenderers(camera, view);
    QueueLooseMeshes(camera, view);
    queue.Prepare();

    Device::SetViewport(Device::AreaOf(camera.Viewport));
    ClearFor(camera, settings);
    Device::SetGlobals(GlobalsFor(camera, view, settings));
    queue.DrawOpaque();
    // An orthographic view gets no sky mesh and keeps the haze colour from the clear.
    if (ShowsSky(camera, settings) && settings.SkyMesh && !view.Orthographic) {
        skyCells.Draw(settings.SkyMesh, *settings.Skybox, view);
    }
    queue.DrawBlended();
    const bool anyDebugShapes = !DebugDraw::Segments().empty() || !DebugDraw::Balls().empty();
    // Compares addresses, so that of several cameras just one draws the shapes, over all else in
    // its picture.
    if (anyDebugShapes && &camera == DebugShapesCamera()) {
        DrawDebugShapes(view);
    }
}

}  // namespace vallundo
