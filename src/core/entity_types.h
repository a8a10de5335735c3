/*
 * Kinds of vehicle, NPC and pickup place, each enum with a table of its names as text; a value
 * added to one belongs in its table too.
 */
#pragma once

#include "engine/base/enum_names.h"

namespace vallundo {

enum class VehicleType { None, Jetpack, Snowball, Bird, Snowmobile, JetpackBomb };
ENUM_NAMES(VehicleType, {None, "None"}, {Jetpack, "Jetpack"}, {Snowball, "Snowball"}, {Bird, "Bird"},
           {Snowmobile, "Snowmobile"}, {JetpackBomb, "JetpackBomb"});

enum class NpcType { None, Eskimo, EskimoDouble, Penguin, EskimoCarrier, EskimoBombs };
ENUM_NAMES(NpcType, {None, "None"}, {Eskimo, "Eskimo"}, {EskimoDouble, "EskimoDouble"}, {Penguin, "Penguin"},
           {EskimoCarrier, "EskimoCarrier"}, {EskimoBombs, "EskimoBombs"});

// There is no None here, so a zero value means Floor.
enum class PickupLocationType { Floor, Air };
ENUM_NAMES(PickupLocationType, {Floor, "Floor"}, {Air, "Air"});

}  // namespace vallundo
