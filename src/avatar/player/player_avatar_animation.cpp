/*
 * Turns the avatar's state into parameters for the body's animator, and equips the head with an
 * animator and its own driver. UpdateAnimation samples the steering and copies the action and the
 * floor contact into members first, because the Write helpers read those copies. A one-shot is
 * asked for with a "Start" parameter that stays up until the graph is in, or blending into, a
 * state with the matching tag. Timers, smoothed values and the last position carry over between
 * steps. A second small component plays one reaction in a loop without looking at the avatar.
 */
#include "avatar/player/player_avatar_animation.h"

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar_head_animation.h"
#include "avatar/reaper/reaper_manager.h"
#include "avatar/vehicles/vehicle.h"
#include "challenges/versus_manager.h"
#include "character/avatar_parts.h"
#include "core/math/math_utils.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarAnimation);
REGISTER_COMPONENT(PlayerAvatarAnimationTestReaperClose);

namespace {

constexpr float MAX_LEAN = 45.0f;                ///< Degrees, either way.
constexpr float BRAKING_DIRECTION_SPEED = 5.0f;  ///< A second.
constexpr float JETPACK_COOLDOWN = 1.0f;         ///< Seconds of the pose after the thrust ends in the air.
constexpr float MIN_STEP_LENGTH = 0.001f;        ///< Metres; shorter steps say nothing of the direction.
constexpr float MAX_STEP_LENGTH = 10.0f;         ///< Longer ones were teleports.

bool IsAnyOf(ActionCode action, std::initializer_list<ActionCode> codes) {
    return std::ranges::find(codes, action) != codes.end();
}

}  // namespace

void PlayerAvatarAnimation::Describe(Fields& fields) {
    AvatarAnimation::Describe(fields);
    fields.Add("avatarAnimator", avatarAnimator);
    fields.Add("bodyController", bodyController);
    fields.Add("headController", headController);
}

void PlayerAvatarAnimation::Initialize() {
    AvatarAnimation::Initialize();
    // What DriveBody returns replaces the reference, so all later writes go to that animator.
    avatarAnimator = DriveBody(avatarAnimator, bodyController);
    SetUpFace();
}

// Adds only what is lacking, so it can run again on the same head. Without a head graph or a head
// it does nothing.
void PlayerAvatarAnimation::SetUpFace() {
    const AvatarHead* head = headController ? GetComponentInChildren<AvatarHead>(Search::IncludeInactive) : nullptr;
    if (head == nullptr) {
        return;
    }
    SceneObject& face = head->Object();
    Animator* animator = face.GetComponent<Animator>();
    if (animator == nullptr) {
        animator = &face.AddComponent<Animator>();
    }
    // A graph that is already the right one is not set again.
    if (animator->Graph() != headController) {
        animator->SetGraph(headController);
    }
    // The driver must come after the animator, since it looks for one on its own object when it is
    // created.
    if (face.GetComponent<PlayerAvatarHeadAnimation>() == nullptr) {
        face.AddComponent<PlayerAvatarHeadAnimation>();
    }
}

bool PlayerAvatarAnimation::IsHitWallAnimationFinished() {
    // Only the current state counts: while the graph is still blending into the end of the bounce
    // the answer is no, as it is without an animator.
    return avatarAnimator && avatarAnimator->CurrentState().HasTag("bounceEnd");
}

// Divides by all five slots even before they are filled. They start at zero, so after a single
// sample of 1.0 the mean is 0.2 and the lean builds up gently.
float PlayerAvatarAnimation::GetAvatarHorizontalRotationSmoothed() const {
    float sum = 0.0f;
    for (const float sample : smoothedValues) {
        sum += sample;
    }
    return sum / static_cast<float>(SMOOTHED_SAMPLES);
}

// Does not test the animator; its callers run behind the check in UpdateAnimation.
bool PlayerAvatarAnimation::CurrentOrNextTagged(std::string_view tag) const {
    return avatarAnimator->CurrentState().HasTag(tag) || avatarAnimator->NextState().HasTag(tag);
}

