#pragma once

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3DText;
class GUI3DTransition;

/// Why nothing of the player's progress is kept now.
enum class SaveTrouble {
    None,
    FolderReadOnly,  ///< The data folder cannot be written: nothing of this start is kept.
    WriteFailed,     ///< The last write of the save failed, as on a full disk or a folder gone; it is tried again.
    Unreadable,      ///< A file that the save needs cannot be read: the folder is kept as it is.
    OneFileOnly,     ///< One of the preferences' two files cannot be replaced: the other alone keeps the progress.
};
ENUM_NAMES(SaveTrouble, {None, "None"}, {FolderReadOnly, "FolderReadOnly"}, {WriteFailed, "WriteFailed"},
           {Unreadable, "Unreadable"}, {OneFileOnly, "OneFileOnly"});

/// A small notice that tells the player when the game keeps nothing, or keeps it without a copy: once a start for a
/// data folder that cannot be written, and once each time the save stops being written whole after it was. It pops in
/// on its own screen, stays a while and pops out; the next scene's notice does not tell it again.
class SaveNotice final : public Component {
public:
    Ref<GUI3DText> title;
    Ref<GUI3DText> text;
    Ref<GUI3DTransition> transition;
    float showSeconds = 12.0f;  ///< How long the notice stays in.

    void Describe(Fields& fields) override;

    static SaveTrouble CurrentTrouble();
    bool Showing() const { return shownFor >= 0.0f; }

private:
    void OnFirstFrame() override;
    void Tick() override;
    void Show(SaveTrouble trouble);
    void Hide();

    float shownFor = -1.0f;  ///< Seconds since it came in; negative while it is away.
};

}  // namespace vallundo
