/*
 * Turns physics events on one ragdoll piece into tears, welds, sounds and blood. Initialize must
 * run first: it saves the joint's settings and gathers the stumps and blood objects under the bone
 * and its parent. Volume and contact callbacks then choose between tearing, hurting, piercing and
 * staking; a tear destroys the joint, and floor contact lays stains that a sliding trunk or head
 * stretches into trails. EnableRagdollMember resets the flags of one life, DisableRagdollMember
 * rebuilds the joint and hides the gore. The flags for tears and stakes are static, so members of
 * different ragdolls share them.
 */
#include "character/ragdoll/avatar_ragdoll_member.h"

#include <algorithm>
#include <cfloat>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_blood_texture.h"
#include "character/gore/blood_splat.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "core/config_params.h"
#include "engine/math/random.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "items/item.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarRagdollMember);

bool AvatarRagdollMember::dismemberment = false;
// While this is set, PierceMember and StakeMember return at once, so the first weld keeps later
// spears and stakes off every member until a DisableRagdollMember clears it.
bool AvatarRagdollMember::staked = false;

namespace {

constexpr std::string_view BONE_PREFIX = "Character1_";
constexpr std::string_view SPINE = "Character1_Spine";
constexpr std::string_view HIPS = "Character1_Hips";
constexpr std::string_view HEAD = "Character1_Head";
constexpr float SEIZURE_KICK = 2.0f;  ///< Metres a second, at most, added each frame of a seizure.

constexpr float SPLAT_RAY_LIFT = 20.0f;  ///< Over cave roofs: rays miss back faces.
// Metres from the ray's lifted start: with the lift of 20 it ends 480 m below the collider's
// centre, without a lift 500 m below.
constexpr float SPLAT_RAY_LENGTH = 500.0f;
constexpr float FLOOR_LIFT = 0.05f;
constexpr float STREAK_SPEED = 15.0f;  ///< Metres a second along the floor, above which a stain is thrown long.
// Divides the speed twice in InitializeSplat: for the stretch of a streak and for the size of a
// stain, where it is also the least speed counted.
constexpr float SPEED_SCALE = 10.0f;
constexpr float FIRST_SPLAT_SIZE = 0.65f;
// A quarter of the plain factor, so a trail is a quarter as wide as a plain stain of the same
// member, scale and multiplier.
constexpr float STRETCHABLE_SPLAT_FACTOR = 0.1625f;
constexpr float PLAIN_SPLAT_FACTOR = 0.65f;
constexpr float TRAIL_STEP = 1.0f;     ///< Metres along the floor's normal that break a trail.
constexpr float TRAIL_TURN = 0.5f;     ///< Cosine of the turn, of floor or of slide, that breaks a trail.
constexpr float TRAIL_LONGEST = 5.5f;  ///< Metres.
constexpr float POOL_SPEED = 0.5f;     ///< The trunk bleeds a pool once it is this slow.

// Checks the length alone, not the prefix itself. The prefix has 11 characters: Character1_LeftArm
// gives LeftArm, and a name of 11 characters or fewer gives an empty string, which also keeps
// substr from starting beyond the end.
std::string WithoutPrefix(const std::string& name) {
    return name.size() > BONE_PREFIX.size() ? name.substr(BONE_PREFIX.size()) : std::string();
}

bool IsTrunkOrHead(const std::string& name) {
    return name == SPINE || name == HIPS || name == HEAD;
}

bool IsFloor(int layer) {
    return layer == LayerConstants::LAYER_CHUNK || layer == LayerConstants::LAYER_PLATFORM;
}

}  // namespace

void AvatarRagdollMember::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("internalCollider", internalCollider);
    fields.Add("stretchableBlood", stretchableBlood);
}

// Without a config instance gore counts as on.
bool AvatarRagdollMember::GoreOn() {
    const KX_ConfigParams* config = KX_ConfigParams::Instance();
    return config == nullptr || config->useGore;
}

