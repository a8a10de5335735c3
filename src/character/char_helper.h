#pragma once

#include "avatar/action_code.h"
#include "core/singleton.h"

namespace vallundo {

class AvatarFlags;
class PlayerAvatar;

/// The way to the player's avatar from everywhere else. It has the builder make the player when it comes to life, and
/// remake him when the gear changes between runs. Its getters answer sensibly when the player is gone, as while a scene
/// is torn down; in a scene that never had a helper, such as the menus, the lookup logs, so callers there test
/// IsAvailable first.
class CharHelper final : public ComponentSingleton<CharHelper> {
public:
    static PlayerAvatar* GetAvatar();
    static AvatarFlags* GetAvatarFlags();
    static Transform* GetPlayerTransform();
    /// (0, 0, 0) without a helper; once the player is gone, the last position read.
    static Vec3 GetAvatarPosition();
    /// False without a player.
    static bool GetAvatarAlive();
    /// NONE without a player, or before his first action.
    static ActionCode GetAvatarState();
    /// There is a player.
    static bool Available() { return GetAvatar() != nullptr; }

    /// At a run reset after the gear has changed: the same avatar, with new parts.
    void Rebuild();

protected:
    void Initialize() override;

private:
    /// Null when there is none, or when it is gone.
    static CharHelper* Live();

    Ref<Transform> playerTransform;
    Ref<PlayerAvatar> playerAvatar;
    Ref<AvatarFlags> avatarFlags;
    Vec3 lastReturnedPosition;
};

}  // namespace vallundo
