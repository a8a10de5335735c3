/*
 * Drives floor blood through a two-phase fade, writing opacity into vertex colours and picking
 * each look from an atlas by texture coordinates. A use runs in a fixed order: Reset clears the
 * state, the placer sets the kind, position and size, BeginSplat prepares the mesh, and Tick then
 * steps the fade through StepFade. Plain splats also take their size from the fade, while trails
 * share only the timing and get their length from Stretch, which repeats the middle strip's cell
 * as the trail grows. The older stain at the end stands apart and fades a material tint instead.
 */
#include "character/gore/blood_splat.h"

#include <algorithm>
#include <vector>

#include "core/config_params.h"
#include "core/pools/pool.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(BloodSplat);
REGISTER_COMPONENT(StretchableBloodSplat);
REGISTER_COMPONENT(BloodSplatPool);
REGISTER_COMPONENT(StretchableBloodSplatPool);

namespace {

// Applied to the default lengths, a blood pool has a fade-in of 12.5 seconds, but its phase ends
// after 5, so it grows slowly and stops at about 0.4 + 0.25 = 0.65 of full size.
constexpr float POOL_FADE_IN_FACTOR = 50.0f;
constexpr float POOL_HOLD_FACTOR = 5.0f;
constexpr float POOL_START_SIZE = 0.25f;
constexpr float TRAIL_LENGTH_RATIO = 3.0f;  ///< A stretch longer than this many widths is a trail.
constexpr float STRIP_LENGTH = 2.0f;        ///< Of each of the three strips, in the trail's own units.

// A missing config counts as gore on.
bool GoreOn() {
    const KX_ConfigParams* config = KX_ConfigParams::Instance();
    return config == nullptr || config->useGore;
}

/// Lays the middle strip out as `count` tiles of its atlas cell, each a quad, one after the other from -1 to 1
/// along z, so that the cell repeats along a long trail instead of smearing into a band.
void LayTiles(Mesh& strip, int count, const std::array<Vec2, BloodSplat::VERTEX_COUNT>& cell, Color32 colour) {
    std::vector<Vec3> corners;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    for (int tile = 0; tile < count; ++tile) {
        // With four tiles the edges fall at -1, -0.5, 0, 0.5 and 1. The mesh keeps its overall -1
        // to 1 span whatever the count, so the object's z scale alone sets the strip's length.
        const float near = -1.0f + 2.0f * static_cast<float>(tile) / static_cast<float>(count);
        const float far = -1.0f + 2.0f * static_cast<float>(tile + 1) / static_cast<float>(count);
        // Taken before the insert, so that the triangles index this tile's own corners.
        // Neighbouring tiles share no vertices, because the cell's coordinates must start afresh
        // at each seam.
        const int first = Count(corners);
        corners.insert(corners.end(), {Vec3(-1.0f, 0.0f, far), Vec3(1.0f, 0.0f, far), Vec3(-1.0f, 0.0f, near),
                                       Vec3(1.0f, 0.0f, near)});
        normals.insert(normals.end(), BloodSplat::VERTEX_COUNT, UP);
        uvs.insert(uvs.end(), cell.begin(), cell.end());
        for (const int corner : {0, 1, 2, 2, 1, 3}) {
            triangles.push_back(first + corner);
        }
    }
    const std::vector<Color32> colours(corners.size(), colour);
    strip.SetVertices(corners);
    strip.SetNormals(normals);
    strip.SetUvs(uvs);
    strip.SetColors(colours);
    strip.SetTriangles(triangles);
}

float RandomTurn() {
    return static_cast<float>(Random().Range(0, 360));
}

}  // namespace

void BloodSplat::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Require("childMesh", childMesh);
    fields.Add("fadeInLength", fadeInLength);
    fields.Add("fadeOutLength", fadeOutLength);
    fields.Add("waitLength", waitLength);
    fields.Add("fadeCurve", fadeCurve);
    fields.Add("directionalScale", directionalScale);
}

