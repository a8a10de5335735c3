/*
 * Gates a press on the leaderboard button by the network. While the component is active, its
 * handler hangs on the button's release event. Offline, the handler cancels the button's own
 * actions and shows an error popup; online, it asks for the friends list and leaves those actions
 * to run.
 */
#include "screens/menu/leaderboards_button.h"

#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_popup_manager.h"
#include "online/social/social_friends_manager.h"

namespace vallundo {

REGISTER_COMPONENT(LeaderboardsButton);

void LeaderboardsButton::Describe(Fields& fields) {
    fields.Add("OpenType", OpenType);
    fields.Add("checkFacebook", checkFacebook);
    fields.Add("button", button);
}

void LeaderboardsButton::OnActivated() {
    if (!button) {
        // Kept in the field, so that OnDeactivated takes the handler off the same button.
        button = GetComponent<GUI3DButton>();
    }
    if (button) {
        button->ReleaseEvent.Add({this, &LeaderboardsButton::OnRelease});
    }
}

void LeaderboardsButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &LeaderboardsButton::OnRelease});
    }
}

void LeaderboardsButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (!Network::IsReachable()) {
        // Set before the popup manager is looked up, so the button stays put even when there is no
        // manager to show the message.
        button->CancelActions = true;
        if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
            GUI3DLocalization& sheets = GUI3DLocalization::Instance();
            sheets.Load("Popups");
            popups->ShowPopup("Error", std::string(sheets.GetText("Popups", "NoInternet", "!BAD_TEXT!")));
        }
        return;
    }
    // The social network is never there on this platform, so the button acts as a plain one.
    SocialFriendsManager::Instance()->RequestFriends();
}

}  // namespace vallundo
