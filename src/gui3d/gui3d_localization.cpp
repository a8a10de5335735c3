/*
 * Keeps the text sheets of one language in memory, reads them from XML and writes them back. Load
 * parses a sheet and files its records by sheet name and id; the getters then look them up without
 * loading, and the setters change them in memory until Save writes the sheet out. A second map
 * holds the next free numeric id of each sheet. Sheets are not keyed by language, so a change of
 * language has to empty both maps.
 */
#include "gui3d/gui3d_localization.h"

#include <fmt/format.h>

#include <istream>
#include <iterator>

#include "core/config_params.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/data/xml.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {
namespace {

const StateReset RESET([] { GUI3DLocalization::Instance().Reset(); });

/// An attribute value: the XML entities, and line breaks and tabs as character references so that they read back.
std::string AttributeValue(std::string_view text) {
    // The entities must come first: escaping afterwards would turn the & of "&#10;" into "&amp;"
    // and the line break would read back as plain characters.
    std::string value = SecurityEx::Escape(text);
    value = ReplaceAll(value, "\n", "&#10;");
    value = ReplaceAll(value, "\r", "&#13;");
    return ReplaceAll(value, "\t", "&#9;");
}

/// Sheets are XML, kept as .xml so that an editor shows them as such; the tools write them under the same name.
constexpr std::string_view SHEET_EXTENSION = ".xml";

/// The resource of a sheet in a language, without its extension.
std::string SheetPath(std::string_view language, std::string_view name) {
    return "Localization/" + std::string(language) + "/" + std::string(name);
}

}  // namespace

GUI3DLocalization& GUI3DLocalization::Instance() {
    if (instance == nullptr) {
        instance = std::make_unique<GUI3DLocalization>();
    }
    return *instance;
}

void GUI3DLocalization::Load(std::string_view sheet) {
    Load(sheet, ConfigParams::Instance()->locale);
}

void GUI3DLocalization::Load(std::string_view sheet, std::string_view language) {
    // A sheet that is already held is not read again, so changes made by the setters survive a
    // repeated Load.
    if (locale.contains(sheet) && language == currentLanguage) {
        return;
    }
    if (language != currentLanguage) {
        locale.clear();
        lastId.clear();
    }
    // Set before the read, so a load that fails still leaves the new language current, with the
    // sheets of the old one gone.
    currentLanguage = language;
    // Only the file name loses its extension: "Menu.xml" reads the file "Menu" but is filed under
    // "Menu.xml", and the getters must be asked with that same spelling.
    const std::string_view name = sheet.substr(0, sheet.find('.'));
    const Result<std::string> text = Resources::ReadText(SheetPath(language, name), SHEET_EXTENSION);
    if (!text) {
        Log::Error("Couldn't load: {}/{}", language, name);
        return;
    }
    const std::optional<GUI3DLocaleList> list = LoadLocalesList(*text);
    if (!list) {
        Log::Error("Couldn't read: {}/{}", language, name);
        return;
    }
    // Created even when the list holds no records, so an empty but well-formed sheet counts as
    // loaded.
    auto& records = locale[std::string(sheet)];
    int& counter = lastId[std::string(sheet)];
    for (const GUI3DLocale& record : list->Locales) {
        if (!record.Id) {
            continue;
        }
        // When an id appears twice, the later record replaces the earlier one.
        records[*record.Id] = record;
        if (const std::optional<int> number = ParseInt(*record.Id)) {
            // Keeps the counter above every numeric id: ids 3, 7 and "title" leave it at 8. Word
            // ids do not take part, and negative ones cannot bring it below 0.
            counter = std::max(counter, *number + 1);
        }
    }
}

std::optional<GUI3DLocaleList> GUI3DLocalization::LoadLocalesList(ByteView bytes) {
    return LoadLocalesList(AsText(bytes));
}

std::optional<GUI3DLocaleList> GUI3DLocalization::LoadLocalesList(std::istream& stream) {
    const std::string text(std::istreambuf_iterator<char>(stream), {});
    return LoadLocalesList(std::string_view(text));
}

