/*
 * Reports the player's touches on a cave's entrance and exit to his avatar flags, and swaps the
 * displays on the screen inside the cave. The portal items decide nothing about the journey
 * itself; they only pass the touch on.
 */
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "challenges/gui/mob_gui.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "items/portals/item_portal_exit.h"
#include "items/portals/item_portal_intro.h"
#include "items/portals/item_show_treasure_cave_coins.h"
#include "screens/hud/hud_widgets.h"
#include "screens/hud/portal_collected_coins_gui.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPortalIntro);
REGISTER_COMPONENT(ItemPortalExit);
REGISTER_COMPONENT(ItemShowTreasureCaveCoins);

// Another avatar's touch does not use the ring up; it stays active for the player.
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
    if (hideRenderersWhilePlaying) {
        DisableActiveRenderers();
    }
}

// Unlike the entrance, the exit stays active after a touch, so a further touch by the player is
// reported again.
void ItemPortalExit::OnHitByAvatar(Avatar& avatar, Collider*) {
    if (avatar.IsPlayer()) {
        avatar.GetFlags()->PortalExitHit();
    }
}

// The cave's own count is checked first: without it the method leaves before hiding anything, and
// the usual displays stay up.
void ItemShowTreasureCaveCoins::OnItemActivated() {
    // Each display is looked for on its own: a run without challenges has no challenge panels.
    if (!PortalCollectedCoinsGUI::IsAvailable()) {
        return;
    }
    if (ScoreGUI::IsAvailable()) {
        ScoreGUI::Instance()->Hide();
    }
    if (MobMissionInGameGUI* mission = MobMissionInGameGUI::instance.Get()) {
        mission->Hide();
    }
    if (MobTimeGUI::IsAvailable()) {
        MobTimeGUI::Instance()->Hide();
    }
    PortalCollectedCoinsGUI::Instance()->Show();
}

}  // namespace vallundo