// Gives the mesh that a splat may write to, laid out as the expected quad, or null when the
// object, its renderer or its shared mesh is missing. Callers must check for null. The writes go
// to the renderer's own mesh because cell and opacity differ from splat to splat.
Mesh* BloodSplat::OwnMeshOf(SceneObject* object) {
    MeshRenderer* renderer = object != nullptr ? object->GetComponent<MeshRenderer>() : nullptr;
    if (renderer == nullptr || !renderer->SharedMesh()) {
        return nullptr;
    }
    Mesh& own = renderer->OwnMesh();
    LayQuad(own);
    return &own;
}

void BloodSplat::LayQuad(Mesh& target) {
    // A mesh with another vertex count is left untouched, such as a middle strip that still holds
    // several tiles from its last use. BeginSplat of the trail brings that one back to a single
    // tile itself.
    if (target.Vertices().size() != VERTEX_COUNT) {
        return;
    }
    // Top-left, top-right, bottom-left, bottom-right of the texture cell, seen from above with +z at the top.
    const std::array<Vec3, VERTEX_COUNT> corners{Vec3(-1.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 1.0f),
                                                 Vec3(-1.0f, 0.0f, -1.0f), Vec3(1.0f, 0.0f, -1.0f)};
    const std::array<Vec3, VERTEX_COUNT> normals{UP, UP, UP, UP};
    const std::array<int, 6> triangles{0, 1, 2, 2, 1, 3};
    target.SetVertices(corners);
    target.SetNormals(normals);
    target.SetTriangles(triangles);
    // Colours and, below, texture coordinates are filled in only when their count is wrong, so
    // laying the quad again keeps the present opacity and cell.
    if (target.Colors().size() != VERTEX_COUNT) {
        const std::array<Color32, VERTEX_COUNT> white{Color32{255, 255, 255, 255}, Color32{255, 255, 255, 255},
                                                      Color32{255, 255, 255, 255}, Color32{255, 255, 255, 255}};
        target.SetColors(white);
    }
    if (target.Uvs().size() != VERTEX_COUNT) {
        const std::array<Vec2, VERTEX_COUNT> uvs{Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f),
                                                 Vec2(1.0f, 0.0f)};
        target.SetUvs(uvs);
    }
    target.SetLocalBounds(Bounds{ZERO, Vec3(1.0f, 0.0f, 1.0f)});
}

void BloodSplat::OnCreated() {
    if (mesh == nullptr) {
        mesh = OwnMeshOf(childMesh.Get());
    }
}

// The clamp matters for blood pools, whose c runs past both ends: 1.25 would give 319 and wrap
// round in eight bits, and a late fade-out goes below zero.
std::uint8_t BloodSplat::AlphaOf(float c) {
    return static_cast<std::uint8_t>(std::clamp(RoundToInt(c * 255.0f), 0, 255));
}

// Nothing is random in here; the caller draws the cell. For the area 0.5, 0.5, 0.5, 0.5 in a 2 by
// 2 grid, cell (1, 0) covers u 0.75 to 1 and v 0.5 to 0.75. A negative height turns the cell
// upside down.
void BloodSplat::RandomizeUVs(Mesh& target, float x, float y, float width, float height, int spriteX, int spriteY,
                              int rX, int rY) {
    const float cw = width / static_cast<float>(spriteX);
    const float ch = height / static_cast<float>(spriteY);
    const float x0 = x + cw * static_cast<float>(rX);
    const float y0 = y + ch * static_cast<float>(rY);
    const std::array<Vec2, VERTEX_COUNT> uvs{Vec2(x0, y0 + ch), Vec2(x0 + cw, y0 + ch), Vec2(x0, y0),
                                             Vec2(x0 + cw, y0)};
    // Four coordinates fit only a four-vertex mesh, so a strip with more tiles has to be cut back
    // to one before this call.
    if (target.Uvs().size() == uvs.size()) {
        target.SetUvs(uvs);
    }
}

