/*
 * Searches the asset files, the item catalog and the game's own sources for names of skins, texts,
 * assets and component classes, and checks that each one found leads somewhere. Sources are read
 * as plain text and matched with regular expressions, so a name is checked where it stands as a
 * literal or as a constant of the same file. The first test runs what it finds through the game's
 * own lookups and the asset folder; the second compares the registered classes with those that
 * something places. Both collect their complaints in a MissingNames and compare its report with an
 * empty text once, at the end.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "challenges/ghosts/ghost_avatar_description.h"
#include "character/accessory_manager.h"
#include "character/char_builder.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/component_types.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_skin.h"
#include "items/weather/weather.h"
#include "run/tutorial/tutorial_step.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

namespace fs = std::filesystem;

/// The lines of what is named somewhere and not there, each with the place that names it.
class MissingNames {
public:
    // Records a line only when the caller's lookup failed, so a check can pass its condition
    // straight in and go on. Nothing stops at the first miss.
    void Expect(bool found, std::string_view kind, std::string_view name, std::string_view where) {
        if (!found) {
            lines.insert(fmt::format("{} '{}', named in {}", kind, name, where));
        }
    }

    // Gives one line for each miss and an empty text when there is none. The tests compare it with
    // "", so a failure prints the whole list at once.
    std::string Report() const {
        std::string report;
        for (const std::string& line : lines) {
            report += line + "\n";
        }
        return report;
    }

private:
    // A set, so a name missed several times in one place gives one line, and the report comes out
    // sorted whatever order the checks ran in.
    std::set<std::string> lines;
};

// Reads the whole file in one go. A file that cannot be opened gives an empty text and no error.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Comments give examples of names that need not exist.
std::string WithoutCommentLines(const std::string& code) {
    std::istringstream lines(code);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        // A blank line has no start, and must be tested first because compare throws for a
        // position past the end. Only lines that begin with the slashes go; a comment behind code
        // stays, and names in it are checked.
        if (start == std::string::npos || line.compare(start, 2, "//") != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

fs::path AssetsFolder() {
    // Finds the folder through one file known to lie directly in it, so the tests need no path of
    // their own and follow whichever assets Resources uses at that moment.
    return fs::path(Resources::Locate("layers", ".json").value_or("")).parent_path();
}

/// The game's sources, by their path below src/.
std::vector<std::pair<std::string, std::string>> SourceFiles() {
    // The sources are expected beside the assets folder, as src/ under the same parent.
    const fs::path source = AssetsFolder().parent_path() / "src";
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path& path = entry.path();
        if (path.extension() == ".cpp" || path.extension() == ".h") {
            // Comment lines are dropped here, once, so that none of the later pattern searches has
            // to deal with them.
            files.emplace_back(path.lexically_relative(source).string(), WithoutCommentLines(ReadFile(path)));
        }
    }
    // A directory is walked in no promised order. Sorting by path makes the searches, and which
    // file is met first, the same on every machine.
    std::ranges::sort(files);
    return files;
}

/// Calls `visit(className, fields, file)` for every component that a file of assets/ writes, at any depth.
template <class Visit>
void ForEachWrittenComponent(const Json& json, const std::string& file, Visit& visit) {
    // Both loops run for any value, so the recursion ends at values that have neither items nor
    // members.
    for (const Json& item : json.Items()) {
        ForEachWrittenComponent(item, file, visit);
    }
    for (const Json::Member& member : json.Members()) {
        if (member.Key == "components") {
            for (const Json::Member& component : member.Value.Members()) {
                // A key may carry a suffix after '#', which is cut off: "SoundEmitter#2" is
                // visited as "SoundEmitter". Without a '#', find gives npos and substr keeps the
                // whole key.
                visit(component.Key.substr(0, component.Key.find('#')), component.Value, file);
            }
        }
        // The value of "components" is walked as well, so components written inside the fields of
        // another component are visited too.
        ForEachWrittenComponent(member.Value, file, visit);
    }
}

// Walks all the JSON files of the assets. The listed paths come without their extension, which is
// added back for the messages. A file that cannot be read fails the test and ends this walk, but
// the caller carries on after it, since ASSERT_TRUE returns from this function alone.
template <class Visit>
void ForEachWrittenComponent(Visit visit) {
    for (const std::string& path : Resources::ListDeep("", ".json")) {
        const Result<Json> json = Resources::ReadJson(path);
        ASSERT_TRUE(json) << json.Error().Message;
        ForEachWrittenComponent(*json, path + ".json", visit);
    }
}

/// The literal text of a call's argument: the literal itself, or a constant that the same file gives a literal.
std::optional<std::string> Literal(const std::string& argument, const std::map<std::string, std::string>& constants) {
    if (argument.starts_with('"')) {
        // Takes off the two quotes: of the five characters of "Hud" it keeps three, from index 1.
        // Escapes inside are left as they are written.
        return argument.substr(1, argument.size() - 2);
    }
    // A word that the file gives no literal, such as a parameter, has no known text. The callers
    // skip it rather than report it.
    const auto found = constants.find(argument);
    return found != constants.end() ? std::optional(found->second) : std::nullopt;
}

// Maps names to texts wherever a name is followed by '=' and a literal, so plain assignments count
// as well as constants. Scopes are not told apart.
std::map<std::string, std::string> LiteralConstants(const std::string& code) {
    static const std::regex CONSTANT(R"re((\w+)\s*=\s*"([^"]*)")re");
    std::map<std::string, std::string> constants;
    for (std::sregex_iterator match(code.begin(), code.end(), CONSTANT), end; match != end; ++match) {
        // The first text given to a name stays, since emplace does not replace it.
        constants.emplace((*match)[1], (*match)[2]);
    }
    return constants;
}

/// Calls `visit(first, second)` for each call of one of `functions` whose first two arguments are texts known from
/// the file alone.
template <class Visit>
void ForEachCallWithTwoTexts(const std::string& code, const std::string& functions, Visit visit) {
    // The closing [,)] makes sure that an argument was matched whole: a sum, a call or a qualified
    // name does not fit, and such a call is passed over. The names may be alternatives, as in
    // "GetSkin|GetSkinType"; the bracket that must follow picks the right one.
    const std::regex call("(?:" + functions + R"re()\(\s*(\w+|"[^"]*")\s*,\s*(\w+|"[^"]*")\s*[,)])re");
    const std::map<std::string, std::string> constants = LiteralConstants(code);
    for (std::sregex_iterator match(code.begin(), code.end(), call), end; match != end; ++match) {
        const std::optional<std::string> first = Literal((*match)[1], constants);
        const std::optional<std::string> second = Literal((*match)[2], constants);
        // With SHEET = "Shop" in the file, GetText(SHEET, "title") is visited as Shop and title,
        // while GetText(SHEET, id) is skipped unless the file also gives id a literal.
        if (first && second) {
            visit(*first, *second);
        }
    }
}

/// The functions of a file that answer the text of their first argument from one sheet, with that sheet.
std::map<std::string, std::string> TextHelpers(const std::string& code) {
    // Captures the function's name and that of its first parameter, which must be a text. Since
    // neither ';' nor '{' may come before the opening brace, a mere declaration does not match.
    static const std::regex HEADER(R"re((\w+)\((?:std::string_view|const std::string&) (\w+)[^)]*\)[^;{]*\{)re");
    const std::map<std::string, std::string> constants = LiteralConstants(code);
    std::map<std::string, std::string> helpers;
    for (std::sregex_iterator match(code.begin(), code.end(), HEADER), end; match != end; ++match) {
        const std::size_t start = match->position() + match->length();
        // The body is taken to end at the first closing brace that starts a line, which suits a
        // free function. Inner braces are indented and do not end it. Without such a brace, the
        // rest of the file is taken.
        const std::string body = code.substr(start, code.find("\n}", start) - start);
        // The pattern is built anew for each function, as it holds the parameter's name. The word
        // boundary keeps a parameter id from matching a longer name such as idle.
        const std::regex lookup(R"re(GetText\(\s*(\w+|"[^"]*")\s*,\s*)re" + (*match)[2].str() + "\\b");
        std::smatch found;
        if (std::regex_search(body, found, lookup)) {
            if (const std::optional<std::string> sheet = Literal(found[1], constants)) {
                // A function Label(std::string_view id) whose body calls GetText("Shop", id) is
                // kept as Label with the sheet Shop, so that CheckCode can later check
                // Label("title") against that sheet.
                helpers.emplace((*match)[1], *sheet);
            }
        }
    }
    return helpers;
}

/// Whether a path below assets/, without its extension, is a file of any kind or a folder.
bool AssetExists(const std::string& path) {
    const fs::path place = AssetsFolder() / path;
    if (fs::is_directory(place)) {
        return true;
    }
    // Iterating over a folder that is not there would throw, so a path with a wrong folder is
    // answered here.
    if (!fs::is_directory(place.parent_path())) {
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(place.parent_path())) {
        // Names in code leave out the extension, so the stem is compared: "Textures/sky" is
        // answered by sky.png. A stem loses only the last extension, so a file sky.low.png answers
        // to "sky.low".
        if (entry.path().stem() == place.filename() && entry.is_regular_file()) {
            return true;
        }
    }
    return false;
}

// Holds the expectations that both kinds of source share, written assets and code, and adds their
// misses to one list. The second test uses the fixture for its setup alone.
class GameContentTest : public EngineTest {
protected:
    GameContentTest() {
        // Only the game's own files: a name that only a test's file answers is missing from the game.
        EXPECT_TRUE(Resources::UseInstalledAssets());
        SceneObject& managers = CreateObject("Characters");
        // The object is switched off until both components are on it, so neither becomes active
        // while the other is still absent. CheckCatalog needs both.
        managers.SetActive(false);
        managers.AddComponent<AccessoryManager>();
        builder = &managers.AddComponent<CharBuilder>();
        managers.SetActive(true);
    }

    // Looks a skin up by its enumerator. The written form serves the message alone, so that the
    // report shows what stands in the file, be it a number or a name.
    void ExpectSkin(GUI3DSkinType skin, std::string_view written, std::string_view where) {
        missing.Expect(skins.GetSkin(skin) != nullptr, "the skin", written, where);
    }

    void ExpectSkin(const std::string& group, const std::string& name, std::string_view where) {
        // A picture with neither group nor name is one that the item does not have, and passes. If
        // just one of them is empty, the pair is still looked up.
        if (!group.empty() || !name.empty()) {
            missing.Expect(skins.GetSkinType(group, name) != GUI3DSkinType::None, "the skin",
                           fmt::format("{}/{}", group, name), where);
        }
    }

    void ExpectText(const std::string& sheet, const std::string& id, std::string_view where) {
        // An empty id means that no text is wanted there, so callers may pass optional fields
        // without a test of their own.
        if (id.empty()) {
            return;
        }
        // The sheet has to be loaded before it is asked, since a test cannot count on a screen of
        // the game having done so.
        texts.Load(sheet);
        constexpr std::string_view ABSENT = "\x01";
        // The marker comes back in place of a text that is not found. This tells an absent id from
        // one whose text is there but empty.
        missing.Expect(texts.GetText(sheet, id, ABSENT) != ABSENT, "the text", fmt::format("{}: {}", sheet, id), where);
    }

    void ExpectAsset(const std::string& path, std::string_view where) {
        // Asks the disk and not Resources, so a file of any extension counts, and nothing has to
        // be loaded.
        missing.Expect(AssetExists(path), "the asset", path, where);
    }

    /// A skin field of any component, by its number or its name.
    void ExpectWrittenSkin(const Json& value, const std::string& where) {
        if (value.IsInteger()) {
            // A number is cast without a range check; one that stands for no skin simply finds
            // none and is reported by its digits.
            ExpectSkin(static_cast<GUI3DSkinType>(value.AsInteger()), value.ToText(), where);
        } else if (const std::optional<GUI3DSkinType> named = ParseEnum<GUI3DSkinType>(value.AsString())) {
            ExpectSkin(*named, value.AsString(), where);
        }
    }

    // Finds out what to check from the component class itself, not from a list of field names: an
    // instance is made, describes its fields, and those of the skin type are looked up in the
    // written JSON.
    void CheckWrittenComponent(const std::string& className, const Json& written, const std::string& file) {
        const ComponentType* type = FindComponentType(className);
        if (type == nullptr) {
            return;  // the loading test names it
        }
        // This instance belongs to no scene object. It serves to describe the fields and, further
        // down, to tell by dynamic_cast which kind of component it is, so subclasses are covered
        // as well.
        const std::unique_ptr<Component> component = type->Make();
        Fields fields;
        component->Describe(fields);
        const std::string where = fmt::format("{} ({})", file, className);
        for (const Json::Member& field : written.Members()) {
            // The declared type of the field decides, so an ordinary number in another field is
            // never taken for a skin. A null names no skin and is left out.
            if (fields.Find<GUI3DSkinType>(field.Key) != nullptr && !field.Value.IsNull()) {
                ExpectWrittenSkin(field.Value, where);
            }
        }
        // Fields that hold the ids of texts rather than texts.
        if (dynamic_cast<const TutorialStep*>(component.get()) != nullptr) {
            for (std::string_view key : {"text", "buttonText", "progressTitle", "progressBarText"}) {
                // These fields look like plain strings to the type check above, so they are listed
                // by name. An empty one passes in ExpectText.
                ExpectText(std::string(TutorialStep::SHEET), written[key].AsString(), where);
            }
        }
        if (dynamic_cast<const Weather*>(component.get()) != nullptr) {
            ExpectText("Hud", written["weatherStartDescription"].AsString(), where);
        }
        CheckSheetAndId(written, where);
    }

    /// Records that name a sheet and one of its ids side by side, at any depth of a component's fields.
    void CheckSheetAndId(const Json& json, const std::string& where) {
        for (const Json& item : json.Items()) {
            CheckSheetAndId(item, where);
        }
        // Both keys must hold strings in the same object. {"Locale": "Shop", "TextId": "title"} is
        // checked as the text title of the sheet Shop, and the search then goes on into the
        // members.
        if (json["Locale"].IsString() && json["TextId"].IsString()) {
            ExpectText(json["Locale"].AsString(), json["TextId"].AsString(), where);
        }
        for (const Json::Member& member : json.Members()) {
            CheckSheetAndId(member.Value, where);
        }
    }

    // Asks for each item's pictures, models and textures through the same functions that dress a
    // character in the game, so a name counts as found when that code gets something for it.
    void CheckCatalog() {
        for (const std::shared_ptr<ItemInfo>& item : Shop::Instance()->GetItems()) {
            const std::string where = fmt::format("the catalog's item {} ({})", item->Id, item->Name);
            ExpectSkin(item->PictureGroup, item->PictureName, where);
            ExpectSkin(item->HdPictureGroup, item->HdPictureName, where);
            if (const auto* character = dynamic_cast<const AvatarInfo*>(item.get())) {
                GhostAvatarDescription rider;
                // Just the character is set, so the customization that comes back is looked up for
                // that character without any gear chosen here. A part that was not found is a null
                // pointer in it.
                rider.characterId = character->Id;
                const CharacterCustomization parts = builder->GetGhostCharacterCustomization(rider);
                missing.Expect(parts.bodyTemplate != nullptr, "the body template of", character->Template, where);
                missing.Expect(parts.headTemplate != nullptr, "the head template of", character->Head, where);
                missing.Expect(parts.characterTexture != nullptr, "the texture of", character->Template, where);
            }
            // Gear without a template has no model to look for. The test for null comes first, as
            // an item of another kind makes gear null.
            if (const auto* gear = dynamic_cast<const GearInfo*>(item.get()); gear && !gear->Template.empty()) {
                missing.Expect(AccessoryManager::GetAccessoryTemplateFromGearInfo(gear) != nullptr, "the template",
                               gear->Template, where);
                // Gear without a skin name passes at once, and the texture is then not looked up
                // at all.
                missing.Expect(AccessoryManager::GetAccessorySkin(*gear).empty() ||
                                   AccessoryManager::Instance()->GetAccessorySkinTexture(*gear) != nullptr,
                               "the skin texture", AccessoryManager::GetAccessorySkin(*gear), where);
            }
        }
    }

    // Applies four searches to one source file: skin enumerators, calls for skins and texts with
    // known arguments, calls of the file's own text helpers, and asset paths.
    void CheckCode(const std::string& file, const std::string& code) {
        static const std::regex SKIN_CONSTANT(R"(GUI3DSkinType::(\w+))");
        for (std::sregex_iterator match(code.begin(), code.end(), SKIN_CONSTANT), end; match != end; ++match) {
            const std::optional<GUI3DSkinType> skin = ParseEnum<GUI3DSkinType>((*match)[1].str());
            // A word after the scope that is no enumerator gives nothing and is skipped. None
            // means that no skin is wanted, so it need not exist.
            if (skin && *skin != GUI3DSkinType::None) {
                ExpectSkin(*skin, (*match)[1].str(), file);
            }
        }
        ForEachCallWithTwoTexts(code, "GetSkin|GetSkinType", [&](const std::string& group, const std::string& name) {
            ExpectSkin(group, name, file);
        });
        ForEachCallWithTwoTexts(code, "GetText|FindText",
                                [&](const std::string& sheet, const std::string& id) { ExpectText(sheet, id, file); });
        for (const auto& [helper, sheet] : TextHelpers(code)) {
            // The character before the name may be neither a word character nor a colon, so that a
            // helper Label does not match in SetLabel( or in Other::Label(. The argument must be a
            // literal, which also leaves out the helper's own definition.
            const std::regex call("[^\\w:]" + helper + R"re(\(\s*"([^"]+)")re");
            for (std::sregex_iterator match(code.begin(), code.end(), call), end; match != end; ++match) {
                ExpectText(sheet, (*match)[1], file);
            }
        }
        CheckAssetPaths(file, code);
    }

    /// Literals that start with a folder of assets/ name a file or folder there; a clip follows its model's name
    /// after ':', and a literal that is formatted further is checked up to its first hole.
    void CheckAssetPaths(const std::string& file, const std::string& code) {
        static const std::regex LITERAL(R"re("([A-Z]\w*/[^"\s]*)")re");
        static const std::regex BY_FOLDER(R"re((Shader|Material|Scenes)::Load(?:InBackground)?\("([^"]+)"\))re");
        for (std::sregex_iterator match(code.begin(), code.end(), LITERAL), end; match != end; ++match) {
            std::string path = (*match)[1].str();
            // A literal counts as a path only if its first part is a folder of the assets. "N/A"
            // has the shape of a path, but is skipped as long as there is no folder N.
            if (!fs::is_directory(AssetsFolder() / path.substr(0, path.find('/')))) {
                continue;
            }
            // "Models/Rider:run" is checked as Models/Rider, and "Items/{}" as Items/, whose slash
            // is then removed so that the folder itself is looked for. A literal with neither sign
            // stays whole.
            path = path.substr(0, path.find_first_of(":{"));
            ExpectAsset(path.ends_with('/') ? path.substr(0, path.size() - 1) : path, file);
        }
        // These calls name their asset without its folder: Shader::Load("Sky") stands for
        // Shaders/Sky. The keys must be the same words as the alternatives in BY_FOLDER, since
        // at() throws for any other.
        const std::map<std::string, std::string> folders = {
            {"Shader", "Shaders/"}, {"Material", "Materials/"}, {"Scenes", "Scenes/"}};
        for (std::sregex_iterator match(code.begin(), code.end(), BY_FOLDER), end; match != end; ++match) {
            ExpectAsset(folders.at((*match)[1].str()) + (*match)[2].str(), file);
        }
    }

    // These initialisers run before the constructor's body, so the references are taken before it
    // switches to the installed assets.
    GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    // Set by the constructor; the "Characters" object owns it.
    CharBuilder* builder = nullptr;
    MissingNames missing;
};

