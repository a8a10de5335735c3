#pragma once

#include "engine/scene/world.h"

namespace vallundo {

// TODO(online): the social network's facade.
class MirtelSocial final : public Component {
public:
    static MirtelSocial* Instance() { return FindComponent<MirtelSocial>(); }

    bool IsSocialApiAvailable() const { return false; }
    bool IsFacebookLoggedIn() const { return false; }
};

}  // namespace vallundo
