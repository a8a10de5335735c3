#include "character/char_helper.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_builder.h"
#include "character/wind/wind_manager.h"

namespace vallundo {

REGISTER_COMPONENT(CharHelper);

CharHelper* CharHelper::Live() {
    // The lookup logs a scene that never had a helper; callers that may run in the menus test IsAvailable first.
    CharHelper* helper = Instance();
    return helper != nullptr && !helper->Destroyed() ? helper : nullptr;
}

void CharHelper::Initialize() {
    // Every scene that holds a helper holds the builder too, save the tests' stand-in for the run scene.
    CharBuilder* builder = CharBuilder::IsAvailable() ? CharBuilder::Instance() : nullptr;
    playerAvatar = builder != nullptr ? builder->BuildPlayer(nullptr) : nullptr;
    if (playerAvatar) {
        playerTransform = &playerAvatar->GetTransform();
        avatarFlags = playerAvatar->GetFlags();
    }
    // The scene's wind blows across the rider; the scene data cannot name him, as he is built here.
    if (playerAvatar && WindManager::IsAvailable()) {
        WindManager::Instance()->avatar = playerAvatar;
    }
}

void CharHelper::Rebuild() {
    if (!playerAvatar) {
        return;
    }
    playerAvatar->AvatarAccessoryChanged();
    if (CharBuilder* builder = CharBuilder::Instance()) {
        playerAvatar = builder->BuildPlayer(playerAvatar.Get());
    }
}

PlayerAvatar* CharHelper::GetAvatar() {
    const CharHelper* helper = Live();
    return helper != nullptr ? helper->playerAvatar.Get() : nullptr;
}

AvatarFlags* CharHelper::GetAvatarFlags() {
    const CharHelper* helper = Live();
    return helper != nullptr ? helper->avatarFlags.Get() : nullptr;
}

Transform* CharHelper::GetPlayerTransform() {
    const CharHelper* helper = Live();
    return helper != nullptr ? helper->playerTransform.Get() : nullptr;
}

Vec3 CharHelper::GetAvatarPosition() {
    CharHelper* helper = Live();
    if (helper == nullptr) {
        return ZERO;
    }
    if (helper->playerTransform) {
        helper->lastReturnedPosition = helper->playerTransform->Position();
    }
    return helper->lastReturnedPosition;
}

bool CharHelper::GetAvatarAlive() {
    const PlayerAvatar* player = GetAvatar();
    return player != nullptr && player->Alive();
}

ActionCode CharHelper::GetAvatarState() {
    const PlayerAvatar* player = GetAvatar();
    if (player == nullptr || player->GetStateMachine() == nullptr) {
        return ActionCode::NONE;
    }
    return player->GetStateMachine()->GetCurrentState();
}

}  // namespace vallundo
