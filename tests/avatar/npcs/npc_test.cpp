/*
 * Tests rivals at two levels. The NpcTest cases spawn them from their templates and drive the
 * whole object: state machine, death and pooling, flip animation, trigger and bombs. The
 * NpcBrainTest cases need no scene; they fill in a blackboard, call a state or the border check
 * once, and read back the next state and the controls written. Rivals here ride over no track, so
 * one left running soon falls to his death, and tests that need him alive disable him or work
 * without running frames.
 */
#include <gtest/gtest.h>

#include "avatar/actions/death_actions.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/npcs/eskimo_avatar_animation.h"
#include "avatar/npcs/npc_avatar.h"
#include "avatar/npcs/npc_avatar_bombs.h"
#include "avatar/npcs/npc_blackboard.h"
#include "avatar/npcs/npc_ia.h"
#include "avatar/npcs/npc_manager.h"
#include "avatar/npcs/npc_pool.h"
#include "avatar/npcs/npc_states.h"
#include "avatar/npcs/npc_trigger.h"
#include "avatar/player/player_avatar.h"
#include "engine/scene/scene_object.h"
#include "items/item_kinds.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// A rival of a real template, set up as the pool does, and ready to ride.
class NpcTest : public EngineTest {
protected:
    // The doubled braces are fmt's escapes, so "Eskimo" gives {"template":
    // "Character/Npc/Eskimo"}. The component is used without a null check, so kind must name a
    // template that carries an NpcAvatar or a class derived from it.
    NpcAvatar& MakeNpc(std::string_view kind) {
        SceneObject& made = Spawn(fmt::format(R"({{"template": "Character/Npc/{}"}})", kind));
        auto* npc = made.GetComponent<NpcAvatar>();
        npc->Initialize();
        npc->Reset(true, true);
        return *npc;
    }
};

TEST_F(NpcTest, TheMachineTakesNoTransitionToAStateItLacksAndEveryLivingStateCanDie) {
    const NpcAvatar& npc = MakeNpc("Eskimo");
    const AvatarStateMachine& machine = *npc.GetStateMachine();
    using enum ActionCode;
    for (const ActionCode from : {SLIDING, SPRINTING, JUMPING, DOUBLE_JUMPING, ON_AIR, HIT_WALL, BRAKING, SLALOMING}) {
        SCOPED_TRACE(NameOf(from));
        ASSERT_NE(machine.GetAction(from), nullptr);
        bool dies = false;
        for (const AvatarStateMachine::Transition& transition : machine.GetTransitions(from)) {
            // A transition to a state the machine has no action for would have nowhere to go.
            EXPECT_NE(machine.GetAction(transition.toAction), nullptr) << NameOf(transition.toAction);
            dies = dies || transition.toAction == DEAD;
        }
        EXPECT_TRUE(dies);
    }
    // Rivals have no water skipping, which is what makes the check on transition targets above
    // worth having.
    EXPECT_EQ(machine.GetAction(WATER_SKIPPING), nullptr);
    // No transition leads out of death; it takes a reset to put him back in SLIDING, as the pool
    // test below shows.
    EXPECT_TRUE(machine.GetTransitions(DEAD).empty());
}

TEST_F(NpcTest, ARivalHandedBackToThePoolInHisDeathStepIsNotKilledAgainThere) {
    // The pool has no templates of its own; it is here to take him back.
    Spawn(R"({"components": {"NpcPool": {"npcTemplates": []}, "NpcManager": {}}})");
    NpcAvatar& npc = MakeNpc("Penguin");
    // With no track below he falls at once; his death plays out and he goes back to the pool.
    RunSeconds(0.1);
    ASSERT_EQ(npc.GetStateMachine()->GetCurrentState(), ActionCode::DEAD);
    ASSERT_TRUE(npc.RagdollEnabled());
    // He died somewhere within the first 0.1 s, so the full death time plus 0.2 s is sure to see
    // it through.
    RunSeconds(ActNpcDead::DEAD_TIME + 0.2);
    EXPECT_FALSE(npc.Object().ActiveSelf());
    // A second death in the step that handed him back would leave him in DEAD, or with his ragdoll
    // on, while he waits in the pool.
    EXPECT_EQ(npc.GetStateMachine()->GetCurrentState(), ActionCode::SLIDING);
    EXPECT_FALSE(npc.RagdollEnabled());
    // Exactly one waiting also shows that he wasn't handed back twice.
    EXPECT_EQ(NpcPool::Instance()->WaitingCount(), 1);
}

