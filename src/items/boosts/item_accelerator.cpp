/*
 * Passes the pad's boost settings to the player's flags when he touches it. OnInit fixes the size
 * and hides the authoring box. OnHitByAvatar ignores other avatars and keeps no state, so each hit
 * by the player sends the current settings again.
 */
#include "items/boosts/item_accelerator.h"

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ItemAccelerator);

void ItemAccelerator::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("duration", duration);
    fields.Add("velocityMultiplier", velocityMultiplier);
    fields.Add("accelerationMultiplier", accelerationMultiplier);
    fields.Add("gravityMultiplier", gravityMultiplier);
    fields.Add("reorientAvatar", reorientAvatar);
    fields.Add("cubeRenderer", cubeRenderer);
}

void ItemAccelerator::OnInit() {
    Item::OnInit();
    // A placement's scale sizes nothing here: the pad works at its own size.
    GetTransform().SetLocalScale(Vec3(1.0f));
    if (cubeRenderer) {
        cubeRenderer->SetEnabled(false);
    }
}

void ItemAccelerator::OnHitByAvatar(Avatar& avatar, Collider*) {
    if (!avatar.IsPlayer()) {
        return;
    }
    // The rotation goes along whatever reorientAvatar says; the flag travels beside it.
    avatar.GetFlags()->AcceleratorHit(duration, velocityMultiplier, accelerationMultiplier, gravityMultiplier,
                                      reorientAvatar, GetTransform().Rotation());
}

}  // namespace vallundo
