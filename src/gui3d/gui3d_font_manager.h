#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vallundo {

/// One glyph of a bitmap font, in pixels of its page; y runs down from the page's top.
struct BMFontChar {
    int Id = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int XOffset = 0;  ///< From the pen to the glyph's left.
    int YOffset = 0;  ///< From the line's top to the glyph's top.
    int XAdvance = 0;
    int Page = 0;
    int Channel = 0;
};

/// A font file in the text-based bitmap font format, as XML: info, common, pages, chars and kernings.
struct BMFontFile {
    struct Kerning {
        int First = 0;
        int Second = 0;
        int Amount = 0;
    };

    std::string Face;
    int FontSize = 0;
    int LineHeight = 0;
    int Base = 0;
    int ScaleW = 0;  ///< The page's width and height, for texture coordinates.
    int ScaleH = 0;
    std::vector<std::string> Pages;
    std::vector<BMFontChar> Chars;
    std::vector<Kerning> Kernings;

    /// Null, with the reason logged under the name, for a document that is not such a font.
    static std::optional<BMFontFile> Parse(std::string_view text, std::string_view name);
};

/// A loaded font and its glyphs by character code; codes without a glyph hold null.
class FontDesc {
public:
    BMFontFile fontFile;
    std::vector<const BMFontChar*> Chars;

    /// Null for a code without a glyph.
    const BMFontChar* Glyph(std::uint32_t code) const { return code < Chars.size() ? Chars[code] : nullptr; }
};

/// Loads each font once, from "GUI3D/Fonts/" + locale + "/" + name, with its one page of the same path.
class GUI3DFontManager {
public:
    static GUI3DFontManager& Instance();
    /// Drops every cached font.
    static void Release();

    /// Null for an empty name, or for a font that is missing or malformed (logged; the next call tries again).
    const FontDesc* LoadFont(std::string_view fontName);
    /// For the content tools: the names of the fonts in the locale's folder, each logged, making the folder in the
    /// project's assets when it is missing.
    std::vector<std::string> GetFontList() const;

private:
    static inline std::unique_ptr<GUI3DFontManager> instance;

    std::map<std::string, std::unique_ptr<FontDesc>, std::less<>> fontDesc;
};

}  // namespace vallundo
