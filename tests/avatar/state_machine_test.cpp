/*
 * Drives the avatar's state machine and checks which states it enters, in what order the calls
 * come, and which transitions the player's table holds. ProbeMachine fills the machine with
 * actions that log their calls and events that read plain bools, so a test flips a bool, runs a
 * physics step and compares the log. MachineTest builds the rider and collects state-change
 * events, but Initialize must be called before the machine can switch. PlayerTableTest does that
 * in its constructor and reads the real table.
 */
#include <array>
#include <string>
#include <vector>

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/events/transition_events.h"
#include "avatar/player_state_machine.h"
#include "core/events/game_event_dispatcher.h"
#include "engine/base/time.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using enum ActionCode;

/// Writes down what the machine does with it, and what the machine says about the switch meanwhile.
class ProbeAction final : public IAction {
public:
    // The log is held by reference and belongs to the machine, so all probes write into one
    // sequence and a test can check the order between states.
    ProbeAction(Avatar& avatar, ActionCode code, std::vector<std::string>& log, bool instant = false)
        : IAction(avatar, code), log(log) {
        instantAction = instant;
    }

    bool accepts = true;
    // Null after a plain SwitchTo, while the start in SLIDING passes an empty list; the tests tell
    // the two apart.
    const ActionArgs* lastList = nullptr;
    // Starts below zero so that a probe never stepped cannot pass for one stepped at time 0, as an
    // instant state is.
    float timeAtLastUpdate = -1.0f;

    bool CanGetIn() override { return accepts; }
    void GetIn(const ActionArgs* list) override {
        lastList = list;
        log.push_back(std::string("in ") + std::string(NameOf(stateName)) + " from " +
                      std::string(NameOf(stateMahcine->GetPrevActionState())));
    }
    void GetOut() override {
        log.push_back(std::string("out ") + std::string(NameOf(stateName)) + " to " +
                      std::string(NameOf(stateMahcine->GetNextActionState())));
    }
    void Update(float) override {
        timeAtLastUpdate = stateMahcine->GetCurrentActionTime();
        log.push_back(std::string("step ") + std::string(NameOf(stateName)));
    }

private:
    std::vector<std::string>& log;
};

/// A predicate that holds while the test says so.
class Switch final : public IEvent {
public:
    // Keeps a reference, not a copy, so flipping the bool later changes the next Check. The bool
    // must outlive each check made of the event.
    explicit Switch(const bool& on) : IEvent(EventCode::EVN_ALWAYS), on(on) {}
    bool Check() override { return on; }

private:
    const bool& on;
};

/// Four probe states and a few switchable transitions:
/// SLIDING -> JUMPING (a), SLIDING -> ON_AIR (b), JUMPING -> SIDE_IMPACT (c, instant), SIDE_IMPACT -> HIT_WALL
/// (d, instant too), HIT_WALL -> SLIDING (e).
class ProbeMachine final : public AvatarStateMachine {
public:
    std::vector<std::string> log;
    std::array<bool, 5> on{};
    // Plain pointers for the tests to look through; ownership goes to the machine with AddAction.
    // Slots of codes without a probe stay null.
    std::array<ProbeAction*, ACTION_SLOTS> probes{};

protected:
    void InitActions() override {
        for (const auto& [code, instant] :
             {std::pair{SLIDING, false}, std::pair{JUMPING, false}, std::pair{ON_AIR, false},
              std::pair{SIDE_IMPACT, true}, std::pair{HIT_WALL, true}}) {
            auto action = std::make_unique<ProbeAction>(*GetAvatar(), code, log, instant);
            probes[ToIndex(code)] = action.get();
            AddAction(std::move(action));
        }
    }
    void InitEventMatrix() override {
        // Filing order is the order of trying: with on[0] and on[1] both true, SLIDING goes to
        // JUMPING unless that state refuses.
        Add<Switch>(SLIDING, JUMPING, on[0]);
        Add<Switch>(SLIDING, ON_AIR, on[1]);
        Add<Switch>(JUMPING, SIDE_IMPACT, on[2]);
        Add<Switch>(SIDE_IMPACT, HIT_WALL, on[3]);
        Add<Switch>(HIT_WALL, SLIDING, on[4]);
    }
};

/// An avatar with the base parts and a machine of the test's choosing.
template <class Machine>
class MachineTest : public EngineTest, public Referable {
protected:
    // The avatar is left uninitialized so that a test can look at the machine before it has any
    // actions.
    MachineTest() {
        SceneObject& rider = CreateObject("Rider");
        rider.AddComponent<AvatarInput>();
        machine = &rider.AddComponent<Machine>();
        rider.AddComponent<AvatarPhysics>();
        rider.AddComponent<AvatarFlags>();
        rider.AddComponent<AvatarAttributes>();
        rider.AddComponent<AvatarInventory>();
        avatar = &rider.AddComponent<Avatar>();
        GameEventDispatcher::AddListener(AvatarChangeState::NAME, {this, &MachineTest::OnChange});
    }

