/*
 * Lists the kinds of item and of debris, and pairs each value with its text through ENUM_NAMES. A
 * new value needs an entry in both places.
 */
#pragma once

#include "engine/base/enum_names.h"

namespace vallundo {

// The values are numbered by position, from None at 0, so inserting one shifts those after it: a
// new entry between Coin and Trap would move Trap from 2 to 3.
enum class ItemType {
    None,
    Coin,
    Trap,
    Special,
    Warp,
    Portal,
    Life,
    Shield,
    MysteryBox,
    Buck,
    Platform,
    Fuel,
    Treasure,
    Fruit,
    Cake,
    Chicken,
    Breakable,
    Nitro,
};
ENUM_NAMES(ItemType, {None, "None"}, {Coin, "Coin"}, {Trap, "Trap"}, {Special, "Special"}, {Warp, "Warp"},
           {Portal, "Portal"}, {Life, "Life"}, {Shield, "Shield"}, {MysteryBox, "MysteryBox"}, {Buck, "Buck"},
           {Platform, "Platform"}, {Fuel, "Fuel"}, {Treasure, "Treasure"}, {Fruit, "Fruit"}, {Cake, "Cake"},
           {Chicken, "Chicken"}, {Breakable, "Breakable"}, {Nitro, "Nitro"});

/// The debris of a smashed item.
enum class ItemGoreType { Spiky, Slicy, Woody, Blunty };
ENUM_NAMES(ItemGoreType, {Spiky, "Spiky"}, {Slicy, "Slicy"}, {Woody, "Woody"}, {Blunty, "Blunty"});

}  // namespace vallundo