// Uses the name as given, without cutting an extension, and leaves the loaded sheets and the
// current language alone.
std::optional<GUI3DLocaleList> GUI3DLocalization::LoadLocalesList(std::string_view fileName,
                                                                  std::string_view language) {
    const Result<std::string> text = Resources::ReadText(SheetPath(language, fileName), SHEET_EXTENSION);
    if (!text) {
        return std::nullopt;
    }
    return LoadLocalesList(std::string_view(*text));
}

// The other overloads end here. Children other than "locale" are skipped, and a record without an
// id stays in the list; it is Load that drops it.
std::optional<GUI3DLocaleList> GUI3DLocalization::LoadLocalesList(std::string_view text) {
    const Result<XmlElement> root = XmlElement::Parse(text);
    if (!root) {
        Log::Warning("[GUI3DLocalization] {}", root.Error().Message);
        return std::nullopt;
    }
    const XmlElement* locales = root->Name == "localization" ? root->FindChild("locales") : nullptr;
    if (locales == nullptr) {
        Log::Warning("[GUI3DLocalization] A sheet has no localization/locales");
        return std::nullopt;
    }
    GUI3DLocaleList list;
    for (const XmlElement& element : locales->Children) {
        if (element.Name != "locale") {
            continue;
        }
        GUI3DLocale record;
        // A missing or unreadable number becomes 0, so one bad attribute does not reject the
        // sheet.
        const auto number = [&element](std::string_view name) {
            const std::optional<std::string_view> value = element.FindAttribute(name);
            return value ? ParseFloat(*value).value_or(0.0f) : 0.0f;
        };
        if (const std::optional<std::string_view> id = element.FindAttribute("id")) {
            record.Id = std::string(*id);
        }
        if (const std::optional<std::string_view> value = element.FindAttribute("text")) {
            record.Text = std::string(*value);
        }
        if (const std::optional<std::string_view> skin = element.FindAttribute("skin_id")) {
            record.Skin = ParseInt(*skin).value_or(0);
        }
        record.ScaleX = number("scale_x");
        record.ScaleY = number("scale_y");
        record.PosX = number("pos_x");
        record.PosY = number("pos_y");
        list.Locales.push_back(std::move(record));
    }
    return list;
}

const GUI3DLocale* GUI3DLocalization::Find(std::string_view sheet, std::string_view id) const {
    const auto records = locale.find(sheet);
    if (records == locale.end()) {
        return nullptr;
    }
    const auto record = records->second.find(id);
    return record != records->second.end() ? &record->second : nullptr;
}

// The view points into the stored record or is the fallback itself, so it must not be kept past a
// change to that record, a Reset or a change of language.
std::string_view GUI3DLocalization::GetText(std::string_view sheet, std::string_view id,
                                            std::string_view fallback) const {
    const GUI3DLocale* record = Find(sheet, id);
    if (record == nullptr) {
        return fallback;
    }
    return record->Text ? std::string_view(*record->Text) : std::string_view();
}

// The temporary id string is used only for the lookup; the returned view never points into it.
std::string_view GUI3DLocalization::GetText(std::string_view sheet, int id, std::string_view fallback) const {
    return GetText(sheet, std::to_string(id), fallback);
}

std::optional<std::string_view> GUI3DLocalization::FindText(std::string_view sheet, std::string_view id) const {
    const GUI3DLocale* record = Find(sheet, id);
    if (record == nullptr || !record->Text) {
        return std::nullopt;
    }
    return *record->Text;
}

// A record that names no skin answers 0, which sets it apart from the -1 of a missing record.
int GUI3DLocalization::GetSkinId(std::string_view sheet, int id) const {
    const GUI3DLocale* record = Find(sheet, std::to_string(id));
    if (record == nullptr) {
        return -1;
    }
    Log::Info("Lang: {} - XML: {} - id: {} - Skin: {}", currentLanguage, sheet, id, record->Skin);
    return record->Skin;
}

// The fallback serves only a missing record: one without pos_x and pos_y answers (0, 0).
// GetTextScale does the same with its scale.
Vec2 GUI3DLocalization::GetTextPos(std::string_view sheet, int id, Vec2 fallback) const {
    const GUI3DLocale* record = Find(sheet, std::to_string(id));
    return record != nullptr ? Vec2(record->PosX, record->PosY) : fallback;
}

