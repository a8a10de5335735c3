// The display figures of the introduction and the main menu, and the loose heads of the screens: built from the same
// templates as the rider, with nothing behind them.

#include "avatar/player/player_avatar_head_animation.h"
#include "avatar/player/player_dummy.h"
#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

// TemplateAt answers null for a path with nothing there, so a missing body or board ends in the
// error branch of BuildDummyPlayer.
constexpr std::string_view DEFAULT_BODY = "Character/Body/Pimo_Body_Base";
constexpr std::string_view DEFAULT_HEAD = "Character/Head/Pimo_Head_Base";
constexpr std::string_view DEFAULT_SNOWBOARD = "Character/Snowboard/Outhouse";
constexpr std::string_view DEFAULT_CHARACTER_TEXTURE = "Character/Texture/Avatar/Pimo";
constexpr std::string_view DEFAULT_SCARF_SKIN = "Character/Skin/TP";

// A missing animator or graph is skipped, leaving the figure on whatever its template set up; the
// callers log it and build on.
void SetGraph(Animator* animator, const std::shared_ptr<AnimatorGraph>& graph) {
    if (animator != nullptr && graph) {
        animator->SetGraph(graph);
    }
}

}  // namespace

// Overrides single fields of the selected look instead of starting empty, so whatever is not named
// below, such as the scarf's template, stays as selected.
CharacterCustomization CharBuilder::GetDummyCharacterCustomization(bool forcePimo) const {
    CharacterCustomization customization = GetCharacterCustomizationBySelectedShopItems();
    if (!forcePimo) {
        return customization;
    }
    customization.bodyTemplate = TemplateAt(DEFAULT_BODY);
    customization.headTemplate = TemplateAt(DEFAULT_HEAD);
    customization.hatTemplate = nullptr;
    customization.hatSkin = nullptr;
    customization.snowboardTemplate = TemplateAt(DEFAULT_SNOWBOARD);
    // Cleared so that the skin of the selected board does not end up on the default one.
    customization.snowboardSkin = nullptr;
    customization.characterTexture = TextureAt(DEFAULT_CHARACTER_TEXTURE);
    if (customization.scarfTemplate != nullptr) {
        customization.scarfSkin = TextureAt(DEFAULT_SCARF_SKIN);
    }
    return customization;
}

// An existing material is kept as it is, so the flag counts only in the call that creates the
// material.
void CharBuilder::PrepareCharacterMaterial(bool createEmptyBloodTexture) {
    if (characterMaterial) {
        return;
    }
    characterMaterial = std::make_shared<Material>(GetCharacterShader(true));
    characterMaterial->Name = "Character Material";
    if (createEmptyBloodTexture) {
        // One black texel with zero alpha gives the same clear value wherever the shader samples
        // it.
        characterMaterial->SetTexture("_BloodTex", std::make_shared<Texture>(1, 1, Color32{0, 0, 0, 0}));
    }
}

