/*
 * Turns a string or a number into a mesh with one quad per character and keeps that mesh, its
 * material and an optional shadow in step with the component's fields. Content becomes code
 * points, CalculateCharMetrics breaks them into placed lines, RefreshMesh turns the lines into
 * vertices, and RefreshShadow hands the same mesh to the shadow's renderer. Nothing is laid out
 * until LoadFont has found a font description. Tick, SetText and RefreshText compare the fields
 * with the values last laid out, so unchanged content costs no rebuild. The code point, line and
 * vertex buffers are kept between layouts for their memory.
 */
#include "gui3d/gui3d_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/config_params.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_font_manager.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_panel.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DText);

namespace {

constexpr char32_t SPACE = 32;
constexpr char32_t LINE_FEED = 10;
constexpr char32_t CARRIAGE_RETURN = 13;
constexpr std::size_t LAYOUT_CAPACITY = 2048;
constexpr std::string_view BAD_TEXT = "!BAD TEXT!";

/// White space as Unicode counts it: the controls from tab to carriage return, the next-line control, and the spaces.
bool IsWhite(char32_t c) {
    // This decides what is trimmed from the ends of a line. It does not decide where a line may
    // wrap: the layout breaks words at the plain space alone, so a no-break space holds its words
    // together.
    if ((c >= U'\t' && c <= CARRIAGE_RETURN) || c == SPACE || c == 0x85 || c == 0xA0 || c == 0x1680) {
        return true;
    }
    if (c >= 0x2000 && c <= 0x200A) {
        return true;
    }
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// Into a string that keeps its memory.
void AssignTrimmed(const std::u32string& line, std::u32string& into) {
    std::size_t first = 0;
    std::size_t last = line.size();
    // On a line of nothing but white space, first runs up to last, the second loop does not start,
    // and the result is empty.
    while (first < last && IsWhite(line[first])) {
        ++first;
    }
    while (last > first && IsWhite(line[last - 1])) {
        --last;
    }
    into.assign(line, first, last - first);
}

/// The next entry of a layout, reusing one from the layout before with its line's memory.
GUI3DText::CharMetrics& NextLine(std::vector<GUI3DText::CharMetrics>& lines, std::size_t& used) {
    // Growing the vector can move its entries, so the returned reference holds only until the next
    // call. Line still has the text of the earlier layout; the caller has to assign or clear it.
    if (used == lines.size()) {
        lines.emplace_back();
    }
    GUI3DText::CharMetrics& metrics = lines[used++];
    metrics.X = 0.0f;
    metrics.Y = 0.0f;
    metrics.Space = 0.0f;
    metrics.IdNextLine = 0;
    return metrics;
}

// Kept between layouts for its memory.
std::u32string lineBuffer;

/// The bytes of the UTF-8 sequence that starts with this one; 0 for a byte that starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    // Continuation bytes (10xxxxxx) and bytes from 0xF8 up end here.
    return 0;
}

/// Decodes UTF-8 into the buffer, which keeps its memory. A broken sequence stands as U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& codes) {
    codes.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // A byte that starts nothing, or a sequence cut off by the end of the text, costs one byte
        // and gives one U+FFFD, so decoding picks up again at the next byte. A text that ends in
        // E2 82 gives two of them.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            codes.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte: for three bytes 0x7F >> 3 is 0x0F.
        // E2 82 AC starts with 0x2, becomes 0x82 after the second byte and 0x20AC after the third.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(valid ? code : 0xFFFD);
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
}

/// The first character of the configured thousands separator.
char32_t DigitSeparator() {
    const KX_ConfigParams* settings = KX_ConfigParams::Instance();
    std::u32string codes;
    // Without settings, or with an empty separator, the result is a comma. Of a longer separator
    // the first character counts.
    DecodeUtf8(settings != nullptr ? std::string_view(settings->decSep) : std::string_view(","), codes);
    return codes.empty() ? U',' : codes.front();
}

// A line feed gets here even when the font has no glyph for it, and then counts as zero wide.
float Advance(const FontDesc& font, char32_t code) {
    const BMFontChar* glyph = font.Glyph(code);
    return glyph != nullptr ? static_cast<float>(glyph->XAdvance) : 0.0f;
}

}  // namespace

