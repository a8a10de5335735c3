#pragma once

#include <deque>
#include <map>
#include <optional>

#include "gui3d/gui3d.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

/// The popup screen of a scene, whose child panels are the popups. It shows one at a time in front of everything,
/// queues further requests, dims the rest of the interface and switches its input off while a popup is up, and tells
/// the callers the result when the popup closes.
class GUI3DPopupManager final : public GUI3D {
public:
    using PopupResult = GUI3DPopupResult;
    using OnCloseCallback = Handler<GUI3DPopupResult>;

    /// A request, shown at once or waiting its turn.
    struct PopupQueue {
        std::string PopupType;            ///< The popup's object name.
        std::optional<std::string> Text;  ///< For the popup's TextField.
        std::optional<std::string> Title;
        GUI3DSkinType Icon = GUI3DSkinType::None;
        OnCloseCallback Callback;
        bool DisableGUI = true;  ///< Switches the other screens' input off while it shows.
        std::vector<std::any> Params;
    };

    Color TintColor{0.2f, 0.2f, 0.2f, 1.0f};  ///< Multiplied into the rest of the interface while a popup shows.
    bool TintBackgroundElements = true;
    HandlerList<> OnShowPopup;

    void Describe(Fields& fields) override;

    /// The scene's popup screen, or null.
    static GUI3DPopupManager* Instance();

    /// Shows or queues it. Answers the popup of that name, also for a queued request, so that callers may prepare
    /// it; null for an unknown name, whose callback then gets Error. The request record stands in for the rarer
    /// selections of its fields: the shorter forms below are those that callers use, and every selection of texts,
    /// handlers and flags as overloads would be ambiguous.
    GUI3DPopup* ShowPopup(const PopupQueue& request);
    GUI3DPopup* ShowPopup(std::string_view popupType) { return ShowPopup(Request(popupType)); }
    GUI3DPopup* ShowPopup(std::string_view popupType, std::string_view text);
    GUI3DPopup* ShowPopup(std::string_view popupType, GUI3DSkinType icon);
    GUI3DPopup* ShowPopup(std::string_view popupType, std::string_view text, std::string_view title);
    GUI3DPopup* ShowPopup(std::string_view popupType, OnCloseCallback onClose);
    GUI3DPopup* ShowPopup(std::string_view popupType, OnCloseCallback onClose, std::vector<std::any> params);
    GUI3DPopup* ShowPopup(std::string_view popupType, std::string_view text, OnCloseCallback onClose);
    GUI3DPopup* ShowPopup(std::string_view popupType, std::string_view text, std::string_view title, GUI3DSkinType icon,
                          OnCloseCallback onClose);

    /// Adds the callback for the close, empties the queue with purgeQueue (its callbacks never run), and closes the
    /// current popup, if any.
    void CloseCurrentPopup(PopupResult result, OnCloseCallback callback = {}, bool purgeQueue = false);
    void CloseCurrentPopup(PopupResult result, bool purgeQueue) { CloseCurrentPopup(result, {}, purgeQueue); }
    /// For the close of the current popup, or of the next one.
    void AddClosePopUpCallback(OnCloseCallback callback);

    GUI3DPopup* CurrentPopup() const { return currentPopup.Get(); }
    /// Empty when none is up.
    std::string CurrentPopupName() const;
    bool HasQueuedPopUps() const { return !popupQueue.empty(); }
    /// Holds every request in the queue; releasing shows the first.
    void Lock(bool lock);
    /// The popup of that name, or null.
    GUI3DPopup* FindPopup(std::string_view name);

    bool IsPopupScreen() const override { return true; }
    bool IsShowingPopup() const override { return showingPopup; }
    void Destroy() override;

protected:
    void OnInit() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void Tick() override;

private:
    static PopupQueue Request(std::string_view popupType) {
        PopupQueue request;
        request.PopupType = popupType;
        return request;
    }
    void BuildPopups();
    void OnPopupClosed(GUI3DPopupResult result);
    void CheckQueue();

    static inline Ref<GUI3DPopupManager> instance;

    std::map<std::string, Ref<GUI3DPopup>, std::less<>> popups;
    std::vector<OnCloseCallback> onCloseCallback;
    std::deque<PopupQueue> popupQueue;
    Ref<GUI3DPopup> currentPopup;
    bool popupsBuilt = false;
    bool showingPopup = false;
    bool locked = false;
    bool disableGUI = false;
};

}  // namespace vallundo
