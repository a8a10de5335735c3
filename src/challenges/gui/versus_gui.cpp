/*
 * Runs the interface of the versus races: start lights, positions bar, result rows, reward, stage
 * browser with its popups, and the count of attempts left. The race widgets are not told when a
 * race starts or ends; they ask VersusManager through Referee() on their ticks and show or hide
 * themselves accordingly. Screens hand over by passing a transition name to RunTransition, and the
 * result and reward screens accept a press only while no transition or popup is in the way. The
 * stage browser stores its choice in LevelStartPreferences before it starts a run, and the result
 * screen and attempts counter read the match to reply to from there.
 */
#include "challenges/gui/versus_gui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/sound_manager.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_head_animation.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recording_player.h"
#include "challenges/gui/versus_screens.h"
#include "challenges/versus_list_manager.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "character/char_helper.h"
#include "core/layer_utils.h"
#include "core/save/game_data.h"
#include "core/startup/loader.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/platform/web_request.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "run/level_start_preferences.h"
#include "run/missions/mission.h"
#include "run/pause_manager.h"
#include "screens/menu/play_buttons.h"
#include "screens/menu/reward_gui.h"
#include "shop/catalog/item_info.h"
#include "shop/gui/shop_gui.h"
#include "shop/incentives/priority_evaluators.h"
#include "shop/shop.h"
#include "track/generators/versus_track_generator.h"