void GUI3DText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ReferenceScreenWidth", ReferenceScreenWidth);
    fields.Add("ReferenceScreenHeight", ReferenceScreenHeight);
    fields.Add("AutoAdjustPosition", AutoAdjustPosition);
    fields.Add("AutoAdjustScale", AutoAdjustScale);
    fields.Add("Text", Text);
    fields.Add("Number", Number);
    fields.Add("Font", Font);
    fields.Add("FontId", FontId);
    fields.Add("Color", Color);
    fields.Add("IsDynamicColor", IsDynamicColor);
    fields.Add("Justify", Justify);
    fields.Add("Align", Align);
    fields.Add("TextBoxWidth", TextBoxWidth);
    fields.Add("TextBoxHeight", TextBoxHeight);
    fields.Add("ImageMaterial", ImageMaterial);
    fields.Add("DynamicText", DynamicText);
    fields.Add("EditTextId", EditTextId);
    fields.Add("TextId", TextId);
    fields.Add("CustomXMLTextId", CustomXMLTextId);
    fields.Add("NumericField", NumericField);
    fields.Add("NumericFieldFixedDigits", NumericFieldFixedDigits);
    fields.Add("GroupDigits", GroupDigits);
    fields.Add("ShrinkToFit", ShrinkToFit);
    fields.Add("UseCustomXML", UseCustomXML);
    fields.Add("CustomXML", CustomXML);
    fields.Add("LocaleXML", LocaleXML);
    fields.Add("cleanTextures", cleanTextures);
    fields.Add("ShadowText", ShadowText);
    fields.Add("ShadowDistance", ShadowDistance);
    fields.Add("ShadowScale", ShadowScale);
    fields.Add("ShadowColor", ShadowColor);
    fields.Add("IsShadow", IsShadow);
    // Not the same field as TextBoxWidth: that one is the authored width, this one is that width
    // divided by the object's scale, which is what the layout wraps at.
    fields.Add("textBoxWidth", textBoxWidth);
}

// The localized text has to be in place before CreateMesh, which lays it out. An id of -1, dynamic
// text or an empty sheet name keeps Text as authored. A shadow loads no font and makes no mesh,
// because its owner supplies both mesh and material in RefreshShadow.
void GUI3DText::OnCreated() {
    if (cachedMetrics.capacity() < LAYOUT_CAPACITY) {
        cachedMetrics.reserve(LAYOUT_CAPACITY);
    }
    if (!NumericField) {
        textId = UseCustomXML ? CustomXMLTextId : TextId;
        const std::string& sheet = UseCustomXML ? CustomXML : LocaleXML;
        if (textId != -1 && !DynamicText && !IsShadow && !sheet.empty()) {
            GUI3DLocalization& localization = GUI3DLocalization::Instance();
            localization.Load(sheet);
            Text = localization.GetText(sheet, textId, BAD_TEXT);
        }
    }
    FindDrawingComponents();
    if (!IsShadow) {
        LoadFont(Font, false);
        CreateMesh(false);
    }
}

void GUI3DText::OnActivated() {
    if (meshRenderer) {
        meshRenderer->SetEnabled(true);
    }
}

void GUI3DText::OnDestroyed() {
    mesh.reset();
}

// Catches direct writes to Text or Number. A new justification, alignment or box width is not
// noticed here; RefreshText looks for those.
void GUI3DText::Tick() {
    if (fontDesc != nullptr && ContentChanged()) {
        RefreshMesh();
    }
}

void GUI3DText::FindDrawingComponents() {
    meshRenderer = GUI3DFindOrAddRenderer(Object());
    if (ShadowText) {
        shadowRenderer = ShadowText->GetComponent<MeshRenderer>();
        if (!shadowRenderer) {
            shadowRenderer = &ShadowText->Object().AddComponent<MeshRenderer>();
        }
    }
}

// A numeric field ignores changes of Text, and a text field ignores changes of Number.
bool GUI3DText::ContentChanged() const {
    return NumericField ? Number != lastNumber : Text != lastText;
}

