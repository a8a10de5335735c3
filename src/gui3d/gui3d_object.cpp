/*
 * Draws one GUI element as a flat mesh of one to three quads: a middle piece with optional start
 * and end pieces, each cut from a texture by its rectangle. CreateMesh runs the whole chain, from
 * skin to piece names, materials, rectangles, size, vertices, texture coordinates and triangles,
 * and each step uses what the former ones left in the members. RefreshMaterial and RefreshUV redo
 * parts of that chain on an existing mesh. Vertices, coordinates and triangles are built by
 * separate methods that must agree on the order start, middle, end and on the corner order within
 * a quad. The owner lookups and the factory serve other code that works with elements.
 */
#include "gui3d/gui3d_object.h"

#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_panel.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DObject);

namespace {

constexpr int VERTICES_PER_QUAD = 4;

/// The answer is kept unless the registry knows nothing of the name.
void StoreRectangle(const std::array<Vec2, 2>& rectangle, Vec2& offset, Vec2& size) {
    // Both offset and size must be zero to count as unknown: a picture at offset (0, 0) with a
    // real size is stored.
    if (rectangle[0] == Vec2(0.0f) && rectangle[1] == Vec2(0.0f)) {
        return;
    }
    offset = rectangle[0];
    size = rectangle[1];
}

void AppendQuad(std::vector<Vec2>& uvs, const std::array<Vec2, 4>& quad) {
    uvs.insert(uvs.end(), quad.begin(), quad.end());
}

/// A start piece's coordinates for the end quad: the same picture mirrored.
std::array<Vec2, 4> Mirrored(const std::array<Vec2, 4>& quad) {
    // Corners run top left, top right, bottom left, bottom right, so swapping within each pair
    // flips the picture left to right and keeps top and bottom.
    return {quad[1], quad[0], quad[3], quad[2]};
}

}  // namespace

void GUI3DObject::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("CreateOwnMesh", CreateOwnMesh);
    fields.Add("ImageMaterial", ImageMaterial);
    fields.Add("NoAlphaImageMaterial", NoAlphaImageMaterial);
    fields.Add("NonSkinnedMaterial", NonSkinnedMaterial);
    fields.Add("NoAlphaMaterial", NoAlphaMaterial);
    fields.Add("MiddleSegNoAlphaMaterial", MiddleSegNoAlphaMaterial);
    fields.Add("IsSkinned", IsSkinned);
    fields.Add("Vertical", Vertical);
    fields.Add("DuplicateMaterial", DuplicateMaterial);
    fields.Add("Group", Group);
    fields.Add("SkinName", SkinName);
    fields.Add("Skin", Skin);
    fields.Add("StartSegmentTexName", StartSegmentTexName);
    fields.Add("TextureName", TextureName);
    fields.Add("EndSegmentTexName", EndSegmentTexName);
    fields.Add("VolatileTexture", VolatileTexture);
    fields.Add("ObjectSize", ObjectSize);
    fields.Add("TextureOffset", TextureOffset);
    fields.Add("TextureAtlasSize", TextureAtlasSize);
    fields.Add("StartSegmentTexOffset", StartSegmentTexOffset);
    fields.Add("StartSegmentTexAtlasSize", StartSegmentTexAtlasSize);
    fields.Add("EndSegmentTexOffset", EndSegmentTexOffset);
    fields.Add("EndSegmentTexAtlasSize", EndSegmentTexAtlasSize);
    fields.Add("OverrideSkin", OverrideSkin);
    fields.Add("InvertHorizontalUV", InvertHorizontalUV);
    fields.Add("ReferenceScreenWidth", ReferenceScreenWidth);
    fields.Add("ReferenceScreenHeight", ReferenceScreenHeight);
    fields.Add("AutoAdjustPosition", AutoAdjustPosition);
    fields.Add("AutoAdjustScale", AutoAdjustScale);
    fields.Add("color", color);
    fields.Add("TouchableAreaScale", TouchableAreaScale);
    fields.Add("TouchableRelPos", TouchableRelPos);
    fields.Add("Tag", Tag);
}

