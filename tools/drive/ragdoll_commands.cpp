// The ragdoll's commands: a death on demand, the way back, the gore switch, and what proves that the body holds
// together: torn members, knees that only fold back, and nothing under the floor.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_blood_texture.h"
#include "character/char_helper.h"
#include "character/gore/blood_splat.h"
#include "character/gore/explosion_manager.h"
#include "character/gore/screen_splat.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "character/ragdoll/avatar_ragdoll_member.h"
#include "core/config_params.h"
#include "drive/commands.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "items/item_gore_part.h"
#include "run/layer_constants.h"

namespace vallundo {
namespace {

constexpr float FLOOR_RAY_LIFT = 20.0f;
constexpr float FLOOR_RAY_LENGTH = 500.0f;
constexpr float SUNK_TOLERANCE = 0.05f;  ///< Metres below the floor that a body's centre may reach.

/// Each member's distance from its parent bone in the riding pose, taken at the death.
std::map<std::string, float> boneLengths;
/// What the rider had before the death, given back at the revival.
decltype(AvatarFlags::health) healthBefore{};

AvatarRagdoll* Ragdoll() {
    PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    return rider != nullptr ? rider->GetComponent<AvatarRagdoll>() : nullptr;
}

/// The ragdoll takes over and the rider stops where he is, as the death state holds him.
Action ParseKill(Arguments& arguments) {
    const AvatarDeathType type = arguments.IsEmpty() ? AvatarDeathType::Cut : arguments.Named<AvatarDeathType>();
    const int allowance = arguments.IsEmpty() ? 1 : arguments.Integer();
    return [type, allowance](Driver&) {
        PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        AvatarRagdoll* ragdoll = Ragdoll();
        if (rider == nullptr || ragdoll == nullptr) {
            return Status(Fail("no rider with a ragdoll"));
        }
        healthBefore = rider->GetFlags()->health;
        rider->Kill(type, allowance);
        ragdoll->EnableRagdoll();
        rider->SetEnabled(false);
        boneLengths.clear();
        for (const AvatarRagdollMember* member : ragdoll->Members()) {
            const Transform& bone = member->GetTransform();
            if (bone.Parent() != nullptr) {
                boneLengths[member->Object().Name()] = Length(bone.Position() - bone.Parent()->Position());
            }
        }
        return Status();
    };
}

Action ParseRevive(Arguments&) {
    return [](Driver&) {
        PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        AvatarRagdoll* ragdoll = Ragdoll();
        if (rider == nullptr || ragdoll == nullptr) {
            return Status(Fail("no rider with a ragdoll"));
        }
        // As the respawn does: the ragdoll is put away, and the reset that follows washes the body.
        ragdoll->DisableRagdoll();
        if (PlayerBloodTexture* blood = rider->Blood()) {
            blood->Reset();
        }
        rider->GetFlags()->health = healthBefore;
        rider->SetEnabled(true);
        return Status();
    };
}

/// Tears a member off, as a blade would.
Action ParseTear(Arguments& arguments) {
    return [bone = arguments.Word()](Driver&) {
        AvatarRagdoll* ragdoll = Ragdoll();
        if (ragdoll == nullptr || !ragdoll->IsLive()) {
            return Status(Fail("the ragdoll is not live"));
        }
        for (AvatarRagdollMember* member : ragdoll->Members()) {
            if (member->Object().Name() == "Character1_" + bone) {
                member->Dismember();
                return Status();
            }
        }
        return Status(Fail("no member '{}'", bone));
    };
}

/// Holds the main camera close behind the ragdoll's spine, for pictures of a death, until the ragdoll is put away.
class DeathView final : public Component {
private:
    void LateTick() override {
        const AvatarRagdoll* ragdoll = Ragdoll();
        PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        Camera* camera = Camera::Main();
        if (ragdoll == nullptr || !ragdoll->IsLive() || rider == nullptr || camera == nullptr ||
            !rider->avatarDeadTransformToFollow) {
            return;
        }
        const Vec3 spine = rider->avatarDeadTransformToFollow->Position();
        const Vec3 back = Normalized(WithY(rider->GetTransform().Forward(), 0.0f));
        Transform& eye = camera->GetTransform();
        eye.SetPosition(spine - back * VIEW_BACK + UP * VIEW_UP);
        eye.LookAt(spine);
        eye.SkipInterpolation();
    }

