#pragma once

#include "avatar/actions/action.h"

namespace vallundo {

class NpcAvatar;
class PlayerAvatar;

/// The player's death: the mounts drop, the ragdoll takes over, the run hears of it a moment later; then either the
/// respawn takes over, or, with no life left in the endless run, the run ends after a while or at a skip.
class ActPlayerDead : public IAction {
public:
    static constexpr float MIN_SKIP_TIME = 0.5f;
    static constexpr float DEAD_TIME = 2.7f;
    static constexpr float DISPATCH_PLAYER_DEAD_TIME = 0.05f;

    explicit ActPlayerDead(Avatar& avatar);
    ActPlayerDead(Avatar& avatar, ActionCode code);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float dt) override;

    /// The sound of the flags' death type; some deaths are silent.
    void PlayDeadSound();
    /// The run's end was asked for in this death.
    bool DeadTimeExpired() const { return deadTimeExpired; }

protected:
    bool deadTimeExpired = false;
    bool playerIsDeadDispatched = false;
    float internalTime = 0.0f;
    Ref<PlayerAvatar> player;
};

/// Into the abyss: a safety spring, when one may be used, catches him before anything of the death happens.
class ActPlayerDeadByFall final : public ActPlayerDead {
public:
    explicit ActPlayerDeadByFall(Avatar& avatar) : ActPlayerDead(avatar, ActionCode::DEAD_BY_FALL) {}

    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;
};

class ActPlayerDeadByLava final : public ActPlayerDead {
public:
    explicit ActPlayerDeadByLava(Avatar& avatar) : ActPlayerDead(avatar, ActionCode::DEAD_BY_LAVA) {}
};

class ActPlayerDeadByAcid final : public ActPlayerDead {
public:
    explicit ActPlayerDeadByAcid(Avatar& avatar) : ActPlayerDead(avatar, ActionCode::DEAD_BY_ACID) {}
};

/// A rival's death: smashed, he bursts and goes back to the pool at once; otherwise he tumbles as a ragdoll for a
/// while first.
class ActNpcDead final : public IAction {
public:
    static constexpr float DEAD_TIME = 3.0f;

    explicit ActNpcDead(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    float time = 0.0f;
    bool deadTimeExpired = false;
    Ref<NpcAvatar> npc;
};

}  // namespace vallundo