void GUI3DObject::OnCreated() {
    if (AutoAdjustPosition) {
        // Adjusts the touch offset once, at creation, from the reference screen size; the result
        // replaces the authored value.
        TouchableRelPos = GUI3DAdjustPosition(TouchableRelPos, ReferenceScreenWidth, ReferenceScreenHeight);
    }
    FindDrawingComponents();
    // An element that starts out hidden builds nothing yet and has its renderer switched off;
    // OnActivated switches it on again.
    if (CreateOwnMesh && IsObjectVisible()) {
        CreateMesh(false);
    } else if (meshRenderer) {
        meshRenderer->SetEnabled(false);
    }
    // Without a mesh of its own the element adopts the renderer's, so that ApplyUVs and
    // RefreshMaterial have one to work on.
    if (mesh == nullptr && meshRenderer) {
        mesh = meshRenderer->SharedMesh();
    }
}

void GUI3DObject::OnActivated() {
    if (meshRenderer) {
        meshRenderer->SetEnabled(true);
    }
}

void GUI3DObject::OnDestroyed() {
    mesh.reset();
}

void GUI3DObject::FindDrawingComponents() {
    meshRenderer = GUI3DFindOrAddRenderer(Object());
}

// Never returns null, which lets CreateMesh and RefreshUV use the renderer unchecked after
// FindDrawingComponents.
MeshRenderer* GUI3DFindOrAddRenderer(SceneObject& object) {
    if (MeshRenderer* renderer = object.GetComponent<MeshRenderer>()) {
        return renderer;
    }
    return &object.AddComponent<MeshRenderer>();
}

// The rectangle lies flat in X and Y at the centre's depth, with no rotation: size (4, 2) around
// the origin gives corners at x of -2 and 2 and y of -1 and 1.
void GUI3DDrawOutline(Vec3 centre, Vec2 size, Color color) {
    const float halfWidth = size.x / 2.0f;
    const float halfHeight = size.y / 2.0f;
    const Vec3 topLeft = centre + Vec3(-halfWidth, halfHeight, 0.0f);
    const Vec3 topRight = centre + Vec3(halfWidth, halfHeight, 0.0f);
    const Vec3 bottomLeft = centre + Vec3(-halfWidth, -halfHeight, 0.0f);
    const Vec3 bottomRight = centre + Vec3(halfWidth, -halfHeight, 0.0f);
    DebugDraw::Line(topLeft, topRight, color);
    DebugDraw::Line(topRight, bottomRight, color);
    DebugDraw::Line(bottomRight, bottomLeft, color);
    DebugDraw::Line(bottomLeft, topLeft, color);
}

GUI3DPanel* GUI3DOwners::Panel(const Component& element) {
    // The search starts at the parent, so a panel on the element's own object is not taken for its
    // owner. A hit is cached; a miss is searched again on the next call.
    if (!panel && element.Object().Parent() != nullptr) {
        panel = element.Object().Parent()->GetComponentInParent<GUI3DPanel>();
    }
    if (panel && !screen) {
        // The screen the panel names comes first; failing that, only the object directly above the
        // panel is tried, not the whole chain.
        screen = panel->GUI3D;
        if (!screen && panel->Object().Parent() != nullptr) {
            screen = panel->Object().Parent()->GetComponent<GUI3D>();
        }
    }
    return panel;
}

void GUI3DOwners::SetPanel(GUI3DPanel* newPanel) {
    panel = newPanel;
}

GUI3D* GUI3DOwners::Screen(const Component& element) {
    // Used when neither SetPanel's panel nor an earlier lookup has led to a screen: any ancestor
    // of the element may then supply it.
    if (!screen && element.Object().Parent() != nullptr) {
        screen = element.Object().Parent()->GetComponentInParent<GUI3D>();
    }
    return screen;
}

bool GUI3DOwners::IsPopup(const Component& element) {
    // Panel is asked before Screen because it may fill in the screen as well, and Screen then
    // returns that one instead of searching the ancestors.
    const GUI3DPanel* owner = Panel(element);
    if (owner != nullptr && owner->IsPopup()) {
        return true;
    }
    const GUI3D* owningScreen = Screen(element);
    // Elements of a screen that stays enabled under popups count as popup elements too, and
    // FetchMaterials passes that on when it asks for their materials.
    return owningScreen != nullptr && owningScreen->DontDisableOnPopup;
}

GUI3DPanel* GUI3DObject::GetPanel() const {
    return owners.Panel(*this);
}

void GUI3DObject::SetPanel(GUI3DPanel* newPanel) {
    owners.SetPanel(newPanel);
}

GUI3D* GUI3DObject::GetGUI() const {
    return owners.Screen(*this);
}

