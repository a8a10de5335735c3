#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/math/vector.h"

namespace vallundo {

class GUI3DText;

/// One text of a sheet, with the skin and placement that may go with it.
struct GUI3DLocale {
    std::optional<std::string> Id;  ///< Digits for texts placed in screens, a word for texts that code asks for.
    std::optional<std::string> Text;
    int Skin = 0;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float PosX = 0.0f;
    float PosY = 0.0f;
};

/// The records of one sheet.
struct GUI3DLocaleList {
    std::vector<GUI3DLocale> Locales;
};

/// The loaded text sheets, "Localization/" + language + "/" + sheet: XML with a root "localization" holding
/// "locales", one "locale" per text with the attributes id, text, skin_id, scale_x, scale_y, pos_x and pos_y.
class GUI3DLocalization {
public:
    static GUI3DLocalization& Instance();

    /// In the language of the configuration.
    void Load(std::string_view sheet);
    /// Does nothing when the sheet is loaded in that language; another language drops every sheet first. A missing
    /// or malformed sheet is logged and stays unloaded, so the next Load tries again.
    void Load(std::string_view sheet, std::string_view language);
    bool IsLoaded(std::string_view sheet) const { return locale.contains(sheet); }

    /// Never loads: callers load the sheet first. A missing sheet or id answers the default; a record without text
    /// answers empty.
    std::string_view GetText(std::string_view sheet, std::string_view id, std::string_view fallback) const;
    std::string_view GetText(std::string_view sheet, int id, std::string_view fallback) const;
    /// Null for a missing sheet, id or text.
    std::optional<std::string_view> FindText(std::string_view sheet, std::string_view id) const;
    /// -1 when the sheet or the id is missing.
    int GetSkinId(std::string_view sheet, int id) const;
    Vec2 GetTextPos(std::string_view sheet, int id, Vec2 fallback) const;
    Vec2 GetTextScale(std::string_view sheet, int id, Vec2 fallback) const;
    /// The next free numeric id of the sheet.
    int GetUniqueId(std::string_view sheet);
    void Reset();

    /// Creates or updates the record of a numeric id, the sheet with it.
    void SetTextValues(std::string_view sheet, int id, std::string_view text, Vec3 position, Vec3 scale);
    /// Stores a text of a screen under its id in its sheet, giving it a new id first when it has none.
    void SetTextValues(GUI3DText& text);
    void SetSkin(std::string_view sheet, int id, int skin);
    /// The sheet as an XML document, loaded first in the current language; empty when it cannot be loaded.
    std::string SheetText(std::string_view sheet);
    /// For the content tools: writes SheetText into the project's assets, as the sheet of the current language. A
    /// sheet that cannot be loaded writes nothing and fails.
    Status Save(std::string_view sheet);

    /// The records of a sheet's XML; null when it is malformed.
    static std::optional<GUI3DLocaleList> LoadLocalesList(std::string_view text);
    static std::optional<GUI3DLocaleList> LoadLocalesList(ByteView bytes);
    static std::optional<GUI3DLocaleList> LoadLocalesList(std::istream& stream);
    /// The records of the sheet of that name in that language; null when it is missing or malformed.
    static std::optional<GUI3DLocaleList> LoadLocalesList(std::string_view fileName, std::string_view language);

private:
    const GUI3DLocale* Find(std::string_view sheet, std::string_view id) const;
    GUI3DLocale& Record(std::string_view sheet, int id);

    static inline std::unique_ptr<GUI3DLocalization> instance;

    std::map<std::string, std::map<std::string, GUI3DLocale, std::less<>>, std::less<>> locale;
    std::map<std::string, int, std::less<>> lastId;
    std::string currentLanguage;
};

}  // namespace vallundo
