/*
 * Runs a popup from its showing to its result. Buttons, the timer and the back input lead to
 * Close, which keeps the first result, plays the outro if there is an enabled transition, and then
 * lets FinishClose clear the icon and raise CloseEvent. Show has to reset the back input's state
 * and raise the show count before the panel becomes visible, since both tell this showing from the
 * one before.
 */
#include "gui3d/gui3d_popup.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DPopup);

void GUI3DPopup::Describe(Fields& fields) {
    GUI3DPanel::Describe(fields);
    fields.Add("Title", Title);
    fields.Add("TextField", TextField);
    fields.Add("Icon", Icon);
    fields.Add("OkButton", OkButton);
    fields.Add("CancelButton", CancelButton);
    fields.Add("CloseButton", CloseButton);
    fields.Add("Timer", Timer);
}

void GUI3DPopup::OnCreated() {
    GUI3DPanel::OnCreated();
    const std::pair<Ref<GUI3DButton>*, Ref<GUI3DText>*> buttons[] = {
        {&OkButton, &okText}, {&CancelButton, &cancelText}, {&CloseButton, &closeText}};
    for (const auto& [button, text] : buttons) {
        // An unassigned button leaves its text null, and the matching setter then does nothing.
        if (*button) {
            (*button)->ReleaseEvent.Add({this, &GUI3DPopup::OnButtonReleased});
            *text = (*button)->GetComponentInChildren<GUI3DText>(Search::IncludeInactive);
        }
    }
    activateTransition = GetComponent<GUI3DTransition>();
}

void GUI3DPopup::OnActivated() {
    GUI3DPanel::OnActivated();
    time = Time::GameTime();
}

void GUI3DPopup::OnDeactivated() {
    GUI3DPanel::OnDeactivated();
    // Left set after a deactivation during the outro, this flag would make Close ignore every
    // later request.
    closing = false;
    if (activateTransition) {
        activateTransition->TransitionEndEvent.Remove({this, &GUI3DPopup::OnOutroEnded});
    }
}

void GUI3DPopup::Tick() {
    // Called ahead of the early return so that a press is recorded even without a timer.
    BackBeganWhileShowing();
    if (Timer == 0.0f || closing) {
        return;
    }
    const float now = Time::GameTime();
    // With a Timer of 5, a popup activated at 12 closes at 17.
    if (now - time >= Timer) {
        Close(GUI3DPopupResult::Yes);
        time = now;
    }
}

bool GUI3DPopup::BackBeganWhileShowing() {
    const bool wentDown = Input::WasPressed(Key::Escape) || Input::WasPressed(PadButton::East);
    // A press in the frame of Show does not count, so the one that opened the popup cannot close
    // it as well.
    if (wentDown && Time::FrameCount() > shownFrame) {
        backBegan = true;
    }
    return backBegan;
}

void GUI3DPopup::OnEscape() {
    if (closing || !BackBeganWhileShowing() || ReleaseBackButton()) {
        return;
    }
    // Without a back button, the first of these with events enabled is released; if there is none,
    // the popup stays open.
    for (const Ref<GUI3DButton>* button : {&CloseButton, &CancelButton, &OkButton}) {
        if (*button && (*button)->CheckEventsEnabled()) {
            (*button)->OnRelease();
            return;
        }
    }
}

void GUI3DPopup::OnButtonReleased(const GUI3DOnReleaseEvent& event) {
    const Component* target = event.Target.Get();
    // The null test matters: an empty target would otherwise equal an unassigned OkButton and
    // answer Yes.
    if (target != nullptr && target == OkButton.Get()) {
        Close(GUI3DPopupResult::Yes);
    } else if (target != nullptr && target == CancelButton.Get()) {
        Close(GUI3DPopupResult::Cancel);
    } else {
        Close(GUI3DPopupResult::No);
    }
}

void GUI3DPopup::Close(GUI3DPopupResult result) {
    if (closing) {
        return;
    }
    popupResult = result;
    // A switched-off animation would never end, and the popup would stay up for good.
    if (activateTransition && activateTransition->TransitionEnabled) {
        // Set before the start, so that an outro ending within the call can still clear it.
        closing = true;
        activateTransition->TransitionEndEvent.Add({this, &GUI3DPopup::OnOutroEnded});
        activateTransition->StartOutroTransition();
        return;
    }
    const int shownBefore = showCount;
    FinishClose();
    // A close callback or the queue may have shown this popup again; then it stays.
    if (showCount == shownBefore) {
        SetVisible(false);
    }
}

void GUI3DPopup::OnOutroEnded(const GUI3DOnTransitionEndEvent& /*event*/) {
    if (activateTransition) {
        activateTransition->TransitionEndEvent.Remove({this, &GUI3DPopup::OnOutroEnded});
    }
    // The flag is cleared afterwards, so a Close from within a callback is ignored.
    FinishClose();
    closing = false;
}

void GUI3DPopup::FinishClose() {
    if (Icon) {
        if (Icon->Skin != GUI3DSkinType::None) {
            const GUI3DSkin* skin = GUI3DGlobalParameters::Instance().GetSkin(Icon->Skin);
            if (skin != nullptr && skin->IsVolatile) {
                GUI3DGlobalParameters::Instance().ClearVolatileTexture(skin, true);
            }
        }
        Icon->Skin = GUI3DSkinType::None;
    }
    // Raised last, so an icon set by a listener is not cleared again.
    CloseEvent.Raise(popupResult);
}

void GUI3DPopup::Show() {
    shownFrame = Time::FrameCount();
    backBegan = false;
    showing = true;
    ++showCount;
    SetVisible(true);
    showing = false;
}

void GUI3DPopup::InvokeCallback() {
    // Repeats the last result without closing anything.
    CloseEvent.Raise(popupResult);
}

void GUI3DPopup::SetOkText(std::string_view text) {
    if (okText) {
        okText->SetText(text);
    }
}

void GUI3DPopup::SetCancelText(std::string_view text) {
    if (cancelText) {
        cancelText->SetText(text);
    }
}

void GUI3DPopup::SetCloseText(std::string_view text) {
    if (closeText) {
        closeText->SetText(text);
    }
}

void GUI3DPopup::DrawDebugShapes() {
    const Transform* parent = GetTransform().Parent();
    // The qualified name is needed because the panel's member GUI3D hides the class.
    if (const vallundo::GUI3D* screen =
            parent != nullptr ? parent->Object().GetComponent<vallundo::GUI3D>() : nullptr) {
        screen->DrawLayoutOutline(GetTransform().Position());
    }
}

}  // namespace vallundo