bool GUI3DObject::IsPopup() const {
    return owners.IsPopup(*this);
}

Vec3 GUI3DObject::RealPosition() const {
    return GetTransform().Position() + TouchableRelPos;
}

// The touchable size: with a local scale of 2, an ObjectSize of 50, a panel scale of 1.5 and a
// touch scale of 1, the width is 150. Only the owning panel's local scale is included, not that of
// other ancestors, and depth leaves the panel out.
Vec3 GUI3DObject::Size() const {
    const Vec3 scale = GetTransform().LocalScale();
    const GUI3DPanel* owner = GetPanel();
    const Vec3 panelScale = owner != nullptr ? owner->GetTransform().LocalScale() : Vec3(1.0f);
    return {scale.x * ObjectSize.x * panelScale.x * TouchableAreaScale.x,
            scale.y * ObjectSize.y * panelScale.y * TouchableAreaScale.y, scale.z * TouchableAreaScale.z};
}

Vec3 GUI3DObject::GetObjectSize() const {
    return {ObjectSize.x, ObjectSize.y, 0.0f};
}

void GUI3DObject::SetVisible(bool show) {
    Object().SetActive(show);
    visible = show;
}

int GUI3DObject::QuadCount() const {
    // A start piece always brings an end quad with it, because a missing end is drawn as the
    // mirrored start. An end alone makes two quads.
    if (HasStart()) {
        return 3;
    }
    return HasEnd() ? 2 : 1;
}

bool GUI3DObject::UsesTwoSubmeshes() const {
    // The start is required because SetTriangles then addresses three quads, and only a start
    // guarantees that many.
    return MiddleSegNoAlphaMaterial && HasStart() && NoAlphaImageMaterial != nullptr;
}

// Rectangles count texels from the top, while V counts from the bottom. On a 256 by 128 texture,
// offset (64, 32) and size (32, 16) give a left of 65/256, a right of 95/256, a top of 95/128 and
// a bottom of 81/128.
std::array<Vec2, 4> GUI3DObject::GetUV(Vec2 offset, Vec2 size) const {
    const std::shared_ptr<Texture> picture = ImageMaterial != nullptr ? ImageMaterial->MainTexture() : texture;
    if (picture == nullptr) {
        // Four zero coordinates rather than none, so that the number of coordinates still fits the
        // number of quads.
        return {};
    }
    const float width = static_cast<float>(picture->Width());
    const float height = static_cast<float>(picture->Height());
    // A zero size on an axis stands for the whole texture on that axis.
    const Vec2 extent(size.x == 0.0f ? width : size.x, size.y == 0.0f ? height : size.y);
    // One texel in from every side, so that filtering never reaches the neighbouring picture.
    float left = offset.x / width + 1.0f / width;
    float right = (offset.x + extent.x) / width - 1.0f / width;
    const float top = (height - offset.y) / height - 1.0f / height;
    const float bottom = (height - (offset.y + extent.y)) / height + 1.0f / height;
    if (InvertHorizontalUV) {
        std::swap(left, right);
    }
    return {Vec2(left, top), Vec2(right, top), Vec2(left, bottom), Vec2(right, bottom)};
}

// Builds coordinates for other pictures without touching the element's own names or rectangles.
// All pieces are measured against the one current texture, so the named pictures must lie on it.
std::vector<Vec2> GUI3DObject::BuildUVs(std::string_view start, std::string_view middle, std::string_view end) const {
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    const auto rectangle = [&registry](std::string_view name) { return registry.GetUV(name); };
    std::vector<Vec2> uvs;
    std::array<Vec2, 4> startQuad{};
    if (!start.empty()) {
        const auto [offset, size] = rectangle(start);
        startQuad = GetUV(offset, size);
        AppendQuad(uvs, startQuad);
    }
    const auto [offset, size] = rectangle(middle);
    AppendQuad(uvs, GetUV(offset, size));
    if (!end.empty()) {
        const auto [endOffset, endSize] = rectangle(end);
        AppendQuad(uvs, GetUV(endOffset, endSize));
    } else if (!start.empty()) {
        AppendQuad(uvs, Mirrored(startQuad));
    }
    return uvs;
}

bool GUI3DObject::ApplyUVs(const std::vector<Vec2>& uvs) {
    // A set made for another number of pieces is refused and the mesh keeps its coordinates: four
    // coordinates do not fit a mesh of twelve vertices.
    if (mesh == nullptr || static_cast<int>(uvs.size()) != mesh->VertexCount()) {
        return false;
    }
    mesh->SetUvs(uvs);
    return true;
}

