#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_layout.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class GUI3D;
class GUI3DPanel;
class Material;
class Mesh;
class MeshRenderer;
class Texture;

/// What panels and screens know of every element of a screen: pictures, texts, frames, bars and controls.
/// Units are pixels of the reference layout; z is the depth before the camera, smaller nearer.
class IGUI3DObject {
public:
    virtual GUI3DPanel* GetPanel() const = 0;
    virtual void SetPanel(GUI3DPanel* panel) = 0;
    /// The centre of the touch area, in world units.
    virtual Vec3 RealPosition() const = 0;
    /// The touch area's size, in world units.
    virtual Vec3 Size() const = 0;
    /// (width, height, 0) of the element before any scale.
    virtual Vec3 GetObjectSize() const = 0;
    /// Drops the element's materials and mesh, until ShowTextures.
    virtual void CleanTextures() = 0;
    virtual void ShowTextures() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;

    /// Whether a panel that stretches itself to the screen leaves this element's scale alone. An element that answers
    /// None has the stretch undone on it, so that it keeps its reference size in pixels.
    virtual GUI3DAdjustScale ScaleMode() const { return GUI3DAdjustScale::StretchMinToFitAspect; }

protected:
    ~IGUI3DObject() = default;
};

/// The panel and screen above an element, found on first use and kept.
class GUI3DOwners {
public:
    /// The nearest panel above the element's own object; the screen is then the panel's, or the one on its parent.
    GUI3DPanel* Panel(const Component& element);
    void SetPanel(GUI3DPanel* newPanel);
    /// The nearest screen above the element's own object.
    GUI3D* Screen(const Component& element);
    /// The element's panel is a popup, or its screen stays awake under popups.
    bool IsPopup(const Component& element);

private:
    Ref<GUI3DPanel> panel;
    Ref<GUI3D> screen;
};

/// The renderer that draws an element on this object, added where it has none yet.
MeshRenderer* GUI3DFindOrAddRenderer(SceneObject& object);

/// A flat rectangle of that width and height centred on a point, in four lines of the developer's debug shapes:
/// the top, the right side, the bottom and the left side.
void GUI3DDrawOutline(Vec3 centre, Vec2 size, Color color);

/// A flat textured element: one quad, or a strip of a start piece, a stretched middle and an end piece, laid left to
/// right or top to bottom. Its pictures are rectangles of an atlas, named by a skin or set on the element.
class GUI3DObject : public Component, public virtual IGUI3DObject {
public:
    bool CreateOwnMesh = false;               ///< Builds its mesh at creation; otherwise it shows the renderer's.
    std::shared_ptr<Material> ImageMaterial;  ///< Of the whole quad, or of the pieces of a strip.
    std::shared_ptr<Material> NoAlphaImageMaterial;  ///< Opaque, for the middle of a strip.
    std::shared_ptr<Material> NonSkinnedMaterial;    ///< Used as it is when not IsSkinned.
    bool NoAlphaMaterial = false;                    ///< Draws the picture opaque.
    bool MiddleSegNoAlphaMaterial = true;            ///< A strip's middle is opaque, in a submesh of its own.
    bool IsSkinned = true;                           ///< Materials come from the registry by picture name.
    bool Vertical = false;                           ///< The strip runs top to bottom.
    bool DuplicateMaterial = false;                  ///< A private copy of the material, for a colour of its own.
    std::string Group;                               ///< Authoring names of the skin; the game works from Skin.
    std::string SkinName;
    GUI3DSkinType Skin = GUI3DSkinType::None;  ///< None: the picture names below are used as they are.
    std::string StartSegmentTexName;           ///< Empty: no start piece.
    std::string TextureName;                   ///< The middle, or the whole quad.
    std::string EndSegmentTexName;             ///< Empty: the end mirrors the start.
    bool VolatileTexture = false;              ///< A large loose picture, unloaded when nobody shows it.
    Vec2 ObjectSize;                           ///< Width and height of the mesh; (0, 0) takes the picture's.
    Vec2 TextureOffset;                        ///< Pixels from the atlas's top left.
    Vec2 TextureAtlasSize;
    Vec2 StartSegmentTexOffset;
    Vec2 StartSegmentTexAtlasSize;
    Vec2 EndSegmentTexOffset;
    Vec2 EndSegmentTexAtlasSize;
    bool OverrideSkin = false;  ///< CleanTextures and DestroyMesh leave the renderer and its mesh in place.
    bool InvertHorizontalUV = false;
    int ReferenceScreenWidth = GUI3D_REFERENCE_WIDTH;
    int ReferenceScreenHeight = GUI3D_REFERENCE_HEIGHT;
    bool AutoAdjustPosition = true;  ///< Moves TouchableRelPos from the reference screen to the real one.
    GUI3DAdjustScale AutoAdjustScale = GUI3DAdjustScale::StretchMinToFitAspect;
    Color color = Color::WHITE;     ///< Put on the element's materials.
    Vec3 TouchableAreaScale{1.0f};  ///< On the touch area.
    Vec3 TouchableRelPos;           ///< The touch area's centre, from the object's position.
    std::string Tag;                ///< Free for screens and lists; not the object's tag.