TEST_F(NpcTest, EveryDoubleJumpTurnsHimOnceOverFromUpright) {
    NpcAvatar& npc = MakeNpc("Eskimo");
    npc.SetEnabled(false);  // Steps by hand.
    auto& animation = *npc.GetComponent<EskimoAvatarAnimation>();
    AvatarStateMachine& machine = *npc.GetStateMachine();
    // The frame moves time on, then the animation is updated by hand, so each call is one update
    // of the flip.
    const auto step = [&] {
        RunFrames();
        animation.UpdateAnimation();
    };
    // The second round starts with the angle left at 360 by the first; it passes only if the flip
    // begins again from 0.
    for (int flip = 0; flip < 2; ++flip) {
        SCOPED_TRACE(flip);
        machine.SwitchTo(ActionCode::DOUBLE_JUMPING);
        step();
        step();
        EXPECT_GT(animation.DoubleJumpRotation(), 0.0f);
        EXPECT_LT(animation.DoubleJumpRotation(), 90.0f);
        // Landed before the turn is over, he finishes it on the snow, and stands upright again.
        machine.SwitchTo(ActionCode::SLIDING);
        // Bounded at 40 steps, so a flip that never ends fails the check below instead of hanging
        // the test.
        for (int i = 0; i < 40 && animation.Flipping(); ++i) {
            step();
        }
        EXPECT_FALSE(animation.Flipping());
        // The turn ends on exactly 360, not near it and not wrapped to 0, and the model's rotation
        // must equal its default exactly.
        EXPECT_EQ(animation.DoubleJumpRotation(), 360.0f);
        EXPECT_EQ(npc.avatarSceneObject->GetTransform().LocalRotation(), npc.AvatarSceneObjectDefaultRotation());
    }
}

TEST_F(NpcTest, ARivalsTriggerKillsHimInOnePieceWhenThePlayerAndNothingElseIsInIt) {
    NpcAvatar& npc = MakeNpc("Eskimo");
    // Held still, off any track, so that only the trigger can kill him.
    npc.Object().SetActive(false);
    // Trigger, rock and player stand 10 m apart and the trigger is 2 m wide, so it can touch only
    // one of them at a time.
    SceneObject& trigger =
        Spawn(R"({"position": [0, 100, 0], "components": {"BoxCollider": {"Size": [2, 2, 2], "IsTrigger": true}}})");
    // The callback gives the trigger its rival while the component is being added.
    trigger.AddComponent<NpcTrigger>([&npc](NpcTrigger& added) { added.avatar = &npc; });
    // The rock is kinematic, so it stays where it is put instead of falling out of the trigger's
    // reach.
    Spawn(R"({"position": [10, 100, 0], "components": {
        "SphereCollider": {"Radius": 0.5}, "RigidBody": {"IsKinematic": true}}})");
    Spawn(R"({"name": "Player", "position": [20, 100, 0], "components": {
        "CharacterController": {}, "AvatarInput": {}, "AvatarAnimation": {}, "PlayerStateMachine": {},
        "AvatarPhysics": {}, "AvatarFlags": {}, "AvatarAttributes": {}, "AvatarInventory": {}, "PlayerAvatar": {}}})");
    RunFrames(1);
    // Read after the first frame and required to be above 0, or the check for his death would
    // prove nothing.
    const int health = npc.GetFlags()->health;
    ASSERT_GT(health, 0);

    trigger.GetTransform().SetPosition({10, 100, 0});
    RunFrames(2);
    EXPECT_EQ(npc.GetFlags()->health, health) << "a rock is no player";
    trigger.GetTransform().SetPosition({20, 100, 0});
    RunFrames(2);
    EXPECT_EQ(npc.GetFlags()->health, 0);
    // Killed without dismemberment, unlike deaths that may take him apart.
    EXPECT_EQ(npc.GetFlags()->maxDismemberment, 0);
}

TEST_F(NpcTest, ABomberWhoCannotReachThePlayerKeepsHisBombOnHisBack) {
    Spawn(R"({"template": "Run/RunFlow", "components": {"GameLogic": null}})");
    TakeErrors();
    // The cast to a reference throws if the template doesn't make a bomber, so the test can't go
    // on with the wrong kind.
    auto& bomber = dynamic_cast<NpcAvatarBombs&>(MakeNpc("EskimoBombs"));
    SceneObject& playerObject = CreateObject("Player");
    PlayerAvatar& player = playerObject.AddComponent<PlayerAvatar>();
    // The player is 30 m behind him, and no frame runs after this, so the distance is the same for
    // both throws.
    playerObject.GetTransform().SetPosition(bomber.GetTransform().Position() - FORWARD * 30.0f);

    bomber.AddBomb();
    ItemBomb* bomb = bomber.CarryingBomb();
    ASSERT_NE(bomb, nullptr);
    // Kept from before the failed throw, because the scale on his back is local to the carrier
    // point and need not be 1.
    const Vec3 carriedScale = bomb->GetTransform().LocalScale();
    bomber.bombSpeed = 0.0f;
    // With no speed the bomb can't cover the distance. A refused throw must change nothing: same
    // bomb, parent and scale, and physics still off.
    EXPECT_FALSE(bomber.ThrowBomb(player));
    EXPECT_EQ(bomber.CarryingBomb(), bomb);
    EXPECT_EQ(bomb->GetTransform().Parent(), bomber.carrierPoint.Get());
    EXPECT_EQ(bomb->GetTransform().LocalScale(), carriedScale);
    EXPECT_FALSE(bomb->PhysicsEnabled());

    bomber.bombSpeed = 20.0f;
    EXPECT_TRUE(bomber.ThrowBomb(player));
    // He lets go of the bomb, but it is the same object, so the pointer taken earlier still serves
    // for the checks below.
    EXPECT_EQ(bomber.CarryingBomb(), nullptr);
    EXPECT_EQ(bomb->GetTransform().Parent(), nullptr);
    // Off the carrier it has no parent, and its own scale goes back to 1 so that it flies at full
    // size.
    EXPECT_EQ(bomb->GetTransform().LocalScale(), ONE);
    EXPECT_TRUE(bomb->PhysicsEnabled());
    TakeErrors();
}

