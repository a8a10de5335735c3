#pragma once

#include <string>
#include <vector>

#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

/// The pictures of one look of a control: the start, middle and end pieces, by atlas name, with the rectangle that
/// stands for each when the name is empty or unknown. Offsets and sizes are atlas pixels; a size of 0 is the whole
/// texture and a negative width mirrors the picture.
struct GUI3DLook {
    std::string Start;
    std::string Middle;
    std::string End;
    Vec2 StartOffset;
    Vec2 StartSize;
    Vec2 MiddleOffset;
    Vec2 MiddleSize;
    Vec2 EndOffset;
    Vec2 EndSize;
};

/// What becomes of a look's end rectangle before its name is looked up.
enum class GUI3DEndCopy {
    Unchanged,  ///< The start rectangle, as buttons' normal looks and checkboxes have it.
    Mirrored,   ///< The start rectangle turned round, as buttons' other looks have it.
    None,       ///< The end keeps its own, as tabs have it.
};

/// 12 coordinates with a start piece, 8 with only an end piece, 4 with neither; the end mirrors the start when it has
/// no picture of its own.
std::vector<Vec2> BuildLookUVs(const GUI3DObject& element, GUI3DLook look, GUI3DEndCopy endCopy);

/// The push button of every screen. It swaps the texture coordinates of its mesh for roll-over, press and the
/// disabled state, or, with no picture for a state, scales its object: to RollOverScale under the pointer and to
/// PressScale while pressed. On release it runs its release handlers and then, unless one set CancelActions, closes
/// the current popup or runs the named screen transition.
class GUI3DButton : public GUI3DInteractiveObject {
public:
    using OnTransitionExecEndHandler = Handler<>;

    std::string StartSegRollOverTexture;
    std::string RollOverTexture;
    std::string EndSegRollOverTexture;
    Vec2 RollOverTextureOffset;
    Vec2 RollOverTextureAtlasSize;
    Vec2 StartSegRollOverTextureOffset;
    Vec2 StartSegRollOverTextureAtlasSize;
    Vec2 EndSegRollOverTextureOffset;
    Vec2 EndSegRollOverTextureAtlasSize;
    std::string StartSegPressedTexture;
    std::string PressedTexture;
    std::string EndSegPressedTexture;
    std::string StartSegDisabledTexture;
    std::string DisabledTexture;
    std::string EndSegDisabledTexture;
    float RollOverScale = 1.1f;  ///< Of the creation scale, under the pointer, when there is no roll-over picture.
    float PressScale = 0.9f;     ///< Of the creation scale, while pressed, when there is no pressed picture.
    /// Cleared before the release handlers run; a handler sets it to stop the button's own release actions.
    bool CancelActions = false;
    bool CloseAllPopupsAndExecute = false;  ///< Release closes the popup, empties the popup queue, then executes.
    bool ClosePopup = false;                ///< Release closes the current popup with Cancel.
    OnTransitionExecEndHandler OnTransitionExecEnd;  ///< Called once the button's transition has run.
    Vec2 PressedTextureOffset;
    Vec2 PressedTextureAtlasSize;
    Vec2 StartSegPressedTextureOffset;
    Vec2 StartSegPressedTextureAtlasSize;
    Vec2 EndSegPressedTextureOffset;
    Vec2 EndSegPressedTextureAtlasSize;
    Vec2 DisabledTextureOffset;
    Vec2 DisabledTextureAtlasSize;
    Vec2 StartSegDisabledTextureOffset;
    Vec2 StartSegDisabledTextureAtlasSize;
    Vec2 EndSegDisabledTextureOffset;
    Vec2 EndSegDisabledTextureAtlasSize;
    Vec3 TopLeftDragLimit{-400.0f, 350.0f, 0.0f};      ///< Smallest x and largest y of a drag, in local units.
    Vec3 BottomRightDragLimit{400.0f, -350.0f, 0.0f};  ///< Largest x and smallest y.
    bool IsBackButtonFlag = false;  ///< In files "IsBackButton": the panel releases it at the back input.
    bool ShowBackButton = false;
    std::string ExcuteTransition;  ///< The screen transition that a release runs.

    void Describe(Fields& fields) override;

    bool IsBackButton() const override { return IsBackButtonFlag; }

    /// Sets CheckEvents and shows the disabled or the normal look; the scale stays.
    void SetEnable(bool enable);
    /// Applies the skin and rebuilds the four looks; the mesh shows the normal one.
    void RefreshUVs();
    void RefreshMaterial(GUI3DSkinType skin) override;
    using GUI3DObject::RefreshMaterial;

    void OnMouseIn() override;
    void OnMouseOut() override;
    void OnPress(Vec3 position) override;
    void OnRelease() override;
    void OnClick(Vec3 position) override;
    void OnDrag(Vec3 relativePosition) override;

    const std::vector<Vec2>& CurrentUV() const { return currentUV; }
    Vec3 OriginalScale() const { return originalScale; }

protected:
    void OnCreated() override;

private:
    /// Shows a look on the mesh, when it has one with the same count, and makes it the current set.
    void ShowLook(const std::vector<Vec2>& uvs);
    bool HasMesh() const;
    /// The normal look, or the disabled one while disabled with a picture for it.
    void ShowRestingLook();
    void ApplySkin();
    void OnTransitionDone(bool done);

    Vec3 originalScale{1.0f};
    bool rolledOver = false;
    std::vector<Vec2> normalUV;
    std::vector<Vec2> pressedUV;
    std::vector<Vec2> rollOverUV;
    std::vector<Vec2> disabledUV;
};

/// A button that a drag moves within its limits.
class GUI3DScrollbar final : public GUI3DButton {};

}  // namespace vallundo
