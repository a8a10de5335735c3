/*
 * Reads and writes the text form of skins: named groups in braces that hold skins, each with a
 * name, a type word, an id and a block of keys and values. Tokens cuts the text into words,
 * ParseText walks over them with a state machine, and ToText writes the same layout back. Reader
 * and writer reach the picture fields through one table, PICTURE_KEYS, so they agree on the key
 * names. LoadSkinFile and Save put the file access around them.
 */
#include "gui3d/gui3d_skin.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

using PictureField = std::string GUI3DSkin::*;

// Ties a key of the file to the field it fills. A picture field without an entry in PICTURE_KEYS
// is not written by ToText, and a value given under its name makes ParseText refuse the file.
struct Key {
    std::string_view Name;
    PictureField Field;
};

// In the order that the writer puts them: pressed before roll-over.
constexpr std::array<Key, 31> PICTURE_KEYS{{
    {"StartSegmentTexName", &GUI3DSkin::StartSegmentTexName},
    {"TextureName", &GUI3DSkin::TextureName},
    {"EndSegmentTexName", &GUI3DSkin::EndSegmentTexName},
    {"MiddleSegmentTexName", &GUI3DSkin::MiddleSegmentTexName},
    {"TopCornerSegmentTexName", &GUI3DSkin::TopCornerSegmentTexName},
    {"TopSegmentTexName", &GUI3DSkin::TopSegmentTexName},
    {"SideSegmentTexName", &GUI3DSkin::SideSegmentTexName},
    {"BottomSegmentTexName", &GUI3DSkin::BottomSegmentTexName},
    {"BottomCornerSegmentTexName", &GUI3DSkin::BottomCornerSegmentTexName},
    {"CenterTextureName", &GUI3DSkin::CenterTextureName},
    {"StartSegPressedTexture", &GUI3DSkin::StartSegPressedTexture},
    {"PressedTexture", &GUI3DSkin::PressedTexture},
    {"EndSegPressedTexture", &GUI3DSkin::EndSegPressedTexture},
    {"StartSegRollOverTexture", &GUI3DSkin::StartSegRollOverTexture},
    {"RollOverTexture", &GUI3DSkin::RollOverTexture},
    {"EndSegRollOverTexture", &GUI3DSkin::EndSegRollOverTexture},
    {"StartSegDisabledTexture", &GUI3DSkin::StartSegDisabledTexture},
    {"DisabledTexture", &GUI3DSkin::DisabledTexture},
    {"EndSegDisabledTexture", &GUI3DSkin::EndSegDisabledTexture},
    {"TabActiveStartTexture", &GUI3DSkin::TabActiveStartTexture},
    {"TabActiveCenterTexture", &GUI3DSkin::TabActiveCenterTexture},
    {"TabActiveEndTexture", &GUI3DSkin::TabActiveEndTexture},
    {"UncheckedRollOverStartSegTexture", &GUI3DSkin::UncheckedRollOverStartSegTexture},
    {"UncheckedRollOverTexture", &GUI3DSkin::UncheckedRollOverTexture},
    {"UncheckedRollOverEndSegTexture", &GUI3DSkin::UncheckedRollOverEndSegTexture},
    {"CheckedStartSegTexture", &GUI3DSkin::CheckedStartSegTexture},
    {"CheckedTexture", &GUI3DSkin::CheckedTexture},
    {"CheckedEndSegTexture", &GUI3DSkin::CheckedEndSegTexture},
    {"CheckedRollOverStartSegTexture", &GUI3DSkin::CheckedRollOverStartSegTexture},
    {"CheckedRollOverTexture", &GUI3DSkin::CheckedRollOverTexture},
    {"CheckedRollOverEndSegTexture", &GUI3DSkin::CheckedRollOverEndSegTexture},
}};

