/*
 * Swaps the animated rider for a physics-driven copy at a death, and back again afterwards.
 * Initialize pairs the two skeletons bone by bone and has to run first, since the later steps work
 * on the lists it fills. EnableRagdoll sets the limits of this death, hides the animated body,
 * shows the copy and then hands it the rider's pose and speed; DisableRagdoll returns the copy to
 * the local poses stored by Initialize. In between, Tick hurts one member if nothing was torn and
 * alternates spans of shaking and rest for an electrocuted body.
 */
#include "character/ragdoll/avatar_ragdoll.h"

#include <algorithm>

#include "avatar/avatar.h"
#include "avatar/avatar_animation.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "character/effects/particle_system_manager.h"
#include "character/lighting/lighting_manager.h"
#include "character/ragdoll/avatar_ragdoll_member.h"
#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "items/weather/weather_lightning.h"
#include "items/weather/weather_manager.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarRagdoll);

namespace {

constexpr float RAGDOLL_TIME_SCALE = 1.35f;
constexpr float ELECTROCUTED_SPEED = 0.25f;
constexpr float BODY_SPEED_SHARE = 0.5f;  ///< Of the avatar's speed, for the limbs; the board keeps it all.
constexpr int EXPLOSION_PICKS = 5;
constexpr std::string_view BONE_PREFIX = "Character1_";

/// Colliders of the rig that never collide, whether or not a joint ties them.
struct IgnoredPairs {
    std::string_view bone;
    std::initializer_list<std::string_view> others;
};

// The names are looked up in colliderMap, whose keys are the names of the colliders' parent
// objects. A bone missing from the rig is skipped, so the table may name more than a given rig
// has.
const IgnoredPairs IGNORED_PAIRS[] = {
    {"Character1_LeftFoot", {"Character1_LeftLeg", "Character1_LeftUpLeg", "Character1_Spine", "Character1_Hips"}},
    {"Character1_RightFoot", {"Character1_RightLeg", "Character1_RightUpLeg", "Character1_Spine", "Character1_Hips"}},
    {"Character1_Neck", {"Character1_Spine"}},
    {"Character1_Spine", {"Character1_Hips"}},
    {"Character1_RightForeArm", {"Character1_Spine", "Character1_Hips"}},
    {"Character1_LeftForeArm", {"Character1_Spine", "Character1_Hips"}},
    {"Character1_RightUpLeg", {"Character1_Spine", "Character1_Hips"}},
    {"Character1_RightLeg", {"Character1_Spine", "Character1_Hips"}},
    {"Character1_LeftUpLeg", {"Character1_Spine", "Character1_Hips"}},
    {"Character1_LeftLeg", {"Character1_Spine", "Character1_Hips"}},
};

// Without a config object gore counts as on.
bool GoreOn() {
    const KX_ConfigParams* config = KX_ConfigParams::Instance();
    return config == nullptr || config->useGore;
}

Collider* ColliderOf(const SceneObject& object) {
    return object.GetComponent<Collider>();
}

}  // namespace

void AvatarRagdoll::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("maxDismemberment", maxDismemberment);
    fields.Add("avatarRagdollSceneObject", avatarRagdollSceneObject);
    fields.Add("avatarRagdollSkeletonRootTransform", avatarRagdollSkeletonRootTransform);
    fields.Add("avatarRagdollSnowboardTransform", avatarRagdollSnowboardTransform);
    fields.Add("TimeToCheckDismemberment", TimeToCheckDismemberment);
    fields.Add("seizureMaxFrames", seizureMaxFrames);
}

