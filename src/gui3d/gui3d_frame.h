#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_object.h"

namespace vallundo {

/// A resizable frame of nine pieces: corners at their picture's size, edges stretched between them, and a stretched
/// centre, opaque in a submesh of its own by default. The pieces come from a skin's frame parts or are named here;
/// missing bottom pieces take the top ones turned upside down.
class GUI3DFrame : public Component, public virtual IGUI3DObject {
public:
    bool CreateOwnMesh = false;
    std::shared_ptr<Material> ImageMaterial;        ///< Of the border, and of the centre unless CenterNoAlpha.
    std::shared_ptr<Material> CenterImageMaterial;  ///< Opaque, of the centre.
    std::string Group;
    std::string SkinName;
    GUI3DSkinType Skin = GUI3DSkinType::None;
    std::string TopCornerSegmentTexName;  ///< The top left corner; the others mirror it.
    std::string TopSegmentTexName;
    std::string SideSegmentTexName;  ///< The left side.
    std::string BottomSegmentTexName;
    std::string BottomCornerSegmentTexName;
    std::string CenterTextureName;
    Vec2 ObjectSize;  ///< Width and height of the whole frame.
    Vec2 TextureOffset;
    Vec2 TextureAtlasSize;
    Vec2 TopCornerTextureOffset;
    Vec2 TopCornerTextureAtlasSize;
    Vec2 TopTextureOffset;
    Vec2 TopTextureAtlasSize;
    Vec2 SideTextureOffset;
    Vec2 SideTextureAtlasSize;
    Vec2 BottomTextureOffset;
    Vec2 BottomTextureAtlasSize;
    Vec2 BottomCornerTextureOffset;
    Vec2 BottomCornerTextureAtlasSize;
    bool InvertHorizontalUV = false;
    int ReferenceScreenWidth = GUI3D_REFERENCE_WIDTH;
    int ReferenceScreenHeight = GUI3D_REFERENCE_HEIGHT;
    bool AutoAdjustPosition = true;
    GUI3DAdjustScale AutoAdjustScale = GUI3DAdjustScale::StretchMinToFitAspect;
    bool CenterNoAlpha = true;

    void Describe(Fields& fields) override;

    /// Re-skins the frame; its geometry stays.
    void RefreshMaterial(GUI3DSkinType skin);
    void CreateMesh(bool editor = false);
    /// Top left, top right, bottom left, bottom right of a rectangle of the border's texture, one texel in.
    std::array<Vec2, 4> GetUV(Vec2 offset, Vec2 size) const;
    /// Gives the mesh the four texture coordinates of the centre rectangle: a mesh of one quad takes them whole, the
    /// frame's own nine quads on the centre one. A mesh of any other shape is left alone.
    void UpdateUV();
    /// The yellow outline of the frame, scaled by the local scale, in four lines of the developer's debug shapes.
    /// Called for the frame under study, as an element's outline is.
    void DrawDebugShapesSelected() const;

    GUI3DPanel* GetPanel() const override;
    void SetPanel(GUI3DPanel* newPanel) override;
    vallundo::GUI3D* GetGUI() const;
    bool IsPopup() const;
    Vec3 RealPosition() const override;
    Vec3 Size() const override;
    Vec3 GetObjectSize() const override { return {ObjectSize.x, ObjectSize.y, 0.0f}; }
    void CleanTextures() override;
    void ShowTextures() override;
    bool IsVisible() const override { return visible; }
    /// Switches the object only when the flag changes.
    void SetVisible(bool show) override;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;

private:
    void FindDrawingComponents();
    /// Removes the node's renderer and forgets the mesh.
    void DestroyDrawingComponents();
    /// A frame of no size takes the size of its centre picture, or of its whole texture.
    void SizeToPicture();
    void Gather();
    void FillUVs();
    void SetVertices();

    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<vallundo::Texture> texture;
    mutable GUI3DOwners owners;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    bool visible = true;
    bool cleanTextures = false;
};

}  // namespace vallundo