// The body comes first because head, scarf and board are attached to it. The result is never null,
// but after a failure its parts are empty, also when the body's template has no AvatarBody, so
// callers must check them.
PlayerDummy* CharBuilder::BuildDummyPlayer(DummyPlayerType type, bool createEmptyBloodTexture) {
    const bool mainMenu = type == DummyPlayerType::MainMenu;
    // Introduction gives false and keeps the selected gear; MainMenu with SHOW_ONLY_PIMO gives
    // true and takes the default look.
    const CharacterCustomization customization = GetDummyCharacterCustomization(mainMenu && SHOW_ONLY_PIMO);
    const std::shared_ptr<AnimatorGraph>& bodyController = mainMenu ? mainMenuBodyController : introBodyController;
    // Only logged: SetGraph later skips the null graph and the figure is still built.
    if (!bodyController) {
        Log::Error("Player body controller not found");
    }
    PrepareCharacterMaterial(createEmptyBloodTexture);

    SceneObject& root = CreateObject("Dummy Player");
    auto& dummy = root.AddComponent<PlayerDummy>();
    // Checked before any part is instantiated, so a failure here leaves just the root with an
    // empty PlayerDummy.
    if (customization.bodyTemplate == nullptr || customization.snowboardTemplate == nullptr) {
        Log::Error("Failed to build dummy character");
        return &dummy;
    }
    SceneObject& bodyObject = Instantiate(*customization.bodyTemplate, &root.GetTransform());
    AvatarBody* body = bodyObject.GetComponent<AvatarBody>();
    if (body == nullptr) {
        Log::Error("Failed to build dummy character");
        // Qualified because the class's own Destroy(), which takes no argument, hides the free
        // function here.
        vallundo::Destroy(&bodyObject);
        return &dummy;
    }
    // Works on the shared material itself, so everything else wearing it takes this look too.
    SkinMaterial(customization, *characterMaterial);
    SetRecursiveMaterial(bodyObject.GetTransform(), characterMaterial);
    bodyObject.SetName("Body");
    bodyObject.GetTransform().SetLocalPosition(ZERO);
    if (body->ragdoll) {
        // Out of the figure at once, and out of sight: it goes only at the frame's end.
        body->ragdoll->SetActive(false);
        // Without detaching, the copy would still hang below the body while the head, scarf and
        // board are being attached.
        body->ragdoll->GetTransform().SetParent(nullptr, KeepPose::World);
        vallundo::Destroy(body->ragdoll.Get());
        // Cleared so that ShowBody and Clean, which get this body later, find no ragdoll on it.
        body->ragdoll = nullptr;
    }
    Animator* bodyAnimator = bodyObject.GetComponent<Animator>();
    if (bodyAnimator == nullptr) {
        Log::Error("Body has no animator!");
    }
    SetGraph(bodyAnimator, bodyController);

    AvatarHead* head = BuildHead(customization, GetHeadParent(*body), body->headBindPoint.Get(), characterMaterial,
                                 false, false, true);
    // A figure without a head is still finished, but it has no scarf either, as BuildScarf needs
    // the head.
    if (head != nullptr) {
        Animator* headAnimator = head->Object().GetComponent<Animator>();
        if (headAnimator == nullptr) {
            Log::Error("Head has no animator!");
        }
        SetGraph(headAnimator, mainMenu ? head->mainMenuController : head->introController);
        // The face of a ride reads the ride; a figure's face is played by its owner.
        if (PlayerAvatarHeadAnimation* faces = head->Object().GetComponent<PlayerAvatarHeadAnimation>()) {
            vallundo::Destroy(faces);
        }
        dummy.scarf = BuildScarf(customization, *body, *head);
        dummy.head = &head->Object();
        dummy.hat = head->hatInstance;
        dummy.hatConflicted = head->hatConflictedObjects;
    }
    if (AvatarSnowboard* board = BuildSnowboard(customization, nullptr, *body)) {
        dummy.snowboard = &board->Object();
    }
    ShowBody(*body);

    // Set only on the successful path, and the lists are copied from body and head before Clean
    // gets them.
    dummy.body = &bodyObject;
    dummy.playerNameSubtext = body->bodySubtext;
    dummy.scarfConflicted = body->scarfConflictedObjects;
    if (body->bodyOffset) {
        vallundo::Destroy(&body->bodyOffset->Object());
    }
    Clean(*body, head);
    return &dummy;
}

PlayerDummy* CharBuilder::BuildIntroductionPlayer(bool createEmptyBloodTexture) {
    return BuildDummyPlayer(DummyPlayerType::Introduction, createEmptyBloodTexture);
}

PlayerDummy* CharBuilder::BuildMainMenuPlayer(bool createEmptyBloodTexture, bool reloadShader) {
    // Without the reset PrepareCharacterMaterial would return early and keep the old shader. Only
    // the builder's reference is dropped; renderers still holding the old material keep it.
    if (reloadShader) {
        // Made again with the shader of the present quality.
        characterMaterial.reset();
    }
    return BuildDummyPlayer(DummyPlayerType::MainMenu, createEmptyBloodTexture);
}

AvatarHead* CharBuilder::BuildHead(Transform* headParent, Transform* parentBindPoint,
                                   const std::shared_ptr<Material>& material, bool guiHead) const {
    return BuildHead(GetCharacterCustomizationBySelectedShopItems(), headParent, parentBindPoint, material, guiHead,
                     false, true);
}

AvatarHead* CharBuilder::BuildPlayerHead(Transform* headParent, Transform* parentBindPoint, bool guiHead,
                                         bool cloneMaterial) const {
    std::shared_ptr<Material> material = characterMaterial;
    if (material && cloneMaterial) {
        // The white tint goes on a copy, so the player's own material keeps its colour.
        material = characterMaterial->Copy();
        if (material->HasProperty("_TintColor")) {
            material->SetColor("_TintColor", Color::WHITE);
        }
    }
    // The flag also decides whether the hat gets copies of its materials, even when there is no
    // character material yet.
    return BuildHead(GetCharacterCustomizationBySelectedShopItems(), headParent, parentBindPoint, material, guiHead,
                     cloneMaterial, true);
}

}  // namespace vallundo
