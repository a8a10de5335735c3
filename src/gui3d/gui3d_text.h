#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_object.h"

namespace vallundo {

class FontDesc;
struct BMFontChar;
struct BMFontFile;

enum class GUI3DTextJustify {
    JustifyNone = 0,
    JustifyLeft = 1,
    JustifyRight = 2,
    JustifyCenter = 3,
    JustifyExpand = 4
};
ENUM_NAMES(GUI3DTextJustify, {JustifyNone, "JustifyNone"}, {JustifyLeft, "JustifyLeft"}, {JustifyRight, "JustifyRight"},
           {JustifyCenter, "JustifyCenter"}, {JustifyExpand, "JustifyExpand"});

enum class GUI3DTextAlign { JustifyTop = 0, JustifyCenter = 1, JustifyBottom = 2 };
ENUM_NAMES(GUI3DTextAlign, {JustifyTop, "JustifyTop"}, {JustifyCenter, "JustifyCenter"},
           {JustifyBottom, "JustifyBottom"});

/// A text of a bitmap font, wrapped in a box, justified and aligned about its object's origin: one quad per glyph.
/// It shows a text of its screen's sheet, a text set by code, or a number. A second text below it can be its shadow,
/// drawing the same mesh offset, scaled and in another colour. One unit is one pixel of the font's page at scale 1.
class GUI3DText : public Component, public virtual IGUI3DObject {
public:
    /// One laid-out line.
    struct CharMetrics {
        std::u32string Line;
        float X = 0.0f;      ///< Offset of the line from the anchor.
        float Y = 0.0f;      ///< Offset of the line's top.
        float Space = 0.0f;  ///< Advance of each space; 0 is the font's.
        int IdNextLine = 0;
    };

    int ReferenceScreenWidth = GUI3D_REFERENCE_WIDTH;
    int ReferenceScreenHeight = GUI3D_REFERENCE_HEIGHT;
    bool AutoAdjustPosition = true;
    GUI3DAdjustScale AutoAdjustScale = GUI3DAdjustScale::StretchMinToFitAspect;
    std::string Text;  ///< Redrawn by the next frame when it changes.
    int Number = 0;    ///< Shown instead of Text by a numeric field.
    std::string Font;  ///< "font..." under "GUI3D/Fonts/" + locale.
    int FontId = 0;
    vallundo::Color Color = vallundo::Color::WHITE;
    bool IsDynamicColor = false;  ///< A material of its own, for a colour that changes alone.
    GUI3DTextJustify Justify = GUI3DTextJustify::JustifyNone;
    GUI3DTextAlign Align = GUI3DTextAlign::JustifyTop;
    float TextBoxWidth = 400.0f;  ///< In the parent's units.
    float TextBoxHeight = 200.0f;
    std::shared_ptr<Material> ImageMaterial;
    bool DynamicText = false;  ///< Set by code; nothing is looked up at creation.
    bool EditTextId = false;
    int TextId = -1;  ///< Of the text in the screen's sheet.
    int CustomXMLTextId = -1;
    bool NumericField = false;
    int NumericFieldFixedDigits = 0;  ///< Digits shown, with leading zeros; 0 for as many as needed.
    /// A numeric field sets thousands apart with the configured separator, as the game's other counts and prices do.
    bool GroupDigits = false;
    /// Never wrapped: a line wider than the box is drawn smaller, about the anchor, until it fits. For counters that
    /// grow as the player plays, past the box that their screen gave them.
    bool ShrinkToFit = false;
    bool UseCustomXML = false;
    std::string CustomXML;
    std::string LocaleXML;  ///< Copied from the screen.
    Ref<GUI3DText> ShadowText;
    Vec3 ShadowDistance{3.0f, -3.0f, 1.0f};
    Vec3 ShadowScale{1.0f};
    vallundo::Color ShadowColor = vallundo::Color::BLACK;
    bool IsShadow = false;        ///< Draws its owner's mesh; nothing of its own.
    float textBoxWidth = 400.0f;  ///< Wrap width in its own units, TextBoxWidth over the x scale.
    float TextWidth = 0.0f;       ///< Of the last layout, in the parent's units.
    float TextHeight = 0.0f;

