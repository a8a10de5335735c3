#include "screens/save_notice.h"

#include "engine/base/text.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(SaveNotice);

namespace {

constexpr std::string_view SHEET = "Popups";

/// What the player was last told, for the whole run of the program: each scene's notice tells only what is new.
SaveTrouble told = SaveTrouble::None;

std::string_view TextId(SaveTrouble trouble) {
    switch (trouble) {
        case SaveTrouble::FolderReadOnly:
            return "SaveFolderReadOnly";
        case SaveTrouble::Unreadable:
            return "SaveUnreadable";
        case SaveTrouble::OneFileOnly:
            return "SaveOneFileOnly";
        default:
            return "SaveFailed";
    }
}

const std::string& Fault(SaveTrouble trouble) {
    return trouble == SaveTrouble::OneFileOnly ? StoredPrefs::OneFileUnwritten() : DataFolder::HeldBecause();
}

/// The text, with the fault, its files named without their folder, and the folder put in.
std::string NoticeText(const GUI3DLocalization& texts, SaveTrouble trouble) {
    const std::string folder = DataFolder::PathOf("");
    std::string text(texts.GetText(SHEET, TextId(trouble), "!BAD_TEXT!"));
    text = ReplaceAll(text, "{0}", ReplaceAll(Fault(trouble), folder, ""));
    return ReplaceAll(text, "{1}", folder);
}

}  // namespace

void SaveNotice::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("title", title);
    fields.Add("text", text);
    fields.Add("transition", transition);
    fields.Add("showSeconds", showSeconds);
}

SaveTrouble SaveNotice::CurrentTrouble() {
    // What cannot be read is the worse news, and names its file.
    if (!DataFolder::HeldBecause().empty()) {
        return SaveTrouble::Unreadable;
    }
    if (!DataFolder::IsFolderWritable()) {
        return SaveTrouble::FolderReadOnly;
    }
    if (StoredPrefs::LastWriteFailed()) {
        return SaveTrouble::WriteFailed;
    }
    return StoredPrefs::OneFileUnwritten().empty() ? SaveTrouble::None : SaveTrouble::OneFileOnly;
}

void SaveNotice::OnFirstFrame() {
    GUI3DLocalization::Instance().Load(SHEET);
}

void SaveNotice::Tick() {
    const SaveTrouble trouble = CurrentTrouble();
    if (trouble == SaveTrouble::None) {
        // The save is written again: a later failure is news.
        told = SaveTrouble::None;
    } else if (trouble != told && !Showing()) {
        Show(trouble);
    }
    if (!Showing()) {
        return;
    }
    shownFor += GUI3DDeltaTime();
    if (shownFor >= showSeconds) {
        Hide();
    }
}

void SaveNotice::Show(SaveTrouble trouble) {
    told = trouble;
    shownFor = 0.0f;
    const GUI3DLocalization& texts = GUI3DLocalization::Instance();
    if (title) {
        // Kept in one file is still kept.
        const std::string_view titleId =
            trouble == SaveTrouble::OneFileOnly ? "SaveOneFileOnlyTitle" : "SaveNoticeTitle";
        title->SetText(texts.GetText(SHEET, titleId, "!BAD_TEXT!"));
    }
    if (text) {
        text->SetText(NoticeText(texts, trouble));
    }
    if (transition) {
        transition->StartIntroTransition(true);
    }
}

void SaveNotice::Hide() {
    shownFor = -1.0f;
    if (transition) {
        transition->StartOutroTransition();
    }
}

}  // namespace vallundo
