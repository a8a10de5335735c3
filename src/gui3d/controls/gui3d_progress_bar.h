#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "gui3d/gui3d_object.h"

namespace vallundo {

/// A value from 0 to 100 drawn as a horizontal bar of three pieces that it builds below itself: a start cap, a middle
/// that is scaled along x, and an end cap that follows the middle's right edge. The value is set at once or eased
/// towards a target on the game clock; the colour can blend to another or blink to it and back.
class GUI3DProgressBar : public Component, public virtual IGUI3DObject {
public:
    std::string Group;  ///< Authoring names of the skin; the bar works from Skin.
    std::string SkinName;
    bool NoAlphaMiddleSegment = true;
    int ReferenceScreenWidth = GUI3D_REFERENCE_WIDTH;
    int ReferenceScreenHeight = GUI3D_REFERENCE_HEIGHT;
    bool AutoAdjustPosition = true;
    GUI3DAdjustScale AutoAdjustScale = GUI3DAdjustScale::StretchMinToFitAspect;
    Vec2 ObjectSize;  ///< Width and height of the whole bar, in layout pixels.
    std::string StartSegmentTexName;
    std::string MiddleSegmentTexName;
    std::string EndSegmentTexName;  ///< Empty: the start cap mirrored.
    GUI3DSkinType Skin = GUI3DSkinType::None;
    bool Easing = false;         ///< An eased change runs.
    float EasingSpeed = 100.0f;  ///< Value units per second of game time.
    vallundo::Color Color = vallundo::Color::WHITE;
    bool DuplicateMaterial = false;  ///< The pieces take their own materials, to be coloured apart.
    float BlendColorSpeed = 2.0f;    ///< A blend lasts 1 / BlendColorSpeed seconds.
    float TouchAreaScaleFactor = 1.0f;

    void Describe(Fields& fields) override;

    int Progress() const { return progress; }
    /// At once; redraws when the drawn value differs. Not clamped.
    void SetProgress(int value);
    /// Eases from the present value.
    void SetProgressWithEasing(int value);
    void RefreshMesh() { RefreshMesh(static_cast<float>(progress)); }
    void RefreshMesh(float value);
    /// Rebuilds the three pieces.
    void CreateMesh(bool authoring = false);
    void SetColor(vallundo::Color color);
    void BlendToColor(vallundo::Color color);
    /// Blends to the colour and back to the one it had before.
    void BlinkToColor(vallundo::Color color);

    GUI3DPanel* GetPanel() const override { return panel.Get(); }
    void SetPanel(GUI3DPanel* newPanel) override;
    Vec3 RealPosition() const override { return GetTransform().Position(); }
    Vec3 Size() const override;
    Vec3 GetObjectSize() const override { return {ObjectSize.x, ObjectSize.y, 0.0f}; }
    void CleanTextures() override;
    void ShowTextures() override;
    bool IsVisible() const override { return visible; }
    void SetVisible(bool show) override;
    GUI3DAdjustScale ScaleMode() const override { return AutoAdjustScale; }
    /// The local position on the real screen.
    Vec3 Position() const;

    /// The pieces: start, end, middle.
    const std::vector<Ref<GUI3DObject>>& Segments() const { return segments; }

protected:
    void OnCreated() override;
    void Tick() override;

private:
    GUI3DObject& MakePiece(std::string_view name, std::string_view picture, bool mirrored, Vec2 size, bool noAlpha,
                           bool authoring);
    bool HasPieces() const;

    std::vector<Ref<GUI3DObject>> segments;
    Ref<GUI3DPanel> panel;
    float targetProgress = 0.0f;
    float currentProgress = 0.0f;
    int progress = 100;
    int lastProgress = 100;
    bool visible = true;
    bool cleanTextures = false;
    bool blendColor = false;
    vallundo::Color currentColor = vallundo::Color::WHITE;
    vallundo::Color blendToColor = vallundo::Color::WHITE;
    float blendColorTimer = 0.0f;
    bool blinkToColor = false;
    vallundo::Color originalColor = vallundo::Color::WHITE;
};

}  // namespace vallundo
