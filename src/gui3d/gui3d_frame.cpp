/*
 * Draws a resizable frame as nine quads in one mesh: corners, edges and a centre that stretch to
 * ObjectSize. CreateMesh runs the whole path: Gather resolves the skin and picture names into
 * materials and pixel rectangles, FillUVs turns the rectangles into texture coordinates, and
 * SetVertices lays out the quads. RefreshMaterial repeats the material and coordinate steps on an
 * existing mesh, and UpdateUV replaces the centre's coordinates. The quads run row by row from the
 * top left, and vertices, coordinates and triangles all rely on that order.
 */
#include "gui3d/gui3d_frame.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_panel.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DFrame);

namespace {

constexpr int QUADS = 9;
// Quads are numbered 0 to 8 by rows, so 4 is the middle of the middle row and its vertices are 16
// to 19.
constexpr int CENTRE_QUAD = 4;

using Quad = std::array<Vec2, 4>;

// A quad's corners go top left, top right, bottom left, bottom right. Swapping within each pair
// flips it left to right, so one corner or side picture serves both sides of the frame.
Quad Mirrored(const Quad& quad) {
    return {quad[1], quad[0], quad[3], quad[2]};
}

// Swapping the two pairs exchanges the top and bottom rows, which lets the top pictures stand in
// for missing bottom ones.
Quad UpsideDown(const Quad& quad) {
    return {quad[2], quad[3], quad[0], quad[1]};
}

void StoreRectangle(GUI3DGlobalParameters& registry, const std::string& name, Vec2& offset, Vec2& size) {
    const std::array<Vec2, 2> rectangle = registry.GetUV(name);
    offset = rectangle[0];
    size = rectangle[1];
}

}  // namespace

// The rectangles are fields beside the names because Gather overwrites just those whose picture,
// or the top picture they default to, is named; others keep the value stored here.
void GUI3DFrame::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("CreateOwnMesh", CreateOwnMesh);
    fields.Add("ImageMaterial", ImageMaterial);
    fields.Add("CenterImageMaterial", CenterImageMaterial);
    fields.Add("Group", Group);
    fields.Add("SkinName", SkinName);
    fields.Add("Skin", Skin);
    fields.Add("TopCornerSegmentTexName", TopCornerSegmentTexName);
    fields.Add("TopSegmentTexName", TopSegmentTexName);
    fields.Add("SideSegmentTexName", SideSegmentTexName);
    fields.Add("BottomSegmentTexName", BottomSegmentTexName);
    fields.Add("BottomCornerSegmentTexName", BottomCornerSegmentTexName);
    fields.Add("CenterTextureName", CenterTextureName);
    fields.Add("ObjectSize", ObjectSize);
    fields.Add("TextureOffset", TextureOffset);
    fields.Add("TextureAtlasSize", TextureAtlasSize);
    fields.Add("TopCornerTextureOffset", TopCornerTextureOffset);
    fields.Add("TopCornerTextureAtlasSize", TopCornerTextureAtlasSize);
    fields.Add("TopTextureOffset", TopTextureOffset);
    fields.Add("TopTextureAtlasSize", TopTextureAtlasSize);
    fields.Add("SideTextureOffset", SideTextureOffset);
    fields.Add("SideTextureAtlasSize", SideTextureAtlasSize);
    fields.Add("BottomTextureOffset", BottomTextureOffset);
    fields.Add("BottomTextureAtlasSize", BottomTextureAtlasSize);
    fields.Add("BottomCornerTextureOffset", BottomCornerTextureOffset);
    fields.Add("BottomCornerTextureAtlasSize", BottomCornerTextureAtlasSize);
    fields.Add("InvertHorizontalUV", InvertHorizontalUV);
    fields.Add("ReferenceScreenWidth", ReferenceScreenWidth);
    fields.Add("ReferenceScreenHeight", ReferenceScreenHeight);
    fields.Add("AutoAdjustPosition", AutoAdjustPosition);
    fields.Add("AutoAdjustScale", AutoAdjustScale);
    fields.Add("CenterNoAlpha", CenterNoAlpha);
    fields.Add("cleanTextures", cleanTextures);
}

void GUI3DFrame::OnCreated() {
    if (CreateOwnMesh) {
        CreateMesh(false);
    }
    if (mesh == nullptr) {
        // A mesh stored with the scene: the frame draws and re-skins through its renderer.
        if (MeshRenderer* renderer = GetComponent<MeshRenderer>(); renderer != nullptr && renderer->SharedMesh()) {
            meshRenderer = renderer;
            mesh = renderer->SharedMesh();
        }
    }
}