void AvatarRagdollMember::ShowAll(const std::vector<Ref<SceneObject>>& objects, bool show) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) {
            object->SetActive(show);
        }
    }
}

RigidBody* AvatarRagdollMember::Body() const {
    return GetComponent<RigidBody>();
}

SceneObject& AvatarRagdollMember::MemberCollider() const {
    return internalCollider ? *internalCollider : Object();
}

// The joint has to be fetched before RetrieveGoreParts, which reads its connected body to find the
// stumps on the parent's side. The joint's settings are copied because Dismember destroys the
// joint and DisableRagdollMember builds a new one from the copies.
void AvatarRagdollMember::Initialize(Avatar& owner, AvatarRagdoll& owningRagdoll) {
    avatar = &owner;
    ragdoll = &owningRagdoll;
    isSpine = Object().Name() == SPINE;
    // For an owner that is not a PlayerAvatar, avatarBlood stays empty and avatarCanBleed false:
    // Dismember then returns at once and no floor blood is laid.
    if (auto* player = dynamic_cast<PlayerAvatar*>(&owner)) {
        avatarBlood = player->Blood();
        avatarCanBleed = player->canBleed;
    }
    joint = GetComponent<CharacterJoint>();
    RetrieveGoreParts();
    if (joint) {
        axis = joint->Axis;
        swingAxis = joint->SwingAxis;
        anchor = joint->Anchor;
        lowLimit = joint->LowTwistLimit;
        highLimit = joint->HighTwistLimit;
        swingLimit = joint->Swing1Limit;
        // This engine's joints never break: infinity stands for the force that a rebuilt joint would take back.
        breakForce = INFINITY;
        connectedBody = joint->ConnectedBody();
        parentMember = connectedBody ? connectedBody->GetComponent<AvatarRagdollMember>() : nullptr;
    }
}

void AvatarRagdollMember::RetrieveGoreParts() {
    // Stumps found once are kept, so a second Initialize does not list them twice.
    if (!gore.empty()) {
        return;
    }
    parentBlood.clear();
    localBlood.clear();
    articulationBlood.clear();
    const std::string& ownName = Object().Name();
    for (Transform* child : GetTransform().Children()) {
        SceneObject& stump = child->Object();
        if (stump.Tag() != "Gore") {
            continue;
        }
        // A cut has two stumps of one name: for Character1_LeftArm, a LeftArm under the bone
        // itself and another LeftArm under the parent bone, which the second loop finds.
        if (std::string(BONE_PREFIX) + stump.Name() == ownName) {
            gore.emplace_back(&stump);
        }
        // Runs for every Gore child, also for one named after another bone, so localBlood holds
        // the spurts of all the stumps under this bone.
        RetrieveBlood(stump, false);
    }
    RigidBody* parentBody = joint ? joint->ConnectedBody() : nullptr;
    if (parentBody == nullptr) {
        return;
    }
    for (Transform* child : parentBody->GetTransform().Children()) {
        SceneObject& stump = child->Object();
        if (stump.Tag() == "Gore" && std::string(BONE_PREFIX) + stump.Name() == ownName) {
            gore.emplace_back(&stump);
            RetrieveBlood(stump, true);
        }
    }
}

// Spurts are sorted by their side of the cut. Sprinkles are kept from the parent's side only, and
// only direct children of the stump are looked at.
void AvatarRagdollMember::RetrieveBlood(SceneObject& stump, bool parentSide) {
    for (Transform* child : stump.GetTransform().Children()) {
        SceneObject& blood = child->Object();
        if (blood.Tag() != "Blood") {
            continue;
        }
        if (blood.Name() == "BloodSpurr") {
            (parentSide ? parentBlood : localBlood).emplace_back(&blood);
        } else if (parentSide && blood.Name() == "BloodSprinkle") {
            articulationBlood.emplace_back(&blood);
        }
    }
}