void AvatarRagdoll::Initialize(Avatar& owner) {
    ragdollMembers = Object().GetComponentsInChildren<AvatarRagdollMember>(Search::IncludeInactive);
    colliderMap.clear();
    for (Collider* collider : Object().GetComponentsInChildren<Collider>(Search::IncludeInactive)) {
        // The key is the name of the object above the collider, not of the collider's own object,
        // because IGNORED_PAIRS speaks of bones. If two colliders share a parent name, the later
        // one found replaces the earlier.
        if (Transform* parent = collider->GetTransform().Parent()) {
            colliderMap[parent->Object().Name()] = collider;
        }
    }
    avatar = &owner;
    if (avatarRagdollSceneObject && owner.avatarSceneObject) {
        const Transform& body = owner.avatarSceneObject->GetTransform();
        Transform& root = avatarRagdollSceneObject->GetTransform();
        root.SetLocalPose(body.LocalPosition(), body.LocalRotation());
        root.SetLocalScale(body.LocalScale());
    }
    if (avatarRagdollSnowboardTransform && owner.avatarSnowboardTransform) {
        avatarRagdollSnowboardTransform->SetPose(owner.avatarSnowboardTransform->Position(),
                                                 owner.avatarSnowboardTransform->Rotation());
        // The local pose is read back after the board was moved onto the rider's board, so this
        // matched pose is the one ResetRagdollTransforms returns to, not the one the board was
        // built with.
        snowboardDefaultPosition = avatarRagdollSnowboardTransform->LocalPosition();
        snowboardDefaultRotation = avatarRagdollSnowboardTransform->LocalRotation();
    }
    ragdollBoneRelationships.clear();
    if (owner.avatarSkeletonRootTransform && avatarRagdollSkeletonRootTransform) {
        BuildRagdollBoneRelationships(*owner.avatarSkeletonRootTransform, *avatarRagdollSkeletonRootTransform,
                                      ragdollBoneRelationships);
    }
    for (AvatarRagdollMember* member : ragdollMembers) {
        member->Initialize(owner, *this);
    }
    skeletonRigidBodies.clear();
    skeletonRigidBodiesNames.clear();
    if (avatarRagdollSkeletonRootTransform) {
        for (RigidBody* body :
             avatarRagdollSkeletonRootTransform->Object().GetComponentsInChildren<RigidBody>(Search::IncludeInactive)) {
            // The two lists are filled together and share their index; UpdateRagdollSpeed uses the
            // name at i to recognise the body at i.
            skeletonRigidBodies.emplace_back(body);
            skeletonRigidBodiesNames.push_back(body->Object().Name());
        }
    }
    skeletonSnowboardRigidBody =
        avatarRagdollSnowboardTransform ? avatarRagdollSnowboardTransform->GetComponent<RigidBody>() : nullptr;
    live = false;
    SetEnabled(false);
}

// Walks both skeletons down in step, matching children by name, and records the ragdoll bone's
// local pose before anything has moved it. A ragdoll bone without an animated namesake is left out
// together with everything below it.
void AvatarRagdoll::BuildRagdollBoneRelationships(Transform& from, Transform& to,
                                                  std::vector<RagdollBoneRelationship>& list) {
    list.push_back({&from, &to, to.LocalPosition(), to.LocalRotation(), to.LocalScale()});
    // The head is recorded itself, but nothing below it is paired.
    if (from.Object().Name() == "Character1_Head") {
        return;
    }
    const std::vector<Transform*>& children = to.Children();
    // Children are taken last to first, and the list is later read from its end. A root with
    // children A and B is stored as root, B, A and so handled as A, B, root.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        SceneObject& bone = (*child)->Object();
        if (bone.GetComponent<Renderer>() != nullptr || bone.Name().find(BONE_PREFIX) == std::string::npos) {
            continue;
        }
        for (Transform* animated : from.Children()) {
            if (animated->Object().Name() == bone.Name()) {
                BuildRagdollBoneRelationships(*animated, **child, list);
                break;
            }
        }
    }
}

