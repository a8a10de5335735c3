/*
 * Assembles the player's character from the templates selected in the shop. BuildPlayer drives the
 * build, and its order matters: each part hangs on bones or bind points of an earlier one, and the
 * rag doll is set up before the effects exist. Most accessories find their place through an
 * AvatarBindPoint, which holds a pose for each accessory name. AvatarBody and AvatarHead serve as
 * lists of references during the build; what must last is copied to the PlayerAvatar before Clean
 * destroys them.
 */
#include "character/char_builder.h"

#include "avatar/avatar.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_animation.h"
#include "character/accessory_manager.h"
#include "character/avatar_bind_point.h"
#include "character/avatar_parts.h"
#include "character/effects/player_avatar_effects.h"
#include "character/material_instance_pool.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "character/wind/item_scarf.h"
#include "core/config_params.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/character_controller.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/templates.h"
#include "run/layer_constants.h"

namespace vallundo {

REGISTER_COMPONENT(CharBuilder);

namespace {

constexpr std::string_view PLAYER_BASE_PATH = "Character/Player_Base";
constexpr std::string_view SHADOW_PATH = "Character/Misc/Shadow";
constexpr std::string_view WARP_BOLT_PATH = "Character/Misc/Bolt";
constexpr std::string_view FX_CONTAINER_PATH = "Character/Misc/fxContainer";
constexpr std::string_view HEAD_PATH = "Character1_Hips/Character1_Spine/Character1_Head";
constexpr std::string_view NECK_HEAD_PATH = "Character1_Hips/Character1_Spine/Character1_Neck/Character1_Head";
constexpr std::string_view SPINE_PATH = "Character1_Hips/Character1_Spine";

/// The controller that every rider has.
constexpr float CONTROLLER_SLOPE_LIMIT = 60.0f;
constexpr float CONTROLLER_STEP_OFFSET = 0.3f;
constexpr float CONTROLLER_RADIUS = 0.5f;
constexpr float CONTROLLER_HEIGHT = 2.0f;

/// The effects container lies with its z along the board's up.
constexpr float FX_CONTAINER_PITCH = -90.0f;

// Gives null both for an unset reference and for an object without a renderer, so callers need a
// single test.
Renderer* RendererOf(const Ref<Transform>& transform) {
    return transform ? transform->Object().GetComponent<Renderer>() : nullptr;
}

void SetPose(Transform& transform, Vec3 position, Quat rotation, Vec3 scale) {
    transform.SetLocalPose(position, rotation);
    transform.SetLocalScale(scale);
}

void SetPose(Transform& transform, const AvatarBindPoint::DummyTransform& pose) {
    SetPose(transform, pose.localPosition, pose.localRotation, pose.localScale);
}

AvatarBindPoint* BindPointOf(const Ref<Transform>& transform) {
    return transform ? transform->Object().GetComponent<AvatarBindPoint>() : nullptr;
}

/// Destroys the children of the object at once, so that the rebuilt parts do not meet the old ones.
void DestroyChildren(Transform& transform) {
    // A copy of the list, since detaching a child changes the parent's own while the loop runs.
    const std::vector<Transform*> children = transform.Children();
    for (Transform* child : children) {
        child->SetParent(nullptr);
        DestroyImmediate(&child->Object());
    }
}

}  // namespace

void CharBuilder::CharacterShaderParameter::Describe(Fields& fields) {
    fields.Add("shader", shader);
    fields.Add("goreShader", goreShader);
    fields.Add("quality", quality);
}

void CharBuilder::Describe(Fields& fields) {
    ComponentSingleton::Describe(fields);
    fields.Add("selfShadows", selfShadows);
    fields.Add("BRDFTexture", BRDFTexture);
    fields.Add("introBodyController", introBodyController);
    fields.Add("mainMenuBodyController", mainMenuBodyController);
    fields.Add("shaderParameters", shaderParameters);
    fields.Add("fallbackShader", fallbackShader);
}

// Repeated calls do nothing. A template that does not exist stays null, and the build then goes on
// without that shadow or effects container.
void CharBuilder::Initialize() {
    if (initialized) {
        return;
    }
    shadowTemplate = TemplateAt(SHADOW_PATH);
    warpBoltTemplate = TemplateAt(WARP_BOLT_PATH);
    fxContainerTemplate = TemplateAt(FX_CONTAINER_PATH);
    initialized = true;
}

// Picks the entry with the highest level that does not exceed the current quality. With levels 0,
// 1 and 2 and a quality of 1 it takes the second; among equal levels the later entry wins. The
// search starts from the first entry, so that one must have the lowest level: an entry is only
// taken if its level is at least that of the one chosen so far.
std::shared_ptr<Shader> CharBuilder::GetCharacterShader(bool enableBlood) const {
    const Quality quality = QualityManager::GetQuality();
    if (shaderParameters.empty()) {
        return fallbackShader;
    }
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < shaderParameters.size(); ++i) {
        const Quality level = shaderParameters[i].quality;
        if (level <= quality && level >= shaderParameters[chosen].quality) {
            chosen = i;
        }
    }
    const CharacterShaderParameter& entry = shaderParameters[chosen];
    // Gore needs three things at once: a gore shader in the chosen entry, the setting in
    // ConfigParams, and a caller that asks for blood. Otherwise the plain shader is used, and the
    // fallback if that is empty.
    const bool goreInForce = entry.goreShader && ConfigParams::Instance()->useGore;
    const std::shared_ptr<Shader>& shader = enableBlood && goreInForce ? entry.goreShader : entry.shader;
    return shader ? shader : fallbackShader;
}