// Starts a new life: one first stain and one pool are allowed again, and limbs leave no floor
// blood until a tear. Does nothing before Initialize has set the avatar.
void AvatarRagdollMember::EnableRagdollMember() {
    if (!avatar) {
        return;
    }
    dismemberment = false;
    canSplatBlood = false;
    emmittedBloodPool = false;
    stretchedFirstSplat = true;
}

// Tears the member off by destroying its joint. The parent's name is read while the joint still
// exists, and the joint is then cleared, so a second hit returns at the first check.
void AvatarRagdollMember::Dismember() {
    if (!joint || !avatarBlood || !ragdoll || !ragdoll->CanDismember() || !GoreOn()) {
        return;
    }
    RigidBody* parentBody = joint->ConnectedBody();
    const std::string parentName = parentBody != nullptr ? parentBody->Object().Name() : std::string();
    // The key names both sides of the cut, parent first: a forearm torn from Character1_LeftArm
    // gives LeftArm_LeftForeArm.
    avatarBlood->BleedMember(WithoutPrefix(parentName) + "_" + WithoutPrefix(Object().Name()));
    EnableGoreStumps(true);
    canSplatBlood = true;
    // The trunk and both thighs hang on the hips, which have no member.
    if (parentMember) {
        parentMember->canSplatBlood = true;
    }
    // Own spurts show only when the trunk is torn off the hips; a torn limb has its own switched
    // off here.
    EnableOwnBlood(isSpine);
    // The parent's side spurts only while it still hangs on the trunk: a shin torn off after its
    // thigh finds the thigh without a joint and shows none.
    EnableParentBlood(IsParentConnectedToSpine(parentMember));
    vallundo::Destroy(joint.Get());
    // DisableRagdollMember takes the empty joint as the sign that one must be rebuilt.
    joint = nullptr;
    dismemberment = true;
    ragdoll->Dismember();
}

// Climbs from member to member and gives false at the first one whose joint is gone. Null counts
// as connected, since members joined straight to the hips have no parent member: a thigh passes by
// its own joint, then the walk ends on null. The trunk ends the walk too, whether or not its own
// joint still holds.
bool AvatarRagdollMember::IsParentConnectedToSpine(const AvatarRagdollMember* member) {
    while (member != nullptr && member->Object().Name() != SPINE && member->Object().Name() != HIPS) {
        if (!member->joint) {
            return false;
        }
        member = member->parentMember;
    }
    return true;
}

// With gore off or in a seizure the stumps stay as they are, neither shown nor hidden.
void AvatarRagdollMember::EnableGoreStumps(bool enable) {
    if (!GoreOn() || seizure) {
        return;
    }
    for (const Ref<SceneObject>& stump : gore) {
        if (stump) {
            ShowStump(*stump, enable);
        }
    }
}

void AvatarRagdollMember::ShowStump(SceneObject& stump, bool show) {
    // A hurt may have shown the stump for its sprinkles alone, with its own piece switched off.
    if (Renderer* piece = stump.GetComponent<Renderer>()) {
        piece->SetEnabled(true);
    }
    stump.SetActive(show);
}

// The keys in toIgnore keep the parent's prefix: the LeftArm stump under Character1_Spine is
// Character1_Spine_LeftArm and its twin is Character1_LeftArm_LeftArm, so either side of one cut
// can be left out alone.
void AvatarRagdollMember::EnableGoreStumps(bool enable, const std::vector<std::string>& toIgnore) {
    if (!GoreOn() || seizure) {
        return;
    }
    for (const Ref<SceneObject>& stump : gore) {
        if (!stump) {
            continue;
        }
        const SceneObject* parent = stump->Parent();
        const std::string key = (parent != nullptr ? parent->Name() : std::string()) + "_" + stump->Name();
        if (std::find(toIgnore.begin(), toIgnore.end(), key) == toIgnore.end()) {
            ShowStump(*stump, enable);
        }
    }
}

void AvatarRagdollMember::EnableParentBlood(bool enable) {
    if (GoreOn()) {
        ShowAll(parentBlood, enable);
    }
}

