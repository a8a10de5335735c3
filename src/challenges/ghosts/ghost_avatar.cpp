/*
 * Plays a recorded run back as a rival rider that races beside the player. FollowPath hands the
 * samples to the ghost's GhostRecordingPlayer, and the flags of its current sample then steer two
 * things: the events built in InitEventMatrix, which move the state machine from one action to
 * another, and GhostAnimation, which turns the same sample into animator parameters. The actions
 * mostly add sounds, effects and vehicle handling, since playback does the moving; the finish
 * action is the one here that hands movement to the physics. On each physics tick the ghost sets
 * the playback multiplier, by rubber banding in single player and at the recorded pace in the
 * multiplayer modes. InitGhostAvatar prepares a ghost, and its Initialize has to find the
 * components before the reset that follows.
 */
#include "challenges/ghosts/ghost_avatar.h"

#include <cmath>
#include <numbers>

#include "audio/sound_manager.h"
#include "avatar/actions/vehicles/snowmobile_actions.h"
#include "avatar/actions/warp_actions.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/vehicles/vehicle.h"
#include "avatar/vehicles/vehicle_jetpack.h"
#include "challenges/ghosts/ghost_recording_player.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "character/camera/camera_follow_player.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "character/effects/player_avatar_effects.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"

namespace vallundo {
namespace {

using Flags = GhostRecorderAnimationFlags;

// Gives null for an avatar that is not a ghost, so callers test the result. The const is cast away
// so that one helper serves both the actions, which change the ghost, and the events, which only
// read it.
GhostAvatar* GhostOf(const Avatar& avatar) {
    return dynamic_cast<GhostAvatar*>(const_cast<Avatar*>(&avatar));
}

/// A state whose look comes from the samples alone.
template <ActionCode CODE>
class ActGhostPose final : public IAction {
public:
    explicit ActGhostPose(Avatar& avatar) : IAction(avatar, CODE) {}

    // Entry is never refused: whether the state should change has already been decided by the
    // event that tested the sample's flags.
    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {}
    void GetOut() override {}
    void Update(float) override {}
};

using ActGhostSliding = ActGhostPose<ActionCode::SLIDING>;
using ActGhostJumping = ActGhostPose<ActionCode::JUMPING>;
using ActGhostDoubleJumping = ActGhostPose<ActionCode::DOUBLE_JUMPING>;
using ActGhostBraking = ActGhostPose<ActionCode::BRAKING>;
using ActGhostSprinting = ActGhostPose<ActionCode::SPRINTING>;

/// The rider's own snowmobile states, which keep the body on its seat; the ghost's playback moves it, so it only rolls
/// the snowmobile on the snow or pitches it in the air.
template <ActionCode CODE, bool ON_FLOOR>
class ActGhostSnowmobile final : public ActSnowmobile {
public:
    explicit ActGhostSnowmobile(Avatar& avatar) : ActSnowmobile(avatar, CODE) {}

    void GetIn(const ActionArgs* list) override {
        ActSnowmobile::GetIn(list);
        if (ON_FLOOR) {
            // Applies the roll once with no time elapsed, so it is handled on entry and not first
            // at the next Update.
            UpdateRollRotationOnFloor(0.0f);
        }
    }

