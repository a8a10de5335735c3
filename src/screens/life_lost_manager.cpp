/*
 * Shows the player's lives when its screen comes in and, after a short wait, plays the outro of
 * the icon of the life lost. Activation centres the row, sets which icons are visible and listens
 * for the end of the screen's transition. That end starts the timer, and Tick counts it down and
 * sends the icon off once per activation. Reset has to run before the first activation, since it
 * reads the container's position that centring builds on.
 */
#include "screens/life_lost_manager.h"

#include "avatar/avatar_inventory.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(LifeLostManager);

void LifeLostManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Container", Container);
    fields.Add("Lives", Lives);
    fields.Add("LivesBG", LivesBG);
    fields.Add("WaitTime", WaitTime);
}

// Looks the avatar up only while none is held, and takes the inventory in the same step so that
// both belong to the same player. Without an avatar the next caller tries again.
void LifeLostManager::TakePlayer() {
    if (!player) {
        player = CharHelper::GetAvatar();
        playerInventory = player ? player->GetInventory() : nullptr;
    }
}

void LifeLostManager::Initialize() {
    TakePlayer();
}

void LifeLostManager::Reset() {
    if (!transition) {
        transition = GetComponent<GUI3DTransition>();
    }
    if (Container) {
        containerPos = Container->LocalPosition();
    }
    TakePlayer();
    if (playerInventory) {
        lastLives = playerInventory->GetLives();
        Centre(lastLives, playerInventory->GetMaxLives());
    }
}

void LifeLostManager::Centre(int lives, int maxLives) {
    // The icons from the first to the last shown, with the left one's x where none stands at 0.
    float most = 0.0f;
    float least = 0.0f;
    for (int i = 0; i < static_cast<int>(Lives.size()) && (i <= lives || i <= maxLives); ++i) {
        if (!Lives[i]) {
            continue;
        }
        const float x = Lives[i]->GetTransform().LocalPosition().x;
        most = most == 0.0f ? x : std::max(most, x);
        least = least == 0.0f ? x : std::min(least, x);
    }
    // Only x is computed here; y and z are those Reset read from the container. Icons reaching
    // from 100 to 300 give -100.
    containerPos.x = (most - least) * -0.5f;
    if (Container) {
        Container->SetLocalPosition(containerPos);
    }
}

void LifeLostManager::OnActivated() {
    if (!transition) {
        transition = GetComponent<GUI3DTransition>();
    }
    if (transition) {
        transition->TransitionEndEvent.Add({this, &LifeLostManager::OnTransitionEnd});
    }
    // True means that no icon is waiting to go, so Tick stays idle until the transition has ended.
    shown = true;
    TakePlayer();
    if (!playerInventory) {
        return;
    }
    const int lives = playerInventory->GetLives();
    const int maxLives = playerInventory->GetMaxLives();
    Centre(lives, maxLives);
    for (int i = 0; i < static_cast<int>(Lives.size()); ++i) {
        if (Lives[i]) {
            Lives[i]->SetVisible(i < lives);
        }
    }
    for (int i = 0; i < static_cast<int>(LivesBG.size()); ++i) {
        if (LivesBG[i]) {
            LivesBG[i]->SetVisible(i < maxLives);
        }
    }
}

void LifeLostManager::OnDeactivated() {
    if (transition) {
        transition->TransitionEndEvent.Remove({this, &LifeLostManager::OnTransitionEnd});
    }
}

// Stops listening at the first end, so that a later transition of the same panel does not start
// the wait again. OnDeactivated removes the listener too, for a screen closed before its
// transition has ended.
void LifeLostManager::OnTransitionEnd(const GUI3DOnTransitionEndEvent&) {
    transition->TransitionEndEvent.Remove({this, &LifeLostManager::OnTransitionEnd});
    shown = false;
    timer = WaitTime;
}

void LifeLostManager::Tick() {
    if (!player || shown || !transition || transition->CurrentState != GUI3DTransition::States::Show) {
        return;
    }
    // Without a GUI manager no time passes and the wait stands still.
    timer -= GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->DeltaTime() : 0.0f;
    if (timer > 0.0f) {
        return;
    }
    shown = true;
    const int lives = playerInventory ? playerInventory->GetLives() : 0;
    // While the avatar is respawning, the count is taken as already lowered: with 2 lives left, 3
    // is passed on and Lives[2] goes. In other states 2 lives send Lives[1] off.
    const bool respawning =
        player->GetStateMachine() != nullptr && player->GetStateMachine()->GetCurrentState() == ActionCode::RESPAWNING;
    UpdateLives(respawning ? lives + 1 : lives);
}

// Counts from 1, so life 3 is Lives[2]. A number of 0 or past the icons moves nothing but is still
// stored.
void LifeLostManager::UpdateLives(int lives) {
    if (lives >= 1 && lives <= static_cast<int>(Lives.size()) && Lives[lives - 1]) {
        if (GUI3DTransition* icon = Lives[lives - 1]->GetComponent<GUI3DTransition>()) {
            icon->StartOutroTransition();
        }
    }
    lastLives = lives;
}

}  // namespace vallundo