void AvatarRagdollMember::EnableOwnBlood(bool enable) {
    if (!GoreOn()) {
        return;
    }
    ShowAll(localBlood, enable);
    // Only the trunk's spurts have a sound, and only when switched on, so the reset in
    // DisableRagdollMember is silent.
    if (enable && isSpine) {
        SoundManager::PlayFx(SndIdInGame::SND_GORE_BLOOD_SPURR, GetTransform());
    }
}

void AvatarRagdollMember::EnableArticulationBlood(bool enable) {
    if (!GoreOn()) {
        return;
    }
    // The sprinkles hang under a stump that stays hidden until a tear: show them, and the stumps above them, without
    // the stump's own pieces.
    for (const Ref<SceneObject>& blood : articulationBlood) {
        if (!blood) {
            continue;
        }
        blood->SetActive(enable);
        SceneObject* stump = blood->Parent();
        // A stump that is already shown, by a tear or by an earlier sprinkle of this loop, keeps
        // its pieces as they are.
        if (enable && stump != nullptr && !stump->ActiveSelf()) {
            if (Renderer* piece = stump->GetComponent<Renderer>()) {
                piece->SetEnabled(false);
            }
            // Spurts beside the sprinkle would come alive with the stump, so whatever is not a
            // sprinkle is switched off first.
            for (Transform* sibling : stump->GetTransform().Children()) {
                SceneObject& piece = sibling->Object();
                if (piece.Name() != "BloodSprinkle") {
                    piece.SetActive(false);
                }
            }
            stump->SetActive(true);
        }
    }
}

void AvatarRagdollMember::HurtMember() {
    if (GoreOn() && avatarCanBleed) {
        Bleed();
        EnableArticulationBlood(true);
    }
}

void AvatarRagdollMember::Bleed() {
    if (avatarBlood && GoreOn() && avatarCanBleed && !seizure) {
        avatarBlood->BleedMember(WithoutPrefix(Object().Name()));
    }
}

// A spear is welded to the trunk or head. A limb is torn off instead and no weld is made, which
// leaves staked unset and the trunk and head open to another spear. Either way the spear is first
// moved into the member and made a free body.
void AvatarRagdollMember::PierceMember(SceneObject& spear) {
    auto* player = dynamic_cast<PlayerAvatar*>(avatar.Get());
    if (staked || !GoreOn() || seizure || player == nullptr) {
        return;
    }
    player->AddExternallyAttachedSceneObjects(spear);
    spear.GetTransform().SetPosition(GetTransform().Position());
    RigidBody* spearBody = spear.GetComponent<RigidBody>();
    if (spearBody != nullptr) {
        spearBody->SetUseGravity(true);
        spearBody->SetKinematic(false);
        spearBody->SetFreezeRotation(false);
    }
    Bleed();
    if (!IsTrunkOrHead(Object().Name())) {
        Dismember();
        return;
    }
    stakeJoint =
        &Object().AddComponent<FixedJoint>([spearBody](FixedJoint& weld) { weld.SetConnectedBody(spearBody); });
    staked = true;
}

// Unlike a spear, a stake leaves limbs alone, and it holds the trunk or head even in a seizure.
void AvatarRagdollMember::StakeMember(SceneObject& stake) {
    if (staked || !GoreOn() || !IsTrunkOrHead(Object().Name())) {
        return;
    }
    RigidBody* stakeBody = stake.GetComponent<RigidBody>();
    // The collider that was touched may sit on a child of the stake, so the body is also looked
    // for further up.
    if (stakeBody == nullptr) {
        stakeBody = stake.GetComponentInParent<RigidBody>();
    }
    stakeJoint =
        &Object().AddComponent<FixedJoint>([stakeBody](FixedJoint& weld) { weld.SetConnectedBody(stakeBody); });
    staked = true;
    Bleed();
    if (stakeBody != nullptr && ragdoll) {
        ragdoll->EnableRagdollMemberCollisions(false);
    }
}