TEST_F(GameContentTest, EverySkinTextAndAssetThatTheFilesAndTheCodeNameExists) {
    // Three passes fill one list: written components, the catalog, and the sources. The list is
    // compared once, after all of them.
    ForEachWrittenComponent([this](const std::string& className, const Json& written, const std::string& file) {
        CheckWrittenComponent(className, written, file);
    });
    CheckCatalog();
    const auto sources = SourceFiles();
    // Guards against a pass that proves nothing: with a wrong source folder there would be few
    // files or none, and no name to miss.
    ASSERT_GT(sources.size(), 100u);
    for (const auto& [file, code] : sources) {
        CheckCode(file, code);
    }
    EXPECT_EQ(missing.Report(), "");
}

/// Calls `visit(match)` for each match of the pattern in the game's sources.
template <class Visit>
void ForEachMatch(const std::vector<std::pair<std::string, std::string>>& sources, const std::regex& pattern,
                  Visit visit) {
    for (const auto& [file, code] : sources) {
        // A match points into the source text, which the caller's list owns. A visitor that keeps
        // a name beyond the call must copy it into a string.
        for (std::sregex_iterator match(code.begin(), code.end(), pattern), end; match != end; ++match) {
            visit(*match, file);
        }
    }
}

// These reasons are shared by several entries of UNPLACED. They are for the reader: the test
// compares the names and does not look at the reason.
constexpr std::string_view DEVELOPER = "a developer tool, which no shipped scene holds";
constexpr std::string_view PLATFORM = "for a platform service that the desktop lacks";
constexpr std::string_view INERT = "a mark with no behaviour of its own, for files that carry it";
constexpr std::string_view FRIENDS = "for races against friends, which the game ships switched off";
constexpr std::string_view UNASKED = "for a popup that nothing in the game shows";
constexpr std::string_view PAGED = "the game's lists turn pages, on the page sliders; none of them scrolls";
constexpr std::string_view OPEN = "not placed yet: stand it where the game needs it, or remove it";