    static constexpr float VIEW_BACK = 3.2f;
    static constexpr float VIEW_UP = 1.8f;
};

Ref<DeathView> deathView;

Action ParseDeathView(Arguments& arguments) {
    return [on = arguments.Switch()](Driver&) {
        if (deathView) {
            Destroy(&deathView->Object());
            deathView = nullptr;
        }
        if (on) {
            deathView = &CreateObject("DeathView").AddComponent<DeathView>();
        }
        return Status();
    };
}

Action ParseGore(Arguments& arguments) {
    return [on = arguments.Switch()](Driver&) {
        if (KX_ConfigParams* config = KX_ConfigParams::Instance()) {
            config->useGore = on;
        }
        return Status();
    };
}

/// Where so far ahead of the rider, or with "view" of the view, level: a dead rider's body slides on without him.
std::optional<Vec3> PlaceAhead(float ahead, bool ofView) {
    if (ofView) {
        const Camera* camera = Camera::Main();
        if (camera == nullptr) {
            return std::nullopt;
        }
        const Vec3 forward = camera->GetTransform().Forward();
        return camera->GetTransform().Position() + Normalized(Vec3(forward.x, 0.0f, forward.z)) * ahead;
    }
    const Transform* rider = CharHelper::IsAvailable() ? CharHelper::GetPlayerTransform() : nullptr;
    if (rider == nullptr) {
        return std::nullopt;
    }
    return rider->Position() + rider->Forward() * ahead;
}

/// Body parts and blood thrown at a place ahead: on the floor, on a wall, or half of them.
Action ParseExplode(Arguments& arguments) {
    const std::string where = arguments.OneOf({"floor", "wall", "half"});
    const float ahead = arguments.NumberOr(6.0f);
    const bool ofView = !arguments.IsEmpty() && arguments.OneOf({"view"}) == "view";
    return [where, ahead, ofView](Driver&) {
        const std::optional<Vec3> place = PlaceAhead(ahead, ofView);
        if (!place) {
            return Status(Fail("no rider"));
        }
        const Vec3 at = *place;
        if (where == "floor") {
            ExplosionManager::Fire(at);
        } else if (where == "wall") {
            ExplosionManager::FireOnWall(at);
        } else {
            ExplosionManager::Fire2(at);
        }
        return Status();
    };
}

Action ParseCalmExplosions(Arguments&) {
    return [](Driver&) {
        ExplosionManager::ResetExplosions();
        return Status();
    };
}

/// Thrown body parts that show now.
Json ThrownParts() {
    if (!ExplosionManager::IsAvailable()) {
        return Json();
    }
    int shown = 0;
    for (const Ref<SceneObject>& part : ExplosionManager::Instance()->BodyParts()) {
        shown += part && part->ActiveInHierarchy() ? 1 : 0;
    }
    return Json(shown);
}

/// Whether the explosions' head is out, torn loose from its joint.
Json ThrownHead() {
    const SceneObject* head = ExplosionManager::IsAvailable() ? ExplosionManager::Instance()->Head() : nullptr;
    if (head == nullptr) {
        return Json();
    }
    return Json(head->ActiveInHierarchy() && head->GetComponent<Joint>() == nullptr);
}

/// Pieces of smashed items that fly now.
Json DebrisFlying() {
    return Json(Count(FindComponents<ItemGorePart>()));
}

Json RagdollLive() {
    const AvatarRagdoll* ragdoll = Ragdoll();
    return ragdoll != nullptr ? Json(ragdoll->IsLive()) : Json();
}

Json RagdollTorn() {
    const AvatarRagdoll* ragdoll = Ragdoll();
    if (ragdoll == nullptr) {
        return Json();
    }
    int torn = 0;
    for (const AvatarRagdollMember* member : ragdoll->Members()) {
        torn += member->Joint() == nullptr ? 1 : 0;
    }
    return Json(torn);
}

Json StumpsShown() {
    const AvatarRagdoll* ragdoll = Ragdoll();
    if (ragdoll == nullptr) {
        return Json();
    }
    int shown = 0;
    for (const AvatarRagdollMember* member : ragdoll->Members()) {
        for (const Ref<SceneObject>& stump : member->Gore()) {
            // A hurt shows a stump for its joint blood alone, with its own piece switched off.
            const Renderer* piece = stump ? stump->GetComponent<Renderer>() : nullptr;
            shown += stump && stump->ActiveInHierarchy() && (piece == nullptr || piece->Enabled()) ? 1 : 0;
        }
    }
    return Json(shown);
}

/// Degrees by which the knees are folded back; a negative answer is a knee bent forward.
Json KneeFold() {
    const AvatarRagdoll* ragdoll = Ragdoll();
    if (ragdoll == nullptr || !ragdoll->IsLive()) {
        return Json();
    }
    float least = 180.0f;
    for (std::string_view side : {"Left", "Right"}) {
        const Transform* thigh = ragdoll->FindRagdollBone(std::string("Character1_") + std::string(side) + "UpLeg");
        const Transform* shin = ragdoll->FindRagdollBone(std::string("Character1_") + std::string(side) + "Leg");
        // A knee that was torn through holds nothing.
        if (thigh == nullptr || shin == nullptr || shin->Parent() != thigh ||
            shin->Object().GetComponent<CharacterJoint>() == nullptr) {
            continue;
        }
        const Vec3 down = shin->LocalRotation() * DOWN;
        least = std::min(least, glm::degrees(std::atan2(-down.z, -down.y)));
    }
    return Json(least);
}

/// Bodies of the ragdoll whose centre lies under the floor. The hands have no collider and may dip into the snow.
Json RagdollSunk() {
    const AvatarRagdoll* ragdoll = Ragdoll();
    if (ragdoll == nullptr || !ragdoll->IsLive() || !ragdoll->avatarRagdollSkeletonRootTransform) {
        return Json();
    }
    int sunk = 0;
    for (const RigidBody* body :
         ragdoll->avatarRagdollSkeletonRootTransform->Object().GetComponentsInChildren<RigidBody>()) {
        if (body->GetTransform().Find("Collider") == nullptr) {
            continue;
        }
        const Vec3 centre = body->GetTransform().Position();
        const Ray ray{centre + UP * FLOOR_RAY_LIFT, DOWN};
        const auto hit = Physics::Raycast(ray, FLOOR_RAY_LENGTH, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
        sunk += hit && centre.y < hit->Point.y - SUNK_TOLERANCE ? 1 : 0;
    }
    return Json(sunk);
}

/// The most that a jointed bone's distance from its parent has changed since the death, in metres: a stretched body
/// shows here. Bones hang at fixed offsets, so a whole body answers about zero.
Json RagdollStretch() {
    const AvatarRagdoll* ragdoll = Ragdoll();
    if (ragdoll == nullptr || !ragdoll->IsLive()) {
        return Json();
    }
    float most = 0.0f;
    for (const AvatarRagdollMember* member : ragdoll->Members()) {
        const auto rest = boneLengths.find(member->Object().Name());
        if (member->Joint() != nullptr && rest != boneLengths.end()) {
            const Transform& bone = member->GetTransform();
            const float length = Length(bone.Position() - bone.Parent()->Position());
            most = std::max(most, std::abs(length - rest->second));
        }
    }
    return Json(most);
}

/// Floor splats that show now.
Json BloodSplats() {
    int shown = 0;
    for (const BloodSplat* splat : FindComponents<BloodSplat>()) {
        shown += splat->Alpha() > 0 ? 1 : 0;
    }
    return Json(shown);
}

/// The longest repeat of a showing trail's middle cell, in the trail's units where a strip is 2 long: a trail drawn
/// as one stretched cell reads as a red pole, and shows here as a length far past 2.
Json TrailTileLength() {
    float longest = 0.0f;
    for (const StretchableBloodSplat* trail : FindComponents<StretchableBloodSplat>()) {
        if (trail->Alpha() > 0) {
            longest = std::max(longest, trail->TileLength());
        }
    }
    return Json(longest);
}

Json ScreenSplats() {
    return ScreenSplatManager::IsAvailable() ? Json(ScreenSplatManager::Instance()->ActiveCount()) : Json();
}

const bool COMMANDS_ADDED = AddCommands({
    {"kill", "[DEATH_TYPE [ALLOWANCE]]: stop the rider and make him a ragdoll (Cut, 1 by default)", ParseKill},
    {"revive", ": put the ragdoll away and let the rider go on", ParseRevive},
    {"tear", "BONE: tear a member off the live ragdoll, e.g. LeftArm", ParseTear},
    {"gore", "on|off: the gore setting", ParseGore},
    {"deathview", "on|off: hold the camera close behind the live ragdoll", ParseDeathView},
    {"explode",
     "floor|wall|half [METRES [view]]: throw body parts and blood so far ahead of the rider (6 by default), "
     "or of the view",
     ParseExplode},
    {"unexplode", ": hide what the explosions threw", ParseCalmExplosions},
});

const bool FIELDS_ADDED = AddStateFields({
    {"ragdoll_live", RagdollLive},
    {"ragdoll_torn", RagdollTorn},
    {"ragdoll_stumps", StumpsShown},
    {"knee_fold", KneeFold},
    {"ragdoll_sunk", RagdollSunk},
    {"ragdoll_stretch", RagdollStretch},
    {"blood_splats", BloodSplats},
    {"screen_splats", ScreenSplats},
    {"trail_tile_length", TrailTileLength},
    {"thrown_parts", ThrownParts},
    {"thrown_head", ThrownHead},
    {"debris_flying", DebrisFlying},
});

}  // namespace
}  // namespace vallundo