void GUI3DFrame::OnActivated() {
    if (meshRenderer) {
        meshRenderer->SetEnabled(true);
    }
}

void GUI3DFrame::OnDestroyed() {
    mesh.reset();
}

void GUI3DFrame::FindDrawingComponents() {
    meshRenderer = GUI3DFindOrAddRenderer(Object());
}

// Looks the renderer up on the object instead of using meshRenderer, which may not be set yet. The
// materials are let go before the renderer is destroyed, and both members become null so that
// UpdateUV and RefreshMaterial return early until a new mesh is made.
void GUI3DFrame::DestroyDrawingComponents() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        renderer->SetSharedMaterials({nullptr, nullptr});
        DestroyImmediate(renderer);
    }
    meshRenderer = nullptr;
    mesh = nullptr;
}

// Prefers the centre's rectangle, then the whole texture; with neither, ObjectSize stays as it is.
// CreateMesh calls it after Gather and after setting texture, because both are read here.
void GUI3DFrame::SizeToPicture() {
    if (TextureAtlasSize.x != 0.0f || TextureAtlasSize.y != 0.0f) {
        ObjectSize = TextureAtlasSize;
    } else if (texture != nullptr) {
        ObjectSize = Vec2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    }
    Log::Info("Setting automatic scale to: {} - {}", ObjectSize.x, ObjectSize.y);
}

// Turns names into materials and rectangles. It must run before SetVertices as well as FillUVs,
// since the border's thickness comes from the rectangle sizes stored here.
void GUI3DFrame::Gather() {
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    if (Skin != GUI3DSkinType::None) {
        // A skin replaces all six names, also with empty ones, so names set by hand do not survive
        // it. An unknown skin leaves them alone.
        if (const GUI3DSkin* skin = registry.GetSkin(Skin)) {
            TopCornerSegmentTexName = skin->TopCornerSegmentTexName;
            TopSegmentTexName = skin->TopSegmentTexName;
            SideSegmentTexName = skin->SideSegmentTexName;
            BottomSegmentTexName = skin->BottomSegmentTexName;
            BottomCornerSegmentTexName = skin->BottomCornerSegmentTexName;
            CenterTextureName = skin->CenterTextureName;
        }
    }
    const bool popup = IsPopup();
    if (!CenterTextureName.empty()) {
        if (CenterNoAlpha) {
            CenterImageMaterial = registry.GetNoAlphaMaterial(CenterTextureName, false, popup);
        } else {
            ImageMaterial = registry.GetMaterial(CenterTextureName, popup);
        }
    }
    // The border's material falls back to a corner's picture when nothing set it, as happens with
    // CenterNoAlpha, where the centre has a material of its own. An ImageMaterial that is already
    // there is kept.
    if (ImageMaterial == nullptr) {
        ImageMaterial = registry.GetMaterial(
            !TopCornerSegmentTexName.empty() ? TopCornerSegmentTexName : BottomCornerSegmentTexName, popup);
    }
    if (!CenterTextureName.empty()) {
        StoreRectangle(registry, CenterTextureName, TextureOffset, TextureAtlasSize);
    }
    // The bottom corners first take the top's rectangle and are then overwritten if they have a
    // name of their own; in the other order the copy would wipe that out. With a 16 by 16 top
    // corner and no bottom name, the bottom corners are 16 by 16 too. The top and bottom edges
    // work the same way.
    if (!TopCornerSegmentTexName.empty()) {
        StoreRectangle(registry, TopCornerSegmentTexName, TopCornerTextureOffset, TopCornerTextureAtlasSize);
        BottomCornerTextureOffset = TopCornerTextureOffset;
        BottomCornerTextureAtlasSize = TopCornerTextureAtlasSize;
    }
    if (!BottomCornerSegmentTexName.empty()) {
        StoreRectangle(registry, BottomCornerSegmentTexName, BottomCornerTextureOffset, BottomCornerTextureAtlasSize);
    }
    if (!TopSegmentTexName.empty()) {
        StoreRectangle(registry, TopSegmentTexName, TopTextureOffset, TopTextureAtlasSize);
        BottomTextureOffset = TopTextureOffset;
        BottomTextureAtlasSize = TopTextureAtlasSize;
    }
    if (!SideSegmentTexName.empty()) {
        StoreRectangle(registry, SideSegmentTexName, SideTextureOffset, SideTextureAtlasSize);
    }
    if (!BottomSegmentTexName.empty()) {
        StoreRectangle(registry, BottomSegmentTexName, BottomTextureOffset, BottomTextureAtlasSize);
    }
}