void GUI3DObject::ReadRectangles() {
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    StoreRectangle(registry.GetUV(TextureName), TextureOffset, TextureAtlasSize);
    if (HasStart()) {
        StoreRectangle(registry.GetUV(StartSegmentTexName), StartSegmentTexOffset, StartSegmentTexAtlasSize);
        // The end takes over the start's rectangle first, so SetVertices reserves room for the
        // mirrored piece. A named end that the registry knows then overwrites it.
        EndSegmentTexOffset = StartSegmentTexOffset;
        EndSegmentTexAtlasSize = StartSegmentTexAtlasSize;
    }
    if (HasEnd()) {
        StoreRectangle(registry.GetUV(EndSegmentTexName), EndSegmentTexOffset, EndSegmentTexAtlasSize);
    }
}

void GUI3DObject::FetchMaterials(bool skinVolatile, bool middleVolatile) {
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    const bool popup = IsPopup();
    if (IsSkinned) {
        ImageMaterial = registry.GetMaterial(TextureName, skinVolatile || VolatileTexture, !NoAlphaMaterial, popup);
        // The middle gets a second material, asked for without alpha, from the same texture name,
        // so only the outer pieces blend.
        if (MiddleSegNoAlphaMaterial && HasStart()) {
            NoAlphaImageMaterial = registry.GetMaterial(TextureName, middleVolatile, false, popup);
        }
    } else {
        ImageMaterial = NonSkinnedMaterial;
        NoAlphaImageMaterial = NonSkinnedMaterial;
    }
    // ColorMaterials writes the tint into the material itself, so elements holding the same one
    // would change colour together; a duplicate keeps the tint to this element.
    if (DuplicateMaterial) {
        ImageMaterial = registry.DuplicateMaterial(ImageMaterial, popup);
        NoAlphaImageMaterial = registry.DuplicateMaterial(NoAlphaImageMaterial, popup);
    }
}

void GUI3DObject::ColorMaterials() {
    if (ImageMaterial != nullptr) {
        ImageMaterial->SetMainColor(color);
    }
    if (UsesTwoSubmeshes()) {
        NoAlphaImageMaterial->SetMainColor(color);
    }
}

void GUI3DObject::ApplyMaterials() {
    if (!meshRenderer) {
        return;
    }
    // The order of the materials must match the submeshes of SetTriangles: the outer pieces are 0
    // and the middle is 1.
    if (UsesTwoSubmeshes()) {
        meshRenderer->SetSharedMaterials({ImageMaterial, NoAlphaImageMaterial});
    } else {
        meshRenderer->SetSharedMaterials({ImageMaterial});
    }
}

// Measures the whole texture, not the element's rectangle on it, so it serves only as the last
// resort of FillObjectSize.
Vec2 GUI3DObject::PictureSize(std::string_view /*name*/) const {
    const std::shared_ptr<Texture> picture = ImageMaterial != nullptr ? ImageMaterial->MainTexture() : texture;
    return picture != nullptr ? Vec2(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()))
                              : Vec2(0.0f);
}

void GUI3DObject::FillObjectSize(bool either) {
    // CreateMesh passes false and fills in only a size that is zero on both axes, so (100, 0)
    // stays. RefreshUV passes true and replaces (100, 0) entirely, the 100 included.
    const bool empty =
        either ? (ObjectSize.x == 0.0f || ObjectSize.y == 0.0f) : (ObjectSize.x == 0.0f && ObjectSize.y == 0.0f);
    if (!empty) {
        return;
    }
    ObjectSize = Skin != GUI3DSkinType::None ? GUI3DGlobalParameters::Instance().GetOriginalTextureSizeFromSkin(Skin)
                                             : TextureAtlasSize;
    if (ObjectSize == Vec2(0.0f)) {
        ObjectSize = PictureSize(TextureName);
    }
}

