/*
 * Runs the chase as a single number, the Distance between reaper and player, and shows or hides
 * one Reaper as that number crosses VisibleDistance. On a physics tick that is not held, the
 * player's speed, ride and state first change the distance, and visibility is then judged by the
 * result. The Reaper reads the distance to place himself and reports a miss through ReaperMisses.
 * Initialize makes him from the template and Reset readies a run. Without a template the number is
 * still kept, and the calls to him are skipped.
 */
#include "avatar/reaper/reaper_manager.h"

#include <algorithm>

#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper.h"
#include "avatar/vehicles/vehicle.h"
#include "character/char_helper.h"
#include "core/config_params.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_popup_manager.h"
#include "run/difficulty_parameters.h"
#include "run/difficulty_progression.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/introduction_manager.h"
#include "run/pause_manager.h"
#include "screens/hud/bonus_widgets.h"
#include "screens/hud/button_usage_reminder_gui.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ReaperManager);

namespace {

// Share of the greatest distance that a miss puts him back to: with 30 metres, 20.
constexpr float MISS_FALL_BACK = 2.0f / 3.0f;

/// The states in which the chase holds still: he cannot follow into a warp, a portal, along a rail or back from the
/// dead, nor past a finish.
bool HoldsTheChase(ActionCode state) {
    using enum ActionCode;
    // A state not named here lets the chase run, so a new state that should stop it needs its own
    // case.
    switch (state) {
        case WARP:
        case PORTAL_ENTER:
        case PORTAL_EXIT:
        case GRINDING:
        case GRINDING_JUMPING:
        case RESPAWNING:
        case SAFETY_SPRING:
        case MOB_FINISHED:
        case VERSUS_FINISHED:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ReaperManager::Describe(Fields& fields) {
    fields.Add("Speed", Speed);
    fields.Add("SpeedWhilePlayerStill", SpeedWhilePlayerStill);
    fields.Add("SpeedWhilePlayerSprint", SpeedWhilePlayerSprint);
    fields.Add("SpeedWhilePlayerUsingVehicle", SpeedWhilePlayerUsingVehicle);
    fields.Add("SpeedWhileReaperVisible", SpeedWhileReaperVisible);
    fields.Add("MaxDistance", MaxDistance);
    fields.Add("MinDistance", MinDistance);
    fields.Add("VisibleDistance", VisibleDistance);
    fields.Add("ResetAfterVisibileDistance", ResetAfterVisibileDistance);
    fields.Add("ReaperPopupVisibleDistance", ReaperPopupVisibleDistance);
    fields.Require("ReaperTemplate", ReaperTemplate);
    fields.Add("reaperDisabled", reaperDisabled);
}

// The instance is put away inactive, because Reaper::Show does its work only on an inactive
// object.
void ReaperManager::Initialize() {
    Distance = MaxDistance;
    player = CharHelper::GetAvatar();
    if (!ReaperTemplate) {
        return;
    }
    SceneObject& made = vallundo::Instantiate(*ReaperTemplate, ZERO, NO_ROTATION);
    reaper = made.GetComponent<Reaper>();
    made.SetActive(false);
}

// The speed multiplier and the wall count are read here and hold until the next Reset, while the
// greatest distance is worked out afresh on each update. reaperPopupShown is left alone, so a
// reset does not bring the popup back.
void ReaperManager::Reset() {
    Distance = MaxDistanceWithDifficulty();
    if (reaper) {
        reaper->Hide();
    }
    reaperIsVisible = false;
    reaperWasVisible = false;
    playerWasHittingWall = false;
    if (DifficultyParameters::IsAvailable()) {
        const ParametersByDifficulty& difficulty = DifficultyParameters::Instance()->GetParametersByDifficulty();
        reaperSpeedMultiplier = difficulty.reaperSpeedMultiplier;
        maxPlayerHitWalls = difficulty.reaperMaxPlayerHitWalls;
    }
}

// A product of zero counts as not set: 30 metres times 0.5 gives 15, but times 0 gives 30, not a
// reaper who is there at once. Versus modes go without the difficulty.
float ReaperManager::MaxDistanceWithDifficulty() const {
    if (GameModeManager::IsAnyVersusMode() || !DifficultyParameters::IsAvailable()) {
        return MaxDistance;
    }
    const float scaled =
        MaxDistance * DifficultyParameters::Instance()->GetDifficultyByDistance().maxReaperDistanceMultiplier;
    return scaled == 0.0f ? MaxDistance : scaled;
}

// Called by the Reaper at the end of his miss. reaperIsVisible stays true here;
// UpdateReaperVisibility turns it over once it finds the distance past VisibleDistance, and its
// own Hide then does nothing.
void ReaperManager::ReaperMisses() {
    Distance = MISS_FALL_BACK * MaxDistanceWithDifficulty();
    if (reaper) {
        reaper->Hide();
    }
}

// The chase.

void ReaperManager::PhysicsTick() {
    if (!player) {
        player = CharHelper::GetAvatar();
    }
    const bool introduction =
        IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive();
    const bool tutorial = TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
    if (PauseManager::Pause() || GameLogic::RaceTimePaused() || reaperDisabled || introduction || tutorial ||
        !GameModeManager::AllowReaper() || !player || !player->Object().ActiveInHierarchy()) {
        return;
    }
    AvatarFlags& flags = *player->GetFlags();
    // While the player is dead, distance and visibility are left as they are, so a reaper in view
    // can play out his end.
    if (!player->Alive()) {
        if (flags.reaperCloseDistancePartial > 0.0f) {
            player->DispatchReaperCloseDistanceEvent();
            flags.reaperCloseDistance = 0.0f;
        }
        return;
    }
    const AvatarStateMachine* machine = player->GetStateMachine();
    const ActionCode state = machine != nullptr ? machine->GetCurrentState() : ActionCode::NONE;
    if (HoldsTheChase(state)) {
        return;
    }
    // Distance goes first, or he would appear and vanish a tick late.
    UpdateReaperDistance(state, Time::DeltaTime());
    UpdateReaperVisibility();
}

void ReaperManager::UpdateReaperDistance(ActionCode state, float dt) {
    const AvatarPhysics& physics = *player->GetPhysics();
    const float speed = physics.GetSpeedXZ();
    // The sprint must show in the speed too: with an average of 12 it counts above 11, not at 11
    // or below.
    const bool sprinting = player->Sprinting() && speed > physics.GetAverageSpeed() - 1.0f;
    bool usingVehicle = false;
    switch (player->ActiveVehicleType()) {
        case VehicleType::Snowball:
        case VehicleType::Bird:
            usingVehicle = true;
            break;
        case VehicleType::Jetpack:
            // Having the jetpack is not enough: outside this state the player is treated as on
            // foot.
            usingVehicle = state == ActionCode::USING_JETPACK;
            break;
        case VehicleType::Snowmobile:
            usingVehicle = speed > physics.GetAverageSpeed();
            break;
        case VehicleType::JetpackBomb:  // A bomb on the back is no ride away from him.
        case VehicleType::None:
            break;
    }

    const float farthest = MaxDistanceWithDifficulty();
    // Rates are taken off, so a positive one brings him nearer. The first match wins: a sprint
    // outranks a ride, and only the ordinary running rate is scaled by the difficulty. With a
    // minimum speed of 5, a player at 6 or slower counts as still.
    const auto approach = [&] {
        if (sprinting) {
            Distance -= SpeedWhilePlayerSprint * dt;
        } else if (usingVehicle) {
            Distance -= SpeedWhilePlayerUsingVehicle * dt;
        } else if (speed > physics.GetMinSpeed() + 1.0f) {
            Distance -= Speed * reaperSpeedMultiplier * dt;
        } else {
            Distance -= SpeedWhilePlayerStill * dt;
        }
    };
    if (reaperIsVisible) {
        // In view he gains or loses ground at one rate, whatever the multiplier or the walls, and
        // a jump holds the distance.
        if (state != ActionCode::JUMPING && state != ActionCode::DOUBLE_JUMPING) {
            Distance += (sprinting || usingVehicle ? SpeedWhileReaperVisible : -SpeedWhileReaperVisible) * dt;
        }
    } else if (state != ActionCode::HIT_WALL) {
        // The first tick after a wall just clears the mark, with no approach, so that the next hit
        // can count again.
        if (playerWasHittingWall) {
            playerWasHittingWall = false;
        } else {
            approach();
        }
    } else if (maxPlayerHitWalls < 1) {
        // With no wall count a wall is like open track. This branch also keeps zero out of the
        // division below.
        approach();
    } else if (!playerWasHittingWall) {
        // Each wall hit is a leap, and so many of them bring him into view.
        playerWasHittingWall = true;
        // With 30 metres and 3 walls, each hit costs 10, once however many ticks it lasts. The
        // leap stops at VisibleDistance, which already counts as in view, so a hit does not land
        // him on the player's back.
        Distance = std::max(Distance - farthest / static_cast<float>(maxPlayerHitWalls), VisibleDistance);
    }

    // std::clamp needs an upper bound no lower than the lower one; the inner max keeps that true
    // when the difficulty scales farthest below MinDistance.
    Distance = std::clamp(Distance, MinDistance, std::max(farthest, MinDistance));
    if (!reaperIsVisible && reaperWasVisible && Distance > ResetAfterVisibileDistance) {
        // Shaken off: the chase starts again from afar.
        reaperWasVisible = false;
        Distance = farthest;
    }
    if (Distance < ReaperPopupVisibleDistance && ShouldShowZaruviRushPopup()) {
        ShowZaruviRushPopup();
    }
}

void ReaperManager::UpdateReaperVisibility() {
    AvatarFlags& flags = *player->GetFlags();
    // Acts on a change of side alone: with a VisibleDistance of 8 he appears at 8 and goes above
    // it. Other ticks return early and leave the flags untouched.
    if (reaperIsVisible && Distance > VisibleDistance) {
        if (reaper) {
            reaper->Hide();
        }
        reaperIsVisible = false;
        reaperWasVisible = true;
        // Sent before the two flags are zeroed below, while they still hold their values from his
        // time in view.
        player->DispatchReaperCloseDistanceEvent();
    } else if (!reaperIsVisible && Distance <= VisibleDistance) {
        reaperIsVisible = true;
        if (reaper) {
            reaper->Show();
        }
        if (ButtonUsageReminderGUI::IsAvailable()) {
            ButtonUsageReminderGUI::Instance()->ShowSprintReminder();
        }
    } else {
        return;
    }
    flags.reaperCloseDistance = 0.0f;
    flags.reaperCloseDistancePartial = 0.0f;
}

// The introduction.

bool ReaperManager::ShouldShowZaruviRushPopup() const {
    const ConfigParams* config = ConfigParams::Instance();
    // A missing config means no popup, which lets ShowZaruviRushPopup use the config unchecked.
    return !reaperPopupShown && config != nullptr && !config->zaruviShowAtLeastOnce;
}

void ReaperManager::ShowZaruviRushPopup() {
    // Both marks are set before the popup is tried, so the next tick does not ask for it again.
    reaperPopupShown = true;
    ConfigParams::Instance()->SetZaruviShowAtLeastOnce();
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    if (PauseManager::IsAvailable()) {
        // Comes after the check for a popup manager, since it is the closing of the popup that
        // resumes the run.
        PauseManager::Instance()->SetPause(true);
    }
    popups->ShowPopup("ZaruviRush", {this, &ReaperManager::OnZaruviRushPopupClose});
}

// The result is ignored: however the popup was closed, the run resumes after a countdown.
void ReaperManager::OnZaruviRushPopupClose(GUI3DPopupResult) {
    // The offer of an early start has had its moment.
    if (EarlyStartPopUp::IsAvailable()) {
        EarlyStartPopUp::Instance()->Hide();
    }
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->ResumeWithCountDown();
    }
}

}  // namespace vallundo