// The equals sign and the quotes separate just as blanks do, so they never reach the parser.
// Braces and semicolons are no separators: they become tokens of their own only with a separator
// on each side or at an end of the text, as the closing quote provides before a semicolon.
constexpr std::string_view SEPARATORS = "\n\r=\"\t ";

// The tokens are views into the text, which must outlive them. For a = "b"; the cuts give a, b and
// ; because neighbouring separators leave end equal to start, and such empty pieces are dropped.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start < text.size()) {
        // With no separator left, find_first_of answers npos, and the minimum turns that into the
        // end of the text, so the last word is kept.
        const std::size_t end = std::min(text.find_first_of(SEPARATORS, start), text.size());
        if (end > start) {
            tokens.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return tokens;
}

// Compares the exact case, unlike the True and False of IsVolatile. The pointer leads into the
// constant table and stays valid.
const Key* FindKey(std::string_view name) {
    const auto found =
        std::find_if(PICTURE_KEYS.begin(), PICTURE_KEYS.end(), [name](const Key& key) { return key.Name == name; });
    return found != PICTURE_KEYS.end() ? &*found : nullptr;
}

}  // namespace

bool GUI3DSkin::IsNumeric(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool GUI3DSkin::IsAlreadyUsed(const std::vector<GUI3DSkin>& skins, int id) {
    return std::any_of(skins.begin(), skins.end(), [id](const GUI3DSkin& skin) { return skin.id == id; });
}

// Each state handles one token, and some also step over the brace or semicolon behind it. For
// Default { Flag Mesh = 0 { TextureName = "a"; } } Group takes Default, Ident Flag, Type Mesh and
// Id 0; Var takes TextureName and Str a. The first closing brace then stores the skin and returns
// to Ident, the second returns to Group.
std::shared_ptr<std::vector<GUI3DSkin>> GUI3DSkin::ParseText(std::string_view text) {
    auto result = std::make_shared<std::vector<GUI3DSkin>>();
    const std::vector<std::string_view> tokens = Tokens(text);
    State state = State::Group;
    std::string_view group;
    GUI3DSkin skin;
    std::string_view key;
    // The token after this one, or empty when the file ends: the grammar never has an empty token.
    const auto next = [&tokens](std::size_t index) { return index + 1 < tokens.size() ? tokens[index + 1] : ""; };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        switch (state) {
            case State::Group:
                group = token;
                if (next(i) != "{") {
                    Log::Error("Missing '{{' in skins.txt...");
                    return nullptr;
                }
                // Steps over the brace just checked; Ident would otherwise take it for a skin
                // name.
                ++i;
                state = State::Ident;
                break;
            case State::Ident:
                if (token == "}") {
                    state = State::Group;
                    break;
                }
                // Starts from a fresh skin, so that pictures of the previous one do not carry over
                // into fields this one does not name.
                skin = GUI3DSkin{};
                skin.Group = group;
                skin.SkinName = token;
                state = State::Type;
                break;
            case State::Type:
                skin.Type = token;
                state = State::Id;
                break;
            case State::Id: {
                // The digit test comes first and refuses a sign, so -1, the id of a skin without a
                // number, cannot come from a file.
                const std::optional<int> id = IsNumeric(token) ? ParseInt(token) : std::nullopt;
                if (!id) {
                    Log::Error("Missing id number in skins.txt... {}", token);
                    return nullptr;
                }
                skin.id = *id;
                // Ids are unique over the whole file and not just within a group: 5 in two groups
                // fails the load. The current skin is not in the result yet, so it cannot clash
                // with itself.
                if (IsAlreadyUsed(*result, skin.id)) {
                    Log::Error("Id number {} is already used in skins.txt...", skin.id);
                    return nullptr;
                }
                if (next(i) != "{") {
                    Log::Error("Missing '{{' in skins.txt...");
                    return nullptr;
                }
                ++i;
                state = State::Var;
                break;
            }
            case State::Var:
                if (token == "}") {
                    result->push_back(skin);
                    state = State::Ident;
                    break;
                }
                key = token;
                state = State::Str;
                break;
            case State::Str:
                // An empty value leaves no token between the key and the semicolon, so the
                // semicolon arrives here in its place and the field keeps its default.
                if (token == ";") {
                    state = State::Var;
                    break;
                }
                if (key == "IsVolatile") {
                    if (EqualIgnoringCase(token, "True")) {
                        skin.IsVolatile = true;
                    } else if (EqualIgnoringCase(token, "False")) {
                        skin.IsVolatile = false;
                    } else {
                        Log::Error("IsVolatile of skin {} is neither True nor False in skins.txt...", skin.SkinName);
                        return nullptr;
                    }
                } else if (const Key* picture = FindKey(key)) {
                    // Writes through the member pointer of the table and copies the token, so the
                    // skin does not depend on the text. A key given twice keeps its last value.
                    skin.*(picture->Field) = token;
                } else {
                    // The file was written for other fields: it is refused whole, and the registry says so.
                    return nullptr;
                }
                // Also refuses a value with a blank in it: "a b" becomes two tokens, and b stands
                // where the semicolon is due.
                if (next(i) != ";") {
                    Log::Error("Missing ';' in skins.txt...");
                    return nullptr;
                }
                ++i;
                state = State::Var;
                break;
            case State::Error:
                return nullptr;
        }
    }
    return result;
}

