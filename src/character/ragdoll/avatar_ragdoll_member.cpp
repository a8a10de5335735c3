#include "character/ragdoll/avatar_ragdoll_member.h"

#include <algorithm>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_blood_texture.h"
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

namespace vallundo {

REGISTER_COMPONENT(AvatarRagdollMember);

bool AvatarRagdollMember::dismemberment = false;
bool AvatarRagdollMember::staked = false;

namespace {

constexpr std::string_view BONE_PREFIX = "Character1_";
constexpr std::string_view SPINE = "Character1_Spine";
constexpr std::string_view HIPS = "Character1_Hips";
constexpr std::string_view HEAD = "Character1_Head";
constexpr float SEIZURE_KICK = 2.0f;  ///< Metres a second, at most, added each frame of a seizure.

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

void AvatarRagdollMember::Initialize(Avatar& owner, AvatarRagdoll& owningRagdoll) {
    avatar = &owner;
    ragdoll = &owningRagdoll;
    isSpine = Object().Name() == SPINE;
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
        breakForce = INFINITY;
        connectedBody = joint->ConnectedBody();
        parentMember = connectedBody ? connectedBody->GetComponent<AvatarRagdollMember>() : nullptr;
    }
}

void AvatarRagdollMember::RetrieveGoreParts() {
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
        if (std::string(BONE_PREFIX) + stump.Name() == ownName) {
            gore.emplace_back(&stump);
        }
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

void AvatarRagdollMember::EnableRagdollMember() {
    if (!avatar) {
        return;
    }
    dismemberment = false;
    canSplatBlood = false;
    emmittedBloodPool = false;
    stretchedFirstSplat = true;
}

void AvatarRagdollMember::Dismember() {
    if (!joint || !avatarBlood || !ragdoll || !ragdoll->CanDismember() || !GoreOn()) {
        return;
    }
    RigidBody* parentBody = joint->ConnectedBody();
    const std::string parentName = parentBody != nullptr ? parentBody->Object().Name() : std::string();
    avatarBlood->BleedMember(WithoutPrefix(parentName) + "_" + WithoutPrefix(Object().Name()));
    EnableGoreStumps(true);
    canSplatBlood = true;
    // The trunk and both thighs hang on the hips, which have no member.
    if (parentMember) {
        parentMember->canSplatBlood = true;
    }
    EnableOwnBlood(isSpine);
    EnableParentBlood(IsParentConnectedToSpine(parentMember));
    vallundo::Destroy(joint.Get());
    joint = nullptr;
    dismemberment = true;
    ragdoll->Dismember();
}

bool AvatarRagdollMember::IsParentConnectedToSpine(const AvatarRagdollMember* member) {
    while (member != nullptr && member->Object().Name() != SPINE && member->Object().Name() != HIPS) {
        if (!member->joint) {
            return false;
        }
        member = member->parentMember;
    }
    return true;
}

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
        if (enable && stump != nullptr && !stump->ActiveSelf()) {
            if (Renderer* piece = stump->GetComponent<Renderer>()) {
                piece->SetEnabled(false);
            }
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
    stakeJoint = &Object().AddComponent<FixedJoint>([spearBody](FixedJoint& weld) { weld.SetConnectedBody(spearBody); });
    staked = true;
}

void AvatarRagdollMember::StakeMember(SceneObject& stake) {
    if (staked || !GoreOn() || !IsTrunkOrHead(Object().Name())) {
        return;
    }
    RigidBody* stakeBody = stake.GetComponent<RigidBody>();
    if (stakeBody == nullptr) {
        stakeBody = stake.GetComponentInParent<RigidBody>();
    }
    stakeJoint = &Object().AddComponent<FixedJoint>([stakeBody](FixedJoint& weld) { weld.SetConnectedBody(stakeBody); });
    staked = true;
    Bleed();
    if (stakeBody != nullptr && ragdoll) {
        ragdoll->EnableRagdollMemberCollisions(false);
    }
}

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
    if (item == nullptr && other.Object().Parent() != nullptr) {
        item = other.Object().Parent()->GetComponent<Item>();
    }
    if (item != nullptr && avatar) {
        item->HitByAvatar(*avatar, &other);
    }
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
        Bleed();
        if (isSpine && !joint) {
            SoundManager::PlayFx(SndIdInGame::SND_GORE_CHUNK_BOUNCE, GetTransform());
        }
    }
}

void AvatarRagdollMember::Tick() {
    if (seizure && ragdoll && ragdoll->SeizureActive()) {
        if (RigidBody* body = Body()) {
            body->SetVelocity(body->Velocity() + Random().OnUnitSphere() * Random().Range(0.0f, SEIZURE_KICK));
        }
    }
}

void AvatarRagdollMember::DisableRagdollMember() {
    dismemberment = false;
    canSplatBlood = false;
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
    EnableGoreStumps(false);
    EnableParentBlood(false);
    EnableOwnBlood(false);
    EnableArticulationBlood(false);
}

}  // namespace vallundo