void GUI3DObject::SetVertices() {
    const float halfWidth = ObjectSize.x / 2.0f;
    const float halfHeight = ObjectSize.y / 2.0f;
    // The stored rectangles place the pieces whichever of them the names ask for: the middle (or the only quad) runs
    // between the start's and the end's sizes, which are zero for a picture of one piece.
    const float startWidth = StartSegmentTexAtlasSize.x;
    const float startHeight = StartSegmentTexAtlasSize.y;
    const float endWidth = EndSegmentTexAtlasSize.x;
    // Each quad as (left, top, right, bottom).
    std::array<Vec4, 3> quads{};
    int count = 0;
    // For a strip 100 high with a start of 10, the pieces run from 50 to 40, from 40 to -40 and
    // from -40 to -50.
    if (Vertical) {
        // Both ends of a vertical strip are as high as its start.
        if (HasStart()) {
            quads[count++] = {-halfWidth, halfHeight, halfWidth, halfHeight - startHeight};
        }
        quads[count++] = {-halfWidth, halfHeight - startHeight, halfWidth, startHeight - halfHeight};
        if (HasStart() || HasEnd()) {
            quads[count++] = {-halfWidth, startHeight - halfHeight, halfWidth, -halfHeight};
        }
    } else {
        if (HasStart()) {
            quads[count++] = {-halfWidth, halfHeight, startWidth - halfWidth, -halfHeight};
        }
        // With a width of 100, a start of 10 and an end of 15, the pieces span -50 to -40, -40 to
        // 35 and 35 to 50. The ends keep their picture width and only the middle stretches with
        // ObjectSize.
        quads[count++] = {startWidth - halfWidth, halfHeight, halfWidth - endWidth, -halfHeight};
        if (HasStart() || HasEnd()) {
            quads[count++] = {halfWidth - endWidth, halfHeight, halfWidth, -halfHeight};
        }
    }
    cachedVertices.resize(static_cast<std::size_t>(count * VERTICES_PER_QUAD));
    for (int quad = 0; quad < count; ++quad) {
        const Vec4 box = quads[static_cast<std::size_t>(quad)];
        Vec3* corner = &cachedVertices[static_cast<std::size_t>(quad * VERTICES_PER_QUAD)];
        // Top left, top right, bottom left, bottom right: the same order as GetUV and the index
        // pattern in SetTriangles. Changing one without the others would twist or mirror the
        // picture.
        corner[0] = {box.x, box.y, 0.0f};
        corner[1] = {box.z, box.y, 0.0f};
        corner[2] = {box.x, box.w, 0.0f};
        corner[3] = {box.z, box.w, 0.0f};
    }
    mesh->SetVertices(cachedVertices);
}

void GUI3DObject::SetTriangles() {
    // Two triangles share the diagonal from top right to bottom left: for the first quad 0, 1, 2
    // and 2, 1, 3.
    const auto quad = [](int first) {
        return std::array<int, 6>{first, first + 1, first + 2, first + 2, first + 1, first + 3};
    };
    if (UsesTwoSubmeshes()) {
        const std::array<int, 6> start = quad(0);
        // Quads start at multiples of four, so 8 is the end piece and 4 the middle one.
        const std::array<int, 6> end = quad(8);
        std::array<int, 12> outer{};
        std::copy(start.begin(), start.end(), outer.begin());
        std::copy(end.begin(), end.end(), outer.begin() + 6);
        mesh->SetSubmeshCount(2);
        mesh->SetTriangles(outer, 0);
        mesh->SetTriangles(quad(4), 1);
        return;
    }
    // Room for three quads of six indices; the span below passes only those in use, such as 12 for
    // two quads.
    std::array<int, 18> all{};
    const int quads = QuadCount();
    for (int i = 0; i < quads; ++i) {
        const std::array<int, 6> one = quad(i * VERTICES_PER_QUAD);
        std::copy(one.begin(), one.end(), all.begin() + i * 6);
    }
    mesh->SetSubmeshCount(1);
    mesh->SetTriangles(std::span<const int>(all.data(), static_cast<std::size_t>(quads * 6)), 0);
}

// Works from the stored rectangles, where BuildUVs asks the registry by name. The pieces follow
// QuadCount, so a start without an end still yields twelve coordinates.
std::vector<Vec2> GUI3DObject::OwnUVs() const {
    std::vector<Vec2> uvs;
    std::array<Vec2, 4> startQuad{};
    if (HasStart()) {
        startQuad = GetUV(StartSegmentTexOffset, StartSegmentTexAtlasSize);
        AppendQuad(uvs, startQuad);
    }
    AppendQuad(uvs, GetUV(TextureOffset, TextureAtlasSize));
    if (HasEnd()) {
        AppendQuad(uvs, GetUV(EndSegmentTexOffset, EndSegmentTexAtlasSize));
    } else if (HasStart()) {
        AppendQuad(uvs, Mirrored(startQuad));
    }
    return uvs;
}

