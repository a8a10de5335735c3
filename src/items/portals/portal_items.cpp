#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "items/portals/item_portal_exit.h"
#include "items/portals/item_portal_intro.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPortalIntro);
REGISTER_COMPONENT(ItemPortalExit);

void ItemPortalIntro::OnHitByAvatar(Avatar& avatar, Collider*) {
    if (!avatar.IsPlayer()) {
        return;
    }
    // Not touched twice on the way through.
    Object().SetActive(false);
    avatar.GetFlags()->PortalEnterHit();
}

void ItemPortalExit::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("hideRenderersWhilePlaying", hideRenderersWhilePlaying);
}

void ItemPortalExit::OnCreated() {
    Item::OnCreated();
    if (!hideRenderersWhilePlaying) {
        return;
    }
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(Search::ActiveOnly)) {
        renderer->SetEnabled(false);
    }
}

void ItemPortalExit::OnHitByAvatar(Avatar& avatar, Collider*) {
    if (avatar.IsPlayer()) {
        avatar.GetFlags()->PortalExitHit();
    }
}

}  // namespace vallundo
