#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

/// Where the last camera that sees the node shows it, in pixels from the bottom left; none when no camera does.
std::optional<Vec2> ShownAt(const SceneObject& node);

}  // namespace vallundo
