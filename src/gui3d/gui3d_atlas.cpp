/*
 * Keeps a table of named picture rectangles inside one texture, read from and written to a
 * semicolon-separated text. LoadCoords stores the atlas name and fills the table through
 * ParseCoords; LoadTexture then uses that name to find the texture. GetUV looks up a rectangle and
 * scales it when the loaded texture differs in size from the one the coordinates were made for.
 */
#include "gui3d/gui3d_atlas.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

constexpr std::size_t HEADER_FIELDS = 4;
constexpr std::size_t FIELDS_PER_PICTURE = 5;

std::string AtlasPath(std::string_view name) {
    return std::string(GUI3DAtlas::ATLAS_FOLDER) + std::string(name);
}

}  // namespace

bool GUI3DAtlas::LoadCoords(std::string_view atlasName) {
    AtlasName = atlasName;
    const Result<std::string> text = Resources::ReadText(AtlasPath(atlasName), ".txt");
    if (!text) {
        Log::Error("[GUI3DAtlas] Couldn't load the atlas {}: {}", atlasName, text.Error().Message);
        return false;
    }
    if (!ParseCoords(*text)) {
        Log::Error("[GUI3DAtlas] The coordinates of atlas {} are malformed", atlasName);
        return false;
    }
    return true;
}

// The text holds a volatile flag, width, height and picture count, then a name, x, y, width and
// height per picture, as in 1;1024;512;1;coin;0;32;64;64; for one picture. Pieces beyond the
// counted ones are ignored, so the line end that CoordsText writes does no harm.
bool GUI3DAtlas::ParseCoords(std::string_view text) {
    TexNames.clear();
    TexCoords.clear();
    const std::vector<std::string_view> pieces = Split(text, ';');
    if (pieces.size() < HEADER_FIELDS) {
        return false;
    }
    const std::optional<int> volatileFlag = ParseInt(pieces[0]);
    const std::optional<int> width = ParseInt(pieces[1]);
    const std::optional<int> height = ParseInt(pieces[2]);
    const std::optional<int> count = ParseInt(pieces[3]);
    // A negative count is refused before the cast, which would turn it into a huge number. Three
    // pictures need at least 4 + 3 * 5 = 19 pieces.
    if (!volatileFlag || !width || !height || !count || *count < 0 ||
        pieces.size() < HEADER_FIELDS + static_cast<std::size_t>(*count) * FIELDS_PER_PICTURE) {
        return false;
    }
    Volatile = *volatileFlag == 1;
    OriginalWidth = static_cast<float>(*width);
    OriginalHeight = static_cast<float>(*height);
    for (int i = 0; i < *count; ++i) {
        const std::size_t first = HEADER_FIELDS + static_cast<std::size_t>(i) * FIELDS_PER_PICTURE;
        const std::string name(pieces[first]);
        const std::optional<float> x = ParseFloat(pieces[first + 1]);
        const std::optional<float> y = ParseFloat(pieces[first + 2]);
        const std::optional<float> w = ParseFloat(pieces[first + 3]);
        const std::optional<float> h = ParseFloat(pieces[first + 4]);
        if (!x || !y || !w || !h) {
            // Names and rectangles are cleared together, so a bad number leaves no half-filled
            // table.
            TexNames.clear();
            TexCoords.clear();
            return false;
        }
        TexNames.push_back(name);
        TexCoords[name] = {Vec2(*x, *y), Vec2(*w, *h)};
    }
    return true;
}

void GUI3DAtlas::LoadTexture() {
    if (Texture != nullptr) {
        return;
    }
    const std::string path = AtlasPath(AtlasName);
    // Before :: the compiler looks up only types and namespaces, so this is the class and not the
    // member of the same name.
    if (!Texture::Exists(path)) {
        Log::Error("[GUI3DAtlas] The atlas texture {} is missing", path);
        return;
    }
    Texture = Texture::Load(path);
}

std::array<Vec2, 2> GUI3DAtlas::GetUV(std::string_view name) const {
    const auto found = TexCoords.find(name);
    if (Texture == nullptr) {
        return found != TexCoords.end() ? found->second : std::array<Vec2, 2>{};
    }
    const Vec2 textureSize(static_cast<float>(Texture->Width()), static_cast<float>(Texture->Height()));
    if (found == TexCoords.end()) {
        return {Vec2(0.0f), textureSize};
    }
    if (textureSize.x == OriginalWidth && textureSize.y == OriginalHeight) {
        return found->second;
    }
    // A texture 512 wide against an original of 1024 gives a factor of 0.5, so an x of 256 becomes
    // 128. An original size of zero leaves that axis unscaled instead of dividing by it.
    const Vec2 factor(OriginalWidth > 0.0f ? textureSize.x / OriginalWidth : 1.0f,
                      OriginalHeight > 0.0f ? textureSize.y / OriginalHeight : 1.0f);
    return {found->second[0] * factor, found->second[1] * factor};
}

std::array<Vec2, 2> GUI3DAtlas::GetOriginalUV(std::string_view name) const {
    const auto found = TexCoords.find(name);
    if (found != TexCoords.end()) {
        return found->second;
    }
    if (Texture == nullptr) {
        return {};
    }
    return {Vec2(0.0f), Vec2(static_cast<float>(Texture->Width()), static_cast<float>(Texture->Height()))};
}

std::string GUI3DAtlas::CoordsText() const {
    const int width = Texture != nullptr ? Texture->Width() : static_cast<int>(OriginalWidth);
    const int height = Texture != nullptr ? Texture->Height() : static_cast<int>(OriginalHeight);
    std::string text = fmt::format("{};{};{};{};", Volatile ? 1 : 0, width, height, TexNames.size());
    for (const std::string& name : TexNames) {
        const auto found = TexCoords.find(name);
        if (found == TexCoords.end()) {
            continue;
        }
        const auto& [offset, size] = found->second;
        text += fmt::format("{};{};{};{};{};", name, offset.x, offset.y, size.x, size.y);
    }
    return text + "\n";
}

// Writes to the folder and ending that LoadCoords reads; a failed write is returned to the caller
// and not logged here.
Status GUI3DAtlas::SaveCoords(std::string_view atlasName) const {
    return Resources::Write(AtlasPath(atlasName), ".txt", CoordsText());
}

}  // namespace vallundo