    void OnChange(const Referable*, const GameEvent& event) {
        const IAction* state = event.As<AvatarChangeState>()->CurrentState;
        changes.push_back(state != nullptr ? state->GetState() : NONE);
    }

    /// One physics step.
    void Step() {
        // A frame need not contain a physics step, so frames run until the counter moves. The loop
        // looks only between frames, so it yields exactly one step only while no frame holds more
        // than one.
        const std::int64_t before = Time::StepCount();
        while (Time::StepCount() == before) {
            RunFrames();
        }
    }

    Ref<Avatar> avatar;
    Ref<Machine> machine;
    std::vector<ActionCode> changes;
};

using ProbeMachineTest = MachineTest<ProbeMachine>;

// The start calls GetIn with NONE as the previous state but sends no AvatarChangeState, so
// listeners hear nothing of it.
TEST_F(ProbeMachineTest, StartsInSlidingWithoutASwitch) {
    EXPECT_EQ(machine->GetCurrentState(), NONE);
    machine->SwitchTo(JUMPING);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("actions is null"));

    avatar->Initialize();
    EXPECT_EQ(machine->GetCurrentState(), SLIDING);
    EXPECT_THAT(machine->log, testing::ElementsAre("in SLIDING from NONE"));
    ASSERT_NE(machine->probes[ToIndex(SLIDING)]->lastList, nullptr);
    EXPECT_TRUE(machine->probes[ToIndex(SLIDING)]->lastList->empty());
    EXPECT_EQ(machine->GetCurrentActionTime(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ProbeMachineTest, TheFirstTransitionFiledThatHoldsAndIsAcceptedWins) {
    avatar->Initialize();
    machine->on = {true, true};
    // JUMPING's event holds, yet its CanGetIn says no, so the machine goes on to the next entry,
    // ON_AIR.
    machine->probes[ToIndex(JUMPING)]->accepts = false;
    Step();
    EXPECT_EQ(machine->GetCurrentState(), ON_AIR);

    machine->SwitchTo(SLIDING);
    machine->probes[ToIndex(JUMPING)]->accepts = true;
    Step();
    EXPECT_EQ(machine->GetCurrentState(), JUMPING);
    EXPECT_EQ(machine->GetPrevActionState(), NONE);
    EXPECT_EQ(machine->GetNextActionState(), NONE);
    EXPECT_EQ(changes.back(), JUMPING);
}

// A switch to the current state is not skipped: the action gets out, gets in again, and the event
// is sent.
TEST_F(ProbeMachineTest, ASwitchTellsBothSidesWhereItGoes) {
    avatar->Initialize();
    machine->log.clear();
    machine->SwitchTo(SLIDING);
    EXPECT_THAT(machine->log, testing::ElementsAre("out SLIDING to SLIDING", "in SLIDING from SLIDING"));
    EXPECT_THAT(changes, testing::ElementsAre(SLIDING));
    EXPECT_EQ(machine->probes[ToIndex(SLIDING)]->lastList, nullptr);
}

// The step that enters JUMPING does not update it. In the next one the action time has already
// moved on by a physics step when Update reads it.
TEST_F(ProbeMachineTest, AnOrdinaryStateStepsFirstInTheNextStep) {
    avatar->Initialize();
    machine->on[0] = true;
    Step();
    machine->log.clear();
    Step();
    EXPECT_THAT(machine->log, testing::ElementsAre("step JUMPING"));
    EXPECT_FLOAT_EQ(machine->probes[ToIndex(JUMPING)]->timeAtLastUpdate, Time::PhysicsStep());
}

// Within one step JUMPING is updated first, then its transition is taken. SIDE_IMPACT is instant,
// so it is updated at time 0 and its own transition is tried at once. HIT_WALL is instant as well,
// yet it is only entered, not updated, and the chain ends there.
TEST_F(ProbeMachineTest, AnInstantStateStepsAtOnceButAChainStopsAtTheSecond) {
    avatar->Initialize();
    machine->SwitchTo(JUMPING);
    machine->on[2] = true;
    machine->on[3] = true;
    machine->log.clear();
    Step();
    EXPECT_THAT(machine->log, testing::ElementsAre("step JUMPING", "out JUMPING to SIDE_IMPACT",
                                                   "in SIDE_IMPACT from JUMPING", "step SIDE_IMPACT",
                                                   "out SIDE_IMPACT to HIT_WALL", "in HIT_WALL from SIDE_IMPACT"));
    EXPECT_EQ(machine->probes[ToIndex(SIDE_IMPACT)]->timeAtLastUpdate, 0.0f);
    EXPECT_EQ(machine->GetCurrentState(), HIT_WALL);
}

TEST_F(ProbeMachineTest, FilingEverywhereSkipsTheTargetAndTheIgnoredButNotNone) {
    avatar->Initialize();
    bool never = false;
    // One event object serves all the filed transitions, so comparing addresses shows whether the
    // last entry of a list came from this call and not from the machine's own matrix.
    IEvent& shared = machine->KeepEvent(std::make_unique<Switch>(never));
    const std::array ignored{SLIDING, DEAD};
    machine->AddEventTransitionFromAllStates(ON_AIR, shared, ignored);
    for (int code = 0; code < ACTION_SLOTS; ++code) {
        const auto from = static_cast<ActionCode>(code);
        const auto list = machine->GetTransitions(from);
        const bool filed = !list.empty() && list.back().byEvent == &shared;
        // LAST_SIZE is a slot in the loop but takes no transition, while NONE counts as a source
        // like the ordinary states.
        const bool expected = from != ON_AIR && from != SLIDING && from != DEAD && from != LAST_SIZE;
        EXPECT_EQ(filed, expected) << NameOf(from);
    }
}

TEST_F(ProbeMachineTest, ARemovedTransitionFiledAgainGoesToTheEnd) {
    avatar->Initialize();
    // The matrix filed JUMPING ahead of ON_AIR. Since order is precedence, a transition removed
    // and filed again now yields to ON_AIR when both hold.
    machine->RemoveEventTransition(SLIDING, JUMPING);
    bool yes = true;
    machine->AddEventTransition(SLIDING, JUMPING, std::make_unique<Switch>(yes));
    const auto list = machine->GetTransitions(SLIDING);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].toAction, ON_AIR);
    EXPECT_EQ(list[1].toAction, JUMPING);
}