CharacterCustomization CharBuilder::GetCharacterCustomizationBySelectedShopItems() const {
    AccessoryManager& accessories = *AccessoryManager::Instance();
    CharacterCustomization customization;
    customization.bodyTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::BODY_KEY);
    customization.snowboardTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::SNOWBOARD_KEY);
    customization.headTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::HEAD_KEY);
    customization.hatTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::HAT_KEY);
    customization.scarfTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::SCARF_KEY);
    customization.snowmobileTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::SNOWMOBILE_KEY);
    customization.jetpackTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::JETPACK_KEY);
    customization.birdTemplate = accessories.GetSelectedAccessoryTemplate(AccessoryManager::BIRD_KEY);

    // A selected skin goes before the body's base texture, so a rider without a skin still gets
    // the texture that belongs to his body.
    customization.characterTexture = accessories.GetSelectedAccessorySkinTexture(AccessoryManager::AVATAR_SKIN_KEY);
    if (!customization.characterTexture) {
        customization.characterTexture = accessories.LoadSelectedBaseTexture(AccessoryManager::BODY_KEY);
    }

    // A skin is asked for only when its gear has a template, so the builders never get a skin for
    // a part that is not there.
    const auto skinOf = [&accessories](SceneObject* gearTemplate, std::string_view key) {
        return gearTemplate != nullptr ? accessories.GetSelectedAccessorySkinTexture(key) : nullptr;
    };
    customization.scarfSkin = skinOf(customization.scarfTemplate, AccessoryManager::SCARF_KEY);
    customization.snowboardSkin = skinOf(customization.snowboardTemplate, AccessoryManager::SNOWBOARD_KEY);
    customization.hatSkin = skinOf(customization.hatTemplate, AccessoryManager::HAT_KEY);
    customization.snowmobileSkin = skinOf(customization.snowmobileTemplate, AccessoryManager::SNOWMOBILE_KEY);
    customization.jetpackSkin = skinOf(customization.jetpackTemplate, AccessoryManager::JETPACK_KEY);
    customization.birdSkin = skinOf(customization.birdTemplate, AccessoryManager::BIRD_KEY);
    return customization;
}

// Changes the given material in place, so every renderer that shares it follows. Without a
// character texture the main texture stays as it was.
void CharBuilder::SkinMaterial(const CharacterCustomization& customization, Material& material) const {
    if (customization.characterTexture) {
        material.SetMainTexture(customization.characterTexture);
    }
    if (material.HasProperty("_SphereMap")) {
        material.SetTexture("_SphereMap", BRDFTexture);
    }
}