/// Classes that no file holds and no code adds by name, with the reason. A class that comes to stand somewhere
/// leaves the list.
const std::map<std::string_view, std::string_view> UNPLACED = {
    {"AccelFactorSelectorDebug", DEVELOPER},
    {"AnimatedIcon", "the GUI atlases hold no icon drawn in frames: the HUD's pictures change with the game's events"},
    {"AtlasTextureAssigner", "GUI3DObject takes its atlas itself, and no plain renderer shows a GUI picture"},
    {"AvatarDebug", INERT},
    {"AvatarOld", INERT},
    {"BloodExplosion",
     "it kills the rider at any landing faster than 10 m/s downward, which plain riding reaches with no trap in "
     "sight; deaths get their gore from the ragdoll's members"},
    {"BlackberryPluginTest", INERT},
    {"BloodSplatOld", "the older stain: the game stains with BloodSplat and StretchableBloodSplat"},
    {"DataSerializableBehavior", DEVELOPER},
    {"DataSerializableProxyBehavior", DEVELOPER},
    {"LevelItemDockBehavior", DEVELOPER},
    {"OrientationChanger", PLATFORM},
    {"PlaynomicsManager", PLATFORM},
    {"RedirectSelectionEditorBehavior", DEVELOPER},
    {"SegmentGeneratorEditorBehavior", DEVELOPER},
    {"TestChunkBelowBehavior", DEVELOPER},
    {"TestItemReference", DEVELOPER},
    {"TrackChunkEditorBehavior", DEVELOPER},
    {"CameraAutoMove", DEVELOPER},
    {"ChromeUserName", PLATFORM},
    {"CoinsCountGUI", "the HUD counts skullies with CollectedCoinsGUI, whose \"+\" part shows the new ones"},
    {"DisableLeaderboardButtonPanel", INERT},
    {"DisableOnSquareAspectRatio", "the picture is held between 4:3 and 21:9, so no screen is ever square"},
    {"EditorLevelStartPreference", INERT},
    {"EnableCloudPopup", PLATFORM},
    {"EquippableShopItem", INERT},
    {"FitOnWiderScreens", "the GUI keeps its height, so a wider screen only adds room at its sides"},
    {"FrameRateDestroyer", INERT},
    {"GCManager", INERT},
    {"GUI3DCamera", "the interface cameras set their clear mode in their own Camera"},
    {"GUI3DListSlider", PAGED},
    {"GUI3DNewspaperTransition",
     "GUI3DPopFrontTransition pops the game's panels in; none has pictures for moving and for landed"},
    {"GUI3DScrollbar", PAGED},
    {"GUIEnablerEditor", INERT},
    {"GameCenterCheckbox", PLATFORM},
    {"GoreTrigger", DEVELOPER},
    {"HintsDebugButton", DEVELOPER},
    {"ICloudCheckbox", PLATFORM},
    {"InGameAudioSource",
     "the run's pools hum through their own near-player loop, so no object of the run sounds on an emitter"},
    {"IntroductionContainer",
     "IntroductionManager sets the film on the first chunk itself, and would remove the follower anyway"},
    {"LettersCollectedPopup", INERT},
    {"LoadScene", "the entry scene's StartupAndroid moves on to Startup itself, after its one migration"},
    {"LoopedBackground", "the game has no splash screen, and none of its screens has a backdrop of quads to scroll"},
    {"MissionClearProgress", DEVELOPER},
    {"ModifyStartingDistanceButton", DEVELOPER},
    {"MogaLayoutButton", PLATFORM},
    {"MoreGamesButton", "no page of the studio's other games exists to open"},
    {"MoreGamesTransitions", PLATFORM},
    {"MoveOverRail", "nothing starts it: the grinding action carries the rider along a rail"},
    {"NpcTrigger",
     "a rammed rival tumbles and scores through the avatars' own contacts; no rival dies unscored at a touch"},
    {"PlayTutorial", "Options starts the tutorial with PlayTutorialButton"},
    {"PlayerAvatarAnimationTestReaperClose", DEVELOPER},
    {"PoolManager",
     "each pool is filled by the screen that owns it; only the unused plain splatter looks one up by name"},
    {"PowerUpGUI", "no power-up popup exists: the HUD's banner and fuel icon announce a vehicle"},
    {"RagdollMeshHelper", INERT},
    {"Rail", "the older rail: the track rides RailNew"},
    {"ReplicateCameraMovement",
     "the main camera draws every layer of the world itself, and the run's other cameras, the HUD's and the "
     "resurrection skully's, keep views of their own"},
    {"SMAudioSourceGlobal",
     "every sound plays on SoundManager's channels, started by the code that owns it; no scene needs its own emitter"},
    {"SetHighscoreValue", INERT},
    {"ShowDebug", INERT},
    {"Splatters", "the plain screen splatter: the run splatters with ScreenSplatManager"},
    {"StartingDistanceText", DEVELOPER},
    {"TagOnButton",
     "every tag mark stands on a slot's mission row, whose MissionTagButton opens the tagged-mission popup with that "
     "mission; no row without a slot can show a mark"},
    {"Test", DEVELOPER},
    {"TestMobsBehaviour", DEVELOPER},
    {"TestingShopTransitions", DEVELOPER},
    {"TextTestButton", DEVELOPER},
    {"TransparentDistance", "no camera rises far above what it looks at: the run's cameras keep near the rider"},
    {"VehicleMarker", "the vehicle pickups turn their own gift, so no spot is marked apart from them"},
    {"VersusPendingMatchesListPage", FRIENDS},
    {"VersusSinglePlayerAvailablePopup", UNASKED},
};