namespace vallundo {
namespace {

using namespace VersusScreens;

constexpr float HEAD_SCALE = 45.0f;   ///< Layout units per metre of a head on a row.
constexpr float FADE_SECONDS = 0.3f;  ///< Into the next stage.
constexpr std::string_view HEAD_CONTROLLER = "Animators/PlayerHead";
constexpr std::string_view RESULT_SHEET = "VersusResultScreen";

// Gives null where there is no manager. Callers treat null as "no race", which lets the widgets
// live in scenes without a referee.
VersusManager* Referee() {
    return VersusManager::IsAvailable() ? VersusManager::Instance() : nullptr;
}

/// A widget that pops out is switched off once its transition has stopped moving.
void SwitchOffWhenSettled(SceneObject* widget, const GUI3DTransition* transition) {
    // A missing transition counts as settled, so a widget without one goes off on the first call.
    // One that is still popping out stays on and has to be asked about again on a later tick.
    const bool moving = transition != nullptr && transition->IsMoving();
    if (widget != nullptr && widget->ActiveSelf() && !moving) {
        widget->SetActive(false);
    }
}

// Mouse, Return and pad count alike. The pad is asked last, and not at all when one of the others
// has already answered.
bool FirePressed() {
    return Input::WasPressed(MouseButton::Left) || Input::WasPressed(Key::Return) || GUI3DPadController::CheckPadFire();
}

bool TransitionBusy() {
    // With no manager to run a transition the answer is "busy", so the screens ignore presses
    // instead of asking for a change that nothing could carry out.
    if (!GUI3DManager::IsAvailable()) {
        return true;
    }
    const GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
    return transitions == nullptr || transitions->ExecutingTransition();
}

// Keeps a press meant for a popup from also moving on the screen beneath it. Without a popup
// manager nothing is covering the screen.
bool PopupShown() {
    const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    return popups != nullptr && popups->IsShowingPopup();
}

std::string CharacterName(int characterId) {
    // The shop must already exist, as its instance is used unchecked. An id that the catalogue
    // does not know still gets a name to print.
    const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(characterId);
    return item != nullptr ? item->Name : "Rival";
}

void SetPicture(GUI3DObject* picture, std::string_view group, std::string_view name) {
    if (picture == nullptr) {
        return;
    }
    const GUI3DSkinType skin = GUI3DGlobalParameters::Instance().GetSkinType(group, name);
    // A name without a skin leaves the picture with the material it had.
    if (skin != GUI3DSkinType::None) {
        picture->RefreshMaterial(skin);
    }
}

/// An icon without a picture is left as it is.
void SetMissionIcon(GUI3DObject* icon, MissionIconType type) {
    if (icon == nullptr || type == MissionIconType::None) {
        return;
    }
    // Cleared before the new skin is applied, so that an icon used for several stages does not
    // carry over the size of the last picture.
    icon->ObjectSize = Vec2(0.0f);
    SetPicture(icon, "Mission_Icons", MissionIconFactory::GetSkinId(type));
}

}  // namespace

REGISTER_COMPONENT(VersusSemaphoreGUI);
REGISTER_COMPONENT(VersusPositionsGUI);
REGISTER_COMPONENT(VersusResultScreen);
REGISTER_COMPONENT(VersusResultPosition);
REGISTER_COMPONENT(VersusResultPlayerArrow);
REGISTER_COMPONENT(VersusReward);
REGISTER_COMPONENT(VersusSinglePlayerGUI);
REGISTER_COMPONENT(GUI3DScreensFromTemplates);
REGISTER_COMPONENT(VersusAttemptsLeftGUI);
REGISTER_COMPONENT(VersusSinglePlayerRequirementsPopup);
REGISTER_COMPONENT(VersusSinglePlayerAvailablePopup);

// The start lights.

void VersusSemaphoreGUI::Describe(Fields& fields) {
    fields.Add("lights", lights);
    fields.Add("transition", transition);
    fields.Add("redLights", redLights);
    fields.Add("yellowLights", yellowLights);
    fields.Add("greenLights", greenLights);
}

void VersusSemaphoreGUI::Initialize() {
    // A wrong count is logged and nothing more. UpdateLights bounds its loop by the list as well
    // as by LIGHTS_COUNT, so a short list means missing lamps, not a read past its end.
    if (redLights.size() != LIGHTS_COUNT || yellowLights.size() != LIGHTS_COUNT || greenLights.size() != LIGHTS_COUNT) {
        Log::Error("Missing lights!");
    }
}

void VersusSemaphoreGUI::Show() {
    showing = true;
    if (lights) {
        lights->SetActive(true);
    }
    // Resets the lamps without a sound. It also records red as the last state, so the first ticks
    // of the countdown, still all red, find no change and stay silent.
    UpdateLights(LightState::Red, LightState::Red, LightState::Red, false);
    if (transition) {
        transition->StartIntroTransition();
    }
}

// With a transition the lights stay on while they pop out, and Tick switches them off through
// HideWhenSettled. Clearing the flag is what sends Tick down that path.
void VersusSemaphoreGUI::Hide() {
    showing = false;
    if (transition) {
        transition->StartOutroTransition();
    } else if (lights) {
        lights->SetActive(false);
    }
}

void VersusSemaphoreGUI::Tick() {
    if (!showing) {
        HideWhenSettled();
        return;
    }
    const VersusManager* referee = Referee();
    // The race was left or ended while the lights were still up.
    if (referee == nullptr || !referee->IsVersusActive()) {
        Hide();
        return;
    }
    // The start delay runs down, so the bands below are passed from top to bottom. At 0.6 the
    // outer and inner lamps are yellow and the centre is red; below 0.25 the whole row is green.
    // When no band is skipped, that gives three countdown sounds and one start sound.
    const float n = referee->StartDelayTimeNormalized();
    using enum LightState;
    if (n >= 1.0f) {
        UpdateLights(Red, Red, Red, true);
    } else if (n >= 0.75f) {
        UpdateLights(Yellow, Red, Red, true);
    } else if (n >= 0.5f) {
        UpdateLights(Yellow, Yellow, Red, true);
    } else if (n >= 0.25f) {
        UpdateLights(Yellow, Yellow, Yellow, true);
    } else {
        UpdateLights(Green, Green, Green, true);
    }
    // Green is already lit during the last quarter of the delay. The lights leave when the delay
    // itself has run out.
    if (referee->StartDelayTime() <= 0.0f) {
        Hide();
    }
}

/// Outside a race, and once the lights have shrunk away, they are switched off.
void VersusSemaphoreGUI::HideWhenSettled() {
    SwitchOffWhenSettled(lights.Get(), transition.Get());
}

// Sets the row from three states and plays a sound when one of them changed. Tick calls this
// continuously, so without the comparison with the old states the sound would restart on each
// tick.
void VersusSemaphoreGUI::UpdateLights(LightState outer, LightState inner, LightState centre, bool playSound) {
    if (playSound && (oldState1 != outer || oldState2 != inner || oldState3 != centre)) {
        const bool go = outer == LightState::Green && inner == LightState::Green && centre == LightState::Green;
        SoundManager::PlayFx(go ? SndIdInGame::SND_RACE_START : SndIdInGame::SND_RACE_COUNTDOWN);
    }
    // Three states cover five lamps, mirrored about the centre. Yellow, yellow, red gives yellow,
    // yellow, red, yellow, yellow.
    const LightState perLamp[LIGHTS_COUNT] = {outer, inner, centre, inner, outer};
    // A lamp is a separate object for each colour. Walking through the three lists switches on the
    // one that matches and switches off the other two in the same pass.
    const std::pair<LightState, std::vector<Ref<SceneObject>>*> colours[] = {
        {LightState::Green, &greenLights}, {LightState::Yellow, &yellowLights}, {LightState::Red, &redLights}};
    for (const auto& [colour, lamps] : colours) {
        for (std::size_t i = 0; i < lamps->size() && i < LIGHTS_COUNT; ++i) {
            if (SceneObject* lamp = (*lamps)[i].Get()) {
                lamp->SetActive(perLamp[i] == colour);
            }
        }
    }
    // Stored last, because the sound test above needs the previous states.
    oldState1 = outer;
    oldState2 = inner;
    oldState3 = centre;
}

// The positions bar.

void VersusPositionsGUI::Describe(Fields& fields) {
    fields.Add("bar", bar);
    fields.Add("transition", transition);
    fields.Add("player", player);
    fields.Add("ghost1", ghost1);
    fields.Add("ghost2", ghost2);
    fields.Add("ghost3", ghost3);
    fields.Add("halfWidth", halfWidth);
}

void VersusPositionsGUI::Tick() {
    UpdatePositions();
}

// Works out anew on each tick whether a race is running and where everyone is, so no start or end
// event has to reach the bar.
void VersusPositionsGUI::UpdatePositions() {
    const VersusManager* referee = Referee();
    const bool racing = referee != nullptr && referee->IsVersusActive();
    if (!racing) {
        HideBar();
        return;
    }
    // The bar has to be active before its transition is asked to run, since HideBar switched it
    // off after the last race.
    if (bar && !bar->ActiveSelf()) {
        bar->SetActive(true);
    }
    if (transition) {
        // Asked for on each tick of a race, just as HideBar asks for the outro on each tick
        // outside one. No flag here remembers which was started, so the transition has to accept
        // repeated requests.
        transition->StartIntroTransition();
    }
    const PlayerAvatar* rider = CharHelper::GetAvatar();
    if (player) {
        // No distance means no marker: Place hides it when it is given an empty value.
        Place(*player, rider != nullptr
                           ? std::optional<float>(rider->GetPhysics()->lastChunkBelowHitInfo.pathDistanceAbsolute)
                           : std::nullopt);
    }
    // Stands in for the ghost list when there is no manager, so that the loop below hides the
    // markers by its usual path.
    const std::vector<Ref<GhostAvatar>> none;
    const std::vector<Ref<GhostAvatar>>& ghosts =
        GhostManager::IsAvailable() ? GhostManager::Instance()->GetGhosts() : none;
    const Ref<Transform>* markers[] = {&ghost1, &ghost2, &ghost3};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!*markers[i]) {
            continue;
        }
        // Markers beyond the number of ghosts get null and are hidden. With one ghost, the second
        // and third markers disappear.
        const GhostAvatar* ghost = i < ghosts.size() ? ghosts[i].Get() : nullptr;
        Place(**markers[i], ghost != nullptr && ghost->GetRecordingPlayer() != nullptr
                                ? std::optional<float>(ghost->GetRecordingPlayer()->travelledDistanceAbsolute)
                                : std::nullopt);
    }
}