// The player's table: how many transitions each state has, in the order they are tried.

class PlayerTableTest : public MachineTest<PlayerStateMachine> {
protected:
    PlayerTableTest() { avatar->Initialize(); }
};

// A missing or doubled entry shows up under the name of its state, and zero means that no
// transition is filed from it. The total adds up only the states listed, so a new state needs a
// row of its own and a new total.
TEST_F(PlayerTableTest, EveryStateHasItsTransitions) {
    struct Row {
        ActionCode from;
        size_t entries;
    };
    const Row rows[] = {
        {SLIDING, 22},
        {SPRINTING, 17},
        {JUMPING, 22},
        {DOUBLE_JUMPING, 20},
        {STOMPING, 19},
        {FAKE_STOMPING, 19},
        {ON_AIR, 20},
        {HIT_WALL, 5},
        {SIDE_IMPACT, 6},
        {FLYING, 4},
        {WARP, 5},
        {PORTAL_ENTER, 5},
        {PORTAL_EXIT, 5},
        {JETPACK, 4},
        {GRINDING, 6},
        {GRINDING_JUMPING, 21},
        {BRAKING, 17},
        {ACCELERATOR, 19},
        {SLALOMING, 17},
        {WATER_SKIPPING, 17},
        {EQUIP_JETPACK, 6},
        {UNEQUIP_JETPACK, 5},
        {USING_JETPACK, 15},
        {EQUIP_BIRD, 5},
        {USING_BIRD, 7},
        {SNOWBALL_SLIDING, 15},
        {SNOWBALL_JUMPING, 14},
        {SNOWBALL_ON_AIR, 14},
        {SNOWBALL_EQUIP_JETPACK, 6},
        {SNOWMOBILE_SLIDING, 17},
        {SNOWMOBILE_JUMPING, 16},
        {SNOWMOBILE_DOUBLE_JUMPING, 15},
        {SNOWMOBILE_ON_AIR, 15},
        {SNOWMOBILE_BRAKING, 17},
        {SNOWMOBILE_EQUIP_JETPACK, 6},
        {SNOWMOBILE_SIDE_IMPACT, 7},
        {RESPAWNING, 0},
        {SAFETY_SPRING, 0},
        {SLIDING_VEHICLE_SWITCH, 7},
        {MOB_FINISHED, 0},
        {WAITING_VERSUS_START, 4},
        {VERSUS_FINISHED, 0},
        {DEAD, 1},
        {DEAD_BY_FALL, 2},
        {DEAD_BY_LAVA, 1},
        {DEAD_BY_ACID, 1},
        {NONE, 4},
    };
    size_t total = 0;
    for (const Row& row : rows) {
        EXPECT_EQ(machine->GetTransitions(row.from).size(), row.entries) << NameOf(row.from);
        total += machine->GetTransitions(row.from).size();
    }
    EXPECT_EQ(total, 470u);
}