// Gives one material to a whole branch. The early return skips everything below the object too, so
// children of a gore, blood or scarf object keep their own materials. The name test matches
// "scarf" anywhere in the name, in lower case only.
void CharBuilder::SetRecursiveMaterial(Transform& transform, const std::shared_ptr<Material>& material) {
    const SceneObject& object = transform.Object();
    if (object.Tag() == "Gore" || object.Tag() == "Blood" || object.Name().find("scarf") != std::string::npos) {
        return;
    }
    if (Renderer* renderer = object.GetComponent<Renderer>()) {
        renderer->SetSharedMaterial(material);
    }
    for (Transform* child : transform.Children()) {
        SetRecursiveMaterial(*child, material);
    }
}

// Puts a skin on a branch through pooled copies, so that the template's own material is never
// recoloured. Particle systems are passed over because they count as renderers here, but their
// children are still visited. A material that is already a pool instance is left alone, texture
// included.
void CharBuilder::RecursiveReskin(Transform& transform, const std::shared_ptr<Texture>& texture,
                                  bool overrideOnlyIfTextureIsEqual) {
    Renderer* renderer = transform.Object().GetComponent<Renderer>();
    if (renderer != nullptr && dynamic_cast<ParticleSystem*>(renderer) == nullptr) {
        MaterialInstancePool& pool = *MaterialInstancePool::Instance();
        const std::shared_ptr<Material> current = renderer->SharedMaterial();
        if (current && !pool.MaterialIsInstance(current)) {
            // One copy for each skin: a copy per source alone would let a ghost in the same scarf with another
            // skin recolour the rider's.
            const std::shared_ptr<Material> instance = pool.GetMaterialInstance(current, texture);
            renderer->SetSharedMaterial(instance);
            if (instance->HasProperty("_MainTex")) {
                const std::shared_ptr<Texture> old = instance->MainTexture();
                // With the flag set, the texture is replaced only where there is none yet or where
                // the old one has the same name as the new. Without it, every material with a main
                // texture is changed, which is how the hat, scarf and board are skinned.
                const bool replace = !overrideOnlyIfTextureIsEqual || !old || (texture && old->Name == texture->Name);
                if (replace) {
                    instance->SetMainTexture(texture);
                }
            }
        }
    }
    for (Transform* child : transform.Children()) {
        RecursiveReskin(*child, texture, overrideOnlyIfTextureIsEqual);
    }
}

Transform* CharBuilder::FindTransformRecursive(SceneObject& root, std::string_view boneName) {
    return AvatarBody::FindTransformRecursive(root, boneName);
}

// An ID that the bind point does not know leaves the transform where it was.
void CharBuilder::Bind(Transform& transform, const AvatarBindPoint& bindPoint, std::string_view accessoryID) {
    if (const std::shared_ptr<AvatarBindPoint::DummyTransform> pose = bindPoint.GetTransformByID(accessoryID)) {
        SetPose(transform, *pose);
    }
}

void CharBuilder::CopyTransform(const Transform& source, Transform& destination) {
    SetPose(destination, source.LocalPosition(), source.LocalRotation(), source.LocalScale());
}

// Skeletons come with the head directly on the spine or with a neck between them. The path without
// a neck is tried first; null means that neither fits.
Transform* CharBuilder::GetHeadParent(const AvatarBody& body) {
    if (!body.bodySkeleton) {
        return nullptr;
    }
    Transform* head = body.bodySkeleton->Find(HEAD_PATH);
    return head != nullptr ? head : body.bodySkeleton->Find(NECK_HEAD_PATH);
}