/// Pops the bar out, then switches it off; without a transition it is switched off at once.
void VersusPositionsGUI::HideBar() {
    if (transition) {
        transition->StartOutroTransition();
    }
    SwitchOffWhenSettled(bar.Get(), transition.Get());
}

void VersusPositionsGUI::Place(Transform& marker, std::optional<float> distance) const {
    // Visibility is settled before the early return, so a racer without a distance loses its
    // marker even when there is no track generator.
    marker.Object().SetActive(distance.has_value());
    const VersusTrackGenerator* generator = VersusTrackGenerator::Instance();
    if (!distance || generator == nullptr) {
        return;
    }
    const auto start = static_cast<float>(generator->StartFlagPosition());
    const auto end = static_cast<float>(generator->EndFlagPosition());
    // Flags at the same spot would make the division below divide by zero, so the marker stays
    // where it is.
    if (end == start) {
        return;
    }
    Vec3 local = marker.LocalPosition();
    // Maps the way from start flag to end flag onto -halfWidth to +halfWidth. With flags at 100
    // and 1100, a distance of 350 and a half width of 200, the share is 0.25 and x is -100. The
    // clamp holds a racer who is before the start or past the finish at the bar's end.
    local.x = (2.0f * std::clamp((*distance - start) / (end - start), 0.0f, 1.0f) - 1.0f) * halfWidth;
    marker.SetLocalPosition(local);
}

// The result.

void VersusResultScreen::Describe(Fields& fields) {
    fields.Add("title", title);
    fields.Add("frame", frame);
    fields.Add("footer", footer);
    fields.Add("rowCount", rowCount);
    fields.Add("rowHeight", rowHeight);
}

// A race against one rival fills two of the card's rows: the rows left empty are cut from the card's foot, so the
// hint sits under the last racer. The first sizes are kept, as the screen comes back after every race.
void VersusResultScreen::FitCardToRows(int rows) {
    if (!frame) {
        return;
    }
    Transform& card = frame->GetTransform();
    // Taken on the first call alone. Read again after a cut, the "full" sizes would be the cut
    // ones, and the card would shrink further with each race.
    if (!fullCardKnown) {
        fullCardSize = frame->ObjectSize;
        fullCardPosition = card.LocalPosition();
        fullFooterPosition = footer ? footer->GetTransform().LocalPosition() : Vec3(0.0f);
        fullCardKnown = true;
    }
    // With 4 rows of height 60 and 2 racers the cut is 120: the card loses 120 in height and moves
    // up by 60, which keeps its top edge in place, while the footer moves up by the full 120. More
    // racers than rows cut nothing.
    const float cut = static_cast<float>(std::clamp(rowCount - rows, 0, rowCount)) * rowHeight;
    frame->ObjectSize = {fullCardSize.x, fullCardSize.y - cut};
    card.SetLocalPosition(fullCardPosition + Vec3(0.0f, cut / 2.0f, 0.0f));
    // Comes after ObjectSize is set, so that the mesh is built at the new size.
    frame->CreateMesh();
    if (footer) {
        footer->GetTransform().SetLocalPosition(fullFooterPosition + Vec3(0.0f, cut, 0.0f));
    }
}

void VersusResultScreen::OnActivated() {
    const VersusManager* referee = Referee();
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    // The sheet has to be loaded before the title is looked up in it.
    texts.Load(RESULT_SHEET);
    if (title) {
        // Without a referee the race counts as lost, here and in Tick.
        const bool won = referee != nullptr && referee->CurrentVersusWon();
        title->SetText(texts.GetText(RESULT_SHEET, won ? "TitleWon" : "TitleLost", "!BAD TEXT!"));
    }
    if (referee != nullptr) {
        FitCardToRows(referee->GetEndRacePositionsCount());
    }
}

// Waits for a fresh press, then picks the way on from the game mode and the outcome. While a reply
// is on its way to the server, waitingServer blocks further presses, so one win cannot send the
// reply twice.
void VersusResultScreen::Tick() {
    // A press while a transition still runs belongs to the screen before: it must not start a second one.
    if (waitingServer || TransitionBusy() || PopupShown() || !FirePressed()) {
        return;
    }
    const VersusManager* referee = Referee();
    const bool won = referee != nullptr && referee->CurrentVersusWon();
    switch (GameModeManager::GetMode()) {
        case GameMode::VersusSinglePlayer:
            RunTransition(won ? "GoVersusReward" : "GoTryAgain");
            break;
        case GameMode::VersusMultiplayerSendMatch:
            RunTransition(won ? "GoVersusMultiplayerSendMatch" : "GoTryAgain");
            break;
        // The win has to reach the server before this screen is left, so the way to the menu is
        // taken in the response. After a loss the retries decide: with 1 left the player may try
        // again, with 0 left, or without a match, the main menu loads.
        case GameMode::VersusMultiplayerReplyMatch: {
            const std::shared_ptr<VersusMatchData>& match = LevelStartPreferences::MatchData();
            if (won) {
                SendMatchReplyToServer();
            } else {
                RunTransition(match == nullptr || match->GetReceiverRetriesLeft() <= 0 ? "LoadMainMenu" : "GoTryAgain");
            }
            break;
        }
        default:
            break;
    }
}

