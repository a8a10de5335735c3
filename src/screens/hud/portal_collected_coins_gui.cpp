/*
 * Keeps the portal's coin label in step with the player's flags and hands the HUD back to the
 * run's panels afterwards. Showing or activating the counter forgets the cached count and redraws
 * at once; from then on Tick polls for changes. Tick also asks the track manager whether the
 * player is still inside, and on leaving starts the outro and brings the score and mission panels
 * back.
 */
#include "screens/hud/portal_collected_coins_gui.h"

#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "challenges/gui/mob_gui.h"
#include "character/char_helper.h"
#include "core/text/string_util.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "screens/hud/hud_widgets.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(PortalCollectedCoinsGUI);

void PortalCollectedCoinsGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
}

void PortalCollectedCoinsGUI::Initialize() {
    transition = GetComponent<GUI3DTransition>();
    if (!text) {
        text = GetComponentInChildren<GUI3DText>();
    }
}

void PortalCollectedCoinsGUI::Show() {
    Instance();
    // A count of 0 differs from -1, so the label is rewritten even before the first coin;
    // otherwise it could keep the number of an earlier visit.
    lastCoins = -1;
    UpdateCoins();
    if (transition) {
        transition->StartIntroTransition();
    }
}

void PortalCollectedCoinsGUI::Hide() {
    Instance();
    if (transition && transition->CurrentState != GUI3DTransition::States::Hide &&
        transition->CurrentState != GUI3DTransition::States::Outro) {
        transition->StartOutroTransition();
    }
}

void PortalCollectedCoinsGUI::ShowRunPanels() {
    if (ScoreGUI::IsAvailable()) {
        ScoreGUI::Instance()->Show();
    }
    // Each shows itself only in a challenge that has it.
    if (MobMissionInGameGUI* mission = MobMissionInGameGUI::instance.Get()) {
        mission->Show();
    }
    if (MobTimeGUI::IsAvailable()) {
        MobTimeGUI::Instance()->Show();
    }
}

bool PortalCollectedCoinsGUI::Shown() const {
    return transition && transition->CurrentState != GUI3DTransition::States::Hide &&
           transition->CurrentState != GUI3DTransition::States::Outro;
}

void PortalCollectedCoinsGUI::UpdateCoins() {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    // Leaves lastCoins untouched, so the count is drawn on a later tick once the player and flags
    // exist.
    if (player == nullptr || player->GetFlags() == nullptr || !text) {
        return;
    }
    const int coins = player->GetFlags()->collectedCoinsPortal;
    if (coins != lastCoins) {
        // With its thousands set apart, as the HUD's other counts.
        text->SetText(StringUtil::FormatNumbers(coins));
        lastCoins = coins;
    }
}

void PortalCollectedCoinsGUI::OnActivated() {
    Instance();
    lastCoins = -1;
    UpdateCoins();
}

void PortalCollectedCoinsGUI::Tick() {
    // However the cave was left, a new run among them, the count belongs to the cave alone and the score comes back.
    const bool inCave = TrackManager::IsAvailable() && TrackManager::Instance()->InsidePortal();
    // A missing track manager counts as outside. Once the outro has begun Shown() is false, so the
    // panels are brought back once per exit and not every frame.
    if (!inCave && Shown()) {
        Hide();
        ShowRunPanels();
        return;
    }
    UpdateCoins();
}

}  // namespace vallundo