// Builds the head, then the hat on it, and returns null if there is no head template or it lacks
// an AvatarHead. A missing hat or hat bind point is no failure: the head is returned bare.
AvatarHead* CharBuilder::BuildHead(const CharacterCustomization& customization, Transform* headParent,
                                   Transform* parentBindPoint, const std::shared_ptr<Material>& material, bool guiHead,
                                   bool cloneHatMaterial, bool /*castShadows*/) const {
    // The engine draws no shadow maps, so the cast and receive flags of the head, hat, scarf, board, shadow and body
    // have nothing to set.
    if (customization.headTemplate == nullptr) {
        return nullptr;
    }
    SceneObject& object = Instantiate(*customization.headTemplate, headParent);
    AvatarHead* head = object.GetComponent<AvatarHead>();
    if (head == nullptr) {
        vallundo::Destroy(&object);
        return nullptr;
    }
    object.SetName("Head");
    Transform& transform = object.GetTransform();
    // The head has to sit at its parent's origin before its bind point is measured below, or the
    // template's own offset would be counted as well.
    transform.SetLocalPose(ZERO, NO_ROTATION);

    if (parentBindPoint != nullptr && head->headBindPoint) {
        if (guiHead) {
            transform.SetLocalScale(parentBindPoint->LocalScale() * head->guiScale);
        }
        transform.SetLocalRotation(parentBindPoint->LocalRotation() * head->headBindPoint->LocalRotation());
        const Transform* space = parentBindPoint->Parent();
        const Vec3 worldPoint = head->headBindPoint->Position();
        // Moves the head so that its bind point lands on the body's. If the body's point is 0.5 up
        // and the head's own point measures 0.1 up, the head goes to 0.4. Scale and rotation must
        // be set before this, since both shift the measured point. The result is a local position,
        // so the body's point is expected to share the head's parent.
        const Vec3 inSpace = space != nullptr ? space->InverseTransformPoint(worldPoint) : worldPoint;
        transform.SetLocalPosition(parentBindPoint->LocalPosition() - inSpace);
    }
    if (head->neckGore) {
        head->neckGore->SetActive(false);
    }
    if (material) {
        SetRecursiveMaterial(transform, material);
    }

    const AvatarBindPoint* hatBindPoint = BindPointOf(head->hatBindPoint);
    if (hatBindPoint == nullptr || customization.hatTemplate == nullptr) {
        return head;
    }
    SceneObject& hatObject = Instantiate(*customization.hatTemplate, &transform);
    if (const AvatarHat* hat = hatObject.GetComponent<AvatarHat>()) {
        // The high quality material goes on first, so that a copy made below is taken from the
        // material really in use.
        if (QualityManager::HasHighQualityShading() && hat->highQualityMaterial) {
            for (const Ref<Renderer>& renderer : hat->renderers) {
                if (renderer) {
                    renderer->SetSharedMaterial(hat->highQualityMaterial);
                }
            }
        }
        if (cloneHatMaterial) {
            for (const Ref<Renderer>& renderer : hat->renderers) {
                if (!renderer || !renderer->SharedMaterial()) {
                    continue;
                }
                // Each renderer gets a copy of its own, so resetting the tint to white does not
                // reach other hats with the same material.
                const std::shared_ptr<Material> copy = renderer->SharedMaterial()->Copy();
                if (copy->HasProperty("_TintColor")) {
                    copy->SetColor("_TintColor", Color::WHITE);
                }
                renderer->SetSharedMaterial(copy);
            }
        }
    }
    hatObject.SetName(customization.hatTemplate->Name());
    if (customization.hatSkin) {
        RecursiveReskin(hatObject.GetTransform(), customization.hatSkin, false);
    }
    // The stored pose is relative to the head, so it is applied while the hat is still the head's
    // child. Only then does the hat move to the neck bone, keeping its place in the world and
    // following the bone from there on.
    Bind(hatObject.GetTransform(), *hatBindPoint, customization.hatTemplate->Name());
    if (head->neckBone) {
        hatObject.GetTransform().SetParent(head->neckBone.Get(), KeepPose::World);
    }
    head->hatInstance = &hatObject;
    // The objects that the head lists as clashing with a hat are switched off, and only when a hat
    // was really made.
    for (const Ref<SceneObject>& conflicted : head->hatConflictedObjects) {
        if (conflicted) {
            conflicted->SetActive(false);
        }
    }
    return head;
}