    void Update(float dt) override {
        ActSnowmobile::Update(dt);
        if (ON_FLOOR) {
            UpdateRollRotationOnFloor(dt);
        } else {
            UpdatePitchRotationOnAir(dt);
        }
    }
};

using ActGhostSnowmobileSliding = ActGhostSnowmobile<ActionCode::SNOWMOBILE_SLIDING, true>;
using ActGhostSnowmobileJumping = ActGhostSnowmobile<ActionCode::SNOWMOBILE_JUMPING, false>;
using ActGhostSnowmobileDoubleJumping = ActGhostSnowmobile<ActionCode::SNOWMOBILE_DOUBLE_JUMPING, false>;
using ActGhostSnowmobileBraking = ActGhostSnowmobile<ActionCode::SNOWMOBILE_BRAKING, true>;

// Remembers the vehicle found on entry, so that the one activated is also the one deactivated on
// exit, even if the ghost's active vehicle has changed by then. With no vehicle on entry, all
// three steps do nothing.
class ActGhostUsingJetpack final : public IAction {
public:
    explicit ActGhostUsingJetpack(Avatar& avatar) : IAction(avatar, ActionCode::USING_JETPACK) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {
        jetpack = avatar->ActiveVehicle();
        if (jetpack) {
            jetpack->VehicleActivated();
        }
    }
    void GetOut() override {
        if (jetpack) {
            jetpack->VehicleDeactivated();
        }
        jetpack = nullptr;
    }
    void Update(float dt) override {
        // The cast gives null both for no vehicle and for one that is not a VehicleJetpack, and
        // the animation is then skipped.
        if (auto* flying = dynamic_cast<VehicleJetpack*>(jetpack.Get())) {
            flying->UpdateAnimations(dt);
        }
    }

private:
    Ref<Vehicle> jetpack;
};

// Plays the effects of a collision once, on entry. The flag in the sample says only that a wall
// was hit; whether it was a full hit or a trip is worked out from the ghost's own physics at that
// moment. The sound does not depend on the particle manager being there.
class ActGhostHitWall final : public IAction {
public:
    explicit ActGhostHitWall(Avatar& avatar) : IAction(avatar, ActionCode::HIT_WALL) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {
        Transform& transform = avatar->GetTransform();
        if (physics->IsColliderInFrontNearHead()) {
            if (ParticleSystemManager::IsAvailable()) {
                ParticleSystemManager::Instance()->PlayHitWall(transform.Position(), -transform.Forward(), false);
            }
            SoundManager::PlayFx(SndIdInGame::SND_HIT_WALL, transform);
        } else {
            SoundManager::PlayFx(SndIdInGame::SND_HIT_WALL_TRIP, transform);
        }
    }
    void GetOut() override {}
    void Update(float) override {}
};

// Takes the ghost out of the race, as a falling ragdoll or by hiding it. The event table offers no
// way out of this state.
class ActGhostDead final : public IAction {
public:
    explicit ActGhostDead(Avatar& avatar) : IAction(avatar, ActionCode::DEAD) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {
        // OnReset shows the arrow again.
        if (GhostAvatar* ghost = GhostOf(*avatar)) {
            ghost->ShowArrow(false);
        }
        // Both mounts are taken off before the choice below, so neither the ragdoll nor the hidden
        // body keeps one.
        avatar->UnequipJetpack();
        avatar->UnequipVehicle();
        // A ghost built without a body has no ragdoll to fall as; it is simply taken off the track.
        if (AvatarRagdoll* ragdoll = avatar->GetComponent<AvatarRagdoll>();
            ragdoll != nullptr && ragdoll->avatarRagdollSceneObject) {
            // The game quickens for the player's own fall; a rival's leaves the race at its pace.
            const float timeScale = Time::TimeScale();
            ragdoll->EnableRagdoll();
            Time::SetTimeScale(timeScale);
        } else {
            avatar->HideAvatar();
            avatar->HideShadow();
        }
    }
    void GetOut() override {}
    void Update(float) override {}
};

// Records the finish on entry, then lets the physics carry the avatar on, by floor or air movement
// as it finds itself each frame.
class ActGhostVersusFinished final : public IAction {
public:
    explicit ActGhostVersusFinished(Avatar& avatar) : IAction(avatar, ActionCode::VERSUS_FINISHED) {}

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {
        Log::Info("GHOST FINISHED VERSUS: {}", avatar->Object().Name());
        flags->VersusEndHit();
        // When a received match is replied to, this ghost stands for the sender, so its race time
        // is the sender's stored one and not the moment at which playback got here. It is written
        // after VersusEndHit so that it is the value that stays. Without match data, whatever
        // VersusEndHit left is kept.
        if (GameModeManager::GetMode() == GameMode::VersusMultiplayerReplyMatch && VersusManager::IsAvailable()) {
            const std::shared_ptr<VersusMultiplayerData> multiplayer =
                VersusManager::Instance()->CurrentVersusMultiplayer();
            if (multiplayer != nullptr && multiplayer->matchData != nullptr) {
                flags->versusEndHitRaceTimeMs = multiplayer->matchData->SenderEndTimeMs;
            }
        }
    }
    void GetOut() override {}
    void Update(float dt) override {
        if (physics->IsOnFloor()) {
            physics->MoveAvatarOnFloor(dt);
        } else {
            physics->MoveAvatarOnAir(dt);
        }
    }
};

/// The current sample has the flags (or, with PRESENT false, lacks them all), on that mount.
template <bool PRESENT>
class EvnGhostFlagTest final : public IEvent {
public:
    EvnGhostFlagTest(int flag, EventCode code, VehicleType vehicle) : IEvent(code), flag(flag), vehicle(vehicle) {}

