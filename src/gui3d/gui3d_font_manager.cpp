/*
 * Reads bitmap font descriptions of the configured locale and keeps them for lookup by character
 * code. LoadFont answers from its cache or reads the text, has BMFontFile::Parse turn it into
 * plain records, and builds a table of pointers into those records. The manager is a single shared
 * object made on first use, and Release destroys it with its fonts. Font pointers handed out
 * earlier are dead from then on, so callers must ask again.
 */
#include "gui3d/gui3d_font_manager.h"

#include <algorithm>

#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/data/xml.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

/// Glyphs beyond the basic plane are left out, so that one odd id cannot make the table huge.
constexpr int LARGEST_CODE = 0xFFFF;

// Ties the fonts to the engine's state reset: the cache goes with it, and the next Instance call
// starts an empty one.
const StateReset RESET([] { GUI3DFontManager::Release(); });

bool IsKept(const BMFontChar& glyph) {
    return glyph.Id >= 0 && glyph.Id <= LARGEST_CODE;
}

// A missing attribute and one that is no number both give 0, so a glyph without an id is filed
// under code 0 instead of failing the font.
int IntAttribute(const XmlElement& element, std::string_view name) {
    const std::optional<std::string_view> value = element.FindAttribute(name);
    return value ? ParseInt(*value).value_or(0) : 0;
}

/// Font descriptions are XML and kept as .xml; the tools list them by the same name.
constexpr std::string_view FONT_EXTENSION = ".xml";

/// The fonts of the configured locale, "GUI3D/Fonts/" + locale.
std::string LocaleFolder() {
    // Read from the configuration at every call, while the cache is keyed by font name alone: a
    // changed locale reaches an already cached font only after Release.
    return "GUI3D/Fonts/" + ConfigParams::Instance()->locale;
}

}  // namespace

std::optional<BMFontFile> BMFontFile::Parse(std::string_view text, std::string_view name) {
    const Result<XmlElement> root = XmlElement::Parse(text);
    if (!root) {
        Log::Error("[GUI3DFontManager] Font {} is malformed: {}", name, root.Error().Message);
        return std::nullopt;
    }
    // A root of another name leaves both pointers null, so the one check below covers a wrong
    // document as well as missing blocks.
    const XmlElement* common = root->Name == "font" ? root->FindChild("common") : nullptr;
    const XmlElement* chars = root->Name == "font" ? root->FindChild("chars") : nullptr;
    if (common == nullptr || chars == nullptr) {
        Log::Error("[GUI3DFontManager] Font {} lacks its common block or its glyphs", name);
        return std::nullopt;
    }
    BMFontFile file;
    if (const XmlElement* info = root->FindChild("info")) {
        file.Face = info->FindAttribute("face").value_or("");
        file.FontSize = IntAttribute(*info, "size");
    }
    file.LineHeight = IntAttribute(*common, "lineHeight");
    file.Base = IntAttribute(*common, "base");
    file.ScaleW = IntAttribute(*common, "scaleW");
    file.ScaleH = IntAttribute(*common, "scaleH");
    // Texture coordinates are fractions of the page: a page of no size would put every glyph at infinity.
    if (file.ScaleW <= 0 || file.ScaleH <= 0) {
        Log::Error("[GUI3DFontManager] Font {} has no page size", name);
        return std::nullopt;
    }
    if (const XmlElement* pages = root->FindChild("pages")) {
        for (const XmlElement& page : pages->Children) {
            // A page without a file name still takes its place as an empty string, so that the
            // positions of later pages do not shift.
            file.Pages.emplace_back(page.FindAttribute("file").value_or(""));
        }
    }
    for (const XmlElement& element : chars->Children) {
        if (element.Name != "char") {
            continue;
        }
        BMFontChar glyph;
        glyph.Id = IntAttribute(element, "id");
        glyph.X = IntAttribute(element, "x");
        glyph.Y = IntAttribute(element, "y");
        glyph.Width = IntAttribute(element, "width");
        glyph.Height = IntAttribute(element, "height");
        glyph.XOffset = IntAttribute(element, "xoffset");
        glyph.YOffset = IntAttribute(element, "yoffset");
        glyph.XAdvance = IntAttribute(element, "xadvance");
        glyph.Page = IntAttribute(element, "page");
        glyph.Channel = IntAttribute(element, "chnl");
        file.Chars.push_back(glyph);
    }
    if (const XmlElement* kernings = root->FindChild("kernings")) {
        for (const XmlElement& element : kernings->Children) {
            file.Kernings.push_back(
                {IntAttribute(element, "first"), IntAttribute(element, "second"), IntAttribute(element, "amount")});
        }
    }
    return file;
}

GUI3DFontManager& GUI3DFontManager::Instance() {
    if (instance == nullptr) {
        instance = std::make_unique<GUI3DFontManager>();
    }
    return *instance;
}

void GUI3DFontManager::Release() {
    instance.reset();
}

std::vector<std::string> GUI3DFontManager::GetFontList() const {
    const std::string folder = LocaleFolder();
    // A failure to make the folder is logged and the listing is still tried.
    if (const Status made = Resources::MakeFolder(folder); !made) {
        Log::Error("[GUI3DFontManager] {}", made.Error().Message);
    }
    std::vector<std::string> fonts = Resources::List(folder, FONT_EXTENSION);
    for (const std::string& font : fonts) {
        Log::Info("{}/{}{}", folder, font, FONT_EXTENSION);
    }
    return fonts;
}

const FontDesc* GUI3DFontManager::LoadFont(std::string_view fontName) {
    if (fontName.empty()) {
        return nullptr;
    }
    // Only successful loads get into the cache, so a hit is never null.
    if (const auto cached = fontDesc.find(fontName); cached != fontDesc.end()) {
        return cached->second.get();
    }
    const std::string path = LocaleFolder() + "/" + std::string(fontName);
    const Result<std::string> text = Resources::ReadText(path, FONT_EXTENSION);
    if (!text) {
        Log::Error("[GUI3DFontManager] Couldn't load the font {}: {}", path, text.Error().Message);
        return nullptr;
    }
    std::optional<BMFontFile> file = BMFontFile::Parse(*text, path);
    if (!file) {
        return nullptr;
    }
    auto desc = std::make_unique<FontDesc>();
    // The file must be in its final place before the table is built, since the table points into
    // its Chars. The description lives on the heap, so moving its owner into the map leaves those
    // pointers valid; changing fontFile.Chars afterwards would break them.
    desc->fontFile = std::move(*file);
    int largest = 0;
    for (const BMFontChar& glyph : desc->fontFile.Chars) {
        largest = IsKept(glyph) ? std::max(largest, glyph.Id) : largest;
    }
    // One entry per code from 0 to the largest kept one. With ids 32, 65 and 70000 the largest is
    // 65, so there are 66 entries and 70000 has none. A font without glyphs gets a single null
    // entry.
    desc->Chars.assign(static_cast<std::size_t>(largest) + 1, nullptr);
    for (const BMFontChar& glyph : desc->fontFile.Chars) {
        if (IsKept(glyph)) {
            // When two glyphs share an id, the later one in the file wins.
            desc->Chars[static_cast<std::size_t>(glyph.Id)] = &glyph;
        }
    }
    // Taken before the move below, which leaves desc null.
    const FontDesc* loaded = desc.get();
    fontDesc.emplace(std::string(fontName), std::move(desc));
    return loaded;
}

}  // namespace vallundo
