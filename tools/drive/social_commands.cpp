// The friends' side of the run and the cloud copy, as fields of the state.

#include "drive/commands.h"
#include "engine/base/enum_names.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d_transition.h"
#include "online/mirtel_data_store.h"
#include "screens/hud/friend_highscore.h"
#include "screens/menu/social_login.h"

namespace vallundo {
namespace {

/// The score to beat that the HUD's widget shows, or null while it is hidden.
Json FriendHighscoreField() {
    const FriendHighscore* widget = FindComponent<FriendHighscore>();
    if (widget == nullptr || !widget->transition || widget->transition->CurrentState == GUI3DTransition::States::Hide) {
        return {};
    }
    return Json(widget->ClosestHighscore());
}

Json FriendHighscoreStateField() {
    const FriendHighscore* widget = FindComponent<FriendHighscore>();
    if (widget == nullptr || !widget->transition) {
        return {};
    }
    return Json(std::string(NameOf(widget->transition->CurrentState)));
}

Json SocialLoginBoxField() {
    const LoginSocialCheckbox* box = FindComponent<LoginSocialCheckbox>();
    return box != nullptr && box->checkbox ? Json(box->checkbox->Checked()) : Json();
}

const bool FIELDS_ADDED = AddStateFields({
    {"friend_highscore", FriendHighscoreField},
    {"friend_highscore_state", FriendHighscoreStateField},
    // Whether the options' sign-in box is ticked.
    {"social_login_box", SocialLoginBoxField},
    // The name that keys the cloud copy, empty before the first operation.
    {"cloud_user", [] { return Json(MirtelDataStore::Username().empty() ? "none" : "set"); }},
});

}  // namespace
}  // namespace vallundo