    void Describe(Fields& fields) override;

    /// Stores the text and redraws at once when the shown content changes.
    void SetText(std::string_view text);
    /// Applies colours and layout settings again.
    void RefreshText(bool editor = false);
    void RefreshMesh(bool editor = false);
    void RefreshShadow(bool editor = false);
    bool LoadFont(std::string_view fontName, bool editor = false);
    void CreateMesh(bool editor);
    /// Copies the sheet from the nearest screen, unless it uses a sheet of its own.
    void SetLocaleXML();
    /// For the content tools: every other text below the same parent that has this one's TextId in the same sheet
    /// takes a new id of that sheet. Nothing for a text without an id.
    void CheckId();
    /// The outline of the text box, in four lines of the developer's debug shapes, centred on the anchor. Called for
    /// the text under study, as an element's outline is.
    void DrawDebugShapesSelected() const;

    GUI3DPanel* GetPanel() const override;
    void SetPanel(GUI3DPanel* newPanel) override;
    vallundo::GUI3D* GetGUI() const;
    bool IsPopup() const;
    /// The local position moved to the real screen.
    Vec3 Position() const;
    Vec3 RealPosition() const override;
    /// The local scale adapted to the screen.
    Vec3 Size() const override;
    Vec3 GetObjectSize() const override;
    void CleanTextures() override;
    void ShowTextures() override;
    bool IsVisible() const override { return visible; }
    /// Switches the object only when the flag changes.
    void SetVisible(bool show) override;
    GUI3DAdjustScale ScaleMode() const override { return AutoAdjustScale; }

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    /// Lines of the last layout, the empty last one of a full box included; 0 before the first.
    int LineCount() const { return lineCount; }
    /// What the text draws: the digits of a numeric field, or its text.
    const std::u32string& ShownCodes() const { return codes; }
    /// The lines of the last layout; shared by all texts and valid until the next one is laid out.
    static const std::vector<CharMetrics>& LastLayout() { return cachedMetrics; }
    /// Lays a text out in lines, as RefreshMesh does.
    static void CalculateCharMetrics(std::u32string_view text, const FontDesc& font, float width, float height,
                                     GUI3DTextJustify justify, std::vector<CharMetrics>& lines);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;
    void Tick() override;

private:
    void FindDrawingComponents();
    /// Sheets as CheckId compares them: both texts custom with the same custom sheet, or the same screen sheet.
    bool SharesSheetWith(const GUI3DText& other) const;
    /// The shown content differs from the last drawn.
    bool ContentChanged() const;
    /// Scales the first vertices about the anchor so that the widest line fits the box; answers the factor.
    float FitToBox(std::size_t vertexCount, float width);
    std::shared_ptr<Material> TakeMaterial(bool editor);

    static inline std::vector<CharMetrics> cachedMetrics;

    std::string lastText;
    int lastNumber = 0;
    std::u32string numberChars;
    std::u32string codes;  ///< The text being drawn, by code point.
    int lineCount = 0;
    const FontDesc* fontDesc = nullptr;
    bool loaded = false;
    std::string font;
    float lastTextBoxWidth = 0.0f;
    float lastTextBoxHeight = 0.0f;
    GUI3DTextJustify lastJustify = GUI3DTextJustify::JustifyNone;
    GUI3DTextAlign lastAlign = GUI3DTextAlign::JustifyTop;
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<vallundo::Texture> texture;
    Ref<MeshRenderer> shadowRenderer;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    mutable GUI3DOwners owners;
    bool visible = true;
    bool cleanTextures = false;
    int textId = -1;
};

}  // namespace vallundo
