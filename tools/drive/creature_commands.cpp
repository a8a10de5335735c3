// What the penguins on the track are doing.

#include <string>

#include "drive/commands.h"
#include "engine/base/enum_names.h"
#include "engine/scene/world.h"
#include "items/creatures/penguins.h"
#include "items/weapons/spear.h"
#include "run/layer_constants.h"

namespace vallundo {
namespace {

const char* BombStateName(ItemTrapPenguinBomb::PenguinState state) {
    switch (state) {
        case ItemTrapPenguinBomb::PenguinState::Idle:
            return "Idle";
        case ItemTrapPenguinBomb::PenguinState::PlayerClose:
            return "PlayerClose";
        case ItemTrapPenguinBomb::PenguinState::Explode:
            return "Explode";
        case ItemTrapPenguinBomb::PenguinState::PostExplode:
            return "PostExplode";
    }
    return "";
}

const bool FIELDS_ADDED = AddStateFields({
    {"penguins_flying",
     [] {
         int flying = 0;
         for (const ItemTrapPenguin* penguin : FindComponents<ItemTrapPenguin>()) {
             flying += penguin->Flying() ? 1 : 0;
         }
         return Json(flying);
     }},
    // The furthest along of the bombs that are out: one that saw the rider, else an idle one.
    {"bomb_state",
     [] {
         const ItemTrapPenguinBomb* shown = nullptr;
         for (const ItemTrapPenguinBomb* bomb : FindComponents<ItemTrapPenguinBomb>()) {
             if (shown == nullptr || bomb->State() > shown->State()) {
                 shown = bomb;
             }
         }
         return shown != nullptr ? Json(std::string(BombStateName(shown->State()))) : Json();
     }},
    // Eskimos in the swing of a throw, the quarter second before the spear leaves the hand.
    {"eskimos_throwing",
     [] {
         int throwing = 0;
         for (const ItemTrapEskimoSpear* eskimo : FindComponents<ItemTrapEskimoSpear>()) {
             throwing += eskimo->State() == ItemTrapEskimoSpear::EskimoState::Throwing ? 1 : 0;
         }
         return Json(throwing);
     }},
    // Thrown and still in the air: neither in the ground nor in the rider.
    {"spears_flying",
     [] {
         int flying = 0;
         for (const Spear* spear : FindComponents<Spear>()) {
             flying += spear->IsThrown() && !spear->HasHitPlayer() ? 1 : 0;
         }
         return Json(flying);
     }},
    // Thrown and come to rest in the ground, where they no longer harm.
    {"spears_stuck",
     [] {
         int stuck = 0;
         for (const Spear* spear : FindComponents<Spear>()) {
             stuck += spear->Object().Layer() == LayerConstants::LAYER_DEFAULT ? 1 : 0;
         }
         return Json(stuck);
     }},
});

}  // namespace
}  // namespace vallundo