void VersusResultScreen::SendMatchReplyToServer() {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    // Offline, nothing is sent and waitingServer stays false. The popup's Yes leads back here
    // through OnNoInternetPopupClose, so the check repeats until there is a connection or the
    // player gives up and goes to the menu.
    if (!Network::IsReachable()) {
        GUI3DPopupManager::PopupQueue request;
        request.PopupType = "ErrorRetry";
        request.Text = "No internet available, you need internet access to reply the match.";
        request.Title = "No Internet";
        request.Callback = {this, &VersusResultScreen::OnNoInternetPopupClose};
        popups->ShowPopup(request);
        return;
    }
    popups->ShowPopup("Processing", "Sending your reply...");
    // Set before the request is made. A response that arrived during the call would otherwise be
    // dropped by the guard in OnSendMatchReplyResponse.
    waitingServer = true;
    VersusMatchDataManager::SendMatchReplyToServer(LevelStartPreferences::MatchData(),
                                                   {this, &VersusResultScreen::OnSendMatchReplyResponse});
}

void VersusResultScreen::OnSendMatchReplyResponse(bool ok) {
    // Ignores a response that is no longer awaited, so a repeated one cannot start a second
    // transition.
    if (!waitingServer) {
        return;
    }
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        // Takes down the "Processing" popup first, so that the error below does not have to share
        // the screen with it.
        popups->CloseCurrentPopup(GUI3DPopupResult::No);
    }
    waitingServer = false;
    if (ok) {
        RunTransition("LoadMainMenu");
        return;
    }
    // After a failure the screen stays. As waitingServer is cleared, a press once the error is
    // closed sends the reply again.
    ShowError("NeedInternetToSendMatch", "NoInternetTitle");
}

void VersusResultScreen::OnNoInternetPopupClose(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes) {
        SendMatchReplyToServer();
    } else {
        RunTransition("LoadMainMenu");
    }
}

void VersusResultPosition::Describe(Fields& fields) {
    fields.Add("positionIndex", positionIndex);
    fields.Add("container", container);
    fields.Add("playerArrow", playerArrow);
    fields.Add("time", time);
    fields.Add("racerName", racerName);
    fields.Add("headContainer", headContainer);
}

// Cuts off rather than rounds: 83.456 gives 1 minute, 23 seconds and 45 hundredths, "1:23.45".
// Minutes are not split into hours, so 3600 seconds read "60:00.00".
std::string VersusResultPosition::FormatTime(float seconds) {
    const auto minutes = static_cast<int>(seconds / 60.0f);
    const int wholeSeconds = static_cast<int>(seconds) % 60;
    const int hundredths = static_cast<int>(seconds * 100.0f) % 100;
    return fmt::format("{}:{:02}.{:02}", minutes, wholeSeconds, hundredths);
}

// Refills the row on each tick once the race is finished, so entries that change while the ranking
// is on view are picked up. Before the finish the row is left alone.
void VersusResultPosition::Tick() {
    const VersusManager* referee = Referee();
    if (referee == nullptr || !referee->CurrentVersusFinished()) {
        return;
    }
    // Rows are counted from 0: with 2 racers, rows 0 and 1 are shown and the others are hidden.
    const bool shown = positionIndex < referee->GetEndRacePositionsCount();
    if (container && container->ActiveSelf() != shown) {
        container->SetActive(shown);
    }
    if (!shown) {
        DestroyHead();
        return;
    }
    const VersusEndRacePosition* entry = referee->GetEndRacePosition(positionIndex);
    // The place is counted but has no entry, so no arrow or time may remain from an earlier race.
    if (entry == nullptr) {
        if (playerArrow) {
            playerArrow->SetActive(false);
        }
        if (time) {
            time->SetText("");
        }
        return;
    }
    if (time) {
        // Being out takes precedence over a time. A racer still alive with a time of 0 or less has
        // no result yet and gets the dashes.
        time->SetText(!entry->alive ? "OUT" : entry->time > 0.0f ? FormatTime(entry->time) : "-:--:--");
    }
    if (racerName) {
        // Character id 0 marks an empty slot, which gets a blank name and, in UpdateHead, no head.
        racerName->SetText(entry->isPlayer                                  ? "You"
                           : entry->ghost && entry->ghost->characterId != 0 ? CharacterName(entry->ghost->characterId)
                                                                            : "");
    }
    if (playerArrow && playerArrow->ActiveSelf() != entry->isPlayer) {
        playerArrow->SetActive(entry->isPlayer);
    }
    // Heads are kept from tick to tick and rebuilt when the row passes between player and ghost,
    // or to a ghost of another look. A ghost row without a description counts as another look on
    // each tick, but UpdateHead returns before building anything for it.
    const bool otherLook =
        (entry->isPlayer != currentHeadIsPlayer) ||
        (!entry->isPlayer && (!currentHeadGhost || !entry->ghost || !currentHeadGhost->SameLook(*entry->ghost)));
    // The second test builds a head that was destroyed while its row was hidden. A build that
    // failed is not repeated for the same look.
    if (otherLook || (!head && !headFailed)) {
        UpdateHead(entry->isPlayer, entry->ghost);
    }
}

// The head goes with the screen. As the reference is then null, the next time the row is shown
// Tick builds a new one.
void VersusResultPosition::OnDeactivated() {
    DestroyHead();
}

void VersusResultPosition::DestroyHead() {
    if (head) {
        vallundo::Destroy(head.Get());
    }
    // Cleared along with the object, because Tick reads a null head as "build one".
    head = nullptr;
}

