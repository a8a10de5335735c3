#pragma once

#include <optional>
#include <string_view>

namespace vallundo {

/// Bit n stands for layer n.
using LayerMask = int;

constexpr int LAYER_COUNT = 32;
constexpr LayerMask ALL_LAYERS = -1;

constexpr LayerMask MaskOf(int layer) {
    return static_cast<LayerMask>(1u << layer);
}

constexpr bool MaskHas(LayerMask mask, int layer) {
    return (mask & MaskOf(layer)) != 0;
}

/// The number that assets/layers.json gives this name.
std::optional<int> LayerNamed(std::string_view name);

}  // namespace vallundo
