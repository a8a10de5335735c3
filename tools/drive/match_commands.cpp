// Ways into the friend-match screens, which the shipped game keeps switched off, for looking at them.
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {
namespace {

Action ParseShowScreen(Arguments& arguments) {
    const std::string name = arguments.Word();
    return [name](Driver& driver) -> Status {
        GUI3DManager* manager = FindComponent<GUI3DManager>();
        if (manager == nullptr || manager->GetGUI(name) == nullptr) {
            return Status(Fail("the scene has no screen {}", name));
        }
        manager->Activate(name, true, true);
        return driver.RunFrames(1);
    };
}

/// The sender's view of a finished match, with the two times in milliseconds (0 for a friend who never finished).
Action ParseFinishedMatch(Arguments& arguments) {
    const int senderMs = arguments.Integer();
    const int receiverMs = arguments.Integer();
    return [senderMs, receiverMs](Driver& driver) -> Status {
        GUI3DPopupManager* popups = FindComponent<GUI3DPopupManager>();
        if (popups == nullptr) {
            return Status(Fail("the scene has no popup screen"));
        }
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = "drive";
        match->SenderId = "you";
        match->ReceiverId = "Cleo";
        match->SenderEndTimeMs = senderMs;
        match->SenderRetries = 2;
        match->ReceiverEndTimeMs = receiverMs;
        match->ReceiverRetries = receiverMs > 0 ? 1 : 2;
        popups->ShowPopup("VersusFinishedMatch", nullptr, {match});
        return driver.RunFrames(1);
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"show-screen", "NAME: show that screen at once, also one that the menus have no way into", ParseShowScreen},
    {"finished-match", "SENDER_MS RECEIVER_MS: show the sender's popup of a friend's finished match",
     ParseFinishedMatch},
});

const bool FIELDS_ADDED = AddStateFields({
    {"matches_waiting", [] { return Json(VersusMatchDataManager::IsWaiting()); }},
});

}  // namespace
}  // namespace vallundo
