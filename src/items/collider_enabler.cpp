/*
 * Switches parts of an object on when somebody is near. ColliderEnabler trades one detection
 * sphere for the listed colliders, looking for players and NPCs when it is activated, and
 * ActivateAllInRange makes the same swap for the detection spheres it finds around a point.
 * ActivateObjectBasedOnDistance works on its own and shows a renderer once the player comes within
 * maxDistance.
 */
#include "items/collider_enabler.h"

#include "character/char_helper.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "items/item_pool.h"
#include "run/layer_constants.h"

namespace vallundo {

REGISTER_COMPONENT(ColliderEnabler);
REGISTER_COMPONENT(ActivateObjectBasedOnDistance);

void ColliderEnabler::Describe(Fields& fields) {
    fields.Add("colliders", colliders);
    fields.Add("sphereCollider", sphereCollider);
}

void ColliderEnabler::OnActivated() {
    // While the pool is being filled nobody is looked for, and the object goes to its waiting
    // state with the listed colliders off.
    const bool filling = ItemPool::IsAvailable() && ItemPool::Instance()->IsPreinstantiatingItems();
    bool someoneNear = false;
    if (!filling && sphereCollider) {
        std::vector<Ref<Collider>> found;
        Physics::OverlapSphere(GetTransform().Position(), sphereCollider->Radius(),
                               LayerConstants::LAYER_PLAYER_AND_NPC_MASK, found);
        someoneNear = !found.empty();
    }
    if (someoneNear) {
        EnableColliders();
    } else {
        DisableColliders();
    }
}

void ColliderEnabler::DisableColliders() {
    if (!collidersEnabled) {
        return;
    }
    collidersEnabled = false;
    for (Collider* collider : colliders) {
        if (collider != nullptr) {
            collider->SetEnabled(false);
        }
    }
    // The sphere and the listed colliders take turns: a switch that turns one side off turns the
    // other on.
    if (sphereCollider) {
        sphereCollider->SetEnabled(true);
    }
}

void ColliderEnabler::EnableColliders() {
    if (collidersEnabled) {
        return;
    }
    collidersEnabled = true;
    for (Collider* collider : colliders) {
        if (collider != nullptr) {
            collider->SetEnabled(true);
        }
    }
    if (sphereCollider) {
        sphereCollider->SetEnabled(false);
    }
}

void ColliderEnabler::ActivateAllInRange(Vec3 position, float radius) {
    std::vector<Ref<Collider>> found;
    Physics::OverlapSphere(position, radius, MaskOf(LayerConstants::LAYER_COLLIDER_ENABLER), found);
    for (Collider* collider : found) {
        if (collider == nullptr) {
            continue;
        }
        if (ColliderEnabler* enabler = OfDetectionSphere(*collider)) {
            enabler->EnableColliders();
        }
    }
}

ColliderEnabler* ColliderEnabler::OfDetectionSphere(const Collider& collider) {
    ColliderEnabler* enabler = collider.Object().GetComponentInParent<ColliderEnabler>();
    // The parent search also finds the enabler from one of its ordinary colliders; only its own
    // detection sphere counts.
    if (enabler == nullptr || enabler->sphereCollider.Get() != &collider) {
        return nullptr;
    }
    return enabler;
}

void ActivateObjectBasedOnDistance::Describe(Fields& fields) {
    fields.Add("maxDistance", maxDistance);
}

void ActivateObjectBasedOnDistance::OnFirstFrame() {
    playerTransform = CharHelper::GetPlayerTransform();
}

void ActivateObjectBasedOnDistance::OnActivated() {
    shownRenderer = Object().GetComponent<Renderer>();
    if (shownRenderer) {
        // Hidden afresh at each activation, so an object that is used again has to be approached
        // again.
        shownRenderer->SetEnabled(false);
    }
}

void ActivateObjectBasedOnDistance::Tick() {
    // Once shown, the renderer is left on however far the player goes, until the next activation
    // hides it.
    if (!shownRenderer || shownRenderer->Enabled() || !playerTransform) {
        return;
    }
    if (Distance(playerTransform->Position(), GetTransform().Position()) <= maxDistance) {
        shownRenderer->SetEnabled(true);
    }
}

}  // namespace vallundo