// Clears the kind of use as well, so directional and pool must be set after this and before
// BeginSplat. Mesh and scales are left for BeginSplat to restore.
void BloodSplat::Reset() {
    timeCounter = 0.0f;
    directional = false;
    pool = false;
    fadeOut = false;
    running = true;
}

// Restarts the clock, so the fade-out begins at its own start however far the fade-in had come. It
// does not revive a splat that has finished, since running stays false until Reset.
void BloodSplat::FadeOut() {
    timeCounter = 0.0f;
    fadeOut = true;
}

float BloodSplat::FadeInLength() const {
    return pool ? fadeInLength * POOL_FADE_IN_FACTOR : fadeInLength;
}

float BloodSplat::FadeOutLength() const {
    return pool ? fadeOutLength * POOL_HOLD_FACTOR : fadeOutLength;
}

// Counted from the start of each phase, not added after the fade. With the defaults a plain stain
// fades in for 0.25 seconds, holds for 0.75, then begins to fade out.
float BloodSplat::WaitLength() const {
    return pool ? waitLength * POOL_HOLD_FACTOR : waitLength;
}

void BloodSplat::SwitchRenderersOffWithoutGore() {
    if (GoreOn()) {
        return;
    }
    for (Renderer* renderer : Object().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->SetEnabled(false);
    }
}

void BloodSplat::BeginSplat() {
    SwitchRenderersOffWithoutGore();
    if (!childMesh) {
        return;
    }
    mesh = OwnMeshOf(childMesh.Get());
    // Both scales go back to one because the last use may have left either changed: a streak
    // scales the splat itself, other kinds scale the child.
    GetTransform().SetLocalScale(ONE);
    Transform& quad = childMesh->GetTransform();
    quad.SetLocalScale(ONE);
    if (mesh != nullptr) {
        if (directional) {
            // The negative height covers v 0 to 0.5 upside down, so the streak's far edge takes v
            // 0 and its near edge v 0.5.
            RandomizeUVs(*mesh, 0.5f, 0.5f, 0.5f, -0.5f, 1, 1, 0, 0);
        } else if (pool) {
            RandomizeUVs(*mesh, 0.5f, 0.5f, 0.25f, 0.25f, 1, 1, 0, 0);
        } else {
            // A plain stain takes either one of four cells in the area from u and v 0.5 to 1, or
            // one of two side by side in u 0 to 0.5, v 0 to 0.25.
            const float r = Random().Value();
            const int rX = Random().Range(0, 2);
            if (r > 0.5f) {
                RandomizeUVs(*mesh, 0.5f, 0.5f, 0.5f, 0.5f, 2, 2, rX, Random().Range(0, 2));
            } else {
                RandomizeUVs(*mesh, 0.0f, 0.0f, 0.5f, 0.25f, 2, 1, rX, 0);
            }
        }
    }
    if (directional) {
        // Moved one unit ahead, the quad covers 0 to 2 along z, so scaling the splat makes the
        // streak grow away from its origin instead of both ways.
        quad.SetLocalPose(FORWARD, NO_ROTATION);
    } else {
        quad.SetLocalPose(ZERO, Euler(0.0f, RandomTurn(), 0.0f));
    }
    // Steps once now, so the splat gets its starting size and opacity at once instead of showing
    // full size with its old colours until the next tick.
    Tick();
}

bool BloodSplat::StepFade(float& c) {
    timeCounter += Time::DeltaTime();
    const float length = fadeOut ? FadeOutLength() : FadeInLength();
    bool stepped = false;
    if (timeCounter <= length && running) {
        // A step past the length draws nothing, so the last step within it stays on show: with 0.1
        // second frames and a length of 0.25, the fade-in stops at t = 0.8. The test for zero
        // length avoids a division by zero.
        const float t = length > 0.0f ? std::clamp(timeCounter / length, 0.0f, 1.0f) : 1.0f;
        // A blood pool skips the curve and grows evenly from a quarter of its size, so it is
        // visible from the start.
        c = pool && !directional ? t + POOL_START_SIZE : fadeCurve.Evaluate(t);
        if (fadeOut) {
            c = 1.0f - c;
        }
        stepped = true;
    }
    // The first time this passes, the fade-out starts from zero; the second time, the splat stops
    // for good until Reset.
    if (timeCounter > WaitLength()) {
        if (!fadeOut) {
            timeCounter = 0.0f;
            fadeOut = true;
        } else {
            running = false;
        }
    }
    return stepped;
}