void GUI3DObject::CreateMesh(bool editor) {
    if (editor || !meshRenderer) {
        FindDrawingComponents();
    }
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    bool skinVolatile = false;
    if (Skin != GUI3DSkinType::None && IsSkinned) {
        if (const GUI3DSkin* skin = registry.GetSkin(Skin)) {
            StartSegmentTexName = skin->StartSegmentTexName;
            TextureName = skin->TextureName;
            EndSegmentTexName = skin->EndSegmentTexName;
            // SetVertices reads these sizes even when no piece is named, so values left from an
            // earlier skin would narrow the middle of a skin without ends.
            StartSegmentTexOffset = StartSegmentTexAtlasSize = Vec2(0.0f);
            EndSegmentTexOffset = EndSegmentTexAtlasSize = Vec2(0.0f);
            skinVolatile = skin->IsVolatile;
        }
    }
    if (mesh == nullptr) {
        mesh = std::make_shared<Mesh>();
        mesh->Name = Object().Name();
    }
    meshRenderer->SetSharedMesh(mesh);
    // After CleanTextures an editor build skips the registry, so no textures are fetched until
    // ShowTextures clears the flag.
    if (!TextureName.empty() && !(cleanTextures && editor)) {
        FetchMaterials(skinVolatile, VolatileTexture);
        ReadRectangles();
    }
    if (ImageMaterial == nullptr) {
        ImageMaterial = std::make_shared<Material>(Shader::Load("GUI/AlphaSelfIllum"));
    }
    // Must come before the next steps: UsesTwoSubmeshes is false while this material is null, and
    // the tint, the material slots and the triangles all depend on its answer.
    if (MiddleSegNoAlphaMaterial && HasStart() && NoAlphaImageMaterial == nullptr) {
        NoAlphaImageMaterial = std::make_shared<Material>(Shader::Load("GUI/NoAlphaSelfIllum"));
    }
    ColorMaterials();
    ApplyMaterials();
    texture = ImageMaterial->MainTexture();
    // Needs the rectangles and the texture from the steps above, and must precede SetVertices,
    // which would otherwise collapse an element without a size to a point.
    FillObjectSize(false);
    SetVertices();
    mesh->SetUvs(OwnUVs());
    SetTriangles();
}

void GUI3DObject::RefreshMaterial(std::string_view group, std::string_view name) {
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    // A skin the registry does not know is ignored, and the element keeps its present look.
    if (registry.GetSkin(group, name) != nullptr) {
        RefreshMaterial(registry.GetSkinType(group, name));
    }
}

void GUI3DObject::RefreshMaterial(GUI3DSkinType skin) {
    RefreshMaterial(skin, false);
}

void GUI3DObject::RefreshMaterial(GUI3DSkinType skin, bool force) {
    // Nothing has been built yet, so the full build is needed; it reads the new Skin itself.
    if (mesh == nullptr) {
        Skin = skin;
        CreateMesh();
        return;
    }
    if (skin == Skin && !force) {
        return;
    }
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    // Remembered before Skin is overwritten, because the old skin's volatile texture is released
    // further down, after the new materials have been fetched.
    const GUI3DSkinType previous = Skin;
    Skin = skin;
    const GUI3DSkin* next = registry.GetSkin(skin);
    if (next != nullptr) {
        StartSegmentTexName = next->StartSegmentTexName;
        TextureName = next->TextureName;
        EndSegmentTexName = next->EndSegmentTexName;
    }
    const bool skinVolatile = next != nullptr && next->IsVolatile;
    if (!TextureName.empty()) {
        FetchMaterials(skinVolatile, skinVolatile || VolatileTexture);
    }
    if (previous != GUI3DSkinType::None) {
        const GUI3DSkin* old = registry.GetSkin(previous);
        if (old != nullptr && old->IsVolatile) {
            registry.ClearVolatileTexture(old);
        }
    }
    ApplyMaterials();
    RefreshUV();
    // RefreshUV has just written the element's own coordinates, so a set held in currentUV goes
    // back on top, provided it fits the mesh.
    if (!currentUV.empty()) {
        ApplyUVs(currentUV);
    }
}