void VersusResultPosition::UpdateHead(bool isPlayer, const std::optional<GhostAvatarDescription>& ghost) {
    DestroyHead();
    // Recorded before the early returns, so that Tick compares the next entry with what was last
    // asked for, whether or not a head came of it.
    currentHeadIsPlayer = isPlayer;
    currentHeadGhost = ghost;
    // A new request gets a new chance. The early return below leaves this false, so a row whose
    // CharBuilder is not available yet tries again on later ticks.
    headFailed = false;
    // An empty slot has no head, and building none is no error.
    if (!headContainer || !CharBuilder::IsAvailable() || (!isPlayer && (!ghost || ghost->characterId == 0))) {
        return;
    }
    // Built in the container itself and sized there, 45 times a model's metres to the row's units, so that the
    // head moves, scales and hides with its row.
    const CharBuilder& builder = *CharBuilder::Instance();
    AvatarHead* built = isPlayer ? builder.BuildPlayerHead(headContainer.Get(), nullptr, true, true)
                                 : builder.BuildGhostHead(*ghost, headContainer.Get(), nullptr, true, true);
    if (built == nullptr) {
        // Stops Tick from repeating the failed build on each tick; a change of look clears it
        // again.
        headFailed = true;
        return;
    }
    head = &built->Object();
    Transform& transform = head->GetTransform();
    // The offset is in the model's metres and is scaled like the head itself: 0.1 becomes 4.5
    // units on the row. The half turn about the vertical axis makes the head face the other way.
    transform.SetLocalPose(UP * built->guiVerticalOffset * HEAD_SCALE, Euler(0.0f, 180.0f, 0.0f));
    transform.SetLocalScale(Vec3(HEAD_SCALE * built->guiScale));
    // Done once the head is complete, and recursively, so that its child parts are moved to the
    // GUI layer along with the root.
    LayerUtils::SetLayerRecursively(&transform, LayerConstants::LAYER_GUI);
    // Only the model and its face stay: the run's hero must not drive a face on the ranking.
    if (PlayerAvatarHeadAnimation* faces = head->GetComponent<PlayerAvatarHeadAnimation>()) {
        DestroyImmediate(faces);
    }
    // The offset and scale have been read by now. After the next two lines the component is gone
    // and the object may be reached through head alone.
    built->Clean();
    DestroyImmediate(built);
    SetIdleFace();
}

void VersusResultPosition::SetIdleFace() {
    // The face at rest: no fright, no pain, no grin.
    Animator* face = head->GetComponent<Animator>();
    // Uses the animator that the head came with, or else adds one with the shared controller. If
    // neither is to be had, the face stays as it was modelled.
    if (face == nullptr && AnimatorGraph::Exists(HEAD_CONTROLLER)) {
        face = &head->AddComponent<Animator>();
        face->SetGraph(AnimatorGraph::Load(HEAD_CONTROLLER));
    }
    if (face == nullptr) {
        return;
    }
    face->SetInt("randomNormal", 0);
    face->SetInt("randomTerror", -1);
    for (const char* flag : {"terror", "impact", "dead", "happy"}) {
        face->SetBool(flag, false);
    }
}

void VersusResultPlayerArrow::Describe(Fields& fields) {
    fields.Add("direction", direction);
    fields.Add("speed", speed);
    fields.Add("length", length);
}

void VersusResultPlayerArrow::OnCreated() {
    // Kept from before the first move. Tick places the arrow relative to this point and not to its
    // last position, so no error builds up.
    startLocalPosition = GetTransform().LocalPosition();
}

void VersusResultPlayerArrow::Tick() {
    // Makes an even swing to and fro from the clock alone. With a length of 10, x runs from 0 to
    // 40 and the offset d goes -10, 0, 10, 0 at x = 0, 10, 20, 30. At a speed of 20 one full swing
    // takes 2 seconds. The length must not be 0, as the remainder would then not be a number.
    const float x = std::fmod(Time::GameTime() * speed, 4.0f * length);
    const float d = 2.0f * length - std::abs(x - 2.0f * length) - length;
    GetTransform().SetLocalPosition(startLocalPosition + direction * d);
}

// The reward.

void VersusReward::Describe(Fields& fields) {
    fields.Add("reward", reward);
}

void VersusReward::OnActivated() {
    // Noted before the early return, so that the short wait in Tick also holds when there is no
    // stage to show a reward for.
    shownAt = Time::RealTime();
    const VersusManager* referee = Referee();
    const std::shared_ptr<VersusSinglePlayerData> stage =
        referee != nullptr ? referee->CurrentVersusSinglePlayer() : nullptr;
    if (stage == nullptr) {
        return;
    }
    // A stage has two rewards: the first for beating it the first time, the second for beating it
    // again.
    const VersusRewardData& paid = referee->CurrentVersusWonFirstTime() ? stage->reward1 : stage->reward2;
    if (reward) {
        reward->ShowReward(paid.rewardType, paid.itemId, paid.amount);
    }
}

void VersusReward::Tick() {
    // A click that closed the result screen must not close this one too.
    if (Time::RealTime() - shownAt < 0.3f || TransitionBusy() || PopupShown() || !FirePressed()) {
        return;
    }
    RunTransition("GoPlayNext");
}

// The stage browser.

void VersusSinglePlayerGUI::Describe(Fields& fields) {
    fields.Add("stageText", stageText);
    fields.Add("rivalsText", rivalsText);
    fields.Add("ghosts1", ghosts1);
    fields.Add("ghosts2", ghosts2);
    fields.Add("ghosts3", ghosts3);
    fields.Add("requirementsText", requirementsText);
    fields.Add("weatherIcon", weatherIcon);
    fields.Add("vehicleIcon", vehicleIcon);
    fields.Add("nextStageButton", nextStageButton);
    fields.Add("prevStageButton", prevStageButton);
    fields.Add("raceButton", raceButton);
    fields.Add("raceDisabledButton", raceDisabledButton);
    fields.Add("requirementsValidColor", requirementsValidColor);
    fields.Add("requirementsInvalidColor", requirementsInvalidColor);
}