void PlayerAvatarAnimation::UpdateAnimation() {
    // For a dead avatar or a hidden body the parameters, timers and last position stay as they
    // were.
    if (!avatar || !avatar->Alive() || !avatarAnimator || !avatarAnimator->Object().ActiveInHierarchy()) {
        return;
    }
    const float dt = Time::DeltaTime();
    const float steering = avatar->GetInput()->HorizontalRotation;
    // A ring of the last five samples, each rounded to a tenth: 0.47 becomes 4.7, then 5, then
    // 0.5.
    smoothedValues[static_cast<std::size_t>(smoothedValuesIndex % SMOOTHED_SAMPLES)] =
        static_cast<float>(RoundToInt(steering * ROTATION_SMOOTH_PRECISION)) / ROTATION_SMOOTH_PRECISION;
    ++smoothedValuesIndex;

    avatarState = avatar->GetStateMachine()->GetCurrentState();
    avatarOnFloor = avatar->GetPhysics()->IsOnFloor();

    WriteJumping();
    avatarAnimator->SetBool("onfloor", avatarOnFloor);
    WriteHits();
    WriteVehicles(dt);
    avatarAnimator->SetBool("accelerating", avatar->GetFlags()->acceleratorTime > 0.0f);
    avatarAnimator->SetBool("sprinting", avatar->Sprinting());
    WriteBraking(dt);
    const AvatarPhysics& physics = *avatar->GetPhysics();
    // With no span between the lowest and the highest speed there is nothing to normalise, so the
    // parameter keeps its last value.
    if (physics.GetMaxSpeed() > 0.0f && physics.GetMaxSpeed() != physics.GetMinSpeed()) {
        avatarAnimator->SetFloat("normalizedSpeed", physics.GetNormalizedSpeed());
    }
    WriteTrackRotation(dt);
    WriteReaperClose(dt);
    avatarAnimator->SetBool("grinding", avatarState == ActionCode::GRINDING);
    avatarAnimator->SetBool("grindingJumping", avatarState == ActionCode::GRINDING_JUMPING);
    WriteDirection();
    avatarAnimator->SetBool("stomping", avatarState == ActionCode::STOMPING);
    WriteSpringAndSmack();

    // Must follow the ordinary writes of these three parameters, which would otherwise replace the
    // values in the same step.
    if (avatarState == ActionCode::WAITING_VERSUS_START) {
        // Lined up at the start, he shows a sprint whatever the physics says.
        avatarAnimator->SetBool("sprinting", true);
        avatarAnimator->SetBool("onfloor", true);
        avatarAnimator->SetFloat("normalizedSpeed", 1.0f);
    }
    WriteVictory();
}

void PlayerAvatarAnimation::WriteJumping() {
    const bool jumping =
        IsAnyOf(avatarState, {ActionCode::JUMPING, ActionCode::DOUBLE_JUMPING, ActionCode::GRINDING_JUMPING});
    // Looking at the next state too drops the request as soon as the blend into the jump begins,
    // so the jump is not started a second time. The wall hit, the spring and the victory do the
    // same with their own tags.
    avatarAnimator->SetBool("jumpingStart", jumping && !CurrentOrNextTagged("jump"));
    avatarAnimator->SetBool("jumping", jumping);
    avatarAnimator->SetBool("doubleJumping", avatarState == ActionCode::DOUBLE_JUMPING);
    avatarAnimator->SetFloat("airtime", avatar->GetFlags()->airTime);
    avatarAnimator->SetFloat("verticalBounceTime", avatar->VerticalElasticityTime());
}

void PlayerAvatarAnimation::WriteHits() {
    const AvatarFlags& flags = *avatar->GetFlags();
    const bool hitWall = avatarState == ActionCode::HIT_WALL;
    avatarAnimator->SetBool("hitsomething", avatar->GetPhysics()->HitSomething());
    // Two tags are checked because the bounce and its end are separate states; with only the
    // first, the bounce would be asked for again during its end.
    avatarAnimator->SetBool("hitwallStart",
                            hitWall && !CurrentOrNextTagged("bounce") && !CurrentOrNextTagged("bounceEnd"));
    avatarAnimator->SetBool("hitwall", hitWall);
    avatarAnimator->SetBool("trip", hitWall && flags.hitWallBounceDirection > 0.0f);
    avatarAnimator->SetBool("recovering", flags.hitRecoveryTime > 0.0f);
    // A side impact shows only while sliding or sprinting; in any other action its speed is
    // written as 0.
    const bool riding = avatarState == ActionCode::SLIDING || avatarState == ActionCode::SPRINTING;
    avatarAnimator->SetFloat("sideImpactSpeed", riding ? flags.sideImpactSpeed : 0.0f);
}