std::shared_ptr<Material> GUI3DText::TakeMaterial(bool editor) {
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    if (editor || IsDynamicColor) {
        // A material of its own stays its own; a second one is only made for a font changed at run time.
        if (ImageMaterial != nullptr && !editor) {
            return ImageMaterial;
        }
        return registry.GetDynamicColorFontMaterial(Font, IsPopup());
    }
    // The material is looked up by colour and popup state as well as by font, so the same font can
    // give different materials.
    return registry.GetFontMaterial(Font, Color, IsPopup());
}

bool GUI3DText::LoadFont(std::string_view fontName, bool editor) {
    // Recorded before anything can fail, so RefreshText does not look up the same missing font
    // again on every call. On failure the earlier font description stays in use.
    loaded = true;
    font = fontName;
    if (editor && cleanTextures) {
        return false;
    }
    const FontDesc* desc = GUI3DGlobalParameters::Instance().GetFont(fontName);
    if (desc == nullptr) {
        return false;
    }
    std::shared_ptr<Material> material = TakeMaterial(editor);
    ImageMaterial = material;
    if (material != nullptr && meshRenderer) {
        texture = material->MainTexture();
        meshRenderer->SetSharedMaterials({material});
    }
    fontDesc = desc;
    return true;
}

void GUI3DText::CreateMesh(bool editor) {
    if (fontDesc == nullptr || IsShadow) {
        return;
    }
    // The renderer is used without a check further down, so it is sought here first.
    if (editor || !meshRenderer) {
        FindDrawingComponents();
    }
    mesh = std::make_shared<Mesh>();
    mesh->Name = Object().Name();
    if (!Font.empty() && !(editor && cleanTextures)) {
        ImageMaterial = TakeMaterial(editor);
    }
    // The texture has to be known before RefreshMesh, which writes texture coordinates only when
    // there is a texture or a material.
    if (ImageMaterial != nullptr) {
        texture = ImageMaterial->MainTexture();
        ImageMaterial->SetMainColor(Color);
        meshRenderer->SetSharedMaterials({ImageMaterial});
    }
    // A number is always laid out, since 0 must be drawn too. An empty text leaves the new mesh
    // empty.
    if (NumericField || !Text.empty()) {
        RefreshMesh(editor);
    }
    meshRenderer->SetSharedMesh(mesh);
}

void GUI3DText::SetText(std::string_view text) {
    Text = text;
    // Before a font is loaded the text is just stored, and CreateMesh lays it out later. In a
    // numeric field the new string by itself causes no layout.
    if (fontDesc != nullptr && ContentChanged()) {
        RefreshMesh();
    }
}

void GUI3DText::SetLocaleXML() {
    if (UseCustomXML) {
        return;
    }
    // The screen's sheet replaces the text's own. With no screen, the sheet set before stays.
    if (const vallundo::GUI3D* screen = GetGUI(); screen != nullptr && screen->LocaleXML != LocaleXML) {
        LocaleXML = screen->LocaleXML;
    }
}

void GUI3DText::CheckId() {
    if (TextId == -1) {
        return;
    }
    // The sheet is brought up to date first, because the comparison below depends on it. This text
    // keeps its id; others under the same parent, inactive ones included, that share id and sheet
    // get a new one.
    SetLocaleXML();
    const Transform* parent = GetTransform().Parent();
    const SceneObject& below = parent != nullptr ? parent->Object() : Object();
    for (GUI3DText* other : below.GetComponentsInChildren<GUI3DText>(Search::IncludeInactive)) {
        if (other == this || other->TextId != TextId || !SharesSheetWith(*other)) {
            continue;
        }
        const std::string& sheet = other->UseCustomXML ? other->CustomXML : other->LocaleXML;
        other->TextId = GUI3DLocalization::Instance().GetUniqueId(sheet);
    }
}

bool GUI3DText::SharesSheetWith(const GUI3DText& other) const {
    const bool sameCustomSheet = UseCustomXML && other.UseCustomXML && CustomXML == other.CustomXML;
    return sameCustomSheet || LocaleXML == other.LocaleXML;
}

void GUI3DText::DrawDebugShapesSelected() const {
    const Vec3 box = GetObjectSize();
    GUI3DDrawOutline(RealPosition(), Vec2(box.x, box.y), vallundo::Color::GREEN);
}