// Also used by the popup that announces a stage. The saved stage can lie past the end of the list:
// with 20 stages and a saved value of 20, the last one, index 19, is given.
std::shared_ptr<VersusSinglePlayerData> VersusSinglePlayerGUI::NextVersusSinglePlayer() {
    const auto& stages = VersusListManager::Stages();
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower one.
    if (stages.empty()) {
        return nullptr;
    }
    const int index = std::clamp(GameData::Instance()->VersusSinglePlayerStage, 0, static_cast<int>(stages.size()) - 1);
    return stages[index];
}

// Each handler added here is removed in OnDestroyed with the same object and method, so a new
// button needs a line in both.
void VersusSinglePlayerGUI::OnCreated() {
    if (nextStageButton) {
        nextStageButton->ClickEvent.Add({this, &VersusSinglePlayerGUI::OnNextStage});
    }
    if (prevStageButton) {
        prevStageButton->ClickEvent.Add({this, &VersusSinglePlayerGUI::OnPrevStage});
    }
    if (raceButton) {
        raceButton->ClickEvent.Add({this, &VersusSinglePlayerGUI::OnRaceClick});
    }
    if (raceDisabledButton) {
        raceDisabledButton->ClickEvent.Add({this, &VersusSinglePlayerGUI::OnRaceDisabledClick});
    }
}

// A button that outlived this screen would otherwise call into a destroyed object.
void VersusSinglePlayerGUI::OnDestroyed() {
    if (nextStageButton) {
        nextStageButton->ClickEvent.Remove({this, &VersusSinglePlayerGUI::OnNextStage});
    }
    if (prevStageButton) {
        prevStageButton->ClickEvent.Remove({this, &VersusSinglePlayerGUI::OnPrevStage});
    }
    if (raceButton) {
        raceButton->ClickEvent.Remove({this, &VersusSinglePlayerGUI::OnRaceClick});
    }
    if (raceDisabledButton) {
        raceDisabledButton->ClickEvent.Remove({this, &VersusSinglePlayerGUI::OnRaceDisabledClick});
    }
}

// Opens on the player's saved stage, not on the one last browsed to.
void VersusSinglePlayerGUI::OnActivated() {
    // Screens are switched on once as their scene starts; only a screen that is being shown takes the pad.
    const GUI3D* screen = GetComponentInParent<GUI3D>();
    if (screen == nullptr || !screen->IsShowing()) {
        return;
    }
    allVersus = VersusListManager::Stages();
    // The empty list first, so that the clamp below has a range.
    if (allVersus.empty()) {
        versusData = nullptr;
        versusIndex = 0;
    } else {
        versusIndex =
            std::clamp(GameData::Instance()->VersusSinglePlayerStage, 0, static_cast<int>(allVersus.size()) - 1);
        versusData = allVersus[versusIndex];
    }
    UpdateVersus();
    // Follows UpdateVersus, which decides whether the race button is active. A stage that cannot
    // be raced leaves the pad's selection alone.
    if (raceButton && raceButton->Object().ActiveSelf() && GUI3DPadController::IsAvailable()) {
        GUI3DPadController::Instance()->ForceSelect(*raceButton);
    }
}

// Redraws the whole screen from versusData and versusIndex. Whoever changes one has to change the
// other before calling this, since the texts use the first and the arrows the second.
void VersusSinglePlayerGUI::UpdateVersus() {
    if (versusData == nullptr) {
        if (stageText) {
            stageText->SetText("");
        }
        for (GUI3DButton* button : {raceButton.Get(), raceDisabledButton.Get()}) {
            if (button != nullptr) {
                button->Object().SetActive(false);
            }
        }
        return;
    }
    const VersusSinglePlayerData& stage = *versusData;
    if (stageText) {
        stageText->SetText(fmt::format("STAGE {}", stage.stageNumber));
    }
    if (rivalsText) {
        std::string names;
        for (const GhostAvatarDescription& ghost : stage.ghosts) {
            // The separator is added before a name and not after it, so none is left hanging: one
            // ghost reads "1 rival: A", two read "2 rivals: A, B".
            names += names.empty() ? "" : ", ";
            names += CharacterName(ghost.characterId);
        }
        rivalsText->SetText(
            fmt::format("{} {}: {}", stage.ghosts.size(), stage.ghosts.size() == 1 ? "rival" : "rivals", names));
    }
    UpdateGhosts(stage);
    const bool valid = stage.ValidateRequirements();
    if (requirementsText) {
        requirementsText->Color = valid ? requirementsValidColor : requirementsInvalidColor;
        requirementsText->SetText(stage.GetRequirementDescription());
        // The colour reaches the text's material only when the text is refreshed.
        requirementsText->RefreshText();
    }
    // Two separate conditions: the requirement colours the text above, while racing also needs the
    // stage to be unlocked. One of the two race buttons is on at a time, and the disabled one
    // still takes clicks, to explain what is lacking.
    const bool canRace = valid && stage.ValidateStageAvailable();
    if (raceButton) {
        raceButton->Object().SetActive(canRace);
    }
    if (raceDisabledButton) {
        raceDisabledButton->Object().SetActive(!canRace);
    }
    SetMissionIcon(weatherIcon.Get(), WeatherIcon(stage.track.weather));
    SetMissionIcon(vehicleIcon.Get(), VehicleIcon(stage.track.vehicle));
    if (nextStageButton) {
        // On the first stage the previous button is off, on the last the next one; with a single
        // stage both are.
        nextStageButton->SetEnable(versusIndex + 1 < static_cast<int>(allVersus.size()));
    }
    if (prevStageButton) {
        prevStageButton->SetEnable(versusIndex > 0);
    }
}

void VersusSinglePlayerGUI::OnNextStage(const GUI3DOnClickEvent&) {
    // Checks the range itself and does not lean on the button's state. The index is raised inside
    // the access, so index and data move together.
    if (versusIndex + 1 < static_cast<int>(allVersus.size())) {
        versusData = allVersus[++versusIndex];
        UpdateVersus();
    }
}