void PlayerAvatarAnimation::WriteVehicles(float dt) {
    if (avatarState == ActionCode::USING_JETPACK) {
        avatarAnimator->SetBool("usingjetpack", true);
        // Wound up in every step of thrust, but written to the animator only once the thrust has
        // ended.
        jetpackCooldown = JETPACK_COOLDOWN;
    } else {
        avatarAnimator->SetBool("usingjetpack", false);
        // Falling with the jetpack counts down from 1; with steps of 0.02 s the first value
        // written is 0.98. Landing or losing the jetpack sets -1 at once. Either way the first
        // negative value is still written, and then the writes stop until the next thrust.
        if (jetpackCooldown >= 0.0f) {
            const bool fallingWithJetpack =
                avatarState == ActionCode::ON_AIR && avatar->ActiveVehicleType() == VehicleType::Jetpack;
            jetpackCooldown = fallingWithJetpack ? jetpackCooldown - dt : -1.0f;
            avatarAnimator->SetFloat("jetpackCooldown", jetpackCooldown);
        }
    }
    avatarAnimator->SetBool("onbird", avatar->ActiveVehicleType() == VehicleType::Bird);
    avatarAnimator->SetBool("onsnowmobile", avatar->ActiveVehicleType() == VehicleType::Snowmobile);
}

void PlayerAvatarAnimation::WriteBraking(float dt) {
    // Eases over so that a change of side does not snap: from -1 to 1 takes 2 / 5 = 0.4 seconds.
    brakingDirectionSmoothed =
        MoveTowards(brakingDirectionSmoothed, avatar->GetFlags()->brakingDirection, BRAKING_DIRECTION_SPEED * dt);
    avatarAnimator->SetFloat("brakingDirection", brakingDirectionSmoothed);
    avatarAnimator->SetBool("braking", avatarState == ActionCode::BRAKING);
}

void PlayerAvatarAnimation::WriteTrackRotation(float dt) {
    const TrackChunkHitInfo& below = avatar->GetPhysics()->lastChunkBelowHitInfo;
    // In the air or with no floor known the target is level, and a full lean of 45 degrees is
    // undone in 45 / 180 = 0.25 seconds.
    float target = 0.0f;
    if (below.chunk && avatarOnFloor) {
        const float slope = MathUtils::AngleSigned(UP, below.hitNormal, below.hitForward);
        // Steering adds its share of the full lean to the slope. A slope of 10 degrees with a mean
        // steering of 0.5 gives 10 + 22.5 = 32.5; a slope of 30 would give 52.5 and is held to 45.
        target = Clamp(slope + GetAvatarHorizontalRotationSmoothed() * MAX_LEAN, -MAX_LEAN, MAX_LEAN);
    }
    lastTrackRotation = MoveTowards(lastTrackRotation, target, TRACK_ROTATION_SPEED * dt);
    avatarAnimator->SetFloat("trackRotation", lastTrackRotation);
}

void PlayerAvatarAnimation::WriteReaperClose(float dt) {
    // Both timers run down whatever the avatar does. If he stops sliding the reaction is hidden,
    // and it goes on for what is left of its time if he slides again soon enough.
    reaperCloseAnimationTime -= dt;
    reaperCloseAnimationDelay -= dt;
    bool reaction = false;
    if (avatarState == ActionCode::SLIDING && ReaperManager::IsReaperClose()) {
        if (reaperCloseAnimationDelay < 0.0f) {
            reaperCloseAnimationTime = Random().Range(REAPER_CLOSE_ANIMATION_MIN_TIME, REAPER_CLOSE_ANIMATION_MAX_TIME);
            // The delay includes the reaction itself. A reaction of 1 second with a pause of 3
            // sets 4, so 3 calm seconds follow before the next draw.
            reaperCloseAnimationDelay =
                reaperCloseAnimationTime +
                Random().Range(REAPER_CLOSE_ANIMATION_DELAY_MIN_TIME, REAPER_CLOSE_ANIMATION_DELAY_MAX_TIME);
        }
        reaction = reaperCloseAnimationTime > 0.0f;
    }
    avatarAnimator->SetBool("reaperClose", reaction);
}