// The tag decides how a damage volume acts: Spear pierces, Stake holds, anything else tears. On
// solid contact, in OnContactEnter, Stake does nothing and FlatDamage only hurts.
void AvatarRagdollMember::OnVolumeEnter(Collider& other) {
    SceneObject& thing = other.Object();
    if (!GoreOn() || seizure || thing.Layer() != LayerConstants::LAYER_DAMAGE) {
        return;
    }
    if (thing.Tag() == "Spear") {
        PierceMember(thing);
    } else if (thing.Tag() == "Stake") {
        StakeMember(thing);
    } else {
        Dismember();
    }
}

void AvatarRagdollMember::OnVolumeExit(Collider& other) {
    Item* item = other.GetComponent<Item>();
    // The item may sit on the collider's object or one level above it. It is told of the avatar
    // even with gore off or in a seizure.
    if (item == nullptr && other.Object().Parent() != nullptr) {
        item = other.Object().Parent()->GetComponent<Item>();
    }
    if (item != nullptr && avatar) {
        item->HitByAvatar(*avatar, &other);
    }
    // A weld without a connected body is dropped at the next exit from a volume; one tied to a
    // body stays until DisableRagdollMember.
    if (stakeJoint && stakeJoint->ConnectedBody() == nullptr) {
        vallundo::Destroy(stakeJoint.Get());
        stakeJoint = nullptr;
    }
}

void AvatarRagdollMember::OnContactEnter(const Contact& contact) {
    SceneObject& thing = contact.Other.Object();
    if (!GoreOn() || seizure) {
        return;
    }
    if (thing.Layer() == LayerConstants::LAYER_DAMAGE) {
        if (joint && thing.Tag() != "Stake" && thing.Tag() != "FlatDamage") {
            Dismember();
        } else if (thing.Tag() == "FlatDamage") {
            HurtMember();
        }
        return;
    }
    if (IsFloor(thing.Layer())) {
        InitializeSplat(1.0f);
        Bleed();
        // The trunk makes the bounce sound only once it is torn off the hips.
        if (isSpine && !joint) {
            SoundManager::PlayFx(SndIdInGame::SND_GORE_CHUNK_BOUNCE, GetTransform());
        }
    }
}

// Without a collider the bounds shrink to a point, and stains sized by their extents shrink to
// zero with them.
Bounds AvatarRagdollMember::ColliderBounds() const {
    if (const Collider* collider = MemberCollider().GetComponent<Collider>()) {
        return collider->WorldBounds();
    }
    return Bounds{GetTransform().Position(), ZERO};
}

std::optional<RaycastHit> AvatarRagdollMember::FloorBelow(float lift, LayerMask mask) const {
    const Ray ray{ColliderBounds().Center + UP * lift, DOWN};
    return Physics::Raycast(ray, SPLAT_RAY_LENGTH, mask);
}

// A velocity of (3, -4, 0) on a floor with normal (0, 1, 0) leaves (3, 0, 0). Dividing by the
// squared length lets the normal have any length, and a near-zero one is skipped to avoid a
// division by zero. Without a body the result is zero.
Vec3 AvatarRagdollMember::VelocityAlong(Vec3 normal) const {
    const RigidBody* body = Body();
    Vec3 velocity = body != nullptr ? body->Velocity() : ZERO;
    if (LengthSquared(normal) >= FLT_EPSILON) {
        velocity -= normal * (Dot(velocity, normal) / LengthSquared(normal));
    }
    return velocity;
}

float AvatarRagdollMember::SplatFactor() const {
    return stretchableBlood ? STRETCHABLE_SPLAT_FACTOR : PLAIN_SPLAT_FACTOR;
}