    bool Check() override {
        const GhostAvatar* ghost = GhostOf(*avatar);
        // The mount is part of the test, so the same flag can lead to different states: a jump on
        // foot and a jump on the snowmobile have separate rows in the table.
        if (ghost == nullptr || avatar->ActiveVehicleType() != vehicle) {
            return false;
        }
        // One shared bit is enough for PRESENT, while its opposite needs none. With a mask of 6
        // and sample flags of 2, the overlap is 2: the present test passes and the absent one
        // fails. With flags of 1 it is the other way round.
        return ((ghost->CurrentFlags() & flag) != 0) == PRESENT;
    }

private:
    int flag;
    VehicleType vehicle;
};

using EvnGhostCheckFlag = EvnGhostFlagTest<true>;
using EvnGhostCheckNoFlag = EvnGhostFlagTest<false>;

}  // namespace

REGISTER_COMPONENT(GhostAvatar);
REGISTER_COMPONENT(GhostStateMachine);
REGISTER_COMPONENT(GhostAnimation);
REGISTER_COMPONENT(GhostArrow);

// The ghost.

void GhostAvatar::InitGhostAvatar(const GhostAvatarDescription& description, SceneObject* arrowTemplate) {
    ghostDescription = description;
    // The arrow is optional; ShowArrow tests for it. As a child of the ghost's transform it
    // follows the ghost without further code, 1.25 units above its origin.
    if (arrowTemplate != nullptr) {
        SceneObject& arrow = Instantiate(*arrowTemplate, &GetTransform());
        arrow.GetTransform().SetLocalPose(Vec3(0.0f, 1.25f, 0.0f), NO_ROTATION);
        arrow.GetTransform().SetLocalScale(Vec3(1.0f));
        ghostArrow = &arrow;
    }
    // Initialize must come before Reset, as it looks up the ragdoll that OnReset checks.
    Initialize();
    Reset(true, true);
    // The description names one parameter set for when the ghost leads and one for when it trails.
    // Without the manager both keep the values they already had.
    if (GhostManager::IsAvailable()) {
        speedAhead = GhostManager::Instance()->GetSpeed(description.speedAheadPlayer);
        speedBehind = GhostManager::Instance()->GetSpeed(description.speedBehindPlayer);
    }
    // Period and starting phase are drawn for each ghost, so several ghosts in one race do not
    // surge in step. The offset covers one full turn of the sine.
    rubberBandingOscilationPeriod =
        Random().Range(RUBBER_BANDING_OSCILATION_PERIOD_MIN, RUBBER_BANDING_OSCILATION_PERIOD_MAX);
    rubberBandingOscilationOffset = Random().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
}

void GhostAvatar::Initialize() {
    Avatar::Initialize();
    ghostRecordingPlayer = GetComponent<GhostRecordingPlayer>();
    ragdoll = GetComponent<AvatarRagdoll>();
    // The recording player, effects container and ragdoll are each optional, and a ghost lacking
    // one skips its part. The links are set here because playback works on this ghost's transform
    // and physics.
    if (ghostRecordingPlayer) {
        ghostRecordingPlayer->trans = &GetTransform();
        ghostRecordingPlayer->physics = GetPhysics();
        ghostRecordingPlayer->avatar = this;
    }
    if (fxContainer) {
        // The container gets its avatar before its own Initialize runs.
        fxContainer->avatar = this;
        fxContainer->Initialize();
    }
    // The same two conditions decide in ActGhostDead whether the ghost falls or is hidden, so a
    // ragdoll that was not initialized here is not enabled there. Keep the two tests alike.
    if (ragdoll && ragdoll->avatarRagdollSceneObject) {
        ragdoll->Initialize(*this);
    }
}

void GhostAvatar::OnReset(bool) {
    if (VersusManager::IsAvailable()) {
        VersusManager::Instance()->OnAvatarReset(*this);
    }
    // As the player's: only a live ragdoll is put away, so that a reset keeps the pace that the race has set.
    if (ragdoll && ragdoll->IsLive()) {
        ragdoll->DisableRagdoll();
    }
    ShowArrow(true);
}

void GhostAvatar::OnPhysicsTick() {
    UpdatePlayingSpeed();
}

void GhostAvatar::FollowPath(const std::vector<GhostRecordedPosition>& samples, Vec3 startPosition) {
    if (ghostRecordingPlayer) {
        ghostRecordingPlayer->FollowPath(samples, startPosition);
    }
}

// Without a recording player the flags read as 0: no event that wants a flag fires, while those
// that want its absence do, which leads to the sliding states.
int GhostAvatar::CurrentFlags() const {
    return ghostRecordingPlayer ? ghostRecordingPlayer->currentRecordedPosition.animationFlags : 0;
}

void GhostAvatar::ShowArrow(bool shown) {
    if (ghostArrow) {
        ghostArrow->SetActive(shown);
    }
}

// Sets how fast the samples are played. A multiplayer ghost stays at exactly 1, so the recorded
// run keeps its own timing; in modes not listed the multiplier is left as it was.
void GhostAvatar::UpdatePlayingSpeed() {
    if (!ghostRecordingPlayer) {
        return;
    }
    switch (GameModeManager::GetMode()) {
        case GameMode::VersusSinglePlayer:
            UpdatePlayingSpeedWithRubberBanding();
            break;
        case GameMode::VersusMultiplayerSendMatch:
        case GameMode::VersusMultiplayerReplyMatch:
            ghostRecordingPlayer->playingSpeedMultiplier = 1.0f;
            break;
        default:
            break;
    }
}

// Picks a target multiplier from the gap to the player, adds a slow swing, and moves the current
// multiplier towards the sum. With no living player the target is 1 and the rate 1.
void GhostAvatar::UpdatePlayingSpeedWithRubberBanding() {
    float target = 1.0f;
    float rate = 1.0f;
    const float raceTime = GameLogic::RaceTime();
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (player != nullptr && player->Alive()) {
        // At the start the gap is ignored and the startup multiplier of the ahead set holds,
        // whoever leads. The rate stays at 1.
        if (speedAhead.startupTime > raceTime) {
            target = speedAhead.startupSpeedMultiplier;
        } else {
            // Positive when the ghost leads; an exact tie counts as trailing.
            const float d = ghostRecordingPlayer->travelledDistanceAbsolute -
                            player->GetPhysics()->lastChunkBelowHitInfo.pathDistanceAbsolute;
            if (d > 0.0f) {
                const GhostAvatarRubberBandingParameters& set = speedAhead;
                // The limits are strict. With a near distance of 10 and a far one of 30, a lead of
                // 40 takes the far multiplier, 30 or 20 the near one, and 10 or 5 the close one.
                // The branch below mirrors this with negative gaps: -40 is far behind, -20 near,
                // -5 close.
                target = d > set.farDistance    ? set.farAheadSpeedMultiplier
                         : d > set.nearDistance ? set.nearAheadSpeedMultiplier
                                                : set.closeAheadSpeedMultiplier;
                rate = set.playingSpeedChangeRate;
            } else {
                const GhostAvatarRubberBandingParameters& set = speedBehind;
                target = d < -set.farDistance    ? set.farBehindSpeedMultiplier
                         : d < -set.nearDistance ? set.nearBehindSpeedMultiplier
                                                 : set.closeBehindSpeedMultiplier;
                rate = set.playingSpeedChangeRate;
            }
        }
    }
    // One full turn for each period of race time, starting from this ghost's random offset.
    const float phase =
        rubberBandingOscilationOffset + raceTime / rubberBandingOscilationPeriod * 2.0f * std::numbers::pi_v<float>;
    // The negative half of the wave is cut off, so the swing only ever adds speed and is zero for
    // about half of each period. It grows with the target.
    const float swing = std::max(0.0f, std::sin(phase) * target * RUBBER_BANDING_OSCILATION_SPEED_MULTIPLIER);
    float& factor = ghostRecordingPlayer->playingSpeedMultiplier;
    // The rate limits the change per second, so crossing a distance limit does not make the ghost
    // jump in pace. At rate 1 and a step of 0.02, going from 1.0 to 1.2 takes ten ticks.
    factor = MoveTowards(factor, target + swing, rate * Time::DeltaTime());
}

// Its machine.

void GhostStateMachine::InitActions() {
    // Every state named as a destination in InitEventMatrix needs its action here.
    Avatar& ghost = *GetAvatar();
    AddAction(std::make_unique<ActGhostSliding>(ghost));
    AddAction(std::make_unique<ActGhostJumping>(ghost));
    AddAction(std::make_unique<ActGhostDoubleJumping>(ghost));
    AddAction(std::make_unique<ActGhostBraking>(ghost));
    AddAction(std::make_unique<ActGhostSprinting>(ghost));
    AddAction(std::make_unique<ActGhostSnowmobileSliding>(ghost));
    AddAction(std::make_unique<ActGhostSnowmobileJumping>(ghost));
    AddAction(std::make_unique<ActGhostSnowmobileDoubleJumping>(ghost));
    AddAction(std::make_unique<ActGhostSnowmobileBraking>(ghost));
    AddAction(std::make_unique<ActGhostUsingJetpack>(ghost));
    AddAction(std::make_unique<ActGhostHitWall>(ghost));
    AddAction(std::make_unique<ActGhostDead>(ghost));
    // No row of the event table leads into this state or, as it is among the ignored ones, out of
    // it; the change has to come from elsewhere.
    AddAction(std::make_unique<ActWaitingVersusStart>(ghost));
    AddAction(std::make_unique<ActGhostVersusFinished>(ghost));
}

void GhostStateMachine::InitEventMatrix() {
    // One transition: go to a state when the masked flags are present, or absent, on the given
    // mount.
    struct Row {
        ActionCode to;
        EventCode event;
        int flag;
        bool present;
        VehicleType vehicle;
    };
    // Finishing and dying are repeated for all four mounts because an event tests a single one.
    // The sliding rows want the absence of their mask, which makes sliding the state to fall back
    // on. The snowmobile has no sprinting state, so a sprint sample there leads to its sliding. On
    // the bird only the finish and death rows can fire.
    const Row rows[] = {
        {ActionCode::VERSUS_FINISHED, EventCode::EVN_VERSUS_END_HIT, Flags::EndRaceHit, true, VehicleType::None},
        {ActionCode::VERSUS_FINISHED, EventCode::EVN_VERSUS_END_HIT, Flags::EndRaceHit, true, VehicleType::Snowmobile},
        {ActionCode::VERSUS_FINISHED, EventCode::EVN_VERSUS_END_HIT, Flags::EndRaceHit, true, VehicleType::Jetpack},
        {ActionCode::VERSUS_FINISHED, EventCode::EVN_VERSUS_END_HIT, Flags::EndRaceHit, true, VehicleType::Bird},
        {ActionCode::DEAD, EventCode::EVN_DEAD, Flags::Dead, true, VehicleType::None},
        {ActionCode::DEAD, EventCode::EVN_DEAD, Flags::Dead, true, VehicleType::Snowmobile},
        {ActionCode::DEAD, EventCode::EVN_DEAD, Flags::Dead, true, VehicleType::Jetpack},
        {ActionCode::DEAD, EventCode::EVN_DEAD, Flags::Dead, true, VehicleType::Bird},
        {ActionCode::SLIDING, EventCode::EVN_NONE, Flags::AnythingSliding, false, VehicleType::None},
        {ActionCode::JUMPING, EventCode::EVN_JUMP, Flags::Jumping, true, VehicleType::None},
        {ActionCode::DOUBLE_JUMPING, EventCode::EVN_DJUMP, Flags::DoubleJumping, true, VehicleType::None},
        {ActionCode::BRAKING, EventCode::EVN_BRAKE, Flags::Braking, true, VehicleType::None},
        {ActionCode::SPRINTING, EventCode::EVN_SPRINT, Flags::Sprinting, true, VehicleType::None},
        {ActionCode::SNOWMOBILE_SLIDING, EventCode::EVN_NONE, Flags::AnythingSliding, false, VehicleType::Snowmobile},
        {ActionCode::SNOWMOBILE_JUMPING, EventCode::EVN_JUMP, Flags::Jumping, true, VehicleType::Snowmobile},
        {ActionCode::SNOWMOBILE_DOUBLE_JUMPING, EventCode::EVN_DJUMP, Flags::DoubleJumping, true,
         VehicleType::Snowmobile},
        {ActionCode::SNOWMOBILE_BRAKING, EventCode::EVN_BRAKE, Flags::Braking, true, VehicleType::Snowmobile},
        {ActionCode::SNOWMOBILE_SLIDING, EventCode::EVN_SPRINT, Flags::Sprinting, true, VehicleType::Snowmobile},
        {ActionCode::USING_JETPACK, EventCode::EVN_USE_JETPACK, Flags::UsingJetpack, true, VehicleType::Jetpack},
        {ActionCode::HIT_WALL, EventCode::EVN_HIT_WALL, Flags::HitWall, true, VehicleType::None},
    };
    for (const Row& row : rows) {
        // The destination is left out so that a flag held over many samples does not enter its
        // state again and again: a wall hit lasting ten samples sounds once. The other three are
        // left out so that no sample can pull a ghost from waiting, finished or dead.
        const ActionCode ignored[] = {row.to, ActionCode::WAITING_VERSUS_START, ActionCode::VERSUS_FINISHED,
                                      ActionCode::DEAD};
        // The two calls give unrelated event types, so one is cast to the base reference to give
        // the conditional a common type.
        IEvent& event = row.present
                            ? static_cast<IEvent&>(MakeEvent<EvnGhostCheckFlag>(row.flag, row.event, row.vehicle))
                            : MakeEvent<EvnGhostCheckNoFlag>(row.flag, row.event, row.vehicle);
        AddEventTransitionFromAllStates(row.to, event, ignored);
    }
}

// Its animation.

void GhostAnimation::Describe(Fields& fields) {
    fields.Add("ghost", ghost);
    fields.Add("bodyController", bodyController);
}

void GhostAnimation::Initialize() {
    AvatarAnimation::Initialize();
    // A ghost already set is kept; otherwise it is looked up among the components.
    if (!ghost) {
        ghost = GetComponent<GhostAvatar>();
    }
    avatarAnimator = DriveBody(avatarAnimator, bodyController);
}

void GhostAnimation::UpdateAnimation() {
    // Past this point the update methods use the ghost, its recording player and the animator
    // without testing them again.
    if (!ghost || !avatarAnimator || ghost->GetRecordingPlayer() == nullptr) {
        return;
    }
    Animator& animator = *avatarAnimator;
    // One snapshot for the whole frame, so every update method judges by the same sample and the
    // same animator states.
    const Rec rec{animator.CurrentState(), animator.NextState(), ghost->GetRecordingPlayer()->currentRecordedPosition,
                  ghost->ActiveVehicleType() == VehicleType::None, Time::DeltaTime()};
    UpdateJumping(animator, rec);
    UpdateSprinting(animator, rec);
    UpdateSpeed(animator, rec);
    UpdateTrackRotation(animator, rec);
    UpdateOnFloor(animator, rec);
    UpdateHitSomething(animator, rec);
    UpdateUsingVehicle(animator, rec);
    UpdateStomping(animator, rec);
    UpdateBraking(animator, rec);
    // Has to stay last: it overwrites parameters that the calls above have just set from the
    // sample.
    UpdateWaitingStartVersus(animator);
}

// True when any one bit of the mask is set, so a mask of two flags asks for either.
bool GhostAnimation::Rec::Has(int flag) const {
    return (sample.animationFlags & flag) != 0;
}

bool GhostAnimation::IsStateJump(const Animator::StateInfo& state) {
    return state.HasTag("jump");
}

// The closing part of a bounce has its own tag and still counts, so hitwallStart is not raised
// again during it.
bool GhostAnimation::IsStateBounce(const Animator::StateInfo& state) {
    return state.HasTag("bounce") || state.HasTag("bounceEnd");
}

void GhostAnimation::UpdateJumping(Animator& animator, const Rec& rec) {
    const bool jumping = rec.noVehicle && rec.Has(Flags::Jumping | Flags::DoubleJumping);
    // Raised only until the animator is in a jump state or on its way to one. On the first frame
    // of a jump both parameters are true; once the transition has begun this one drops while
    // jumping stays, so the jump is not restarted.
    animator.SetBool("jumpingStart", jumping && !IsStateJump(rec.current) && !IsStateJump(rec.next));
    animator.SetBool("jumping", jumping);
    animator.SetBool("doubleJumping", rec.noVehicle && rec.Has(Flags::DoubleJumping));
}

void GhostAnimation::UpdateSprinting(Animator& animator, const Rec& rec) {
    animator.SetBool("sprinting", rec.noVehicle && rec.Has(Flags::Sprinting));
}

void GhostAnimation::UpdateSpeed(Animator& animator, const Rec& rec) const {
    const AvatarAttributes& attributes = *ghost->GetAttributes();
    // The speed is measured against the limit that applies to the sample: 12 against 16 gives
    // 0.75, but against a sprinting limit of 20 it gives 0.6. A limit of zero gives 0 in place of
    // a division by zero, and the result is not clamped.
    const float maxSpeed = rec.Has(Flags::Sprinting) ? attributes.MaxSpeedSprinting : attributes.MaxSpeed;
    animator.SetFloat("normalizedSpeed", maxSpeed > 0.0f ? ghost->GetRecordingPlayer()->currentSpeed / maxSpeed : 0.0f);
}

void GhostAnimation::UpdateTrackRotation(Animator& animator, const Rec& rec) {
    // Follows the sample at no more than 180 per second, or 3.6 in a frame of 0.02, so a sudden
    // change between samples does not snap the body round.
    lastTrackRotation = MoveTowards(lastTrackRotation, rec.sample.animationTrackRotation, 180.0f * rec.dt);
    animator.SetFloat("trackRotation", lastTrackRotation);
}

void GhostAnimation::UpdateOnFloor(Animator& animator, const Rec& rec) {
    animator.SetBool("onfloor", rec.Has(Flags::OnFloor));
}

void GhostAnimation::UpdateHitSomething(Animator& animator, const Rec& rec) {
    const bool hitWall = rec.Has(Flags::HitWall);
    animator.SetBool("hitsomething", rec.Has(Flags::HitSomething));
    // Works as jumpingStart does, with the bounce states. Unlike the jump parameters, these are
    // set on any mount.
    animator.SetBool("hitwallStart", hitWall && !IsStateBounce(rec.current) && !IsStateBounce(rec.next));
    animator.SetBool("hitwall", hitWall);
    animator.SetBool("trip", rec.Has(Flags::HitTrip));
    animator.SetBool("recovering", rec.Has(Flags::HitRecovering));
}

void GhostAnimation::UpdateUsingVehicle(Animator& animator, const Rec& rec) {
    // Reads the machine's state and not the sample's flag, so the animation agrees with the action
    // that activated the vehicle.
    if (ghost->GetStateMachine()->GetCurrentState() == ActionCode::USING_JETPACK) {
        animator.SetBool("usingjetpack", true);
        jetpackCooldown = 1.0f;
    } else {
        animator.SetBool("usingjetpack", false);
        // Counts down from 1 after the jetpack state is left, and stops once a negative value has
        // been sent. With frames of 0.25 the animator gets 0.75, 0.5, 0.25, 0 and -0.25, then
        // nothing more. Touching the floor cuts this short by sending -1 at once.
        if (jetpackCooldown >= 0.0f) {
            jetpackCooldown = rec.Has(Flags::OnFloor) ? -1.0f : jetpackCooldown - rec.dt;
            animator.SetFloat("jetpackCooldown", jetpackCooldown);
        }
    }
    animator.SetBool("onsnowmobile", ghost->ActiveVehicleType() == VehicleType::Snowmobile);
}

void GhostAnimation::UpdateStomping(Animator& animator, const Rec& rec) {
    animator.SetBool("stomping", rec.noVehicle && rec.Has(Flags::Stomping));
}

void GhostAnimation::UpdateBraking(Animator& animator, const Rec& rec) {
    // Moves by at most 5 per second, so a swing from -1 to 1 takes 0.4 seconds. It keeps following
    // the sample when the ghost is not braking.
    brakingDirectionSmoothed =
        MoveTowards(brakingDirectionSmoothed, rec.sample.animationBrakingDirection, 5.0f * rec.dt);
    animator.SetFloat("brakingDirection", brakingDirectionSmoothed);
    animator.SetBool("braking", rec.noVehicle && rec.Has(Flags::Braking));
}

void GhostAnimation::UpdateWaitingStartVersus(Animator& animator) const {
    if (ghost->GetStateMachine()->GetCurrentState() != ActionCode::WAITING_VERSUS_START) {
        return;
    }
    // A waiting ghost is shown running at full speed on the floor, whatever its current sample
    // says.
    animator.SetBool("sprinting", true);
    animator.SetBool("onfloor", true);
    animator.SetFloat("normalizedSpeed", 1.0f);
}

// Its arrow.

void GhostArrow::Describe(Fields& fields) {
    fields.Add("model", model);
    fields.Add("arrowViewportSize", arrowViewportSize);
}

// Keeps the arrow the same size on screen however far away the ghost is, by rescaling it to the
// world length that covers arrowViewportSize of the view's height at its distance. With a
// perspective view 10 units high at the arrow and a size of 0.05, the scale is 0.5; at twice the
// distance it is 1.
void GhostArrow::LateTick() {
    const Camera* camera = CameraFollowPlayer::IsAvailable() ? CameraFollowPlayer::Instance()->Cam() : nullptr;
    if (!model || camera == nullptr) {
        return;
    }
    const float depth = Distance(camera->GetTransform().Position(), model->Position());
    const Vec3 p1 = camera->ViewportToWorldPoint(Vec3(0.5f, 0.5f, depth));
    const Vec3 p2 = camera->ViewportToWorldPoint(Vec3(0.5f, 0.5f + arrowViewportSize, depth));
    // This replaces the model's own scale every time, so a size set on the model by hand does not
    // last; change arrowViewportSize for that.
    model->SetLocalScale(Vec3(Distance(p1, p2)));
}

}  // namespace vallundo