void BloodSplat::Tick() {
    float c = 0.0f;
    // Saved first because StepFade can turn the phase over in the same call that yields a fade-in
    // step, as with a blood pool at 5 seconds. That step must still set the size; a fade-out never
    // does.
    const bool wasFadingOut = fadeOut;
    if (!StepFade(c)) {
        return;
    }
    if (!wasFadingOut) {
        if (directional) {
            GetTransform().SetLocalScale(directionalScale * c);
        } else if (childMesh) {
            childMesh->GetTransform().SetLocalScale(ONE * c);
        }
    }
    colorsCache.fill(Color32{255, 255, 255, AlphaOf(c)});
    if (mesh != nullptr && mesh->Colors().size() <= colorsCache.size()) {
        mesh->SetColors(colorsCache);
    }
}

void BloodSplat::Stretch(Vec3 scale, Vec3) {
    GetTransform().SetLocalScale(scale);
}

void StretchableBloodSplat::Describe(Fields& fields) {
    BloodSplat::Describe(fields);
    fields.Require("startObject", startObject);
    fields.Require("midObject", midObject);
    fields.Require("endObject", endObject);
}

void StretchableBloodSplat::BeginSplat() {
    SwitchRenderersOffWithoutGore();
    startMesh = OwnMeshOf(startObject.Get());
    midMesh = OwnMeshOf(midObject.Get());
    endMesh = OwnMeshOf(endObject.Get());
    // One column is drawn for all three strips, so that they match where they meet. For column 1
    // each takes u 0.25 to 0.5, with start, middle and end at v 0.75, 0.5 and 0.25.
    const int rX = Random().Range(0, 2);
    if (startMesh != nullptr) {
        RandomizeUVs(*startMesh, 0.0f, 0.75f, 0.5f, 0.25f, 2, 1, rX, 0);
    }
    if (midMesh != nullptr) {
        // The order matters: cutting back to one tile restores the four vertices that RandomizeUVs
        // needs, and only then can the new cell be saved in midCell for later tiling.
        LayTiles(*midMesh, 1, midCell, colorsCache[0]);
        midTiles = 1;
        RandomizeUVs(*midMesh, 0.0f, 0.5f, 0.5f, 0.25f, 2, 1, rX, 0);
        std::copy_n(midMesh->Uvs().begin(), VERTEX_COUNT, midCell.begin());
    }
    if (endMesh != nullptr) {
        RandomizeUVs(*endMesh, 0.0f, 0.25f, 0.5f, 0.25f, 2, 1, rX, 0);
    }
}

void StretchableBloodSplat::Reset() {
    BloodSplat::Reset();
    if (midObject) {
        midObject->GetTransform().SetLocalScale(ONE);
    }
}

void StretchableBloodSplat::Tick() {
    float c = 0.0f;
    // Its size comes from Stretch alone.
    if (!StepFade(c)) {
        return;
    }
    colorsCache.fill(Color32{255, 255, 255, AlphaOf(c)});
    // Same order as stripColours, whose buffers are matched by index.
    const std::array<Mesh*, STRIP_COUNT> strips{startMesh, midMesh, endMesh};
    for (std::size_t strip = 0; strip < strips.size(); ++strip) {
        if (strips[strip] != nullptr) {
            FadeStrip(*strips[strip], stripColours[strip]);
        }
    }
}

void StretchableBloodSplat::FadeStrip(Mesh& strip, std::vector<Color32>& colours) const {
    // Refilled in place: the buffer only grows, when the middle strip gains tiles.
    colours.assign(strip.Vertices().size(), colorsCache[0]);
    strip.SetColors(colours);
}

