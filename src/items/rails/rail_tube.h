#pragma once

#include <memory>
#include <span>

#include "engine/math/rotation.h"
#include "engine/math/vector.h"

namespace vallundo {

class Mesh;

/// A four-sided tube `size` wide through the ring centres, capped at both ends, with its texture laid once round
/// every two rings; a lone last ring keeps the texture's origin. Each ring is turned by its entry of `turns`, or not
/// at all when there are none.
std::shared_ptr<Mesh> BuildRailTube(std::span<const Vec3> centres, std::span<const Quat> turns, float size);

}  // namespace vallundo