void VersusSinglePlayerGUI::OnPrevStage(const GUI3DOnClickEvent&) {
    if (versusIndex > 0 && versusIndex - 1 < static_cast<int>(allVersus.size())) {
        versusData = allVersus[--versusIndex];
        UpdateVersus();
    }
}

void VersusSinglePlayerGUI::OnRaceClick(const GUI3DOnClickEvent&) {
    // Asked again at the click, so the decision does not rest on what held when the buttons were
    // last refreshed.
    if (versusData == nullptr || !versusData->ValidateRequirements() || !versusData->ValidateStageAvailable()) {
        return;
    }
    // Stored before either path below, because both the reset run and the newly loaded scene start
    // after this method has chosen the stage.
    LevelStartPreferences::SelectVersusSinglerPlayer(versusData);
    if (SceneUtils::IsCurrentSceneInGame() && GameModeManager::GetMode() == GameMode::VersusSinglePlayer) {
        // Straight on in the run: a white flash hides the rebuilt track.
        RunTransition("GoHud");
        ScreenFade::SetFadeColor(Color::WHITE);
        ScreenFade::FadeOut(FADE_SECONDS, {this, &VersusSinglePlayerGUI::OnFadeOutCompleteReset});
        return;
    }
    FadeMenuMusic();
    // From the menu, or from a run of another mode, the game scene is loaded instead of reset.
    RunTransition("LoadInGame");
}

// Called when the flash covers the screen. The pause is lifted before the run is reset, and the
// fade back comes last, outside the checks, so the screen does not stay white when one of the
// managers is absent.
void VersusSinglePlayerGUI::OnFadeOutCompleteReset() {
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(false);
    }
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->Reset();
    }
    ScreenFade::FadeIn(FADE_SECONDS);
}

void VersusSinglePlayerGUI::UpdateGhosts(const VersusSinglePlayerData& stage) {
    // Clears all three layouts first, since the stage shown before may have used another one.
    for (const std::vector<Ref<GUI3DObject>>* group : {&ghosts1, &ghosts2, &ghosts3}) {
        for (const Ref<GUI3DObject>& picture : *group) {
            if (picture) {
                picture->Object().SetActive(false);
            }
        }
    }
    const std::size_t count = stage.ghosts.size();
    if (count == 0) {
        return;
    }
    // There is a layout for one, for two and for three rivals. More than three use the last one,
    // and the loop then shows the first three.
    const std::vector<Ref<GUI3DObject>>& group = count == 1 ? ghosts1 : count == 2 ? ghosts2 : ghosts3;
    for (std::size_t k = 0; k < 3 && k < count && k < group.size(); ++k) {
        GUI3DObject* picture = group[k].Get();
        const std::shared_ptr<ItemInfo> character = Shop::Instance()->GetItem(stage.ghosts[k].characterId);
        // An empty slot keeps its picture switched off.
        if (picture == nullptr || stage.ghosts[k].characterId == 0) {
            continue;
        }
        picture->Object().SetActive(true);
        if (character != nullptr) {
            picture->ObjectSize = Vec2(0.0f);
            SetPicture(picture, character->PictureGroup, character->PictureName);
        }
    }
}

void VersusSinglePlayerGUI::OnRaceDisabledClick(const GUI3DOnClickEvent&) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (versusData == nullptr || popups == nullptr) {
        return;
    }
    // The stage travels as the popup's first parameter. The popup reads it back by its exact type,
    // so changing the pointer type here means changing it there too.
    popups->ShowPopup("VersusSinglePlayerRequirements", {this, &VersusSinglePlayerGUI::OnValidRequirementsPopupClose},
                      {versusData});
}

// Goes on only if the stage is unlocked but its requirement is still unmet. A Yes given when there
// is nothing left to fulfil therefore leads nowhere.
void VersusSinglePlayerGUI::OnValidRequirementsPopupClose(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || versusData == nullptr || !versusData->ValidateStageAvailable() ||
        versusData->ValidateRequirements()) {
        return;
    }
    if (versusData->requirements.requirement == VersusRequirementType::PlayerLevel) {
        // A level is earned in a normal run, the tutorial first for a player who has never played.
        StartRun(false);
        FadeMenuMusic();
        RunTransition("LoadInGame");
        return;
    }
    if (GUI3DManager::IsAvailable()) {
        GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
        if (transitions != nullptr) {
            // The shop's tab is chosen in the callback, when the transition has ended, and not
            // right after asking for it.
            transitions->ExecuteTransition("GoShop", {this, &VersusSinglePlayerGUI::OnTransitionEndSwitchToShopItem});
        }
    }
}

void VersusSinglePlayerGUI::OnTransitionEndSwitchToShopItem(bool success) {
    if (!success || versusData == nullptr || !ShopGUI::IsAvailable()) {
        return;
    }
    // A requirement without an item leaves the shop on whatever it is showing.
    if (const std::shared_ptr<ItemInfo> item = versusData->GetItemInfoForRequirement()) {
        ShopGUI::Instance()->ShowTab(ShopGUI::ShopTab::Upgrades, item->Id);
    }
}

// The requirements popup.

void VersusSinglePlayerRequirementsPopup::Describe(Fields& fields) {
    fields.Add("icon", icon);
    fields.Add("text", text);
    fields.Add("okButton", okButton);
    fields.Add("closeButton", closeButton);
    fields.Add("openShopButton", openShopButton);
    fields.Add("playSurvivalButton", playSurvivalButton);
}

