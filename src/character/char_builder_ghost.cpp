#include <fmt/format.h>

#include "avatar/avatar_attributes.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_avatar_description.h"
#include "character/accessory_manager.h"
#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "character/effects/player_avatar_effects.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "run/layer_constants.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

constexpr std::string_view GHOST_BASE_PATH = "Character/Ghost_Base";

std::shared_ptr<GearInfo> GearOf(int id) {
    return id != 0 ? std::dynamic_pointer_cast<GearInfo>(Shop::Instance()->GetItem(id)) : nullptr;
}

}  // namespace

CharacterCustomization CharBuilder::GetGhostCharacterCustomization(const GhostAvatarDescription& description) const {
    CharacterCustomization customization;
    const auto character = std::dynamic_pointer_cast<AvatarInfo>(Shop::Instance()->GetItem(description.characterId));
    if (character == nullptr) {
        Log::Error("The ghost's base template is missing: {} is no character", description.characterId);
    } else {
        const std::string body = AccessoryManager::UnskinString(character->Template);
        customization.bodyTemplate = TemplateAt(fmt::format("Character/Body/{}_Body_Base", body));
        customization.headTemplate =
            TemplateAt(fmt::format("Character/Head/{}_Head_Base", AccessoryManager::UnskinString(character->Head)));
        customization.characterTexture = TextureAt(AccessoryManager::GetCharacterTexturePathFromAvatarInfo(*character));
    }
    // A piece of gear without a skin of its own wears its item's base texture.
    const auto gear = [](int id, SceneObject*& gearTemplate, std::shared_ptr<Texture>& skin) {
        if (const std::shared_ptr<GearInfo> item = GearOf(id)) {
            gearTemplate = AccessoryManager::GetAccessoryTemplateFromGearInfo(item.get());
            skin = gearTemplate != nullptr ? TextureAt(AccessoryManager::GetTexturePathFromItemInfo(*item)) : nullptr;
        }
    };
    gear(description.snowboard, customization.snowboardTemplate, customization.snowboardSkin);
    gear(description.hat, customization.hatTemplate, customization.hatSkin);
    gear(description.scarf, customization.scarfTemplate, customization.scarfSkin);
    gear(description.snowmobile, customization.snowmobileTemplate, customization.snowmobileSkin);
    gear(description.jetpack, customization.jetpackTemplate, customization.jetpackSkin);
    gear(description.bird, customization.birdTemplate, customization.birdSkin);
    return customization;
}

GhostAvatar* CharBuilder::BuildGhost(const GhostAvatarDescription& description) {
    Initialize();
    SceneObject* baseTemplate = TemplateAt(std::string(GHOST_BASE_PATH));
    const CharacterCustomization customization = GetGhostCharacterCustomization(description);
    if (baseTemplate == nullptr) {
        Log::Error("Failed to build character");
        return nullptr;
    }
    SceneObject& root = Instantiate(*baseTemplate);
    auto* ghost = root.GetComponent<GhostAvatar>();
    if (ghost == nullptr) {
        Log::Error("Failed to build character");
        DestroyImmediate(&root);
        return nullptr;
    }
    // A bare ghost wears its description too, so that its race vehicle takes the described look.
    ghost->characterCustomization = std::make_shared<const CharacterCustomization>(customization);
    // Without a body or a board the ghost still races, bare: it keeps its place in the race and its arrow.
    if (customization.bodyTemplate == nullptr || customization.snowboardTemplate == nullptr) {
        Log::Error("Failed to build character");
        return ghost;
    }
    root.GetTransform().SetLocalPose(ZERO, NO_ROTATION);
    root.SetName("Ghost");
    SceneObject& bodyObject = Instantiate(*customization.bodyTemplate, &root.GetTransform());
    AvatarBody* body = bodyObject.GetComponent<AvatarBody>();
    if (body == nullptr) {
        Log::Error("Failed to build character");
        DestroyImmediate(&bodyObject);
        return ghost;
    }
    // Each ghost wears its own skin.
    auto material = std::make_shared<Material>(GetCharacterShader(false));
    material->Name = "Ghost character material";
    SkinMaterial(customization, *material);
    SetRecursiveMaterial(bodyObject.GetTransform(), material);
    bodyObject.SetName("Body");
    bodyObject.GetTransform().SetLocalPosition(UP * body->verticalOffset);

    PrepareAvatar(*ghost, *body);
    // The hat wears copies of its materials. Without them a ghost in the rider's hat would wear the rider's very hat
    // material, which the lighting tints with the rider (darker in a storm, bright in a flash) while the ghost's own
    // material keeps its colour.
    AvatarHead* head =
        BuildHead(customization, GetHeadParent(*body), body->headBindPoint.Get(), material, false, true, true);
    if (head != nullptr) {
        BuildScarf(customization, *body, *head);
    }
    AvatarSnowboard* snowboard = BuildSnowboard(customization, ghost, *body);
    BuildShadow(*ghost, *body);
    BuildHangingPoint(*ghost);
    PrepareAvatarVehicles(*ghost, *body, customization);
    // Tagged as the rivals are, a ghost still rides on a layer of its own and not on the NPC layer: on the NPC layer a
    // recorded ghost would meet the rider's pickups, traps and enablers. The layer is set before the ragdoll is made,
    // which puts its pieces on the ragdolls' layer.
    SetLayerRecursively(&root.GetTransform(), LayerConstants::LAYER_GHOST);
    // A ghost's ragdoll has no scarf of its own.
    SetupRagdoll(*ghost, *body, head, snowboard, body->goreList, nullptr);
    PlayerAvatarEffects* effects =
        snowboard != nullptr ? BuildAvatarEffects(snowboard->GetTransform()) : BuildAvatarEffects(root.GetTransform());
    BuildGhostAvatar(*ghost, *body, effects);

    ShowBody(*body);
    root.SetTag(TagsConstants::NPC);
    ghost->Initialize();
    Clean(*body, head);
    return ghost;
}

void CharBuilder::BuildGhostAvatar(GhostAvatar& ghost, const AvatarBody& body, PlayerAvatarEffects* effects) {
    ghost.fxContainer = effects;
    if (effects != nullptr) {
        effects->avatar = &ghost;
    }
    if (GhostAnimation* animation = ghost.GetComponent<GhostAnimation>()) {
        animation->avatarAnimator = body.GetComponent<Animator>();
        animation->ghost = &ghost;
    }
    if (AvatarRagdoll* ragdoll = ghost.GetComponent<AvatarRagdoll>()) {
        ragdoll->avatarRagdollSceneObject = body.ragdoll;
        ragdoll->avatarRagdollSkeletonRootTransform =
            body.ragdoll ? FindTransformRecursive(*body.ragdoll, "Character1_Reference") : nullptr;
    }
}

AvatarHead* CharBuilder::BuildGhostHead(const GhostAvatarDescription& description, Transform* headParent,
                                        Transform* parentBindPoint, bool guiHead, bool cloneMaterial) const {
    const CharacterCustomization customization = GetGhostCharacterCustomization(description);
    if (customization.headTemplate == nullptr) {
        return nullptr;
    }
    auto material = std::make_shared<Material>(GetCharacterShader(false));
    material->Name = "Ghost character head material";
    SkinMaterial(customization, *material);
    return BuildHead(customization, headParent, parentBindPoint, material, guiHead, cloneMaterial, true);
}

}  // namespace vallundo