// Turns a pixel rectangle, measured from the top left, into fractions of the texture with v
// running up. On a 256 by 256 texture, offset (32, 64) and size (64, 128) give left 33/256, right
// 95/256, top 191/256 and bottom 65/256. Without a texture all four corners are (0, 0).
std::array<Vec2, 4> GUI3DFrame::GetUV(Vec2 offset, Vec2 size) const {
    const std::shared_ptr<Texture> picture = ImageMaterial != nullptr ? ImageMaterial->MainTexture() : texture;
    if (picture == nullptr) {
        return {};
    }
    const float width = static_cast<float>(picture->Width());
    const float height = static_cast<float>(picture->Height());
    // A size of 0 on an axis means the whole texture along that axis.
    const Vec2 extent(size.x == 0.0f ? width : size.x, size.y == 0.0f ? height : size.y);
    // Every edge is pulled in by one pixel, so that filtering does not blend in the neighbouring
    // pictures of an atlas.
    float left = offset.x / width + 1.0f / width;
    float right = (offset.x + extent.x) / width - 1.0f / width;
    if (InvertHorizontalUV) {
        // Each u becomes 1 - u over the whole texture: the 33/256 and 95/256 of the example above
        // become 223/256 and 161/256.
        left = 1.0f - offset.x / width - 1.0f / width;
        right = 1.0f - (offset.x + extent.x) / width + 1.0f / width;
    }
    const float top = (height - offset.y) / height - 1.0f / height;
    const float bottom = (height - (offset.y + extent.y)) / height + 1.0f / height;
    return {Vec2(left, top), Vec2(right, top), Vec2(left, bottom), Vec2(right, bottom)};
}

void GUI3DFrame::UpdateUV() {
    if (mesh == nullptr) {
        return;
    }
    const Quad centre = GetUV(TextureOffset, TextureAtlasSize);
    const int vertexCount = mesh->VertexCount();
    // A mesh of a single quad is all centre.
    if (vertexCount == 4) {
        mesh->SetUvs(centre);
        return;
    }
    // Four coordinates for the nine quads would leave the border without any: the border keeps its own.
    if (vertexCount != QUADS * 4) {
        return;
    }
    // Starts from the mesh's own coordinates, because uvs is still empty for a mesh that came with
    // the scene. Just the centre's four entries are replaced.
    uvs = mesh->Uvs();
    uvs.resize(QUADS * 4, Vec2(0.0f));
    std::copy(centre.begin(), centre.end(), uvs.begin() + CENTRE_QUAD * 4);
    mesh->SetUvs(uvs);
}

// Writes the quads' coordinates in the order SetVertices lays the quads out. With the top corner,
// top, side and centre named, nine quads are put and fill slots 0 to 8, whether or not bottom
// pictures are named. No more than nine can be put, so the copies stay within uvs.
void GUI3DFrame::FillUVs() {
    // Cleared first, so that nothing of an earlier skin stays behind.
    uvs.assign(QUADS * 4, Vec2(0.0f));
    std::size_t slot = 0;
    const auto put = [this, &slot](const Quad& quad) {
        std::copy(quad.begin(), quad.end(), uvs.begin() + static_cast<std::ptrdiff_t>(slot * 4));
        ++slot;
    };
    const bool topCorner = !TopCornerSegmentTexName.empty();
    const bool top = !TopSegmentTexName.empty();
    const bool side = !SideSegmentTexName.empty();
    const bool centre = !CenterTextureName.empty();
    const bool bottomCorner = !BottomCornerSegmentTexName.empty();
    const bool bottom = !BottomSegmentTexName.empty();
    const Quad topCornerUV = GetUV(TopCornerTextureOffset, TopCornerTextureAtlasSize);
    const Quad topUV = GetUV(TopTextureOffset, TopTextureAtlasSize);
    const Quad sideUV = GetUV(SideTextureOffset, SideTextureAtlasSize);
    if (topCorner) {
        put(topCornerUV);
    }
    if (top) {
        put(topUV);
    }
    if (topCorner) {
        put(Mirrored(topCornerUV));
    }
    if (side) {
        put(sideUV);
    }
    if (centre) {
        put(GetUV(TextureOffset, TextureAtlasSize));
    }
    if (side) {
        put(Mirrored(sideUV));
    }
    const Quad bottomCornerUV = GetUV(BottomCornerTextureOffset, BottomCornerTextureAtlasSize);
    if (bottomCorner) {
        put(bottomCornerUV);
    } else if (topCorner) {
        // Without a bottom corner of its own the frame reuses the top one, flipped here for the
        // left and turned by half a circle for the right.
        put(UpsideDown(topCornerUV));
    }
    if (bottom) {
        put(GetUV(BottomTextureOffset, BottomTextureAtlasSize));
    } else if (top) {
        put(UpsideDown(topUV));
    }
    if (bottomCorner) {
        put(Mirrored(bottomCornerUV));
    } else if (topCorner) {
        put(UpsideDown(Mirrored(topCornerUV)));
    }
}