// A long trail keeps its own scale and moves its strips. At scale 1 and 10 units from the body,
// the middle is centred at 5 and 6 long, so it covers 2 to 8 in three tiles, and the end strip
// covers 8 to 10.
void StretchableBloodSplat::Stretch(Vec3 scale, Vec3 objectPosition) {
    Transform& self = GetTransform();
    if (scale.z > TRAIL_LENGTH_RATIO * scale.x) {
        // The strips are placed in the trail's own units, so the world distance is divided by its
        // scale; zero is replaced by one to keep the division valid.
        const float ownScale = self.LocalScale().z != 0.0f ? self.LocalScale().z : 1.0f;
        const float d = Length(objectPosition - self.Position()) / ownScale;
        if (midObject) {
            midObject->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, d * 0.5f));
            // Kept at zero when the trail is shorter than its two end strips: a negative length would show the
            // middle strip mirrored behind the start.
            const float midLength = std::max(d - 2.0f * STRIP_LENGTH, 0.0f);
            midObject->GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, midLength * 0.5f));
            TileMiddle(std::max(RoundToInt(midLength / STRIP_LENGTH), 1));
        }
        if (endObject) {
            endObject->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, d - 1.0f));
        }
        return;
    }
    // Three strips of length 2 are already three widths long, so a short stretch squeezes the
    // whole trail: z 1.5 gives a scale of 0.5.
    self.SetLocalScale(Vec3(scale.x, scale.y, scale.z / TRAIL_LENGTH_RATIO));
}

void BloodSplatPool::Initialize() {
    if (GoreOn()) {
        CycledPool<BloodSplat>::Initialize();
    }
}

// The strip's mesh is 2 long before scaling, hence the doubling. A middle of 6.5 gets three tiles
// of about 2.17 each. midTiles never drops below one, so the division holds.
float StretchableBloodSplat::TileLength() const {
    const float midLength = midObject ? 2.0f * midObject->GetTransform().LocalScale().z : STRIP_LENGTH;
    return midLength / static_cast<float>(midTiles);
}

void StretchableBloodSplat::TileMiddle(int tiles) {
    // The mesh is rebuilt only when the count changes, not on every small slide. New vertices take
    // the current colour, as no later step would correct them once the fade is over.
    if (midMesh != nullptr && tiles != midTiles) {
        LayTiles(*midMesh, tiles, midCell, colorsCache[0]);
        midTiles = tiles;
    }
}

void StretchableBloodSplatPool::Initialize() {
    if (GoreOn()) {
        CycledPool<StretchableBloodSplat>::Initialize();
    }
}

REGISTER_COMPONENT(BloodSplatOld);

void BloodSplatOld::Describe(Fields& fields) {
    fields.Add("AliveTime", AliveTime);
}

void BloodSplatOld::OnCreated() {
    poolSceneObject = Object().GetComponent<PoolSceneObject>();
}

void BloodSplatOld::OnActivated() {
    Renderer* renderer = Object().GetComponentInChildren<Renderer>();
    if (renderer == nullptr) {
        return;
    }
    alpha = 1.0f;
    // The tint is read only on the first activation; later ones reuse it and just raise the
    // opacity again.
    if (!material) {
        material = renderer->OwnMaterial();
        color = material->GetColor("_TintColor");
    }
    color.a = alpha;
    material->SetColor("_TintColor", color);
}

void BloodSplatOld::Tick() {
    if (!poolSceneObject) {
        poolSceneObject = Object().GetComponent<PoolSceneObject>();
    }
    // At 2 seconds of life, a 0.1 second frame takes off 0.05. A life of zero or less ends the
    // stain on its first tick.
    alpha = AliveTime > 0.0f ? std::max(alpha - Time::DeltaTime() / AliveTime, 0.0f) : 0.0f;
    color.a = alpha;
    if (material) {
        material->SetColor("_TintColor", color);
    }
    if (alpha <= 0.0f && poolSceneObject) {
        poolSceneObject->Recycle();
    }
}

}  // namespace vallundo