// Skins of one group that lie apart in the list are written together: groups A, B, A give both
// skins of A and then that of B, so reading the text back can change the order.
std::string GUI3DSkin::ToText(const std::vector<GUI3DSkin>& skins) {
    std::vector<std::string_view> groups;
    for (const GUI3DSkin& skin : skins) {
        if (std::find(groups.begin(), groups.end(), skin.Group) == groups.end()) {
            groups.push_back(skin.Group);
        }
    }
    std::string text;
    for (std::string_view group : groups) {
        text.append(group).append("\n{\n");
        for (const GUI3DSkin& skin : skins) {
            if (skin.Group != group) {
                continue;
            }
            // Group, name and type are written without quotes, and ParseText counts on one token
            // for each. They must be single words, neither empty nor with a separator inside, and
            // the id must not be negative, or the text does not read back.
            text.append("\t").append(skin.SkinName).append(" ").append(skin.Type).append(" = ");
            text.append(std::to_string(skin.id)).append("\n\t{\n");
            const auto line = [&text](std::string_view key, std::string_view value) {
                text.append("\t\t").append(key).append(" = \"").append(value).append("\";\n");
            };
            // Only True is written, as a skin starts with False; empty pictures are left out below
            // for the same reason.
            if (skin.IsVolatile) {
                line("IsVolatile", "True");
            }
            for (const Key& key : PICTURE_KEYS) {
                if (!(skin.*(key.Field)).empty()) {
                    line(key.Name, skin.*(key.Field));
                }
            }
            text.append("\t}\n");
        }
        text.append("}\n\n");
    }
    // An empty list gives just a line break, which ParseText reads as an empty list again.
    return text + "\n";
}

// Takes the path as it is, while LoadSkinFile puts "GUI3D/" in front of its name.
Status GUI3DSkin::Save(const std::vector<GUI3DSkin>& skins, std::string_view path) {
    return Resources::Write(path, ".txt", ToText(skins));
}

// Null can also mean that the file exists but ParseText refused it. A file that cannot be read
// gives an empty list instead, so callers can't tell it from a file without skins.
std::shared_ptr<std::vector<GUI3DSkin>> GUI3DSkin::LoadSkinFile(std::string_view fileName) {
    const std::string path = "GUI3D/" + std::string(fileName);
    if (!Resources::Exists(path, ".txt")) {
        return nullptr;
    }
    const Result<std::string> text = Resources::ReadText(path, ".txt");
    return ParseText(text ? *text : std::string());
}

}  // namespace vallundo
