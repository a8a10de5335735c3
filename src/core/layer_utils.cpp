/*
 * Forwards the transform's object to the engine's SetLayerDeep; nothing recurses in this function
 * itself.
 */
#include "core/layer_utils.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vallundo {

void LayerUtils::SetLayerRecursively(Transform* t, int layer) {
    if (t != nullptr) {
        t->Object().SetLayerDeep(layer);
    }
}

}  // namespace vallundo