void AvatarRagdoll::EnableRagdoll() {
    if (!avatar || !avatarRagdollSceneObject) {
        return;
    }
    AvatarFlags* flags = avatar->GetFlags();
    AvatarPhysics* physics = avatar->GetPhysics();
    timer = 0.0f;
    dismemberCount = 0;
    // The limit is taken afresh from the flags at each death, overwriting the described value;
    // without flags nothing may be torn off.
    maxDismemberment = flags != nullptr ? flags->maxDismemberment : 0;
    SetEnabled(true);
    live = true;
    seizureActive = false;
    hurtChecked = false;
    const AvatarDeathType deathType = flags != nullptr ? flags->deathType : AvatarDeathType::None;
    // The slowing must come before UpdateRagdollSpeed, which reads this velocity: a speed of 20
    // drops to 5 here, and the limbs then start with half of that, 2.5, plus the impact. A limit
    // of 0 makes CanDismember false for the whole death.
    if (deathType == AvatarDeathType::Electrocuted) {
        if (physics != nullptr) {
            physics->velocity *= ELECTROCUTED_SPEED;
        }
        maxDismemberment = 0;
        SetSeizure(true);
    }
    Time::SetTimeScale(RAGDOLL_TIME_SCALE);
    if (physics != nullptr) {
        physics->DisableCharController();
    }
    if (avatar->avatarSceneObject) {
        avatar->avatarSceneObject->SetActive(false);
    }
    if (AvatarAnimation* animation = avatar->GetAnimation()) {
        animation->EnterDeadState();
    }
    avatarRagdollSceneObject->SetActive(true);
    EnableRagdollMemberCollisions(true);
    for (AvatarRagdollMember* member : ragdollMembers) {
        member->EnableRagdollMember();
    }
    IgnoreRagdollCollisions();
    // Pose first, then speed, and both only after the copy is active and its colliders are solid.
    // The animated skeleton is already hidden by now but still supplies the bone poses.
    UpdateRagdollTransforms();
    UpdateRagdollSpeed();
    if (deathType == AvatarDeathType::Explode) {
        // Each pick is drawn independently, so the same member can come up more than once and
        // fewer than five different members may be hit.
        for (int pick = 0; pick < EXPLOSION_PICKS; ++pick) {
            ExplodeRandomMember();
        }
    }
}

void AvatarRagdoll::UpdateRagdollTransforms() {
    // Bones first: the board hangs under the right foot and would be dragged off it by a later pose of the foot.
    for (auto pair = ragdollBoneRelationships.rbegin(); pair != ragdollBoneRelationships.rend(); ++pair) {
        if (!pair->fromTransform || !pair->toTransform) {
            Log::Warning("{}, {}", pair->toTransform ? pair->toTransform->Object().Path() : std::string("none"),
                         pair->fromTransform ? pair->fromTransform->Object().Path() : std::string("none"));
            continue;
        }
        // Local poses are copied, so the copy takes the shape of the riding pose whatever the
        // order of the bones. The board below is set by its world pose, which is why it depends on
        // the bones being finished.
        pair->toTransform->SetLocalPose(pair->fromTransform->LocalPosition(), pair->fromTransform->LocalRotation());
        pair->toTransform->SetLocalScale(pair->fromTransform->LocalScale());
    }
    if (avatarRagdollSnowboardTransform && avatar && avatar->avatarSnowboardTransform) {
        avatarRagdollSnowboardTransform->SetPose(avatar->avatarSnowboardTransform->Position(),
                                                 avatar->avatarSnowboardTransform->Rotation());
    }
}

void AvatarRagdoll::UpdateRagdollSpeed() {
    const AvatarPhysics* physics = avatar->GetPhysics();
    const AvatarFlags* flags = avatar->GetFlags();
    const Vec3 velocity = physics != nullptr ? physics->velocity : ZERO;
    const Vec3 force = flags != nullptr ? flags->ragdollImpactForce : ZERO;
    const Vec3 spin = flags != nullptr ? flags->ragdollImpactAngularVelocity : ZERO;
    if (skeletonSnowboardRigidBody) {
        skeletonSnowboardRigidBody->SetVelocity(velocity);
    }
    for (std::size_t i = 0; i < skeletonRigidBodies.size(); ++i) {
        RigidBody* body = skeletonRigidBodies[i];
        if (body == nullptr) {
            continue;
        }
        // The impact force is added as a velocity, with no regard to the body's mass. A rider
        // moving at (0, 0, 20) with an impact of (0, 3, 0) gives (0, 3, 10).
        body->SetVelocity(velocity * BODY_SPEED_SHARE + force);
        // Only the trunk is given the impact's spin; the limbs get none directly.
        if (skeletonRigidBodiesNames[i] == "Character1_Hips" || skeletonRigidBodiesNames[i] == "Character1_Spine") {
            body->SetAngularVelocity(spin);
        }
    }
}

