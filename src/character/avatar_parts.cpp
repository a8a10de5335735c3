/*
 * Registers the components that body, head, hat and snowboard templates carry, and lists their
 * fields by name. The body and the head can also remove the bind points they refer to, which has
 * to wait until whatever reads those poses is finished. Bones are looked up by name here, and the
 * lookup changes the object it finds, so code that runs later can compare names exactly.
 */
#include "character/avatar_parts.h"

#include "engine/animation/animator_graph.h"
#include "engine/base/text.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarBody);
REGISTER_COMPONENT(AvatarHead);
REGISTER_COMPONENT(AvatarHat);
REGISTER_COMPONENT(AvatarSnowboard);

namespace {

// Takes the whole object away, not just the transform reference; a bind point that the template
// leaves unset is skipped.
void DestroyObjectOf(const Ref<Transform>& transform) {
    if (transform) {
        Destroy(&transform->Object());
    }
}

}  // namespace

void AvatarBody::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ragdoll", ragdoll);
    fields.Add("headBindPoint", headBindPoint);
    fields.Add("snowboardBindPoint", snowboardBindPoint);
    fields.Add("shadowBindPoint", shadowBindPoint);
    fields.Add("snowmobileBindPoint", snowmobileBindPoint);
    fields.Add("jetpackBindPoint", jetpackBindPoint);
    fields.Add("birdBindPoint", birdBindPoint);
    fields.Add("bodyMesh", bodyMesh);
    fields.Add("bodySkeleton", bodySkeleton);
    fields.Add("bodyOffset", bodyOffset);
    fields.Add("goreScale", goreScale);
    fields.Add("goreList", goreList);
    fields.Add("footAngle", footAngle);
    fields.Add("footWidthMultiplier", footWidthMultiplier);
    fields.Add("scarfConflictedObjects", scarfConflictedObjects);
    fields.Add("canBleed", canBleed);
    fields.Add("bodySubtext", bodySubtext);
    fields.Add("verticalOffset", verticalOffset);
}

// Only the bind points go. The ragdoll, mesh, skeleton and bodyOffset stay, as they are part of
// the figure or are handled separately.
void AvatarBody::Clean() {
    DestroyObjectOf(snowboardBindPoint);
    DestroyObjectOf(shadowBindPoint);
    DestroyObjectOf(headBindPoint);
    DestroyObjectOf(snowmobileBindPoint);
    DestroyObjectOf(jetpackBindPoint);
    DestroyObjectOf(birdBindPoint);
}

void AvatarBody::DestroyHelper(Component* component) {
    if (component != nullptr) {
        Destroy(&component->Object());
    }
}

// Returns null, and renames nothing, when no active object matches.
Transform* AvatarBody::FindTransformRecursive(SceneObject& root, std::string_view boneName) {
    Transform* found = nullptr;
    root.VisitDeep(Search::ActiveOnly, [&](const SceneObject& object) {
        if (EqualIgnoringCase(object.Name(), boneName)) {
            found = &object.GetTransform();
        }
        // Asks for the visit to go on only while nothing is found, so the first match in hierarchy
        // order wins over later objects of the same name.
        return found == nullptr;
    });
    if (found != nullptr) {
        // Asked for "Character1_Hips", an object named "character1_hips" is found and takes the
        // requested spelling. The gore patterns rely on this, since they are matched to bones with
        // case counted.
        found->Object().SetName(boneName);
    }
    return found;
}

void AvatarHead::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("headBindPoint", headBindPoint);
    fields.Add("scarfBindPoint", scarfBindPoint);
    fields.Add("hatBindPoint", hatBindPoint);
    fields.Add("mesh", mesh);
    fields.Add("teeth", teeth);
    fields.Add("neckBone", neckBone);
    fields.Add("neckGore", neckGore);
    fields.Add("colliderRadius", colliderRadius);
    fields.Add("guiScale", guiScale);
    fields.Add("guiVerticalOffset", guiVerticalOffset);
    fields.Add("hatConflictedObjects", hatConflictedObjects);
    fields.Add("hatInstance", hatInstance);
    fields.Add("mainMenuController", mainMenuController);
    fields.Add("introController", introController);
}

// neckBone and hatInstance are left alone, so a hat that has been moved to the neck bone outlasts
// its bind point.
void AvatarHead::Clean() {
    DestroyObjectOf(headBindPoint);
    DestroyObjectOf(hatBindPoint);
    DestroyObjectOf(scarfBindPoint);
}

void AvatarHat::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("highQualityMaterial", highQualityMaterial);
    fields.Add("renderers", renderers);
}

void AvatarSnowboard::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("mesh", mesh);
    fields.Add("highQualityMaterial", highQualityMaterial);
}

}  // namespace vallundo
