#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;

/// A volume on a rival that kills him, in one piece, as soon as the player rides into it. It scores nothing. No rival
/// carries one: the rider's contacts with rivals go through their collision receivers, which score and tumble them.
class NpcTrigger final : public Component {
public:
    Ref<Avatar> avatar;  ///< The rival.

    void Describe(Fields& fields) override;

private:
    void OnVolumeEnter(Collider& other) override;
};

}  // namespace vallundo
