/*
 * Picks the player's facial expression and writes it to the head's own animator and, if this head
 * hangs below the player, to the face in the HUD as well. Each Tick reads the flags, turns them
 * into a wanted state, switches if the present one has lasted long enough, and then redraws and
 * writes the random variant. SwitchState writes the full set of parameters, WriteVariant only the
 * number of the running variant.
 */
#include "avatar/player/player_avatar_head_animation.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper_manager.h"
#include "character/char_helper.h"
#include "engine/animation/animator.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "run/pause_manager.h"
#include "screens/hud/avatar_head_gui.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarHeadAnimation);

void PlayerAvatarHeadAnimation::OnCreated() {
    headAnimator = GetComponent<Animator>();
}

void PlayerAvatarHeadAnimation::OnFirstFrame() {
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

void PlayerAvatarHeadAnimation::Tick() {
    // While paused or hidden no timer advances. With a dead player the last expression stays on
    // the face.
    if (PauseManager::Pause() || !Object().ActiveInHierarchy()) {
        return;
    }
    if (!player) {
        player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    }
    if (!player || !player->Alive()) {
        return;
    }
    FindGuiHeadAnimator();
    stateTime += Time::DeltaTime();
    UpdateFlags();
    const State wanted = GetStateFromFlags();
    // The minimum time keeps expressions from flickering; the first one, out of None, need not
    // wait.
    if (wanted != state && (state == State::None || stateTime > MIN_STATE_TIME)) {
        SwitchState(wanted);
    }
    UpdateRandom(false);
    WriteVariant();
}

void PlayerAvatarHeadAnimation::UpdateFlags() {
    terror = ReaperManager::IsReaperClose() || player->GetFlags()->airTime > TERROR_AIR_TIME;
    impact = player->GetStateMachine()->GetCurrentState() == ActionCode::HIT_WALL;
    const bool hasVehicle = player->ActiveVehicle() != nullptr;
    // True only in the Tick in which a vehicle appears. Changing straight from one vehicle to
    // another does not raise it.
    happy = hasVehicle && !hadVehicle;
    hadVehicle = hasVehicle;
}

PlayerAvatarHeadAnimation::State PlayerAvatarHeadAnimation::GetStateFromFlags() const {
    // The order is the priority: a wall hit beats a new vehicle, which beats terror.
    if (impact) {
        return State::Impact;
    }
    if (happy) {
        return State::Happy;
    }
    return terror ? State::Terror : State::Normal;
}

void PlayerAvatarHeadAnimation::UpdateRandom(bool force) {
    nextAnimationUpdateTime -= Time::DeltaTime();
    if (nextAnimationUpdateTime > 0.0f && !force) {
        return;
    }
    if (state == State::Terror) {
        randomTerror = Random().Range(0, TERROR_ANIMATIONS);
        // The variant drawn also picks its time span, so the table needs an entry for each
        // variant.
        const auto [from, to] = terrorAnimationDuration[static_cast<std::size_t>(randomTerror)];
        nextAnimationUpdateTime = Random().Range(from, to);
    } else if (state == State::Normal) {
        randomNormal = Random().Range(0, NORMAL_ANIMATIONS);
        const auto [from, to] = normalAnimationDuration[static_cast<std::size_t>(randomNormal)];
        nextAnimationUpdateTime = Random().Range(from, to);
    } else {
        // Other states have no variants; the next forced draw, from SwitchState, sets the timer
        // anew.
        nextAnimationUpdateTime = NO_NEXT_DRAW;
    }
}

void PlayerAvatarHeadAnimation::FindGuiHeadAnimator() {
    // Tried again in each Tick until the HUD's face is found, then kept.
    if (guiHeadAnimator || !AvatarHeadGUI::IsAvailable()) {
        return;
    }
    if (player && GetTransform().IsChildOf(player->GetTransform())) {
        guiHeadAnimator = AvatarHeadGUI::Instance()->GetHeadAnimator();
    }
}

// Either slot may be null, so callers test each. The HUD's face is included only while it is
// active.
std::array<Animator*, 2> PlayerAvatarHeadAnimation::Faces() const {
    std::array<Animator*, 2> faces{headAnimator ? headAnimator.Get() : nullptr, nullptr};
    if (guiHeadAnimator && guiHeadAnimator->Object().ActiveInHierarchy()) {
        faces[1] = guiHeadAnimator.Get();
    }
    return faces;
}

void PlayerAvatarHeadAnimation::WriteVariant() {
    for (Animator* face : Faces()) {
        if (face == nullptr) {
            continue;
        }
        if (state == State::Normal) {
            face->SetInt("randomNormal", randomNormal);
        } else if (state == State::Terror) {
            face->SetInt("randomTerror", randomTerror);
        }
    }
}

void PlayerAvatarHeadAnimation::SwitchState(State newState) {
    // Must be set before the draw, which chooses the kind of variant by state.
    state = newState;
    stateTime = 0.0f;
    UpdateRandom(true);
    for (Animator* face : Faces()) {
        if (face == nullptr) {
            continue;
        }
        // The kind not in use gets -1. Terror with variant 0 writes randomNormal -1, randomTerror
        // 0 and only "terror" true.
        face->SetInt("randomNormal", state == State::Normal ? randomNormal : -1);
        face->SetInt("randomTerror", state == State::Terror ? randomTerror : -1);
        face->SetBool("terror", state == State::Terror);
        face->SetBool("impact", state == State::Impact);
        face->SetBool("dead", state == State::Dead);
        face->SetBool("happy", state == State::Happy);
    }
}

}  // namespace vallundo