// Needs a finished head, because the scarf is placed in the head's space before it moves to the
// spine. Returns null when no scarf is selected.
SceneObject* CharBuilder::BuildScarf(const CharacterCustomization& customization, const AvatarBody& body,
                                     const AvatarHead& head) const {
    if (customization.scarfTemplate == nullptr) {
        return nullptr;
    }
    SceneObject& scarf = Instantiate(*customization.scarfTemplate, &head.GetTransform());
    scarf.SetName(customization.scarfTemplate->Name());
    if (const ItemScarf* item = scarf.GetComponent<ItemScarf>()) {
        const std::shared_ptr<Material>& material =
            QualityManager::HasHighQualityShading() ? item->highQualityMaterial : item->lowQualityMaterial;
        if (item->meshRenderer && material) {
            item->meshRenderer->SetSharedMaterial(material);
        }
    }
    if (customization.scarfSkin) {
        RecursiveReskin(scarf.GetTransform(), customization.scarfSkin, false);
    }
    if (const AvatarBindPoint* bindPoint = BindPointOf(head.scarfBindPoint)) {
        Bind(scarf.GetTransform(), *bindPoint, customization.scarfTemplate->Name());
    }
    // Moved last and with its world pose kept, so the scarf stays where the bind point put it but
    // follows the spine and not the turning head. Without a spine it stays on the head.
    if (body.bodySkeleton) {
        if (Transform* spine = body.bodySkeleton->Find(SPINE_PATH)) {
            scarf.GetTransform().SetParent(spine, KeepPose::World);
        }
    }
    for (const Ref<SceneObject>& conflicted : body.scarfConflictedObjects) {
        // Only the renderer is switched off here, so the object and its children stay active,
        // unlike the objects that clash with a hat.
        if (Renderer* renderer = conflicted ? conflicted->GetComponent<Renderer>() : nullptr) {
            renderer->SetEnabled(false);
        }
    }
    return &scarf;
}

// The board template must not be null; BuildPlayer checks that beforehand. The avatar may be null,
// and then nothing is recorded. The result is null if the board has no AvatarSnowboard, although
// the board itself is still made and placed.
AvatarSnowboard* CharBuilder::BuildSnowboard(const CharacterCustomization& customization, Avatar* avatar,
                                             const AvatarBody& body) const {
    Transform* foot =
        body.bodySkeleton ? FindTransformRecursive(body.bodySkeleton->Object(), "Character1_RightFoot") : nullptr;
    SceneObject& board = Instantiate(*customization.snowboardTemplate, foot);
    board.SetName("Snowboard");
    if (body.snowboardBindPoint) {
        // The local values are copied as they are, so they are right when the bind point is laid
        // out in the space of the right foot.
        CopyTransform(*body.snowboardBindPoint, board.GetTransform());
    }
    AvatarSnowboard* snowboard = board.GetComponent<AvatarSnowboard>();
    Renderer* meshRenderer = snowboard != nullptr ? RendererOf(snowboard->mesh) : nullptr;
    if (meshRenderer != nullptr && QualityManager::HasHighQualityShading() && snowboard->highQualityMaterial) {
        meshRenderer->SetSharedMaterial(snowboard->highQualityMaterial);
    }
    if (customization.snowboardSkin) {
        RecursiveReskin(board.GetTransform(), customization.snowboardSkin, false);
    }
    if (avatar != nullptr) {
        // Kept on the avatar, which is how the board can be reached once the build is over.
        avatar->avatarSnowboardTransform = &board.GetTransform();
        avatar->avatarSnowboardRenderer = meshRenderer;
    }
    return snowboard;
}

void CharBuilder::BuildShadow(Avatar& avatar, const AvatarBody& body) const {
    if (!shadowTemplate) {
        return;
    }
    SceneObject& shadow = Instantiate(*shadowTemplate, &body.GetTransform());
    shadow.SetName("Shadow");
    // When the quality setting has shadows, this object is still made and recorded but left
    // inactive, so avatar.shadow is set either way.
    if (QualityManager::HasShadows()) {
        shadow.SetActive(false);
    }
    if (body.shadowBindPoint) {
        CopyTransform(*body.shadowBindPoint, shadow.GetTransform());
    }
    avatar.shadow = &shadow;
}

