#pragma once

#include <any>
#include <vector>

#include "gui3d/gui3d_panel.h"

namespace vallundo {

class GUI3DButton;
class GUI3DObject;
class GUI3DText;
class GUI3DTransition;
struct GUI3DOnReleaseEvent;
struct GUI3DOnTransitionEndEvent;

/// How a popup was closed. The OK button answers Yes, Cancel Cancel, Close No; an unknown popup name answers Error.
enum class GUI3DPopupResult { Yes = 0, No = 1, Cancel = 2, Error = 3 };
ENUM_NAMES(GUI3DPopupResult, {Yes, "Yes"}, {No, "No"}, {Cancel, "Cancel"}, {Error, "Error"});

/// One popup of the popup screen, found by its object's name. Its buttons close it with their results; its timer
/// closes it with Yes; with an animation on its object it plays the outro before it counts as closed.
class GUI3DPopup : public GUI3DPanel {
public:
    using OnClose = Handler<GUI3DPopupResult>;

    Ref<GUI3DText> Title;      ///< Takes the title of a request.
    Ref<GUI3DText> TextField;  ///< Takes the text of a request.
    Ref<GUI3DObject> Icon;     ///< Takes the icon skin of a request.
    Ref<GUI3DButton> OkButton;
    Ref<GUI3DButton> CancelButton;
    Ref<GUI3DButton> CloseButton;
    std::vector<std::any> Params;  ///< Of the request shown, for the popup's own behaviours.
    float Timer = 0.0f;            ///< When not 0, closes with Yes after so many seconds of game time.
    /// With the result, once closed. Behaviours on the popup's object run before the popup screen hears it.
    HandlerList<GUI3DPopupResult> CloseEvent;

    void Describe(Fields& fields) override;

    /// Closes once; a second close while the outro plays is ignored.
    void Close(GUI3DPopupResult result);
    /// Switches the popup on; IsShowing answers true meanwhile.
    void Show();
    bool IsShowing() const { return showing; }
    /// Raises CloseEvent with the last result, without an outro and without hiding.
    void InvokeCallback();
    void SetOkText(std::string_view text);
    void SetCancelText(std::string_view text);
    void SetCloseText(std::string_view text);

    /// Back answers as a back button of its own, else as its gentlest button: Close, then Cancel, then OK. Only a
    /// back key that went down while the popup showed counts: the release of the press that opened it does not.
    void OnEscape() override;
    bool IsPopup() const override { return true; }
    /// With --developer, the popup screen's layout outlined where the popup stands.
    void DrawDebugShapes() override;
    bool IsClosing() const { return closing; }
    GUI3DPopupResult LastResult() const { return popupResult; }
    /// How many times it was shown; a close that raises a second Show sees it grow.
    int ShowCount() const { return showCount; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    void OnButtonReleased(const GUI3DOnReleaseEvent& event);
    void OnOutroEnded(const GUI3DOnTransitionEndEvent& event);
    void FinishClose();
    bool BackBeganWhileShowing();

    GUI3DPopupResult popupResult = GUI3DPopupResult::Cancel;
    Ref<GUI3DTransition> activateTransition;
    Ref<GUI3DText> okText;
    Ref<GUI3DText> cancelText;
    Ref<GUI3DText> closeText;
    float time = 0.0f;
    int showCount = 0;
    int shownFrame = 0;
    bool backBegan = false;
    bool closing = false;
    bool showing = false;
};

}  // namespace vallundo