void GUI3DText::RefreshText(bool editor) {
    if (editor) {
        FindDrawingComponents();
    }
    SetLocaleXML();
    // A new box width is laid out again at once, as a new justification is; otherwise the lines would keep the old
    // width until the content itself changed.
    const bool widthChanged = TextBoxWidth != lastTextBoxWidth;
    // Vertices are in local units and the object's scale is applied when they are drawn, so the
    // width is divided by it: a box of 300 at scale 0.5 wraps at 600 units, which appear 300 wide.
    // A scale of zero would divide by zero, so the width is then taken as it is.
    if (widthChanged) {
        const float scale = GetTransform().LocalScale().x;
        textBoxWidth = scale != 0.0f ? TextBoxWidth / scale : TextBoxWidth;
        lastTextBoxWidth = TextBoxWidth;
    }
    lastTextBoxHeight = TextBoxHeight;
    if (Font != font || !loaded) {
        if (LoadFont(Font, true)) {
            CreateMesh(true);
        }
    } else if (fontDesc != nullptr) {
        // Also covers a renderer that holds some other mesh, for instance one that was just added.
        if (mesh == nullptr || !meshRenderer || meshRenderer->SharedMesh() != mesh) {
            CreateMesh(true);
        }
        // CreateMesh may already have laid out the content, in which case ContentChanged is false
        // by now and only a new width, justification or alignment leads to another layout.
        if (ContentChanged() || widthChanged || Justify != lastJustify || Align != lastAlign) {
            lastJustify = Justify;
            lastAlign = Align;
            RefreshMesh(editor);
        }
    }
    // RefreshMesh does this as well, but a changed shadow offset, scale or colour causes no layout
    // and would otherwise not show.
    RefreshShadow(editor);
    if (ImageMaterial != nullptr) {
        ImageMaterial->SetMainColor(Color);
    }
    if (ShadowText) {
        ShadowText->Color = ShadowColor;
        if (shadowRenderer && shadowRenderer->SharedMaterial() != nullptr) {
            shadowRenderer->SharedMaterial()->SetMainColor(ShadowColor);
        }
    }
}

