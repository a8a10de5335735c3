#pragma once

#include "avatar/action_code.h"
#include "core/singleton.h"

namespace vallundo {

class PlayerAvatar;

// TODO(character): building the player.
class CharHelper final : public ComponentSingleton<CharHelper> {
public:
    static bool Available() { return false; }
    static PlayerAvatar* GetAvatar() { return IsAvailable() ? Instance()->playerAvatar.Get() : nullptr; }
    static Vec3 GetAvatarPosition() { return ZERO; }
    static ActionCode GetAvatarState() { return ActionCode::NONE; }

private:
    Ref<PlayerAvatar> playerAvatar;
};

}  // namespace vallundo