void PlayerAvatarAnimation::WriteDirection() {
    const Vec3 position = avatar->GetTransform().Position();
    const Vec3 step = position - lastPosition;
    const float length = Length(step);
    if (length > MIN_STEP_LENGTH && length < MAX_STEP_LENGTH) {
        // The vertical share of the step: 3 metres along and 4 up give 4 / 5 = 0.8. Steps outside
        // the limits leave both directions at their last values.
        avatarAnimator->SetFloat("directionY", step.y / length);
        const TrackChunkHitInfo& below = avatar->GetPhysics()->lastChunkBelowHitInfo;
        if (below.chunk) {
            // How much of the step goes sideways across the floor, measured on an axis at right
            // angles to the floor's forward direction and its normal.
            avatarAnimator->SetFloat("directionX", Dot(step / length, Cross(below.hitForward, below.hitNormal)));
        }
    }
    // Stored even when the step was ignored, so that after a teleport the next step is measured
    // from the new place.
    lastPosition = position;
}

void PlayerAvatarAnimation::WriteSpringAndSmack() {
    const bool springing = IsAnyOf(avatarState, {ActionCode::SNOWBALL_SLIDING, ActionCode::SNOWBALL_JUMPING,
                                                 ActionCode::SNOWBALL_ON_AIR, ActionCode::SAFETY_SPRING});
    avatarAnimator->SetBool("springStart", springing && !CurrentOrNextTagged("spring"));
    avatarAnimator->SetBool("springing", springing);
    const AvatarFlags& flags = *avatar->GetFlags();
    avatarAnimator->SetBool("smacking", flags.smackedNpc);
    // The direction is left alone once the flag falls, so it keeps the side of the last smack.
    if (flags.smackedNpc) {
        avatarAnimator->SetFloat("smackingDirection", flags.smackedNpcDirection);
    }
}

bool PlayerAvatarAnimation::WonTheRace() const {
    if (avatarState != ActionCode::VERSUS_FINISHED || !VersusManager::IsAvailable()) {
        return false;
    }
    const VersusEndRacePosition* first = VersusManager::Instance()->GetEndRacePosition(0);
    // A missing first place counts as not won.
    return first != nullptr && first->isPlayer && first->alive;
}

void PlayerAvatarAnimation::WriteVictory() {
    const bool victory = WonTheRace();
    avatarAnimator->SetBool("victory", victory);
    avatarAnimator->SetBool("victoryStart", victory && !CurrentOrNextTagged("victory"));
}

// The looped reaction.

void PlayerAvatarAnimationTestReaperClose::Describe(Fields& fields) {
    AvatarAnimation::Describe(fields);
    fields.Add("avatarAnimator", avatarAnimator);
    fields.Add("headAnimator", headAnimator);
}

void PlayerAvatarAnimationTestReaperClose::UpdateAnimation() {
    // The timer starts at 0, so the very first step shows the whole reaction once before the loop
    // begins at 6.
    t -= Time::DeltaTime();
    const bool bodyReacts = t <= BODY_REACTS_AT;
    const bool faceReacts = t <= FACE_REACTS_AT;
    if (avatarAnimator) {
        avatarAnimator->SetBool("reaperClose", bodyReacts);
    }
    if (headAnimator) {
        headAnimator->SetBool("terror", faceReacts);
        // The variant not in use gets -1, as in the real face driver.
        headAnimator->SetInt("randomTerror", faceReacts ? 1 : -1);
        headAnimator->SetInt("randomNormal", faceReacts ? -1 : 0);
    }
    // The last step of a loop still shows the reaction; the next one starts calm again.
    if (t < 0.0f) {
        t = LOOP_TIME;
    }
}

}  // namespace vallundo