// Lays the quads around the object's origin with y up. For ObjectSize (200, 100) and border
// pictures of 16 by 16, the top left corner spans x -100 to -84 and y 50 to 34, and the centre x
// -84 to 84 and y 34 to -34. Corners keep their pixel size while the middle row and column
// stretch. ObjectSize should be at least two corners wide and high: at width 20 the top edge would
// run from 6 to -6.
void GUI3DFrame::SetVertices() {
    const float w = ObjectSize.x / 2.0f;
    const float h = ObjectSize.y / 2.0f;
    const Vec2 tc = TopCornerTextureAtlasSize;
    const Vec2 t = TopTextureAtlasSize;
    const Vec2 s = SideTextureAtlasSize;
    const Vec2 bc = BottomCornerTextureAtlasSize;
    // Each quad as (left, top, right, bottom), in the order of the table of parts.
    const std::array<Vec4, QUADS> quads{{
        {-w, h, -w + tc.x, h - tc.y},
        {-w + tc.x, h, w - tc.x, h - t.y},
        {w - tc.x, h, w, h - tc.y},
        {-w, h - tc.y, -w + s.x, -h + bc.y},
        {-w + tc.x, h - tc.y, w - s.x, -h + bc.y},
        {w - s.x, h - tc.y, w, -h + bc.y},
        {-w, -h + bc.y, -w + bc.x, -h},
        {-w + bc.x, -h + bc.y, w - bc.x, -h},
        {w - bc.x, -h + bc.y, w, -h},
    }};
    vertices.resize(QUADS * 4);
    for (std::size_t k = 0; k < quads.size(); ++k) {
        const Vec4 box = quads[k];
        // The same corner order as in GetUV: top left, top right, bottom left, bottom right.
        vertices[k * 4] = {box.x, box.y, 0.0f};
        vertices[k * 4 + 1] = {box.z, box.y, 0.0f};
        vertices[k * 4 + 2] = {box.x, box.w, 0.0f};
        vertices[k * 4 + 3] = {box.z, box.w, 0.0f};
    }
    mesh->SetVertices(vertices);
}

// Builds the mesh from nothing. Materials and rectangles come first, then texture, then the
// automatic size, then the vertices, as each step reads what the ones before it stored. The editor
// flag allows the automatic size and lets cleaned textures stay away.
void GUI3DFrame::CreateMesh(bool editor) {
    FindDrawingComponents();
    mesh = std::make_shared<Mesh>();
    mesh->Name = Object().Name();
    meshRenderer->SetSharedMesh(mesh);
    mesh->SetSubmeshCount(CenterNoAlpha ? 2 : 1);
    // Outside the editor pictures are gathered even if cleanTextures was stored as true, so a
    // frame cleaned in the editor still gets its materials in the game.
    if (!(editor && cleanTextures)) {
        Gather();
    }
    // 36 zeros, so that every vertex has a coordinate even when no texture is found and FillUVs is
    // skipped.
    uvs.assign(QUADS * 4, Vec2(0.0f));
    if (ImageMaterial != nullptr) {
        if (CenterNoAlpha) {
            meshRenderer->SetSharedMaterials({ImageMaterial, CenterImageMaterial});
        } else {
            meshRenderer->SetSharedMaterials({ImageMaterial});
        }
        texture = ImageMaterial->MainTexture();
        if (texture != nullptr) {
            FillUVs();
        }
    }
    if (editor && ObjectSize == Vec2(0.0f)) {
        SizeToPicture();
    }
    SetVertices();
    mesh->SetUvs(uvs);
    std::vector<int> border;
    std::vector<int> centre;
    for (int quad = 0; quad < QUADS; ++quad) {
        const int first = quad * 4;
        // Two triangles share the diagonal from bottom left to top right and wind the same way, so
        // both face the same side. Quad 4 gives 16, 17, 18 and 18, 17, 19.
        const std::array<int, 6> indices{first, first + 1, first + 2, first + 2, first + 1, first + 3};
        // With CenterNoAlpha the centre goes into submesh 1, which pairs with the second material,
        // CenterImageMaterial; otherwise all nine quads share submesh 0.
        std::vector<int>& target = CenterNoAlpha && quad == CENTRE_QUAD ? centre : border;
        target.insert(target.end(), indices.begin(), indices.end());
    }
    mesh->SetTriangles(border, 0);
    if (CenterNoAlpha) {
        mesh->SetTriangles(centre, 1);
    }
}