// Fills lines with one entry per row, top row first, at Y 0, then one line height lower for each
// row. Characters are added until the width is reached or a break comes, then the row is closed.
// There is at least one entry, even for an empty text.
void GUI3DText::CalculateCharMetrics(std::u32string_view text, const FontDesc& font, float width, float height,
                                     GUI3DTextJustify justify, std::vector<CharMetrics>& lines) {
    std::size_t used = 0;
    const float lineHeight = static_cast<float>(font.fontFile.LineHeight);
    // This buffer is shared by all texts, so only one layout may run at a time.
    std::u32string& line = lineBuffer;
    line.clear();
    std::ptrdiff_t lastSpace = -1;   // In the line.
    std::size_t lastSpaceInput = 0;  // In the text.
    int spaces = 0;
    int row = 0;
    float lineWidth = 0.0f;
    float nonSpaceWidth = 0.0f;
    float wordWidth = 0.0f;
    bool full = false;
    const auto lineX = [justify](float measured) {
        if (justify == GUI3DTextJustify::JustifyRight) {
            return -measured;
        }
        return justify == GUI3DTextJustify::JustifyCenter ? -measured * 0.5f : 0.0f;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Characters the font lacks take no room. A line feed breaks without a glyph, but a
        // carriage return needs one: in a font without it, CR LF makes one break, and in a font
        // with it, two.
        if (c != LINE_FEED && font.Glyph(c) == nullptr) {
            continue;
        }
        const float advance = Advance(font, c);
        if (c != LINE_FEED) {
            lineWidth += advance;
        }
        // The advance is already added, and the test is strict: a line that comes to exactly the
        // box width is broken.
        if (lineWidth < width && c != LINE_FEED && c != CARRIAGE_RETURN) {
            if (c == SPACE) {
                lastSpace = static_cast<std::ptrdiff_t>(line.size());
                lastSpaceInput = i;
                ++spaces;
                wordWidth = 0.0f;
            } else {
                wordWidth += advance;
                nonSpaceWidth += advance;
            }
            line.push_back(c);
            continue;
        }
        // Going back to the last space makes sense only when a word is being cut. On a space or a
        // break character the line ends where it is, and a line with no space is cut in the middle
        // of the word.
        const bool wordBreak = lastSpace >= 0 && c != SPACE && c != LINE_FEED && c != CARRIAGE_RETURN;
        if (wordBreak) {
            // With advances of 10 and a width of 55, "ab cdef" overflows at e with lineWidth 60
            // and wordWidth 20. The line becomes "ab", lineWidth 30 with the space still in it,
            // and nonSpaceWidth 20. The overflowing character was never added to nonSpaceWidth, so
            // it is not taken off there.
            line.resize(static_cast<std::size_t>(lastSpace));
            --spaces;
            lineWidth -= wordWidth + advance;
            nonSpaceWidth -= wordWidth;
        }
        // A line's metrics are made here, where its trimmed text and place are known.
        CharMetrics& metrics = NextLine(lines, used);
        metrics.X = lineX(lineWidth);
        if (justify == GUI3DTextJustify::JustifyExpand) {
            // The room left over is shared among the gaps: width 100, letters 70 and three spaces
            // give 10 each. Zero tells RefreshMesh to use the font's own space, as it does for the
            // last line.
            metrics.Space = spaces > 0 ? (width - nonSpaceWidth) / static_cast<float>(spaces) : 0.0f;
        }
        AssignTrimmed(line, metrics.Line);
        metrics.Y = static_cast<float>(row) * lineHeight;
        --row;
        line.clear();
        lastSpace = -1;
        spaces = 0;
        lineWidth = 0.0f;
        nonSpaceWidth = 0.0f;
        wordWidth = 0.0f;
        // After n closed lines this compares the height with n - 1 line heights: a box of 60 with
        // lines of 30 is full after three lines. A height of zero or less is full after the first.
        if (height <= static_cast<float>(std::abs(row) - 1) * lineHeight) {
            full = true;
            break;
        }
        if (wordBreak) {
            // The loop's increment steps past the space, so the word is measured afresh on the new
            // line.
            i = lastSpaceInput;
        } else if (c != LINE_FEED && c != CARRIAGE_RETURN && c != SPACE) {
            // The character that overflowed begins the next line.
            line.push_back(c);
            // The character is taken without another width test, so one that is wider than the box
            // still gets a line and the loop moves on.
            lineWidth = advance;
            wordWidth = advance;
            nonSpaceWidth = advance;
        }
    }
    // What remains after the last break becomes the final entry. When the box is full the entry is
    // empty, yet it still counts towards the text's height and its vertical alignment.
    CharMetrics& last = NextLine(lines, used);
    if (full) {
        last.Line.clear();
    } else {
        last.X = lineX(lineWidth);
        AssignTrimmed(line, last.Line);
    }
    last.Y = static_cast<float>(row) * lineHeight;
    // Entries left from a longer earlier layout are dropped here.
    lines.resize(used);
}

