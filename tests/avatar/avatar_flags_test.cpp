/*
 * Checks how long the avatar's flags and timers last: a portal flag raised between steps, the
 * values a reset clears, and the countdowns. FlagWatcher stands in for a real state machine and
 * records what an action sees in each step. Time is advanced in steps rather than frames wherever
 * the exact count matters.
 */
#include "avatar/avatar_flags.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "engine/base/time.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Notes in each step whether the machine's check would see a portal flag.
class FlagWatcher final : public AvatarStateMachine {
public:
    std::vector<bool> seen;

protected:
    void InitActions() override { AddAction(std::make_unique<Still>(*GetAvatar())); }

private:
    // The machine's single action. It does nothing but look at the flag, so no riding logic can
    // disturb the record.
    class Still final : public IAction {
    public:
        explicit Still(Avatar& avatar) : IAction(avatar, ActionCode::SLIDING) {}
        bool CanGetIn() override { return true; }
        void GetIn(const ActionArgs*) override {}
        void GetOut() override {}
        void Update(float) override {
            // The cast holds because Still is private to FlagWatcher, and only its InitActions
            // makes one.
            auto& watcher = static_cast<FlagWatcher&>(*stateMahcine);
            watcher.seen.push_back(flags->portalEnterHit);
        }
    };
};

class AvatarFlagsTest : public EngineTest {
protected:
    AvatarFlagsTest() {
        SceneObject& rider = CreateObject("Rider");
        rider.AddComponent<AvatarInput>();
        machine = &rider.AddComponent<FlagWatcher>();
        rider.AddComponent<AvatarPhysics>();
        flags = &rider.AddComponent<AvatarFlags>();
        rider.AddComponent<AvatarAttributes>();
        rider.AddComponent<AvatarInventory>();
        avatar = &rider.AddComponent<Avatar>();
        avatar->Initialize();
    }

    // A frame need not contain exactly one step, so this runs frames until the step counter has
    // moved on by count.
    void Steps(int count) {
        const std::int64_t until = Time::StepCount() + count;
        while (Time::StepCount() < until) {
            RunFrames();
        }
    }

    Ref<Avatar> avatar;
    Ref<FlagWatcher> machine;
    Ref<AvatarFlags> flags;
};

TEST_F(AvatarFlagsTest, AFlagRaisedBetweenStepsIsSeenByTwoStepsThenDropped) {
    Steps(2);
    flags->PortalEnterHit();
    // Drops the entries of the two warm-up steps, so that the first one left belongs to the first
    // step after the flag was raised.
    machine->seen.clear();
    Steps(4);
    EXPECT_THAT(machine->seen, testing::ElementsAre(true, true, false, false));
    EXPECT_FALSE(flags->portalEnterHit);
}

TEST_F(AvatarFlagsTest, AResetClearsWhatItsKindSays) {
    struct Case {
        bool newGame;
        bool newLife;
        int scoreAfter;
        int usedShieldsAfter;
    };
    // A new game clears score and used shields, a new life only the used shields, and a plain
    // reset neither. Health and the speed multiplier are restored in all three.
    for (const Case c : {Case{true, false, 0, 0}, Case{false, true, 7, 0}, Case{false, false, 7, 1}}) {
        // Set again for each case, since the reset before it has changed them.
        flags->score = 7;
        flags->usedShieldsSinceLastDead = 1;
        flags->health = 0;
        flags->maxSpeedMultiplier = 2.0f;
        flags->Reset(c.newGame, c.newLife);
        EXPECT_EQ(flags->score, c.scoreAfter);
        EXPECT_EQ(flags->usedShieldsSinceLastDead, c.usedShieldsAfter);
        EXPECT_EQ(flags->health, 100);
        EXPECT_EQ(flags->maxSpeedMultiplier, 1.0f);
    }
}

TEST_F(AvatarFlagsTest, TimersAndTheComboRunOut) {
    flags->SetDamageInvulnerabilityTime(3.0f);
    // A shorter time doesn't cut a longer one short: 3 then 1 stays 3. It is checked before any
    // step can count it down.
    flags->SetDamageInvulnerabilityTime(1.0f);
    EXPECT_EQ(flags->damageInvulnerabilityTime, 3.0f);

    flags->sideImpactSpeed = -0.05f;
    flags->collectedCoinsCombo = 5;
    flags->lastCollectedCoinsTime = Time::GameTime();
    // At 0.02 s a step the speed loses 0.04 each time: -0.05 goes to -0.01, then stops at 0. The
    // combo was refreshed just now, so two steps are too few to end it.
    Steps(2);
    EXPECT_EQ(flags->sideImpactSpeed, 0.0f);  // Toward 0 by 2 a second, and not past it.
    EXPECT_EQ(flags->collectedCoinsCombo, 5);
    RunSeconds(1.0);
    EXPECT_EQ(flags->collectedCoinsCombo, 0);
}

}  // namespace
}  // namespace vallundo