// Lays a pooled splat on the floor under the member and makes it the current one, which
// OnContactStay then stretches. Limbs and the head stain only after a tear has set canSplatBlood;
// the trunk also stains while whole.
void AvatarRagdollMember::InitializeSplat(float firstSplatMultiplier) {
    if (!GoreOn() || !avatarCanBleed || seizure || !(canSplatBlood || isSpine)) {
        return;
    }
    // The first touch of a trunk or head lays two splats. Clearing stretchableBlood gives the
    // inner call the plain pool and factor: at scale 1 its stain is 2 * 0.65 * 0.65 = 0.845 times
    // the extents' length. The outer call then goes on to the narrow splat that begins the trail,
    // 2 * 0.1625 = 0.325 times.
    if (stretchableBlood && stretchedFirstSplat) {
        stretchedFirstSplat = false;
        stretchableBlood = false;
        InitializeSplat(FIRST_SPLAT_SIZE);
        stretchableBlood = true;
    }
    // The floor is looked for first: over an abyss no splat is taken, so none is left half set up.
    const std::optional<RaycastHit> hit = FloorBelow(SPLAT_RAY_LIFT, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
    if (!hit) {
        return;
    }
    BloodSplat* next = nullptr;
    if (stretchableBlood) {
        next = StretchableBloodSplatPool::IsAvailable() ? StretchableBloodSplatPool::Instance()->GetNext() : nullptr;
    } else {
        next = BloodSplatPool::IsAvailable() ? BloodSplatPool::Instance()->GetNext() : nullptr;
    }
    if (next == nullptr) {
        return;
    }
    // Set only once a new splat is in hand, so an empty pool leaves the old one current.
    splat = next;
    const Vec3 n = hit->Normal;
    const Vec3 v = VelocityAlong(n);
    const float m = Length(v);
    float o = 1.0f;
    if (m > STREAK_SPEED) {
        splat->directional = true;
        o = m / SPEED_SCALE;
    }
    Transform& place = splat->GetTransform();
    place.SetPosition(hit->Point + n * FLOOR_LIFT);
    place.LookAt(place.Position() + v, n);
    // Speeds under 10 m/s count as 10: 5 m/s gives 1 and 20 m/s gives 2, before a random spread of
    // a fifth either way. At 20 m/s o is 2 as well, so the streak is twice as wide and four times
    // as long as a slow stain.
    splatScale = std::max(m, SPEED_SCALE) / SPEED_SCALE * Random().Range(0.8f, 1.2f);
    // Fixes the start of a trail. OnContactStay measures from here without moving it, so its
    // distance is counted from this splat and not from the last frame.
    previousPosition = place.Position();
    previousNormal = n;
    const float s = 2.0f * Length(ColliderBounds().Extents) * splatScale * SplatFactor() * firstSplatMultiplier;
    if (splat->directional) {
        splat->directionalScale = Vec3(s, s, o * s);
    }
    splat->BeginSplat();
    splat->Stretch(Vec3(s, s, o * s), place.Position());
}

// Stretches the current splat while the member slides, or begins a new one. The trunk needs
// canSplatBlood here as well, so while whole it leaves stains but no trail.
void AvatarRagdollMember::OnContactStay(const Contact& contact) {
    if (!GoreOn() || !avatarCanBleed || seizure || !IsFloor(contact.Other.Object().Layer()) || !stretchableBlood ||
        !canSplatBlood || !splat) {
        return;
    }
    const std::optional<RaycastHit> hit = FloorBelow(0.0f, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
    if (!hit) {
        return;
    }
    const Vec3 n = hit->Normal;
    const Vec3 p = hit->Point + n * FLOOR_LIFT;
    const Vec3 d = p - previousPosition;
    const float dist = Length(d);
    const Vec3 dir = dist > 0.00001f ? d / dist : ZERO;
    // A trail breaks at a rise of more than 1 m along the normal, beyond 5.5 m, or at a turn of
    // more than 60 degrees, whose cosine is 0.5. The absolute value lets a slide backwards along
    // the splat count as the same line.
    const bool broken = Dot(d, n) > TRAIL_STEP || Dot(previousNormal, n) < TRAIL_TURN || dist > TRAIL_LONGEST ||
                        std::abs(Dot(dir, splat->GetTransform().Forward())) < TRAIL_TURN;
    if (broken) {
        InitializeSplat(1.0f);
        return;
    }
    const float e = Length(ColliderBounds().Extents);
    const float w = 2.0f * e * splatScale * SplatFactor();
    // The length grows by half the distance beyond 1.3 e. With e = 0.3 and a scale of 1, w is
    // 0.0975; at 2 m the length is (2 - 0.39) * 0.5 + 0.0975 = 0.9025, and up to 0.39 m the splat
    // stays square.
    splat->Stretch(Vec3(w, w, std::max(dist - 1.3f * e, 0.0f) * 0.5f + w), p);
}

// Looks for chunks alone, not platforms. The current splat is left as it is, so a trail in
// progress goes on, and canSplatBlood is not asked for: a whole trunk bleeds a pool too.
void AvatarRagdollMember::InitializeBloodPool() {
    if (!GoreOn() || !avatarCanBleed || seizure) {
        return;
    }
    const std::optional<RaycastHit> hit = FloorBelow(SPLAT_RAY_LIFT, LayerConstants::LAYER_CHUNK_MASK);
    if (!hit || !BloodSplatPool::IsAvailable()) {
        return;
    }
    BloodSplat* pool = BloodSplatPool::Instance()->GetNext();
    if (pool == nullptr) {
        return;
    }
    pool->pool = true;
    const Vec3 n = hit->Normal;
    Transform& place = pool->GetTransform();
    place.SetPosition(hit->Point + n * FLOOR_LIFT);
    place.LookAt(place.Position() + VelocityAlong(n), n);
    const float size = 2.0f * Length(ColliderBounds().Extents) * Random().Range(0.8f, 1.2f);
    pool->BeginSplat();
    pool->Stretch(Vec3(size, size, size), place.Position());
}

void AvatarRagdollMember::Tick() {
    // Kicks given while paused would pile up in the body's speed and throw it off at the resume.
    if (PauseManager::Pause()) {
        return;
    }
    const RigidBody* body = Body();
    if (!emmittedBloodPool && isSpine && body != nullptr && Length(body->Velocity()) < POOL_SPEED && GoreOn() &&
        avatarCanBleed && !seizure) {
        // Set before the attempt, so a trunk that finds no floor or no splat does not try again
        // until the next EnableRagdollMember.
        emmittedBloodPool = true;
        InitializeBloodPool();
    }
    // The member's own flag holds back the gore; the kicks also need SeizureActive, so they can
    // end while gore is still held back.
    if (seizure && ragdoll && ragdoll->SeizureActive()) {
        if (RigidBody* body = Body()) {
            body->SetVelocity(body->Velocity() + Random().OnUnitSphere() * Random().Range(0.0f, SEIZURE_KICK));
        }
    }
}

void AvatarRagdollMember::DisableRagdollMember() {
    dismemberment = false;
    canSplatBlood = false;
    // A torn joint is rebuilt from the settings saved by Initialize. A member with no saved
    // connected body gets none.
    if (!joint && connectedBody) {
        joint = &Object().AddComponent<CharacterJoint>([this](CharacterJoint& rebuilt) {
            rebuilt.Anchor = anchor;
            rebuilt.Axis = axis;
            rebuilt.SwingAxis = swingAxis;
            rebuilt.LowTwistLimit = lowLimit;
            rebuilt.HighTwistLimit = highLimit;
            rebuilt.Swing1Limit = swingLimit;
            rebuilt.SetConnectedBody(connectedBody.Get());
        });
    }
    staked = false;
    if (stakeJoint) {
        vallundo::Destroy(stakeJoint.Get());
        stakeJoint = nullptr;
    }
    // Hiding a stump does not switch off the objects under it, so the blood is switched off as
    // well; otherwise old sprinkles would come back with the stump at the next tear.
    EnableGoreStumps(false);
    EnableParentBlood(false);
    EnableOwnBlood(false);
    EnableArticulationBlood(false);
}

}  // namespace vallundo
