#include <gtest/gtest.h>

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "engine/base/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Puts its avatar away in its step, as a rival's death hands him back to his pool.
class PoolingAction final : public IAction {
public:
    explicit PoolingAction(Avatar& avatar) : IAction(avatar, ActionCode::SLIDING) {}

    bool pool = false;

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs*) override {}
    void GetOut() override {}
    void Update(float) override {
        if (pool) {
            avatar->Object().SetActive(false);
        }
    }
};

class PoolingMachine final : public AvatarStateMachine {
public:
    Ref<PoolingAction> action;

protected:
    void InitActions() override {
        auto made = std::make_unique<PoolingAction>(*GetAvatar());
        action = made.get();
        AddAction(std::move(made));
    }
};

class PooledInStepTest : public EngineTest {};

TEST_F(PooledInStepTest, AnAvatarPutAwayInItsOwnStepTakesNoFurtherPartInIt) {
    SceneObject& rider = CreateObject("Rival");
    rider.AddComponent<AvatarInput>();
    PoolingMachine& machine = rider.AddComponent<PoolingMachine>();
    rider.AddComponent<AvatarPhysics>();
    AvatarFlags& flags = rider.AddComponent<AvatarFlags>();
    rider.AddComponent<AvatarAttributes>();
    rider.AddComponent<AvatarInventory>();
    rider.AddComponent<Avatar>().Initialize();

    RunSeconds(0.1);
    const int riding = flags.updateFrame;
    ASSERT_GT(riding, 0);

    machine.action->pool = true;
    RunSeconds(0.1);
    EXPECT_FALSE(rider.ActiveSelf());
    // The rest of the step that pooled him, its flag update and count among it, never ran.
    EXPECT_EQ(flags.updateFrame, riding);
}

}  // namespace
}  // namespace vallundo
