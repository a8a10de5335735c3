#pragma once

#include "engine/base/enum_names.h"

namespace vallundo {

/// How an avatar died; chooses the death sound and how the ragdoll comes apart.
enum class AvatarDeathType {
    None = 0,
    Cut = 1,
    BluntImpact = 2,
    Lava = 3,
    Acid = 4,
    Impale = 5,
    Explode = 6,
    KilledByPlayerHit = 7,
    FallIntoAbyss = 8,
    Electrocuted = 9,
    KilledByReaper = 10,
    KilledByPlayerSmash = 11,
};

ENUM_NAMES(AvatarDeathType, {None, "None"}, {Cut, "Cut"}, {BluntImpact, "BluntImpact"}, {Lava, "Lava"}, {Acid, "Acid"},
           {Impale, "Impale"}, {Explode, "Explode"}, {KilledByPlayerHit, "KilledByPlayerHit"},
           {FallIntoAbyss, "FallIntoAbyss"}, {Electrocuted, "Electrocuted"}, {KilledByReaper, "KilledByReaper"},
           {KilledByPlayerSmash, "KilledByPlayerSmash"});

}  // namespace vallundo
