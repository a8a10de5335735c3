#pragma once

#include <memory>

#include "avatar/avatar_input.h"
#include "avatar/npcs/npc_blackboard.h"
#include "avatar/npcs/npc_ia.h"

namespace vallundo {

class NpcState;

/// A rival's controls, set by his brain each frame: the steering and the jump button. He never brakes or slaloms.
class NpcAvatarInput final : public AvatarInput {
public:
    float alignTangentDistanceTolerance = 0.1f;
    float detectCollisionDistance = 30.0f;  ///< Metres.
    float detectJumpDistance = 5.0f;        ///< Metres.
    float maxChunkCenterDistance = 0.9f;

    void Describe(Fields& fields) override;
    /// Copies the tuning into the blackboard.
    void UpdateBlackboardNpcParameters();

    NpcBlackboard& Blackboard() { return blackboard; }
    const NpcState* State() const { return state; }
    NpcIA* IA() const { return ia.get(); }

protected:
    void OnCreatedHook() override;
    void OnUpdateInput() override;
    void OnReset() override;

private:
    NpcState* state = nullptr;
    std::unique_ptr<NpcIA> ia;
    NpcBlackboard blackboard;
};

}  // namespace vallundo