    void Describe(Fields& fields) override;

    GUI3DPanel* GetPanel() const override;
    void SetPanel(GUI3DPanel* newPanel) override;
    /// The nearest screen above the object.
    GUI3D* GetGUI() const;
    /// Its panel is a popup, or its screen stays awake under popups; such elements take the untinted materials.
    bool IsPopup() const;

    Vec3 RealPosition() const override;
    Vec3 Size() const override;
    Vec3 GetObjectSize() const override;
    void CleanTextures() override;
    void ShowTextures() override;
    /// The flag last given to SetVisible.
    bool IsVisible() const override { return visible; }
    /// Switches the object, every time.
    void SetVisible(bool show) override;
    GUI3DAdjustScale ScaleMode() const override { return AutoAdjustScale; }

    /// Builds materials, texture coordinates, vertices and triangles from scratch.
    void CreateMesh(bool editor = false);
    /// An unknown pair does nothing.
    void RefreshMaterial(std::string_view group, std::string_view name);
    virtual void RefreshMaterial(GUI3DSkinType skin);
    /// Re-skins the element; the same skin again does nothing unless forced.
    virtual void RefreshMaterial(GUI3DSkinType skin, bool force);
    /// Re-reads the atlas rectangles and rebuilds the texture coordinates and vertices of the mesh.
    void RefreshUV();
    /// The whole texture, mirrored left to right, on a mesh of one quad.
    void ResetUVs();
    void DestroyMesh();
    /// The outline of the touch area, in four lines of the developer's debug shapes. Not drawn every frame as the
    /// items' shapes are: those are drawn by the main camera alone, and an element stands before a GUI camera of its
    /// own, so its outline would show nowhere near it. Call it for the element under study.
    void DrawDebugShapesSelected() const;
    /// Whether CleanTextures dropped the textures and ShowTextures has not brought them back.
    bool TexturesCleaned() const { return cleanTextures; }
    /// For pieces that an owner builds while its own textures are dropped: they take its mark.
    void SetTexturesCleaned(bool cleaned) { cleanTextures = cleaned; }

    /// The four texture coordinates of a rectangle of the texture, inset by one texel: top left, top right, bottom
    /// left, bottom right. Size 0 is the whole width or height.
    std::array<Vec2, 4> GetUV(Vec2 offset, Vec2 size) const;
    /// The coordinates of the whole mesh for the three pieces named, as the element's own are built.
    std::vector<Vec2> BuildUVs(std::string_view start, std::string_view middle, std::string_view end) const;
    /// Puts a set on the mesh when it has one coordinate for each vertex.
    bool ApplyUVs(const std::vector<Vec2>& uvs);

    MeshRenderer* GetRenderer() const { return meshRenderer; }
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;
    /// Whether the element builds its mesh at creation.
    virtual bool IsObjectVisible() const { return true; }

    /// The look that a control keeps; put back after a re-skin.
    std::vector<Vec2> currentUV;
    bool cleanTextures = false;

private:
    /// Finds or adds the renderer.
    void FindDrawingComponents();
    /// Fetches ImageMaterial and NoAlphaImageMaterial for the picture names, as CreateMesh's step 4 does.
    void FetchMaterials(bool skinVolatile, bool middleVolatile);
    void ReadRectangles();
    bool HasStart() const { return !StartSegmentTexName.empty(); }
    bool HasEnd() const { return !EndSegmentTexName.empty(); }
    int QuadCount() const;
    bool UsesTwoSubmeshes() const;
    void ApplyMaterials();
    void ColorMaterials();
    void FillObjectSize(bool either);
    void SetVertices();
    void SetTriangles();
    Vec2 PictureSize(std::string_view name) const;
    /// The coordinates of the element's own pieces, from its stored rectangles.
    std::vector<Vec2> OwnUVs() const;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    Ref<MeshRenderer> meshRenderer;
    mutable GUI3DOwners owners;
    std::vector<Vec3> cachedVertices;
    bool visible = true;
};

/// Makes elements at run time.
class GUI3DFactory {
public:
    /// With the id that the registry gives the pair; an unknown pair gets no skin.
    static GUI3DObject* CreateGUI3DObject(Transform* parent, std::string_view skinGroup, std::string_view skin);
    /// A plain element with that skin and its own mesh.
    static GUI3DObject* CreateGUI3DObject(Transform* parent, GUI3DSkinType skin);
    static GUI3DObject* CreateGUI3DObject(Transform* parent);

    /// An object "GUI3DObject", tag and layer "GUI", under the parent with its local scale, holding an element of
    /// type T.
    template <class T>
    static T* CreateGUI3DObject(Transform* parent) {
        SceneObject& object = MakeObject(parent);
        return &object.AddComponent<T>();
    }

    /// The object that CreateGUI3DObject fills; with no parent it has the default pose.
    static SceneObject& MakeObject(Transform* parent);
};

}  // namespace vallundo