// The point is placed in the world and then parented with that place kept. BuildPlayer has reset
// the player's local pose by now, so for a player at the world's origin the point lies one UP
// above him. PrepareAvatarVehicles may move it afterwards.
void CharBuilder::BuildHangingPoint(Avatar& avatar) {
    SceneObject& point = CreateObject("HangingPoint");
    point.GetTransform().SetPosition(UP);
    point.GetTransform().SetParent(&avatar.GetTransform(), KeepPose::World);
    avatar.FlyingHangingTransform = &point.GetTransform();
}

// Records the body's object and skeleton, not the AvatarBody itself, so these references outlive
// Clean.
void CharBuilder::PrepareAvatar(Avatar& avatar, const AvatarBody& body) const {
    avatar.warpBoltTemplate = warpBoltTemplate;
    avatar.avatarSceneObject = &body.Object();
    avatar.avatarSkeletonRootTransform = body.bodySkeleton;
}

// Converts a mount from the body's space to that of the root by means of a throwaway object: it
// takes the pose under the body, changes parent with its world pose kept, and its local values are
// read back. If the body sits 0.2 above an unturned, unscaled avatar and the mount is 1 above the
// body, the result is 1.2. Without a root vehicleBP keeps its old values.
void CharBuilder::BindVehicle(Transform& bodyTransform, Transform* root, SelectedVehicleBindPoint& vehicleBP,
                              const AvatarBindPoint& bindPoint, std::string_view accessoryID) {
    SceneObject& dummy = CreateObject("VehicleBindPoint", &bodyTransform);
    Bind(dummy.GetTransform(), bindPoint, accessoryID);
    if (root != nullptr) {
        dummy.GetTransform().SetParent(root, KeepPose::World);
        vehicleBP.localPosition = dummy.GetTransform().LocalPosition();
        vehicleBP.localRotation = dummy.GetTransform().LocalRotation();
        vehicleBP.localScale = dummy.GetTransform().LocalScale();
    }
    // Removed at once, so the helper is not found under the root by the steps that follow.
    DestroyImmediate(&dummy);
}

// Runs after BuildHangingPoint, because the bird's mount also sets the hanging point. A missing
// point is logged, and the mounts are still worked out.
void CharBuilder::PrepareAvatarVehicles(Avatar& avatar, const AvatarBody& body,
                                        const CharacterCustomization& customization) {
    if (!avatar.FlyingHangingTransform) {
        Log::Error("Hanging point not set");
    }
    const AccessoryManager& accessories = *AccessoryManager::Instance();
    Transform& bodyTransform = body.GetTransform();
    if (const AvatarBindPoint* jetpack = BindPointOf(body.jetpackBindPoint)) {
        Transform* hips =
            body.bodySkeleton ? FindTransformRecursive(body.bodySkeleton->Object(), "Character1_Hips") : nullptr;
        // The jetpack is measured from the hips, so it can move with that bone; the bird and the
        // snowmobile are measured from the avatar itself.
        BindVehicle(bodyTransform, hips, avatar.jetpackBindPoint, *jetpack,
                    accessories.GetSelectedAccessoryUnskinned(AccessoryManager::JETPACK_KEY));
    }
    if (const AvatarBindPoint* bird = BindPointOf(body.birdBindPoint)) {
        BindVehicle(bodyTransform, &avatar.GetTransform(), avatar.birdBindPoint, *bird,
                    accessories.GetSelectedAccessoryUnskinned(AccessoryManager::BIRD_KEY));
        if (avatar.FlyingHangingTransform) {
            // The bird's pose was just worked out relative to the avatar, which is also the parent
            // of the hanging point, so the values can be taken over unchanged.
            SetPose(*avatar.FlyingHangingTransform, avatar.birdBindPoint.localPosition,
                    avatar.birdBindPoint.localRotation, avatar.birdBindPoint.localScale);
        }
    }
    if (body.snowmobileBindPoint && customization.snowmobileTemplate != nullptr) {
        if (const AvatarBindPoint* snowmobile = BindPointOf(body.snowmobileBindPoint)) {
            // The snowmobile's pose is looked up by the name of its template, so a template is
            // needed here, while the jetpack and bird are looked up by their selected ID without
            // the skin.
            BindVehicle(bodyTransform, &avatar.GetTransform(), avatar.snowmobileBindPoint, *snowmobile,
                        customization.snowmobileTemplate->Name());
        }
    }
}

