// The hero of the introduction's film, built from the selected gear like the player but with nothing behind it.

#include "avatar/player/player_avatar_head_animation.h"
#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/scene/world.h"

namespace vallundo {

// Gives back whatever was built when a step fails, so callers must test the fields. With no body
// or snowboard template the dummy is returned as constructed; with a body that lacks an AvatarBody
// only root is filled in.
IntroductionDummy CharBuilder::BuildIntroductionPlayer() {
    IntroductionDummy dummy;
    const CharacterCustomization customization = GetCharacterCustomizationBySelectedShopItems();
    if (customization.bodyTemplate == nullptr || customization.snowboardTemplate == nullptr) {
        Log::Error("Failed to build the introduction's hero");
        return dummy;
    }
    SceneObject& root = CreateObject("IntroductionDummy");
    // Recorded before the body is checked, so that a later failure still hands the caller the
    // object already created.
    dummy.root = &root;
    SceneObject& bodyObject = Instantiate(*customization.bodyTemplate, &root.GetTransform());
    AvatarBody* body = bodyObject.GetComponent<AvatarBody>();
    if (body == nullptr) {
        Log::Error("Failed to build the introduction's hero");
        return dummy;
    }
    bodyObject.SetName("Body");
    dummy.body = &bodyObject;
    dummy.subtext = body->bodySubtext;
    // A material of its own: the film's hero must not take the rider's blood.
    const auto material = std::make_shared<Material>(GetCharacterShader(false));
    material->Name = "Introduction Character Material";
    SkinMaterial(customization, *material);
    // Covers the body's own parts; the head is built afterwards and is handed the same material in
    // BuildHead.
    SetRecursiveMaterial(bodyObject.GetTransform(), material);
    if (body->ragdoll) {
        vallundo::Destroy(body->ragdoll.Get());
    }

    AvatarHead* head =
        BuildHead(customization, GetHeadParent(*body), body->headBindPoint.Get(), material, false, false, true);
    // A missing head is no failure: the hero then goes without head, hat and scarf, as BuildScarf
    // needs a head to work with.
    if (head != nullptr) {
        dummy.head = &head->Object();
        dummy.hat = head->hatInstance;
        dummy.hatConflicted = head->hatConflictedObjects;
        dummy.scarf = BuildScarf(customization, *body, *head);
        // The face is played by the film, not by a ride.
        if (PlayerAvatarHeadAnimation* faces = head->Object().GetComponent<PlayerAvatarHeadAnimation>()) {
            vallundo::Destroy(faces);
        }
    }
    dummy.scarfConflicted = body->scarfConflictedObjects;
    if (AvatarSnowboard* board = BuildSnowboard(customization, nullptr, *body)) {
        dummy.snowboard = &board->Object();
    }

    // An Animator is added only when there is a controller for it to run. Without
    // introBodyController, a body that brings its own animator keeps the graph it has.
    Animator* animator = bodyObject.GetComponent<Animator>();
    if (animator == nullptr && introBodyController) {
        animator = &bodyObject.AddComponent<Animator>();
    }
    if (animator != nullptr && introBodyController) {
        animator->SetGraph(introBodyController);
    }
    // Comes last, once the references held by body and head have been copied into the dummy; head
    // may be null here.
    Clean(*body, head);
    return dummy;
}

}  // namespace vallundo