void GUI3DText::RefreshMesh(bool /*editor*/) {
    if (fontDesc == nullptr || IsShadow) {
        return;
    }
    if (mesh == nullptr) {
        mesh = std::make_shared<Mesh>();
        mesh->Name = Object().Name();
        if (meshRenderer) {
            meshRenderer->SetSharedMesh(mesh);
        }
    }
    if (NumericField) {
        // Widened before the negation, because the lowest int has no positive counterpart. The
        // digits carry no sign.
        const auto magnitude = static_cast<unsigned>(Number < 0 ? -static_cast<long long>(Number) : Number);
        // A fixed count pads or cuts: with three digits 7 becomes 007 and 1234 becomes 234.
        int digits = NumericFieldFixedDigits;
        if (digits < 1) {
            digits = 1;
            for (unsigned rest = magnitude / 10; rest > 0; rest /= 10) {
                ++digits;
            }
        }
        // Digits are collected from the lowest up and then reversed, which makes grouping by three
        // simple: 1234567 is built as 765,432,1 and turns into 1,234,567. The test for k > 0
        // prevents a separator after the last digit.
        numberChars.clear();
        unsigned rest = magnitude;
        for (int k = 0; k < digits; ++k) {
            if (GroupDigits && k > 0 && k % 3 == 0) {
                numberChars.push_back(DigitSeparator());
            }
            numberChars.push_back(U'0' + static_cast<char32_t>(rest % 10));
            rest /= 10;
        }
        std::reverse(numberChars.begin(), numberChars.end());
        codes = numberChars;
    } else {
        DecodeUtf8(Text, codes);
    }
    const std::size_t count = codes.size();
    // Characters that get no quad, such as line breaks and trimmed spaces, leave their six indices
    // at zero, which makes triangles without area. The vertex buffers never shrink, so their size
    // says nothing about the current text.
    triangles.assign(count * 6, 0);
    if (vertices.size() < count * 4) {
        vertices.resize(count * 4);
        uv.resize(count * 4);
    }
    TextWidth = 0.0f;
    TextHeight = 0.0f;
    lineCount = 0;
    lastText = Text;
    lastNumber = Number;
    if (count > 0) {
        // Text that shrinks to fit is not wrapped; it breaks only at its own line breaks, and
        // FitToBox scales it afterwards.
        const float wrapWidth = ShrinkToFit ? std::numeric_limits<float>::max() : textBoxWidth;
        CalculateCharMetrics(codes, *fontDesc, wrapWidth, TextBoxHeight, Justify, cachedMetrics);
        const float lineHeight = static_cast<float>(fontDesc->fontFile.LineHeight);
        const int totalHeight = fontDesc->fontFile.LineHeight * static_cast<int>(cachedMetrics.size());
        // Lifts the whole block relative to the anchor. Three lines of 30 hang from 0 to -90 by
        // default, reach from 90 down to 0 when aligned to the bottom, and from 45 to -45 when
        // centred.
        float baseline = 0.0f;
        if (Align == GUI3DTextAlign::JustifyBottom) {
            baseline = static_cast<float>(totalHeight);
        } else if (Align == GUI3DTextAlign::JustifyCenter) {
            baseline = static_cast<float>(totalHeight / 2);
        }
        TextHeight = lineHeight * static_cast<float>(cachedMetrics.size());
        lineCount = static_cast<int>(cachedMetrics.size());
        const float pageWidth = static_cast<float>(fontDesc->fontFile.ScaleW);
        const float pageHeight = static_cast<float>(fontDesc->fontFile.ScaleH);
        const bool textured = texture != nullptr || ImageMaterial != nullptr;
        std::size_t j = 0;
        for (const CharMetrics& line : cachedMetrics) {
            float pen = 0.0f;
            for (const char32_t c : line.Line) {
                // The buffers have room for count quads, so nothing may be written past that.
                if (j >= count) {
                    break;
                }
                const BMFontChar* glyph = fontDesc->Glyph(c);
                if (glyph == nullptr) {
                    continue;
                }
                const std::size_t v = j * 4;
                const int first = static_cast<int>(v);
                // Corners are numbered top left, top right, bottom left, bottom right, and the two
                // triangles share the edge from 1 to 2.
                const std::array<int, 6> quad{first, first + 1, first + 2, first + 2, first + 1, first + 3};
                std::copy(quad.begin(), quad.end(), triangles.begin() + static_cast<std::ptrdiff_t>(j * 6));
                if (c == SPACE) {
                    // A space keeps its slot with all four corners on one point, so nothing is
                    // drawn for it and only the pen moves.
                    std::fill_n(vertices.begin() + static_cast<std::ptrdiff_t>(v), 4, Vec3(0.0f));
                    std::fill_n(uv.begin() + static_cast<std::ptrdiff_t>(v), 4, Vec2(1.0f));
                    pen += line.Space != 0.0f ? line.Space : static_cast<float>(glyph->XAdvance);
                } else {
                    const float left = pen + line.X + static_cast<float>(glyph->XOffset);
                    const float top = baseline + line.Y - static_cast<float>(glyph->YOffset);
                    const auto w = static_cast<float>(glyph->Width);
                    const auto h = static_cast<float>(glyph->Height);
                    vertices[v] = {left, top, 0.0f};
                    vertices[v + 1] = {left + w, top, 0.0f};
                    vertices[v + 2] = {left, top - h, 0.0f};
                    vertices[v + 3] = {left + w, top - h, 0.0f};
                    if (textured) {
                        const float leftU = static_cast<float>(glyph->X) / pageWidth;
                        const float rightU = static_cast<float>(glyph->X + glyph->Width) / pageWidth;
                        // Glyph places are counted from the top of the page and V from the bottom,
                        // hence the flip: on a page 256 high, a glyph at 64 with height 32 runs
                        // from 0.75 to 0.625.
                        const float topV = 1.0f - static_cast<float>(glyph->Y) / pageHeight;
                        const float bottomV = 1.0f - static_cast<float>(glyph->Y + glyph->Height) / pageHeight;
                        uv[v] = {leftU, topV};
                        uv[v + 1] = {rightU, topV};
                        uv[v + 2] = {leftU, bottomV};
                        uv[v + 3] = {rightU, bottomV};
                    }
                    pen += static_cast<float>(glyph->XAdvance);
                }
                ++j;
            }
            // The pen starts at zero on each line, without the line's X, so this is the widest
            // line whatever the justification.
            TextWidth = std::max(TextWidth, pen);
        }
        if (ShrinkToFit) {
            const float factor = FitToBox(count * 4, TextWidth);
            TextWidth *= factor;
            TextHeight *= factor;
        }
        // The object's scale comes after the fit, because FitToBox compares with a box width that
        // is already divided by that scale.
        const Vec3 scale = GetTransform().LocalScale();
        TextWidth *= scale.x;
        TextHeight *= scale.y;
    }
    // Only the current text's part is passed on, since the buffers may hold more from a longer
    // one. An empty text gives an empty mesh.
    mesh->SetVertices(std::span<const Vec3>(vertices.data(), count * 4));
    mesh->SetUvs(std::span<const Vec2>(uv.data(), count * 4));
    mesh->SetTriangles(triangles, 0);
    // Has to follow the measuring, as the shadow's offset depends on TextWidth.
    RefreshShadow();
}

