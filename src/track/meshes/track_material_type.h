/*
 * Names the kinds of track material and pairs each with text.
 */
#pragma once

#include "engine/base/enum_names.h"

namespace vallundo {

enum class TrackMaterialType { Snow = 0, Water = 1 };
ENUM_NAMES(TrackMaterialType, {Snow, "Snow"}, {Water, "Water"});

}  // namespace vallundo