void GUI3DObject::RefreshUV() {
    if (!meshRenderer) {
        FindDrawingComponents();
    }
    // The renderer has lost its mesh, so the element's own reference is dropped too and a new mesh
    // is built and attached.
    if (meshRenderer->SharedMesh() == nullptr) {
        mesh = nullptr;
        CreateMesh();
    }
    if (!TextureName.empty()) {
        ReadRectangles();
    }
    std::vector<Vec2> uvs;
    if (ImageMaterial != nullptr && IsSkinned) {
        // While a popup shows, the tint is not written, so the materials keep the colour they have
        // at that moment.
        const bool popupShowing = GUI3DManager::IsInitialized() && GUI3DManager::Instance()->IsPopupShowing();
        if (!popupShowing) {
            ColorMaterials();
        }
        texture = ImageMaterial->MainTexture();
        uvs = OwnUVs();
    } else if (ImageMaterial != nullptr) {
        // An unskinned element shows its whole texture on one quad. On a mesh with more pieces the
        // count check below leaves the old coordinates in place.
        uvs = {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f)};
    }
    FillObjectSize(true);
    SetVertices();
    if (static_cast<int>(uvs.size()) == mesh->VertexCount()) {
        mesh->SetUvs(uvs);
    }
}

void GUI3DObject::DrawDebugShapesSelected() const {
    const Vec3 scale = GetTransform().LocalScale();
    const Vec2 size(ObjectSize.x * scale.x * TouchableAreaScale.x, ObjectSize.y * scale.y * TouchableAreaScale.y);
    GUI3DDrawOutline(RealPosition(), size, Color::GREEN);
}

void GUI3DObject::ResetUVs() {
    // Four coordinates, so only a mesh of a single quad takes them; ApplyUVs refuses them for two
    // or three pieces.
    ApplyUVs({Vec2(1.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, 0.0f)});
}

void GUI3DObject::DestroyMesh() {
    // With OverrideSkin the renderer is left alone. Otherwise it is destroyed at once, so a
    // CreateMesh that follows directly, as in ShowTextures, does not find the old one but adds a
    // new one.
    if (!OverrideSkin && meshRenderer) {
        DestroyImmediate(meshRenderer.Get());
        meshRenderer = nullptr;
    }
    mesh = nullptr;
}

void GUI3DObject::CleanTextures() {
    if (!OverrideSkin) {
        // The renderer is only looked up here, not added, since it would be destroyed again just
        // below.
        if (!meshRenderer) {
            meshRenderer = GetComponent<MeshRenderer>();
        }
        if (meshRenderer) {
            meshRenderer->SetSharedMaterials({});
        }
    }
    DestroyMesh();
    cleanTextures = true;
}

void GUI3DObject::ShowTextures() {
    // Cleared before CreateMesh(true), which would otherwise skip fetching the materials.
    cleanTextures = false;
    if (CreateOwnMesh) {
        DestroyMesh();
        CreateMesh(true);
    }
}

GUI3DObject* GUI3DFactory::CreateGUI3DObject(Transform* parent, std::string_view skinGroup, std::string_view skin) {
    return CreateGUI3DObject(parent, GUI3DGlobalParameters::Instance().GetSkinType(skinGroup, skin));
}

GUI3DObject* GUI3DFactory::CreateGUI3DObject(Transform* parent, GUI3DSkinType skin) {
    SceneObject& object = MakeObject(parent);
    GUI3DObject& element = object.AddComponent<GUI3DObject>([skin](GUI3DObject& made) {
        made.Skin = skin;
        made.CreateOwnMesh = true;
    });
    // OnCreated builds a mesh only for a visible element, so the build is asked for here in any
    // case; CreateMesh reuses a mesh that already exists.
    element.CreateMesh();
    return &element;
}

GUI3DObject* GUI3DFactory::CreateGUI3DObject(Transform* parent) {
    return CreateGUI3DObject<GUI3DObject>(parent);
}

SceneObject& GUI3DFactory::MakeObject(Transform* parent) {
    SceneObject& object = CreateObject("GUI3DObject", parent);
    object.SetTag("GUI");
    // Falls back to layer 0 when no layer is named "GUI".
    object.SetLayer(LayerNamed("GUI").value_or(0));
    if (parent != nullptr) {
        object.GetTransform().SetLocalScale(parent->LocalScale());
        object.GetTransform().SetLocalPosition(Vec3(0.0f));
    }
    return object;
}

}  // namespace vallundo