float GUI3DText::FitToBox(std::size_t vertexCount, float width) {
    // Text that fits is never enlarged, and a width of zero is not divided by. A text 400 wide in
    // a box of 300 gets the factor 0.75, in height as well as width.
    if (width <= textBoxWidth || width <= 0.0f) {
        return 1.0f;
    }
    // Scaled about the anchor, so that a left, right or centred line keeps its side and a hanging one its top.
    const float factor = textBoxWidth / width;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        vertices[v].x *= factor;
        vertices[v].y *= factor;
    }
    return factor;
}

void GUI3DText::RefreshShadow(bool editor) {
    if (editor || (ShadowText && !shadowRenderer)) {
        FindDrawingComponents();
    }
    // A text named as its own shadow would be marked as a shadow here and stop being laid out.
    if (!ShadowText || ShadowText.Get() == this) {
        return;
    }
    GUI3DText& shadow = *ShadowText;
    shadow.Color = ShadowColor;
    // The mark makes the shadow's own CreateMesh and RefreshMesh return early, so it does not
    // replace the mesh it is given below.
    shadow.IsShadow = true;
    shadow.IsDynamicColor = IsDynamicColor;
    Vec3 position = ShadowDistance;
    // Spreads the growth of a larger shadow evenly: at a width of 200 and a scale of 1.1 it grows
    // by 20, so a left-justified shadow moves 10 left and a right-justified one 10 right. A
    // centred one already grows to both sides.
    const float grown = TextWidth * ShadowScale.x - TextWidth;
    if (Justify == GUI3DTextJustify::JustifyNone || Justify == GUI3DTextJustify::JustifyLeft) {
        position.x += grown * -0.5f;
    } else if (Justify == GUI3DTextJustify::JustifyRight) {
        position.x += grown * 0.5f;
    }
    shadow.GetTransform().SetLocalPosition(position);
    shadow.GetTransform().SetLocalScale(ShadowScale);
    if (!shadowRenderer) {
        return;
    }
    if (meshRenderer && meshRenderer->SharedMaterial() != nullptr) {
        // The shadow's material is replaced only when it is missing or belongs to another font;
        // otherwise it is just recoloured.
        if (shadowRenderer->SharedMaterial() == nullptr || shadow.Font != Font) {
            shadow.Font = Font;
            GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
            shadowRenderer->SetSharedMaterials({editor || IsDynamicColor
                                                    ? registry.GetDynamicColorFontMaterial(Font, IsPopup())
                                                    : registry.GetFontMaterial(Font, ShadowColor, IsPopup())});
        }
        if (const std::shared_ptr<Material> material = shadowRenderer->SharedMaterial()) {
            material->SetMainColor(ShadowColor);
        }
        shadowRenderer->SetEnabled(meshRenderer->Enabled());
    } else {
        // While the text has no material, its shadow gets none either.
        shadowRenderer->SetSharedMaterials({});
    }
    shadow.ImageMaterial = shadowRenderer->SharedMaterial();
    shadowRenderer->SetSharedMesh(mesh);
}

