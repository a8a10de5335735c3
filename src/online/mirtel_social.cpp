/*
 * Puts a replaceable ISocialNetwork behind a component that the game can ask for from anywhere.
 * The network, the events and the current instance live at file level, so they are shared by all
 * MirtelSocial objects and do not go away with a scene. Calls pass straight to the network when
 * there is one; nothing here raises the events, which a network does through the accessors. The
 * profile is separate: it is read from stored preferences when the component is created.
 */
#include "online/mirtel_social.h"

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

Ref<MirtelSocial> instance;
std::unique_ptr<ISocialNetwork> socialNetwork;

HandlerList<> loginDidSucceed;
HandlerList<const std::string&> loginDidFail;
HandlerList<> requestSucceeded;
HandlerList<const std::string&> requestFailed;
HandlerList<const SocialUserData&> userDataSucceeded;
HandlerList<const std::vector<SocialUserFriend>&> userFriendsSucceeded;
HandlerList<> scoreSyncSucceeded;

// Returns all of the file's state to its starting point, handlers included, so that nothing
// registered before the reset is called after it.
const StateReset RESET([] {
    instance = nullptr;
    socialNetwork.reset();
    loginDidSucceed.Clear();
    loginDidFail.Clear();
    requestSucceeded.Clear();
    requestFailed.Clear();
    userDataSucceeded.Clear();
    userFriendsSucceeded.Clear();
    scoreSyncSucceeded.Clear();
});

}  // namespace

REGISTER_COMPONENT(MirtelSocial);

HandlerList<>& MirtelSocial::fbLoginDidSucceedEvent() {
    return loginDidSucceed;
}

HandlerList<const std::string&>& MirtelSocial::fbLoginDidFailEvent() {
    return loginDidFail;
}

HandlerList<>& MirtelSocial::fbRequestSucceededEvent() {
    return requestSucceeded;
}

HandlerList<const std::string&>& MirtelSocial::fbRequestFailedEvent() {
    return requestFailed;
}

HandlerList<const SocialUserData&>& MirtelSocial::fbRequestUserDataSucceededEvent() {
    return userDataSucceeded;
}

HandlerList<const std::vector<SocialUserFriend>&>& MirtelSocial::fbRequestUserFriendsSucceededEvent() {
    return userFriendsSucceeded;
}

HandlerList<>& MirtelSocial::fbScoreSyncSucceededEvent() {
    return scoreSyncSucceeded;
}

// Tries the remembered instance first, then a component already in the scene, and creates an
// object last, so that a facade placed in a scene keeps the field values set there.
MirtelSocial* MirtelSocial::Instance() {
    if (instance) {
        return instance;
    }
    if (MirtelSocial* found = FindComponent<MirtelSocial>()) {
        instance = found;
        return found;
    }
    instance = &CreateObject("MirtelSocial").AddComponent<MirtelSocial>();
    return instance;
}

void MirtelSocial::UseNetwork(std::unique_ptr<ISocialNetwork> network) {
    socialNetwork = std::move(network);
}

void MirtelSocial::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("FacebookAppId", FacebookAppId);
    fields.Add("TimeBetweenConnectionCheck", TimeBetweenConnectionCheck);
    fields.Add("TimeOut", TimeOut);
}

bool MirtelSocial::IsSocialApiAvailable() const {
    return socialNetwork != nullptr && socialNetwork->IsAvailable();
}

bool MirtelSocial::IsFacebookLoggedIn() const {
    return socialNetwork != nullptr && socialNetwork->IsLoggedIn();
}

void MirtelSocial::LoginFacebook() {
    if (socialNetwork != nullptr) {
        socialNetwork->Login();
    }
}

void MirtelSocial::LogoutFacebook() {
    if (socialNetwork != nullptr) {
        socialNetwork->Logout();
    }
}

void MirtelSocial::RetrieveFacebookUserInfo() {
    if (socialNetwork != nullptr) {
        socialNetwork->RequestUserInfo();
    }
}

// An empty id covers both having no network and being logged out, so callers cannot tell the two
// apart by it.
std::string MirtelSocial::FacebookId() const {
    return socialNetwork != nullptr ? socialNetwork->UserId() : std::string();
}

void MirtelSocial::OnCreated() {
    instance = this;
    // Any value but 1 leaves userData null, which UserData() passes on as having no kept profile.
    if (StoredPrefs::GetInt("SocialUserDataAvailable") == 1) {
        Log::Info("MirtelSocial.Load Facebook UserData");
        userData = std::make_unique<SocialUserData>();
        userData->Load();
    } else {
        Log::Info("MirtelSocial. Cannot find SocialUserDataAvailable");
        userData.reset();
    }
}

void MirtelSocial::OnActivated() {
    // Repeats what OnCreated does, so Instance() returns the component that was created or
    // activated last.
    instance = this;
}

void MirtelSocial::OnFirstFrame() {
    KeepAcrossLoads(Object());
    lastInternetState = Network::IsReachable();
}

}  // namespace vallundo