PlayerAvatarEffects* CharBuilder::BuildAvatarEffects(Transform& snowboard) const {
    if (!fxContainerTemplate) {
        return nullptr;
    }
    SceneObject& container = Instantiate(*fxContainerTemplate, &snowboard);
    container.GetTransform().SetLocalPose(ZERO, Euler(FX_CONTAINER_PITCH, 0.0f, 0.0f));
    container.SetName("fxContainer");
    return container.GetComponent<PlayerAvatarEffects>();
}

void CharBuilder::SetCharacterControllerProps(CharacterController& controller) {
    controller.SlopeLimit = CONTROLLER_SLOPE_LIMIT;
    controller.StepOffset = CONTROLLER_STEP_OFFSET;
    controller.SetRadius(CONTROLLER_RADIUS);
    controller.SetHeight(CONTROLLER_HEIGHT);
}

// Passes to the player what the game needs after the build: material, rag doll, effects,
// controller and animator. Each is optional, and a component that the player lacks is skipped.
void CharBuilder::BuildPlayerAvatar(PlayerAvatar& player, const AvatarBody& body, PlayerAvatarEffects* effects) {
    Renderer* bodyRenderer = nullptr;
    if (body.bodyMesh) {
        bodyRenderer = body.bodyMesh->Object().GetComponent<Renderer>();
        if (bodyRenderer == nullptr) {
            // The mesh may sit on a child, and that child may still be inactive because ShowBody
            // runs later, so inactive objects are searched too.
            bodyRenderer = body.bodyMesh->Object().GetComponentInChildren<Renderer>(Search::IncludeInactive);
        }
    }
    if (bodyRenderer != nullptr) {
        player.playerMaterial = bodyRenderer->SharedMaterial();
    }
    if (body.ragdoll) {
        // The spine of the rag doll is what the cinematic camera follows once the rider is dead.
        player.avatarDeadTransformToFollow = FindTransformRecursive(*body.ragdoll, "Character1_Spine");
    }
    player.fxContainer = effects;
    if (effects != nullptr) {
        // The link goes both ways: the player knows its effects and the effects know their player.
        effects->avatar = &player;
    }
    if (CharacterController* controller = player.GetComponent<CharacterController>()) {
        // The size and limits are set before the controller is enabled, so it never runs with the
        // template's values from this point on.
        SetCharacterControllerProps(*controller);
        controller->SetEnabled(true);
    }
    if (PlayerAvatarAnimation* animation = player.GetComponent<PlayerAvatarAnimation>()) {
        animation->avatarAnimator = body.GetComponent<Animator>();
    }
    if (AvatarRagdoll* ragdoll = player.GetComponent<AvatarRagdoll>()) {
        ragdoll->avatarRagdollSceneObject = body.ragdoll;
        ragdoll->avatarRagdollSkeletonRootTransform =
            body.ragdoll ? FindTransformRecursive(*body.ragdoll, "Character1_Reference") : nullptr;
    }
}

// Sets the living state: the body is visible and active, and the rag doll is inactive until it is
// wanted.
void CharBuilder::ShowBody(const AvatarBody& body) {
    if (body.bodyMesh) {
        if (Renderer* renderer = body.bodyMesh->Object().GetComponent<Renderer>()) {
            renderer->SetEnabled(true);
        }
        body.bodyMesh->Object().SetActive(true);
    }
    body.Object().SetActive(true);
    if (body.ragdoll) {
        body.ragdoll->SetActive(false);
    }
}

// Destroys the two components and not their objects, so the built model stays and only its lists
// of references go. It must be the last step, as neither pointer may be used afterwards.
void CharBuilder::Clean(AvatarBody& body, AvatarHead* head) {
    body.Clean();
    if (head != nullptr) {
        head->Clean();
        vallundo::Destroy(head);
    }
    vallundo::Destroy(&body);
}