Vec2 GUI3DLocalization::GetTextScale(std::string_view sheet, int id, Vec2 fallback) const {
    const GUI3DLocale* record = Find(sheet, std::to_string(id));
    return record != nullptr ? Vec2(record->ScaleX, record->ScaleY) : fallback;
}

int GUI3DLocalization::GetUniqueId(std::string_view sheet) {
    if (!lastId.contains(sheet)) {
        Load(sheet);
    }
    // Taken after the load, which may empty the map. If the load failed, the entry is created here
    // and the ids start at 0; otherwise a counter of 8 answers 8 and becomes 9.
    int& counter = lastId[std::string(sheet)];
    return counter++;
}

// The current language is kept; with the sheets gone, the next Load reads its file again even in
// the same language.
void GUI3DLocalization::Reset() {
    locale.clear();
    lastId.clear();
}

// Creates the sheet and the record when they are absent. A sheet created this way counts as
// loaded, so Load will not read its file afterwards; load it first when its stored records matter.
GUI3DLocale& GUI3DLocalization::Record(std::string_view sheet, int id) {
    auto& records = locale[std::string(sheet)];
    const std::string key = std::to_string(id);
    GUI3DLocale& record = records[key];
    record.Id = key;
    return record;
}

void GUI3DLocalization::SetTextValues(std::string_view sheet, int id, std::string_view text, Vec3 position,
                                      Vec3 scale) {
    GUI3DLocale& record = Record(sheet, id);
    record.Text = std::string(text);
    record.PosX = position.x;
    record.PosY = position.y;
    record.ScaleX = scale.x;
    record.ScaleY = scale.y;
}

void GUI3DLocalization::SetTextValues(GUI3DText& text) {
    const std::string& sheet = text.UseCustomXML ? text.CustomXML : text.LocaleXML;
    // A reference into the text object, so that the new id assigned below is stored there and the
    // next call updates the same record.
    int& id = text.UseCustomXML ? text.CustomXMLTextId : text.TextId;
    if (id == -1) {
        id = GetUniqueId(sheet);
    }
    const Transform& transform = text.GetTransform();
    SetTextValues(sheet, id, text.Text, transform.LocalPosition(), transform.LocalScale());
}

// On a new id this leaves a record without text and with zero position and scale, which the
// getters then answer instead of their fallbacks.
void GUI3DLocalization::SetSkin(std::string_view sheet, int id, int skin) {
    Record(sheet, id).Skin = skin;
}

std::string GUI3DLocalization::SheetText(std::string_view sheet) {
    // Reads the file only when the sheet is not held, so the document carries the changes made in
    // memory.
    Load(sheet, currentLanguage);
    const auto records = locale.find(sheet);
    if (records == locale.end()) {
        return {};
    }
    std::string document = "<?xml version=\"1.0\"?>\n<localization>\n\t<locales>\n";
    // Ids are ordered as strings, so "10" is written before "2"; the order is the same on every
    // save, whatever order the records were added in.
    for (const auto& [id, record] : records->second) {
        document += fmt::format("\t\t<locale id = \"{}\"\n", AttributeValue(id));
        // A record without text is written with an empty one, so the difference between the two is
        // not kept in the file.
        document += fmt::format("\t\t\ttext = \"{}\"\n", AttributeValue(record.Text.value_or("")));
        document += fmt::format("\t\t\tskin_id = \"{}\"\n", record.Skin);
        document += fmt::format("\t\t\tpos_x = \"{}\" pos_y = \"{}\"\n", record.PosX, record.PosY);
        document += fmt::format("\t\t\tscale_x = \"{}\" scale_y = \"{}\" />\n", record.ScaleX, record.ScaleY);
    }
    return document + "\t</locales>\n</localization>\n";
}

Status GUI3DLocalization::Save(std::string_view sheet) {
    const std::string document = SheetText(sheet);
    // A loaded sheet without records still yields the surrounding elements, so an empty document
    // can only mean that the sheet is not held.
    if (document.empty()) {
        return Fail("The sheet {} cannot be loaded in {}", sheet, currentLanguage);
    }
    return Resources::Write(SheetPath(currentLanguage, sheet), SHEET_EXTENSION, document);
}

}  // namespace vallundo