GUI3DPanel* GUI3DText::GetPanel() const {
    return owners.Panel(*this);
}

void GUI3DText::SetPanel(GUI3DPanel* newPanel) {
    owners.SetPanel(newPanel);
}

vallundo::GUI3D* GUI3DText::GetGUI() const {
    return owners.Screen(*this);
}

bool GUI3DText::IsPopup() const {
    // A text with no panel is never a popup's, whatever its screen.
    return GetPanel() != nullptr && owners.IsPopup(*this);
}

Vec3 GUI3DText::Position() const {
    // The adjusted place is returned, not written to the transform.
    const Vec3 position = GetTransform().LocalPosition();
    return AutoAdjustPosition ? GUI3DAdjustPosition(position, ReferenceScreenWidth, ReferenceScreenHeight) : position;
}

Vec3 GUI3DText::RealPosition() const {
    return GetTransform().Position();
}

Vec3 GUI3DText::Size() const {
    // The result is the scale with the screen's factors applied, not an extent in units;
    // GetObjectSize gives the extent of the box.
    Vec3 scale = GetTransform().LocalScale();
    if (AutoAdjustScale == GUI3DAdjustScale::None ||
        GUI3DIsReferenceScreen(ReferenceScreenWidth, ReferenceScreenHeight)) {
        return scale;
    }
    const Vec2 factors = GUI3DScaleFactors(AutoAdjustScale, ReferenceScreenWidth, ReferenceScreenHeight);
    scale.x *= factors.x;
    scale.y *= factors.y;
    return scale;
}

Vec3 GUI3DText::GetObjectSize() const {
    const Vec3 scale = GetTransform().LocalScale();
    return {TextBoxWidth * scale.x, TextBoxHeight * scale.y, 0.0f};
}

void GUI3DText::SetVisible(bool show) {
    // Compared with the last value set here, not with the object's real state: after the object is
    // switched elsewhere, asking for the same value again does nothing.
    if (show != visible) {
        Object().SetActive(show);
        visible = show;
    }
}

void GUI3DText::CleanTextures() {
    // The references are cleared after the renderers are destroyed, so FindDrawingComponents can
    // set up new ones. The flag set at the end keeps editor refreshes from fetching a material
    // again until ShowTextures; the font description and the content stay.
    ImageMaterial = nullptr;
    if (meshRenderer) {
        meshRenderer->SetSharedMaterials({});
        DestroyImmediate(meshRenderer.Get());
    }
    if (shadowRenderer) {
        DestroyImmediate(shadowRenderer.Get());
    }
    meshRenderer = nullptr;
    shadowRenderer = nullptr;
    mesh = nullptr;
    texture = nullptr;
    cleanTextures = true;
}

void GUI3DText::ShowTextures() {
    // The flag goes first, since CreateMesh takes no material in editor mode while it is set.
    // Renderers are sought before the font is loaded, because LoadFont assigns its material only
    // to a renderer that exists.
    cleanTextures = false;
    if (Font.empty() || IsShadow) {
        return;
    }
    FindDrawingComponents();
    LoadFont(Font, false);
    CreateMesh(true);
    RefreshMesh(true);
    RefreshText(true);
}

}  // namespace vallundo