void AvatarRagdoll::IgnoreRagdollCollisions() {
    // Two sources of pairs are joined here: each member with its parent member, then the fixed
    // table for bones that are close together without being parent and child. A member without a
    // parent is only covered by the table.
    for (AvatarRagdollMember* member : ragdollMembers) {
        AvatarRagdollMember* parent = member->ParentMember();
        if (parent == nullptr) {
            continue;
        }
        Collider* own = ColliderOf(member->MemberCollider());
        Collider* other = ColliderOf(parent->MemberCollider());
        if (own != nullptr && other != nullptr) {
            Physics::IgnoreCollision(*own, *other);
        }
    }
    for (const IgnoredPairs& pair : IGNORED_PAIRS) {
        const auto found = colliderMap.find(pair.bone);
        if (found == colliderMap.end() || !found->second) {
            continue;
        }
        for (std::string_view otherBone : pair.others) {
            const auto other = colliderMap.find(otherBone);
            if (other != colliderMap.end() && other->second) {
                Physics::IgnoreCollision(*found->second, *other->second);
            }
        }
    }
}

// Works without an avatar too: the steps up to the null check touch only the ragdoll's own parts
// and the time scale, which goes to 1 rather than to an earlier value.
void AvatarRagdoll::DisableRagdoll() {
    SetEnabled(false);
    live = false;
    Time::SetTimeScale(1.0f);
    // The colliders become triggers before the bones jump back, so no member is solid during the
    // reset.
    EnableRagdollMemberCollisions(false);
    ResetRagdollTransforms();
    SetSeizure(false);
    if (avatarRagdollSceneObject) {
        avatarRagdollSceneObject->SetActive(false);
    }
    for (AvatarRagdollMember* member : ragdollMembers) {
        member->DisableRagdollMember();
    }
    if (!avatar) {
        return;
    }
    if (avatar->avatarSceneObject) {
        avatar->avatarSceneObject->SetActive(true);
    }
    if (AvatarAnimation* animation = avatar->GetAnimation()) {
        animation->ExitDeadState();
    }
    if (AvatarPhysics* physics = avatar->GetPhysics()) {
        physics->EnableCharController();
    }
}

void AvatarRagdoll::ResetRagdollTransforms() {
    if (avatarRagdollSnowboardTransform) {
        avatarRagdollSnowboardTransform->SetLocalPose(snowboardDefaultPosition, snowboardDefaultRotation);
    }
    for (auto pair = ragdollBoneRelationships.rbegin(); pair != ragdollBoneRelationships.rend(); ++pair) {
        if (pair->toTransform) {
            pair->toTransform->SetLocalPose(pair->originalPosition, pair->originalRotation);
            pair->toTransform->SetLocalScale(pair->originalScale);
        }
    }
}

// The count must still be under the limit: with a limit of 3, counts 0 to 2 allow another tear and
// 3 does not.
bool AvatarRagdoll::CanDismember() const {
    return dismemberCount < maxDismemberment && GoreOn();
}

void AvatarRagdoll::Dismember() {
    // Clamped to the limit, so with a limit of 0 the count stays 0 however often this is called.
    dismemberCount = std::min(dismemberCount + 1, maxDismemberment);
}

// The search starts at the ragdoll's own root, so it gives the copy's bone and not the animated
// bone of the same name.
Transform* AvatarRagdoll::FindRagdollBone(std::string_view boneName) const {
    return avatarRagdollSkeletonRootTransform ? Avatar::FindBone(boneName, *avatarRagdollSkeletonRootTransform)
                                              : nullptr;
}

