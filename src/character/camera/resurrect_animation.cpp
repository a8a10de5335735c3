/*
 * Shows a model around a resurrection through a small state machine that Tick advances: None,
 * Intro, Rotating, Outro and back to None. Resurrecting polls the player, and modelScale carries
 * over from one state to the next, so a respawn that ends during the intro shrinks the model from
 * the size it had reached.
 */
#include "character/camera/resurrect_animation.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

/// The player is coming back from a resurrection.
bool Resurrecting() {
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    if (player == nullptr || player->GetStateMachine() == nullptr || player->GetFlags() == nullptr) {
        return false;
    }
    return player->GetStateMachine()->GetCurrentState() == ActionCode::RESPAWNING && player->GetFlags()->resurrected;
}

}  // namespace

REGISTER_COMPONENT(ResurrectAnimation);

void ResurrectAnimation::Describe(Fields& fields) {
    fields.Require("animationCamera", animationCamera);
    fields.Require("animationTransform", animationTransform);
    fields.Add("scaleTime", scaleTime);
}

void ResurrectAnimation::OnCreated() {
    Show(false);
}

void ResurrectAnimation::Show(bool shown) {
    if (animationTransform) {
        animationTransform->Object().SetActive(shown);
    }
    if (animationCamera) {
        animationCamera->Object().SetActive(shown);
    }
}

void ResurrectAnimation::ApplyScale() {
    if (animationTransform) {
        animationTransform->SetLocalScale(ONE * modelScale);
    }
}

void ResurrectAnimation::Tick() {
    // At the default 0.2 s, a frame of 0.02 s changes the scale by 0.1, so growing takes ten
    // frames. A time of zero or less does it in one.
    const float step = scaleTime > 0.0f ? Time::DeltaTime() / scaleTime : 1.0f;
    // Once begun, the outro runs to its end.
    if (state != AnimationState::Outro && Resurrecting()) {
        // The frame that shows it only shows it: the growth starts on the next.
        if (state == AnimationState::None) {
            state = AnimationState::Intro;
            Show(true);
        } else if (state == AnimationState::Intro) {
            modelScale += step;
            if (modelScale >= 1.0f) {
                modelScale = 1.0f;
                state = AnimationState::Rotating;
            }
            ApplyScale();
        }
        return;
    }
    if (state == AnimationState::None) {
        return;
    }
    // Shrinking starts in the very frame that the resurrection ends. A new resurrection during the
    // outro has to wait until the state is None again.
    state = AnimationState::Outro;
    modelScale -= step;
    if (modelScale <= 0.0f) {
        modelScale = 0.0f;
        state = AnimationState::None;
        Show(false);
    }
    // Applied even when the model was just hidden: the next intro shows the model one frame before
    // it scales it, and so finds it at zero.
    ApplyScale();
}

}  // namespace vallundo