std::vector<ActionCode> Targets(std::span<const AvatarStateMachine::Transition> list) {
    std::vector<ActionCode> targets;
    for (const AvatarStateMachine::Transition& transition : list) {
        targets.push_back(transition.toAction);
    }
    return targets;
}

// ElementsAre compares the order too, because it decides which transition wins when several hold:
// if lava and a jump both apply, DEAD_BY_LAVA is taken. The order among deaths differs by row:
// SLIDING tries DEAD_BY_FALL before DEAD, SNOWBALL_JUMPING the other way round.
TEST_F(PlayerTableTest, DeathsComeFirstThenTheRowsOwnOrder) {
    EXPECT_THAT(Targets(machine->GetTransitions(SLIDING)),
                testing::ElementsAre(DEAD_BY_LAVA, DEAD_BY_ACID, DEAD_BY_FALL, DEAD, GRINDING, ACCELERATOR, WARP,
                                     USING_JETPACK, SNOWBALL_SLIDING, SNOWMOBILE_SLIDING, EQUIP_JETPACK,
                                     UNEQUIP_JETPACK, EQUIP_BIRD, PORTAL_ENTER, PORTAL_EXIT, JUMPING, ON_AIR, SPRINTING,
                                     HIT_WALL, BRAKING, SLALOMING, SIDE_IMPACT));
    // Inside a snowball a fall throws him back with a spring, and only a challenge's snowball kills.
    EXPECT_THAT(Targets(machine->GetTransitions(SNOWBALL_JUMPING)),
                testing::ElementsAre(DEAD_BY_LAVA, DEAD_BY_ACID, DEAD, DEAD_BY_FALL, SAFETY_SPRING, ACCELERATOR, WARP,
                                     PORTAL_ENTER, PORTAL_EXIT, ON_AIR, SNOWBALL_EQUIP_JETPACK, SNOWBALL_SLIDING,
                                     SLIDING, HIT_WALL));
    EXPECT_THAT(Targets(machine->GetTransitions(DEAD_BY_FALL)), testing::ElementsAre(RESPAWNING, SAFETY_SPRING));
}

TEST_F(PlayerTableTest, AStateWithoutItsActionYetIsNeverEntered) {
    // The player's machine has an action for every state of its table, and none for a free flight.
    EXPECT_FALSE(machine->CanSwitchTo(FLYING));
    // The switch itself refuses as well: it reports an error and leaves SLIDING in place.
    machine->SwitchTo(FLYING);
    EXPECT_EQ(machine->GetCurrentState(), SLIDING);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("no action for FLYING"));
    // Off the track, the fall is taken.
    EXPECT_TRUE(machine->CheckEvents());
    EXPECT_EQ(machine->GetCurrentState(), DEAD_BY_FALL);
}

TEST_F(PlayerTableTest, BrakeAndSlalomSplitAtTheLeastSpeed) {
    struct Case {
        bool brake;
        bool tilt;
        float speed;
        bool brakes;
        bool slaloms;
    };
    // With brake and tilt together, 20.0 still slaloms and 19.9 brakes, so the limit belongs to
    // the slalom. The brake without the tilt brakes, and the tilt alone does nothing. In none of
    // these cases do both events hold.
    const Case cases[] = {
        {true, false, 30.0f, true, false}, {true, true, 30.0f, false, true},   {true, true, 20.0f, false, true},
        {true, true, 19.9f, true, false},  {false, true, 30.0f, false, false},
    };
    IEvent& brake = machine->KeepEvent(std::make_unique<EvnBrake>());
    IEvent& slalom = machine->KeepEvent(std::make_unique<EvnSlalom>());
    // The events are kept but not filed with a transition, so the test binds them to the machine
    // by hand before the first Check.
    brake.SetStateMachineRef(*machine);
    slalom.SetStateMachineRef(*machine);
    AvatarInput& input = *avatar->GetInput();
    for (const Case& c : cases) {
        input.Brake = c.brake;
        input.BrakeSlalom = c.tilt;
        avatar->GetPhysics()->velocity = {0.0f, 0.0f, c.speed};
        EXPECT_EQ(brake.Check(), c.brakes) << c.speed << (c.tilt ? " tilted" : "");
        EXPECT_EQ(slalom.Check(), c.slaloms) << c.speed << (c.tilt ? " tilted" : "");
    }
}

}  // namespace
}  // namespace vallundo
