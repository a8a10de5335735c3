#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace vallundo {

/// What the character builder made of a display copy of the rider, for the introduction and the menus.
class PlayerDummy final : public Component {
public:
    Ref<SceneObject> snowboard;
    Ref<SceneObject> body;
    Ref<SceneObject> head;
    Ref<SceneObject> scarf;
    Ref<SceneObject> hat;
    std::vector<Ref<SceneObject>> hatConflicted;    ///< Hidden while a hat is worn.
    std::vector<Ref<SceneObject>> scarfConflicted;  ///< Hidden while the scarf is worn.
    std::string playerNameSubtext;                  ///< Copied from the body.

    void Describe(Fields& fields) override;
};

}  // namespace vallundo
