// The interface's fields of the state, and the commands that ask it for popups and transitions.

#include <cctype>

#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/controls/gui3d_slider.h"
#include "gui3d/controls/gui3d_text_list.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "screens/menu/play_buttons.h"

namespace vallundo {
namespace {

GUI3DTransitionManager* Transitions() {
    return FindComponent<GUI3DTransitionManager>();
}

/// The popup screen, found without the error that Instance gives in a scene without one.
GUI3DPopupManager* Popups() {
    // The popup screen stays switched off until a popup shows, and is known once it has started.
    return GUI3DPopupManager::Instance();
}

Json ScreenField() {
    const GUI3DTransitionManager* transitions = Transitions();
    return transitions != nullptr ? Json(transitions->CurrentState()) : Json();
}

Json PopupField() {
    GUI3DPopupManager* popups = Popups();
    return popups != nullptr ? Json(popups->CurrentPopupName()) : Json();
}

/// The screens up now, popups aside, by their names in the manager's order.
Json ShownScreensField() {
    if (!GUI3DManager::IsInitialized()) {
        return Json();
    }
    std::string names;
    for (const Ref<GUI3D>& gui : GUI3DManager::Instance()->GUI3Ds()) {
        if (gui && gui->Visible && !gui->IsPopupScreen()) {
            names += (names.empty() ? "" : " ") + gui->Object().Name();
        }
    }
    return Json(names);
}

Json QueuedPopupsField() {
    GUI3DPopupManager* popups = Popups();
    return popups != nullptr ? Json(popups->HasQueuedPopUps()) : Json();
}

Json SelectedField() {
    const GUI3DPadController* pad = FindComponent<GUI3DPadController>();
    const GUI3DInteractiveObject* selected = pad != nullptr ? pad->SelectedObject() : nullptr;
    // A slider is selected without being a button.
    const auto* slider = pad != nullptr ? dynamic_cast<const GUI3DSlider*>(pad->CurrentControl()) : nullptr;
    return selected != nullptr ? Json(selected->Object().Name())
           : slider != nullptr ? Json(slider->Object().Name())
                               : Json();
}

/// The control that the focus ring stands around.
Json RingField() {
    const GUI3DPadController* pad = FindComponent<GUI3DPadController>();
    const Component* ringed = pad != nullptr ? pad->RingedControl() : nullptr;
    return ringed != nullptr ? Json(ringed->Object().Name()) : Json();
}

/// Where the navigation places a node: its control's place relative to its screen, as the pad controller does.
Vec3 NodePlace(const GUI3DPadController::InteractiveObj& node) {
    const Vec3 screen = node.Gui ? node.Gui->GetTransform().Position() : Vec3();
    return node.Obj->RealPosition() - screen;
}

std::string NodeName(const GUI3DPadController::InteractiveObj* node) {
    return node != nullptr && node->ObjRef ? node->ObjRef->Object().Name() : "-";
}

Action ParseFocusMap(Arguments& /*arguments*/) {
    return [](Driver& /*driver*/) -> Status {
        const GUI3DPadController* pad = FindComponent<GUI3DPadController>();
        if (pad == nullptr) {
            return Status(Fail("the scene has no pad navigation"));
        }
        for (const GUI3DPadController::InteractiveObj* node : pad->Nodes()) {
            const Vec3 place = NodePlace(*node);
            fmt::print("{} ({:.0f}, {:.0f}){}: up {}, down {}, left {}, right {}\n", NodeName(node), place.x, place.y,
                       node->Obj->IsEnabled() ? "" : " disabled", NodeName(node->Up), NodeName(node->Down),
                       NodeName(node->Left), NodeName(node->Right));
        }
        std::fflush(stdout);
        return Status();
    };
}

/// The control that the pointer rolls over, and how much bigger than at its creation it stands.
const GUI3DInteractiveObject* RolledOver() {
    for (const GUI3DInteractiveObject* control : FindComponents<GUI3DInteractiveObject>()) {
        if (control->IsRolledOver()) {
            return control;
        }
    }
    return nullptr;
}

Json RolledOverField() {
    const GUI3DInteractiveObject* control = RolledOver();
    return control != nullptr ? Json(control->Object().Name()) : Json();
}

/// The checked boxes by name, in the order of the scene, joined by ",".
Json CheckedField() {
    std::string names;
    for (const GUI3DCheckbox* checkbox : FindComponents<GUI3DCheckbox>()) {
        if (checkbox->Checked()) {
            names += (names.empty() ? "" : ",") + checkbox->Object().Name();
        }
    }
    return Json(names);
}

/// The page of the first paged list that is shown.
Json ListPageField() {
    const GUI3DTextPageSlider* list = FindComponent<GUI3DTextPageSlider>();
    return list != nullptr ? Json(list->CurrentPage()) : Json();
}

/// What the hint under the menu says; null outside the menu.
Json PlayHintField() {
    const PlayHint* hint = FindComponent<PlayHint>();
    return hint != nullptr && hint->text ? Json(hint->text->Text) : Json();
}

Json BusyField() {
    const GUI3DTransitionManager* transitions = Transitions();
    return transitions != nullptr ? Json(transitions->ExecutingTransition()) : Json();
}

/// A figure has digits and no letters: a count, a price, "12/15" or "+300".
bool IsFigure(std::u32string_view codes) {
    bool digits = false;
    for (const char32_t c : codes) {
        if (c < 128 && std::isalpha(static_cast<int>(c)) != 0) {
            return false;
        }
        digits = digits || (c >= U'0' && c <= U'9');
    }
    return digits;
}

/// The paths of the shown figures that broke over more than one line, which a counter never should; joined by
/// commas, empty when none.
Json WrappedFiguresField() {
    std::string paths;
    for (const GUI3DText* text : FindComponents<GUI3DText>()) {
        if (text->IsShadow || text->LineCount() <= 1 || !IsFigure(text->ShownCodes())) {
            continue;
        }
        paths += (paths.empty() ? "" : ",") + text->Object().Path();
    }
    return Json(paths);
}

Action ParsePopup(Arguments& arguments) {
    const std::string name = arguments.Word();
    return [name](Driver& driver) -> Status {
        GUI3DPopupManager* popups = Popups();
        if (popups == nullptr) {
            return Status(Fail("the scene has no popup screen"));
        }
        popups->ShowPopup(name);
        return driver.RunFrames(1);
    };
}

Action ParseTransition(Arguments& arguments) {
    const std::string name = arguments.Word();
    std::string onlyFrom;
    if (!arguments.IsEmpty()) {
        arguments.OneOf({"from"});
        onlyFrom = arguments.Word();
    }
    return [name, onlyFrom](Driver& driver) -> Status {
        GUI3DTransitionManager* transitions = Transitions();
        if (transitions == nullptr) {
            return Status(Fail("the scene has no transition manager"));
        }
        if (!onlyFrom.empty() && transitions->CurrentState() != onlyFrom) {
            return Status();
        }
        transitions->ExecuteTransition(name, GUI3DTransitionManager::OnTransitionExecEnd(), true);
        return driver.RunFrames(1);
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"popup", "NAME: ask the popup screen for that popup, as the game's code does", ParsePopup},
    {"focus_map", ": print each control that the keys reach, with its place and its neighbours", ParseFocusMap},
    {"transition", "NAME [from SCREEN]: run a named screen transition of the present state; with from, only there",
     ParseTransition},
});

const bool FIELDS_ADDED = AddStateFields({
    {"screen", ScreenField},
    {"popup", PopupField},
    {"popups_queued", QueuedPopupsField},
    {"screens_shown", ShownScreensField},
    {"wrapped_figures", WrappedFiguresField},
    {"selected", SelectedField},
    {"ring", RingField},
    {"rolled_over", RolledOverField},
    {"checked", CheckedField},
    {"transition_busy", BusyField},
    {"list_page", ListPageField},
    {"play_hint", PlayHintField},
    {"pointer_shown", [] { return Json(Application::IsPointerShown()); }},
});

}  // namespace
}  // namespace vallundo