// Tests for existence first, so a missing path comes back as null for the caller to handle.
SceneObject* CharBuilder::TemplateAt(std::string_view path) {
    return Templates::Exists(path) ? Templates::Find(path) : nullptr;
}

std::shared_ptr<Texture> CharBuilder::TextureAt(std::string_view path) {
    return Texture::Exists(path) ? Texture::Load(path) : nullptr;
}

// Builds a new player, or rebuilds the given one in place so that pointers to it stay valid. It
// returns null if there is no player to return; a new player whose body or board template is
// missing is returned unbuilt and without Initialize.
PlayerAvatar* CharBuilder::BuildPlayer(PlayerAvatar* previousPlayer) {
    PrepareCharacterMaterial(false);
    SceneObject* baseTemplate = TemplateAt(PLAYER_BASE_PATH);
    const CharacterCustomization customization = GetCharacterCustomizationBySelectedShopItems();

    // Everything is tested before anything is made or thrown away: a failed rebuild leaves the old rider whole.
    const bool complete =
        baseTemplate != nullptr && customization.bodyTemplate != nullptr && customization.snowboardTemplate != nullptr;
    if (!complete) {
        Log::Error("Failed to build character");
    }
    PlayerAvatar* player = previousPlayer;
    if (player != nullptr) {
        // This return comes before the first change to the old player, so his parts are still all
        // there.
        if (!complete) {
            return player;
        }
        // Has to come before the children go, since whatever still hangs on the player at that
        // point is destroyed with them.
        player->ReturnExternallyAttachedSceneObjects();
        DestroyChildren(player->GetTransform());
    } else {
        if (baseTemplate == nullptr) {
            return nullptr;
        }
        player = Instantiate(*baseTemplate).GetComponent<PlayerAvatar>();
        if (player == nullptr || !complete) {
            return player;
        }
    }

    Transform& playerTransform = player->GetTransform();
    // BuildHangingPoint relies on this reset, as it places its point in world space.
    playerTransform.SetLocalPose(ZERO, NO_ROTATION);
    player->Object().SetName("Player");

    SceneObject& bodyObject = Instantiate(*customization.bodyTemplate, &playerTransform);
    AvatarBody* body = bodyObject.GetComponent<AvatarBody>();
    if (body == nullptr) {
        Log::Error("Failed to build character");
        vallundo::Destroy(&bodyObject);
        return player;
    }
    SkinMaterial(customization, *characterMaterial);
    SetRecursiveMaterial(bodyObject.GetTransform(), characterMaterial);
    bodyObject.SetName("Body");
    bodyObject.GetTransform().SetLocalPosition(UP * body->verticalOffset);

    PrepareAvatar(*player, *body);
    AvatarHead* head = BuildHead(customization, GetHeadParent(*body), body->headBindPoint.Get(), characterMaterial,
                                 false, false, true);
    // The scarf needs the head's bind point, so a character without a head gets no scarf either.
    SceneObject* scarf = head != nullptr ? BuildScarf(customization, *body, *head) : nullptr;
    AvatarSnowboard* snowboard = BuildSnowboard(customization, player, *body);
    BuildShadow(*player, *body);
    BuildHangingPoint(*player);
    PrepareAvatarVehicles(*player, *body, customization);

    // The rig copies the board before the effects hang on it, so the ragdoll's board carries none.
    SetupRagdoll(*player, *body, head, snowboard, body->goreList, scarf);
    PlayerAvatarEffects* effects =
        snowboard != nullptr ? BuildAvatarEffects(snowboard->GetTransform()) : BuildAvatarEffects(playerTransform);
    BuildPlayerAvatar(*player, *body, effects);

    ShowBody(*body);
    // Copied because the AvatarBody that holds the value is destroyed a few lines below.
    player->canBleed = body->canBleed;
    player->Object().SetTag("Player");
    player->Object().SetLayer(LayerConstants::LAYER_PLAYER);
    // Comes after every reference has been filled in, and before Clean takes the body and head
    // components away.
    player->Initialize();
    Clean(*body, head);
    return player;
}

}  // namespace vallundo