void VersusSinglePlayerRequirementsPopup::OnCreated() {
    popup = GetComponent<GUI3DPopup>();
    // Both buttons close the popup with Yes. They need no separate handlers, because the stage
    // browser looks at the requirement again to decide between a run and the shop.
    for (GUI3DButton* button : {openShopButton.Get(), playSurvivalButton.Get()}) {
        if (button != nullptr) {
            button->ClickEvent.Add({this, &VersusSinglePlayerRequirementsPopup::OnChoice});
        }
    }
}

void VersusSinglePlayerRequirementsPopup::OnActivated() {
    // An activation without the popup being shown, or without parameters, leaves the contents
    // untouched.
    if (!popup || !popup->IsShowing() || popup->Params.empty()) {
        return;
    }
    // Given a pointer, any_cast returns null for a parameter of another type instead of throwing.
    const auto* stage = std::any_cast<std::shared_ptr<VersusSinglePlayerData>>(&popup->Params.front());
    if (stage != nullptr && *stage != nullptr) {
        ShowRequirements(**stage);
    }
}

void VersusSinglePlayerRequirementsPopup::ShowRequirements(const VersusSinglePlayerData& stage) {
    const auto show = [](GUI3DButton* button, bool shown) {
        if (button != nullptr) {
            button->Object().SetActive(shown);
        }
    };
    if (icon) {
        icon->ObjectSize = Vec2(0.0f);
    }
    // Tested first: for a locked stage the previous stage matters more than the requirement, which
    // is not mentioned until the stage is unlocked.
    if (!stage.ValidateStageAvailable()) {
        if (text) {
            text->SetText("You must complete the previous Stage first!");
        }
        SetPicture(icon.Get(), "MainMenu_Icons", "Versus");
        return;
    }
    // Nothing is lacking, so OK is the one button left and the ways to the shop or a run are taken
    // away.
    if (stage.ValidateRequirements()) {
        show(closeButton.Get(), false);
        show(openShopButton.Get(), false);
        show(playSurvivalButton.Get(), false);
        show(okButton.Get(), true);
        return;
    }
    // Splits the unmet requirements in two: a player level leads to a survival run and gets the
    // extra line of text, anything else leads to the shop. The two buttons below are thus never
    // shown together.
    const bool level = stage.requirements.requirement == VersusRequirementType::PlayerLevel;
    if (text) {
        text->SetText(stage.GetRequirementDescription() + (level ? "\nPlay Survival to level up!" : ""));
    }
    const auto [group, name] = stage.GetRequirementIcon();
    SetPicture(icon.Get(), group, name);
    show(closeButton.Get(), true);
    show(okButton.Get(), false);
    show(openShopButton.Get(), !level);
    show(playSurvivalButton.Get(), level);
}

void VersusSinglePlayerRequirementsPopup::OnChoice(const GUI3DOnClickEvent&) {
    if (popup) {
        popup->Close(GUI3DPopupResult::Yes);
    }
}

void VersusSinglePlayerAvailablePopup::OnCreated() {
    popup = GetComponent<GUI3DPopup>();
}

void VersusSinglePlayerAvailablePopup::OnActivated() {
    const std::shared_ptr<VersusSinglePlayerData> stage = VersusSinglePlayerGUI::NextVersusSinglePlayer();
    // The stage is noted as announced only if the popup is really on show, not on an activation
    // that comes without it. The number is kept in a static member, so it outlasts this popup.
    if (popup && popup->IsShowing() && stage != nullptr) {
        VersusSinglePlayerAvailableEvaluator::lastStageAvailableShown = stage->stageNumber;
    }
}

// The attempts left.

void VersusAttemptsLeftGUI::Describe(Fields& fields) {
    fields.Add("transition", transition);
    fields.Add("counter", counter);
}

void VersusAttemptsLeftGUI::OnActivated() {
    // The counter concerns replies to a match alone; in other modes its transition is not started.
    if (GameModeManager::GetMode() != GameMode::VersusMultiplayerReplyMatch ||
        LevelStartPreferences::MatchData() == nullptr) {
        return;
    }
    if (transition) {
        transition->StartIntroTransition();
    }
    UpdateCounter();
}

// Polls the match, so a retry used up during the run shows without anyone having to report it.
void VersusAttemptsLeftGUI::Tick() {
    if (GameModeManager::GetMode() == GameMode::VersusMultiplayerReplyMatch) {
        UpdateCounter();
    }
}

void VersusAttemptsLeftGUI::UpdateCounter() {
    const std::shared_ptr<VersusMatchData>& match = LevelStartPreferences::MatchData();
    // Without a match the counter is blank, not "0".
    const std::string left = match != nullptr ? std::to_string(match->GetReceiverRetriesLeft()) : std::string();
    // The text is set when it differs, which spares refreshing it on each tick.
    if (counter && counter->Text != left) {
        counter->SetText(left);
    }
}

// Screens from templates.

void GUI3DScreensFromTemplates::Describe(Fields& fields) {
    fields.Add("screens", screens);
}

void GUI3DScreensFromTemplates::OnCreated() {
    for (const std::string& path : screens) {
        // A template that cannot be read is null, its fault logged: the other screens are made all the same.
        const SceneObject* found = Templates::Exists(path) ? Templates::Find(path) : nullptr;
        if (found == nullptr) {
            Log::Error("No screen template {}", path);
            // One bad path costs its own screen and no other.
            continue;
        }
        // Made as a child of this object, so the new screens share its place in the scene.
        SceneObject& made = Instantiate(*found, &GetTransform());
        // A manager that has already gathered its screens takes this one as well.
        GUI3D* screen = made.GetComponent<GUI3D>();
        if (screen != nullptr && GUI3DManager::IsInitialized()) {
            // Registered before it is initialised. Earlier in the start-up, when the manager is
            // not initialised yet, both steps are left out here.
            GUI3DManager::Instance()->Register(*screen);
            screen->Init();
        }
    }
}

}  // namespace vallundo