void AvatarRagdoll::EnableRagdollMemberCollisions(bool enable) {
    for (AvatarRagdollMember* member : ragdollMembers) {
        for (Collider* collider : member->MemberCollider().GetComponents<Collider>()) {
            // A trigger reports overlaps but does not push, hence the inverted flag.
            collider->SetTrigger(!enable);
        }
    }
}

// This marks the members for the whole death. It is separate from seizureActive, which Tick
// switches on and off as the spans of shaking and rest alternate.
void AvatarRagdoll::SetSeizure(bool seizure) {
    for (AvatarRagdollMember* member : ragdollMembers) {
        member->seizure = seizure;
    }
}

void AvatarRagdoll::HurtRandomMember() {
    if (!ragdollMembers.empty()) {
        ragdollMembers[Random().Range(0, static_cast<int>(ragdollMembers.size()))]->HurtMember();
    }
}

void AvatarRagdoll::ExplodeRandomMember() {
    if (!ragdollMembers.empty()) {
        ragdollMembers[Random().Range(0, static_cast<int>(ragdollMembers.size()))]->Dismember();
    }
}

void AvatarRagdoll::FlashCharacter() {
    constexpr float SEIZURE_FLASH_SECONDS = 0.2f;
    const WeatherManager* weathers = WeatherManager::IsAvailable() ? WeatherManager::Instance() : nullptr;
    const WeatherLightning* lightning = weathers != nullptr ? weathers->GetWeatherByType<WeatherLightning>() : nullptr;
    if (lightning == nullptr || !LightingManager::IsAvailable()) {
        return;
    }
    LightingManager::Instance()->enterFlashMode(lightning->flashGradient, SEIZURE_FLASH_SECONDS, true);
}

void AvatarRagdoll::Tick() {
    // A ghost may lie electrocuted while the player pauses: its seizure waits with the game.
    if (PauseManager::Pause()) {
        return;
    }
    // The timer runs only while nothing was torn or impaled, and hurtChecked limits the hurt to
    // once per death. With a limit of 0.2 seconds and frames of 0.03, it comes in the seventh
    // frame, at 0.21.
    if (!AvatarRagdollMember::Dismemberment() && !AvatarRagdollMember::Impaled() && !hurtChecked) {
        timer += Time::DeltaTime();
        if (timer >= TimeToCheckDismemberment) {
            HurtRandomMember();
            timer = 0.0f;
            hurtChecked = true;
        }
    }
    ++seizureFrameCounter;
    const bool electrocuted =
        avatar && avatar->GetFlags() != nullptr && avatar->GetFlags()->deathType == AvatarDeathType::Electrocuted;
    // On a new component seizureFrameNext is 0, so the first seizure starts in the first unpaused
    // tick.
    if (electrocuted && seizureFrameCounter >= seizureFrameNext && !seizureActive) {
        seizureActive = true;
        seizureFrameCounter = 0;
        // Spans are counted in ticks, not seconds. With seizureMaxFrames at 200 a draw of 0.3 is
        // raised to 0.5 and gives 100 ticks, while 0.8 gives 160; shaking therefore lasts 100 to
        // 200.
        seizureFrameNext = static_cast<int>(std::clamp(Random().Value(), 0.5f, 1.0f) * seizureMaxFrames);
        FlashCharacter();
        if (ParticleSystemManager::IsAvailable() && avatarRagdollSkeletonRootTransform) {
            if (Transform* spine = avatarRagdollSkeletonRootTransform->Find("Character1_Hips/Character1_Spine")) {
                ParticleSystemManager::Instance()->PlayElectrocutionSparks(spine->Position());
            }
        }
    }
    // A seizure begun just above has reset the counter to 0, so with spans above zero it cannot
    // also end in this tick. The rest that follows is capped at 0.75 of the maximum: 100 to 150
    // ticks for 200.
    if (seizureFrameCounter >= seizureFrameNext && seizureActive) {
        seizureActive = false;
        seizureFrameCounter = 0;
        seizureFrameNext = static_cast<int>(std::clamp(Random().Value(), 0.5f, 0.75f) * seizureMaxFrames);
    }
}

}  // namespace vallundo