// The skin is remembered even when there is no mesh yet, and a later CreateMesh then picks it up
// through Gather. On an existing mesh the materials and coordinates are replaced, while the
// vertices stay as they are.
void GUI3DFrame::RefreshMaterial(GUI3DSkinType skin) {
    Skin = skin;
    if (!meshRenderer || mesh == nullptr) {
        return;
    }
    Gather();
    if (ImageMaterial == nullptr) {
        return;
    }
    if (CenterNoAlpha) {
        meshRenderer->SetSharedMaterials({ImageMaterial, CenterImageMaterial});
    } else {
        meshRenderer->SetSharedMaterials({ImageMaterial});
    }
    texture = ImageMaterial->MainTexture();
    FillUVs();
    mesh->SetUvs(uvs);
}

GUI3DPanel* GUI3DFrame::GetPanel() const {
    return owners.Panel(*this);
}

void GUI3DFrame::SetPanel(GUI3DPanel* newPanel) {
    owners.SetPanel(newPanel);
}

vallundo::GUI3D* GUI3DFrame::GetGUI() const {
    return owners.Screen(*this);
}

bool GUI3DFrame::IsPopup() const {
    // As for texts: a frame with no panel is never a popup's.
    return GetPanel() != nullptr && owners.IsPopup(*this);
}

Vec3 GUI3DFrame::RealPosition() const {
    return GetTransform().Position();
}

// ObjectSize times the local scale, then times the screen factors unless the frame does not adjust
// or the screen is the reference one. ObjectSize (200, 100), scale (2, 1, 1) and factors (0.5,
// 0.5) give (200, 50, 1); z is never adjusted.
Vec3 GUI3DFrame::Size() const {
    const Vec3 scale = GetTransform().LocalScale();
    Vec3 size(ObjectSize.x * scale.x, ObjectSize.y * scale.y, scale.z);
    if (AutoAdjustScale == GUI3DAdjustScale::None ||
        GUI3DIsReferenceScreen(ReferenceScreenWidth, ReferenceScreenHeight)) {
        return size;
    }
    const Vec2 factors = GUI3DScaleFactors(AutoAdjustScale, ReferenceScreenWidth, ReferenceScreenHeight);
    size.x *= factors.x;
    size.y *= factors.y;
    return size;
}

// Outlines the scaled size without the screen factors that Size applies.
void GUI3DFrame::DrawDebugShapesSelected() const {
    const Vec3 scale = GetTransform().LocalScale();
    GUI3DDrawOutline(RealPosition(), Vec2(ObjectSize.x * scale.x, ObjectSize.y * scale.y), Color::YELLOW);
}

// Dropping ImageMaterial also matters for later: Gather looks for a corner's material only when
// this one is null. The flag then keeps an editor rebuild from gathering the pictures again.
void GUI3DFrame::CleanTextures() {
    ImageMaterial = nullptr;
    CenterImageMaterial = nullptr;
    DestroyDrawingComponents();
    cleanTextures = true;
}

void GUI3DFrame::ShowTextures() {
    // Cleared before CreateMesh(true), which would otherwise skip Gather and build a frame without
    // pictures.
    cleanTextures = false;
    if (CreateOwnMesh) {
        DestroyDrawingComponents();
        CreateMesh(true);
    }
}

void GUI3DFrame::SetVisible(bool show) {
    // Compares with the remembered flag, not with the object's own state, so repeated calls with
    // the same value leave the object alone.
    if (show != visible) {
        Object().SetActive(show);
        visible = show;
    }
}

}  // namespace vallundo