// First gathers the classes that stand in JSON files, in models and in code that adds them, then
// widens the set by the pages of placed sliders and by base classes. At the end, each registered
// class must be in that set or in UNPLACED, and no class may be in both.
TEST_F(GameContentTest, EveryComponentClassStandsInAFileOrIsMadeByCode) {
    const auto sources = SourceFiles();
    std::set<std::string> placed;
    ForEachWrittenComponent(
        [&placed](const std::string& className, const Json&, const std::string&) { placed.insert(className); });
    for (const std::string& path : Resources::ListDeep("", ".glb")) {
        const SceneObject* model = Templates::Find(path);
        ASSERT_NE(model, nullptr) << path;
        // Models are no JSON, so they are loaded as templates and asked for their components.
        // Inactive children are included because a part that starts switched off is placed all the
        // same.
        for (const Component* component : model->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
            // typeid of the dereferenced pointer gives the actual class, not Component. A class
            // that is not registered has no type here and is passed over.
            if (const ComponentType* type = FindComponentType(typeid(*component))) {
                placed.insert(std::string(type->Name));
            }
        }
    }
    // Takes whatever simple name stands between the angle brackets. A template parameter such as T
    // gets in too, which does no harm unless a registered class bears that name.
    ForEachMatch(sources, std::regex(R"((?:AddComponent|ComponentSingletonCreate|CreateObject)<(\w+)>)"),
                 [&placed](const std::smatch& match, const std::string&) { placed.insert(match[1]); });
    // A pooled page slider makes its own pages, of the kind that it names.
    ForEachMatch(sources,
                 std::regex(R"(class\s+(\w+)\s+(?:final\s+)?:\s*public\s+GUI3DPooledPageSlider<[\w:]+,\s*(\w+)>)"),
                 [&placed](const std::smatch& match, const std::string&) {
                     // The page counts only if its slider is placed, so this has to come after the
                     // searches above. For class BookSlider : public GUI3DPooledPageSlider<Entry,
                     // BookPage>, a placed BookSlider adds BookPage.
                     if (placed.contains(match[1])) {
                         placed.insert(match[2]);
                     }
                 });
    // A base class stands wherever one of its kinds does.
    std::map<std::string, std::string> bases;
    // Notes the first public base of each class. For a base that is a template, the name before
    // its bracket is kept.
    ForEachMatch(sources, std::regex(R"(class\s+(\w+)\s+(?:final\s+)?:\s*public\s+(\w+))"),
                 [&bases](const std::smatch& match, const std::string&) { bases.emplace(match[1], match[2]); });
    // Goes over a copy, because the loop adds to the set. Each name then climbs its own line of
    // bases: with C derived from B and B from A, a placed C adds B and A, and the climb ends where
    // no base is noted.
    for (std::string name : std::set(placed)) {
        while (bases.contains(name)) {
            name = bases.at(name);
            placed.insert(name);
        }
    }

    // This local list hides the fixture's member of the same name, so the report below holds the
    // misses of this test's own comparison.
    MissingNames missing;
    int registered = 0;
    ForEachMatch(sources, std::regex(R"(REGISTER_COMPONENT\((\w+)\);)"),
                 [&](const std::smatch& match, const std::string& file) {
                     const std::string name = match[1];
                     ++registered;
                     // The macro was found in the source text; this asks the running program
                     // whether the class really got registered under that name.
                     EXPECT_NE(FindComponentType(name), nullptr) << name;
                     missing.Expect(placed.contains(name) || UNPLACED.contains(name),
                                    "no scene, template or code places", name, file);
                 });
    // If the pattern ceased to match the macro, the loop above would check nothing and still pass.
    // The count prevents that.
    EXPECT_GT(registered, 100);
    for (const auto& [name, reason] : UNPLACED) {
        // Keeps the list of exceptions from growing stale: an entry has to go once its class is
        // placed, be it directly, as a slider's page or as a base of a placed class.
        EXPECT_FALSE(placed.contains(std::string(name))) << name << " is placed now";
    }
    EXPECT_EQ(missing.Report(), "");
}

}  // namespace
}  // namespace vallundo
