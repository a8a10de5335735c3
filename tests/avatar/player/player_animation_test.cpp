/*
 * Steps the player's animation by hand and checks what it feeds the animator and which clip the
 * graph then plays. The avatar component is disabled after it is initialized, so only the tests
 * change its state and call the animation update. A test sets the input or the action state, steps
 * for a while and reads either the smoothed steering or the name of the current graph state.
 */
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_animation.h"
#include "engine/animation/animator.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The player's template with a bare body that runs the body's graph; the avatar stands still, and the test steps
/// the animation as the avatar's physics step would.
class PlayerAnimationTest : public EngineTest {
protected:
    PlayerAnimationTest() {
        player = Spawn(R"({"template": "Character/Player_Base"})").GetComponent<PlayerAvatar>();
        SceneObject& body = CreateObject("Body");
        body.GetTransform().SetParent(&player->GetTransform());
        // The body has to be in place before Initialize, which gives it the animator that the
        // tests read.
        player->avatarSceneObject = &body;
        player->Initialize();
        player->SetEnabled(false);
        animation = player->GetComponent<PlayerAvatarAnimation>();
    }

    /// Physics steps' worth of animation, with the frames that play the graph between them.
    void Animate(float seconds) {
        // One update for each 0.02 s, so Animate(0.2f) makes about ten. The frames after each
        // update are what lets the graph act on the values just written.
        for (float elapsed = 0.0f; elapsed < seconds; elapsed += 0.02f) {
            animation->UpdateAnimation();
            RunFrames();
        }
    }

    std::string_view Pose() const { return animation->avatarAnimator->CurrentState().Name; }

    PlayerAvatar* player = nullptr;
    PlayerAvatarAnimation* animation = nullptr;
};

TEST_F(PlayerAnimationTest, SteeringIsSampledToTenthsWithHalvesToEven) {
    ASSERT_TRUE(animation->avatarAnimator) << "the body gets an animator with the run's graph";
    // Steering is rounded to tenths and an exact half goes to the even tenth: 0.25 is 2.5 tenths
    // and becomes 0.2, while 0.35 is 3.5 tenths and becomes 0.4. Rounding halves upwards would
    // give 0.3 for the first.
    const struct {
        float steering;
        float sampled;
    } cases[] = {{0.25f, 0.2f}, {0.35f, 0.4f}, {-0.25f, -0.2f}, {1.0f, 1.0f}, {0.04f, 0.0f}};
    for (const auto& test : cases) {
        player->GetInput()->HorizontalRotation = test.steering;
        // As many updates as the smoothing remembers, so that nothing of the previous case's
        // steering is left in the result.
        for (int step = 0; step < PlayerAvatarAnimation::SMOOTHED_SAMPLES; ++step) {
            animation->UpdateAnimation();
        }
        EXPECT_FLOAT_EQ(animation->GetAvatarHorizontalRotationSmoothed(), test.sampled) << test.steering;
    }
}

TEST_F(PlayerAnimationTest, AWallHitPlaysTheBounceAndSitsDazedUntilTheHitEnds) {
    player->GetStateMachine()->SwitchTo(ActionCode::HIT_WALL);
    player->GetFlags()->hitWallBounceDirection = -1.0f;  // Thrown back, not over.
    Animate(0.2f);
    EXPECT_EQ(Pose(), "bounce");
    EXPECT_FALSE(animation->IsHitWallAnimationFinished());
    Animate(0.9f);
    EXPECT_EQ(Pose(), "bounce_end");
    // After about 1.1 seconds in all the hit counts as finished, although the action state is
    // still HIT_WALL. Only the switch to SLIDING below lets the pose go back to the ride.
    EXPECT_TRUE(animation->IsHitWallAnimationFinished());
    Animate(2.0f);
    EXPECT_EQ(Pose(), "bounce_end") << "it stays while the hit lasts";

    player->GetStateMachine()->SwitchTo(ActionCode::SLIDING);
    Animate(1.0f);
    EXPECT_EQ(Pose(), "ride");
}

TEST_F(PlayerAnimationTest, AJumpStartsItsClipOnceAndASecondJumpFlips) {
    player->GetStateMachine()->SwitchTo(ActionCode::JUMPING);
    Animate(0.1f);
    EXPECT_EQ(Pose(), "jump");
    EXPECT_FALSE(animation->avatarAnimator->GetBool("jumpingStart")) << "cleared once the jump has begun";
    // The second jump starts from within the first, with no landing between.
    player->GetStateMachine()->SwitchTo(ActionCode::DOUBLE_JUMPING);
    Animate(0.1f);
    EXPECT_EQ(Pose(), "double_jump");
}

}  // namespace
}  // namespace vallundo
