#pragma once

namespace vallundo {

class Transform;

namespace LayerUtils {

/// Puts the object and every object below it, inactive ones too, on the render layer. Nothing for none.
void SetLayerRecursively(Transform* t, int layer);

}  // namespace LayerUtils
}  // namespace vallundo
