#pragma once

#include <string_view>

#include "engine/scene/layers.h"

namespace vallundo {

/// The layers of assets/layers.json that the code names, and masks of them.
struct LayerConstants {
    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_GUI = 9;
    static constexpr int LAYER_RAGDOLL = 10;
    static constexpr int LAYER_CHUNK = 11;  ///< The track's floor and walls.
    static constexpr int LAYER_PLAYER = 12;
    static constexpr int LAYER_PLATFORM = 13;  ///< What an avatar can stand on besides the floor.
    static constexpr int LAYER_PICKUPS = 14;
    static constexpr int LAYER_DAMAGE = 15;  ///< The harmful parts of traps and weapons.
    static constexpr int LAYER_NPC = 16;
    static constexpr int LAYER_REFLECTION = 17;
    static constexpr int LAYER_GUI_SPECIAL = 18;
    static constexpr int LAYER_CHAR_OVERLAY = 19;
    static constexpr int LAYER_PLAYER_RAGDOLL_TEST = 20;
    static constexpr int LAYER_FAR_CLIP = 21;
    static constexpr int LAYER_COLLIDER_ENABLER = 22;
    static constexpr int LAYER_GHOST = 23;  ///< A race's ghosts: they meet only the track.

    static constexpr LayerMask LAYER_CHUNK_MASK = MaskOf(LAYER_CHUNK);
    static constexpr LayerMask LAYER_NPC_MASK = MaskOf(LAYER_NPC);
    static constexpr LayerMask LAYER_PLAYER_AND_NPC_MASK = MaskOf(LAYER_PLAYER) | LAYER_NPC_MASK;
    static constexpr LayerMask LAYER_CHUNK_AND_PLATFORM_MASK = LAYER_CHUNK_MASK | MaskOf(LAYER_PLATFORM);
    static constexpr LayerMask LAYER_CHUNK_AND_OBSTACLES_MASK =
        LAYER_CHUNK_MASK | MaskOf(LAYER_DEFAULT) | MaskOf(LAYER_DAMAGE);
    static constexpr LayerMask LAYER_ALL_EXCEPT_PLAYER = ~MaskOf(LAYER_PLAYER);
    static constexpr LayerMask LAYER_ALL_EXCEPT_CHUNK_MASK = ~LAYER_CHUNK_MASK;
    static constexpr LayerMask LAYER_ALL_EXCEPT_CHUNK_AND_PLATFORM_MASK = ~LAYER_CHUNK_AND_PLATFORM_MASK;
    static constexpr LayerMask LAYER_ALL_EXCEPT_CHUNK_AND_PICKUPS_MASK = ~(LAYER_CHUNK_MASK | MaskOf(LAYER_PICKUPS));
};

/// The tags that the code looks for.
struct TagsConstants {
    static constexpr std::string_view Spear = "Spear";
    static constexpr std::string_view Stake = "Stake";
    static constexpr std::string_view Blood = "Blood";
    static constexpr std::string_view Gore = "Gore";
    static constexpr std::string_view FlatDamage = "FlatDamage";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Lightning = "Lightning";
    static constexpr std::string_view NPC = "NPC";
    static constexpr std::string_view Rail = "Rail";
};

}  // namespace vallundo
