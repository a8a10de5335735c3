/*
 * Feeds raw keys, a stick, a finger and a window size into the engine, runs frames, and checks
 * what Input and Screen then report.
 */
#include "engine/input/raw_input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class InputTest : public EngineTest {};

class PressCounter final : public Component {
public:
    int InSteps = 0;
    int InFrames = 0;

private:
    void PhysicsTick() override { InSteps += Input::WasPressed(Key::X) ? 1 : 0; }
    // IsHeld must hold in the frame of the press even though the release arrived before that frame
    // began.
    void Tick() override { InFrames += Input::WasPressed(Key::X) && Input::IsHeld(Key::X) ? 1 : 0; }
};

TEST_F(InputTest, TheShortestTapIsSeenByOneFrameAndOneStepAtAnyFrameRate) {
    // The 20 frames last 1/12 s at the highest rate and 5/3 s at the lowest, so the steps that
    // fall to a frame vary while the count must stay 1.
    for (const double frameSeconds : {1.0 / 240.0, 1.0 / 60.0, 1.0 / 12.0}) {
        const PressCounter& counter = CreateObject("Counter").AddComponent<PressCounter>();
        RawInput::SetKey(Key::X, true);
        RawInput::SetKey(Key::X, false);
        for (int frame = 0; frame < 20; ++frame) {
            ASSERT_TRUE(FrameLoop::Simulate(frameSeconds));
        }
        EXPECT_EQ(counter.InFrames, 1);
        EXPECT_EQ(counter.InSteps, 1);
        EXPECT_FALSE(Input::IsAnyHeld());
    }
}

TEST_F(InputTest, KeysRampTheAxisAndTheStickHasADeadZone) {
    RawInput::SetKey(Key::A, true);
    RunFrames();
    EXPECT_EQ(Input::RawAxisValue(Axis::Horizontal), -1.0f);
    EXPECT_GT(Input::AxisValue(Axis::Horizontal), -0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(Input::AxisValue(Axis::Horizontal), -1.0f);

    RawInput::ReleaseAll();
    RawInput::SetStick(Axis::Horizontal, 0.1f);
    // One frame later the value is exactly 0: neither the ramp from -1 nor a push of 0.1 may show.
    RunFrames();
    EXPECT_EQ(Input::AxisValue(Axis::Horizontal), 0.0f);
}

TEST_F(InputTest, AFingerBeginsAndEndsAndWorksThePointerOfAResizedWindow) {
    Screen::SetWindowSize(640, 640);
    RawInput::SetFinger(4, {160, 140});
    RawInput::LiftFinger(4);
    RunFrames();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
    // The picture is drawn at half size, 640 by 360, which leaves bars of (640 - 360) / 2 = 140.
    // The finger at (160, 140) is thus at (160 / 0.5, 0 / 0.5).
    EXPECT_EQ(Input::MousePosition(), Vec2(320, 0)) << "the 1280x720 picture stands between bars";
    EXPECT_TRUE(Input::WasPressed(MouseButton::Left));
    RunFrames();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    RunFrames();
    EXPECT_TRUE(Input::Touches().empty());

    Screen::Latch();
    EXPECT_EQ(Vec2(Screen::Width(), Screen::Height()), Vec2(640, 480));
}

}  // namespace
}  // namespace vallundo