// The brain, on its blackboard alone.

TEST(NpcBrainTest, StatesSteerTowardTheWantedLineAndJumpTwice) {
    // One update of one state: the state and blackboard going in, then the state and controls
    // expected out. across and wanted are sideways positions on the same normalised scale,
    // positive to the right.
    struct Case {
        const char* what;
        NpcState* state;
        float across;
        float wanted;
        float direction;
        ActionCode action;
        float actionTime;
        NpcState* next;
        float steering;
        bool jump;
    };
    // The states are shared objects and are compared by address; what belongs to one rival lives
    // on his blackboard.
    NpcState* idle = &NpcStates::idle;
    NpcState* side = &NpcStates::moveToTheSide;
    NpcState* twice = &NpcStates::doubleJump;
    using enum ActionCode;
    // Idle puts up with a drift of 0.05 but not 0.3, and the update that changes state doesn't
    // steer yet. Moving aside steers fully when 0.9 away and by a quarter when 0.1 away; at -0.1,
    // heading left for 0, he has passed his line and goes idle. The double jump presses on the
    // snow, waits at 0.1 s into the first jump, presses again at 0.3 s, and hands over to idle
    // once the second jump has begun.
    const Case cases[] = {
        {"on his line", idle, 0.05f, 0.0f, 1.0f, SLIDING, 0.0f, idle, 0.0f, false},
        {"drifted right", idle, 0.3f, 0.0f, 1.0f, SLIDING, 0.0f, side, 0.0f, false},
        {"drifted left", idle, -0.3f, 0.0f, -1.0f, SLIDING, 0.0f, side, 0.0f, false},
        {"far from the right line", side, 0.0f, 0.9f, 1.0f, SLIDING, 0.0f, side, 1.0f, false},
        {"near the right line", side, 0.8f, 0.9f, 1.0f, SLIDING, 0.0f, side, 0.25f, false},
        {"past the centre going left", side, -0.1f, 0.0f, -1.0f, SLIDING, 0.0f, idle, 0.0f, false},
        {"on the snow", twice, 0.0f, 0.0f, 1.0f, SLIDING, 0.0f, twice, 0.0f, true},
        {"just off the snow", twice, 0.0f, 0.0f, 1.0f, JUMPING, 0.1f, twice, 0.0f, false},
        {"high in the first jump", twice, 0.0f, 0.0f, 1.0f, JUMPING, 0.3f, twice, 0.0f, true},
        {"in the second jump", twice, 0.0f, 0.0f, 1.0f, DOUBLE_JUMPING, 0.1f, idle, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new blackboard for each case, so no steering or jump is carried over from the one
        // before.
        NpcBlackboard blackboard;
        blackboard.normalizedTangentDistance = c.across;
        blackboard.alignTangentDistance = c.wanted;
        blackboard.moveDirection = c.direction;
        blackboard.state = c.action;
        blackboard.stateTime = c.actionTime;
        NpcState* next = c.state->Update(blackboard);
        EXPECT_EQ(next, c.next);
        EXPECT_NEAR(blackboard.HorizontalRotation, c.steering, 0.001f);
        EXPECT_EQ(blackboard.Jump, c.jump);
    }
}

TEST(NpcBrainTest, NearTheEdgeHeIsSentBackTowardTheMiddle) {
    NpcIA ia;
    // Both edges are tried: at 0.95 he is sent left with direction -1, at -0.95 right with 1. His
    // wanted line of 0.9 is replaced by the middle, or he would steer straight back to the edge.
    for (const float across : {0.95f, -0.95f}) {
        NpcBlackboard blackboard;
        blackboard.normalizedTangentDistance = across;
        blackboard.alignTangentDistance = 0.9f;
        EXPECT_EQ(ia.CheckCloseToChunkBorder(blackboard, &NpcStates::idle), &NpcStates::moveToTheSide);
        EXPECT_EQ(blackboard.alignTangentDistance, 0.0f);
        EXPECT_EQ(blackboard.moveDirection, across > 0.0f ? -1.0f : 1.0f);
    }
    NpcBlackboard inside;
    inside.normalizedTangentDistance = 0.85f;
    // At 0.85 he is still far enough in, and the state passed in comes back unchanged; the limit
    // lies between 0.85 and 0.95.
    EXPECT_EQ(ia.CheckCloseToChunkBorder(inside, &NpcStates::idle), &NpcStates::idle);
}

}  // namespace
}  // namespace vallundo
