/*
 * Tests how raw keys, mouse, pad, touch and tilt become the player's jump, brake, steering and
 * skip. Input is read once a frame but used in physics steps, so a small component takes the
 * avatar's place: it updates the input each frame, counts what each step sees and then marks it as
 * processed. Tests set raw devices, run frames and compare either the state held by the input or
 * those counts. Presses are kept until a step has seen them, which is why the counts, and not
 * single frames, show whether a tap was lost or doubled.
 */
#include <cstdio>
#include <cstdlib>

#include "avatar/avatar.h"
#include "avatar/player/player_avatar_input.h"
#include "avatar/vehicles/vehicle.h"
#include "character/quality_manager.h"
#include "engine/input/raw_input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Plays the avatar's part with the input: reads it every frame and consumes it every physics step, noting what each
/// step saw. The avatar itself stands still, so that no ride gets in the way.
class InputConsumer final : public Component {
public:
    Ref<AvatarInput> Input;
    int StepsThatSawJumpDown = 0;
    int StepsThatSawSwipe = 0;
    int StepsThatSawSkip = 0;

private:
    // The order matters: the presses are counted first and only then marked as processed, which
    // clears them for the next step. With several steps in one frame, only the first sees the
    // press.
    void PhysicsTick() override {
        StepsThatSawSkip += AvatarInput::IsSkipPressed() ? 1 : 0;
        StepsThatSawJumpDown += Input->JumpDown ? 1 : 0;
        StepsThatSawSwipe += Input->Swipe ? 1 : 0;
        Input->InputProcessed();
    }
    // Reads the devices without clearing what is waiting, so a press lasts through frames in which
    // no step runs.
    void Tick() override { Input->UpdateInput(); }
};

/// A mount that lets the rider neither jump nor brake.
class TestVehicle final : public Vehicle {
public:
    int GetShopItemId() override { return -1; }
};

class PlayerInputTest : public EngineTest {
protected:
    PlayerInputTest() {
        SceneObject& player = Spawn(R"({"template": "Character/Player_Base"})");
        avatar = player.GetComponent<Avatar>();
        avatar->Initialize();
        avatar->SetEnabled(false);
        input = player.GetComponent<PlayerAvatarInput>();
        consumer = &CreateObject("Consumer").AddComponent<InputConsumer>();
        // Has to be set before the first frame, because both ticks use it without a check.
        consumer->Input = input;
    }

    Avatar* avatar = nullptr;
    PlayerAvatarInput* input = nullptr;
    InputConsumer* consumer = nullptr;
};

TEST_F(PlayerInputTest, ATapBetweenStepsIsSeenByExactlyOneStepAtAnyFrameRate) {
    // At 240 frames a second several frames can pass between two steps, and at 12 a single frame
    // can hold several steps. A press must survive the first and must not be used twice in the
    // second.
    for (const double frameSeconds : {1.0 / 240.0, 1.0 / 60.0, 1.0 / 12.0}) {
        consumer->StepsThatSawJumpDown = 0;
        consumer->StepsThatSawSkip = 0;
        // Pressed and released before any frame runs, so the key is already up when the input is
        // read and only the recorded press can tell of the tap.
        RawInput::SetKey(Key::X, true);
        RawInput::SetKey(Key::X, false);
        for (int frame = 0; frame < 30; ++frame) {
            ASSERT_TRUE(FrameLoop::Simulate(frameSeconds));
        }
        EXPECT_EQ(consumer->StepsThatSawJumpDown, 1) << "at " << 1.0 / frameSeconds << " frames a second";
        // A skip is asked for inside the steps, where the death's wait looks for it.
        EXPECT_EQ(consumer->StepsThatSawSkip, 1) << "at " << 1.0 / frameSeconds << " frames a second";
        EXPECT_FALSE(input->Jump());
    }
}

// One way to confirm. It only presses; the tests release everything themselves once the skip has
// had time to be seen.
struct Confirm {
    const char* what;
    std::function<void()> press;
    /// No skip on a Tegra 4 device. A first finger also presses the mouse, so a touch still skips there.
    bool refusedOnTegra4;
};

// Shared by the two tests below, which must treat the same presses alike except for the plain key.
// The return key still skips on a Tegra 4, although it is a key too.
const Confirm CONFIRMS[] = {
    {"a key", [] { RawInput::SetKey(Key::X, true); }, true},
    {"the mouse", [] { RawInput::SetMouseButton(MouseButton::Left, true); }, false},
    {"pad south", [] { RawInput::SetPadButton(PadButton::South, true); }, false},
    {"return, the confirm key", [] { RawInput::SetKey(Key::Return, true); }, false},
    {"a touch",
     [] {
         RawInput::SetFinger(0, {10.0f, 10.0f});
     },
     false},
};

TEST_F(PlayerInputTest, EveryConfirmSkipsOnce) {
    for (const Confirm& confirm : CONFIRMS) {
        consumer->StepsThatSawSkip = 0;
        confirm.press();
        // Held for three frames and still expected to skip once, so holding does not repeat it.
        RunFrames(3);
        // Everything is let go, and frames run, before the next case, or its press would not count
        // as a new one.
        RawInput::ReleaseAll();
        RunFrames(3);
        EXPECT_EQ(consumer->StepsThatSawSkip, 1) << confirm.what;
    }
}

// The Tegra 4 mark cannot be taken back, so the check runs in a process of its own.
TEST_F(PlayerInputTest, OnATegra4AKeyDoesNotSkip) {
    // In this style the child process starts the program afresh and runs this test from the
    // beginning, so it has a fixture of its own instead of a copy of the parent's memory.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child only. It goes through every confirm, writes the wrong ones to the error
    // output and ends the process with their number, so an exit code of 0 means that all were
    // right.
    const auto skipsSeen = [this] {
        QualityManager::SetGPU(QualityManager::GPU::TEGRA4);
        int wrong = 0;
        for (const Confirm& confirm : CONFIRMS) {
            consumer->StepsThatSawSkip = 0;
            confirm.press();
            RunFrames(3);
            RawInput::ReleaseAll();
            RunFrames(3);
            // Only the plain key is refused; each of the others must still skip exactly once.
            const int expected = confirm.refusedOnTegra4 ? 0 : 1;
            if (consumer->StepsThatSawSkip != expected) {
                std::fprintf(stderr, "%s skipped %d times\n", confirm.what, consumer->StepsThatSawSkip);
                ++wrong;
            }
        }
        std::exit(wrong);
    };
    EXPECT_EXIT(skipsSeen(), testing::ExitedWithCode(0), "");
}

TEST_F(PlayerInputTest, KeysAndThePadWorkTheSameButtons) {
    struct Case {
        const char* what;
        std::function<void(bool)> press;
    };
    const Case jumps[] = {
        {"X", [](bool down) { RawInput::SetKey(Key::X, down); }},
        {"pad south", [](bool down) { RawInput::SetPadButton(PadButton::South, down); }},
    };
    for (const Case& jump : jumps) {
        jump.press(true);
        RunFrames();
        // A press is reported as new for one frame, while Jump and Brake stay true for as long as
        // the button is down. Each button is also checked against the other action, so that a
        // swapped binding shows.
        EXPECT_TRUE(input->JumpPressedThisFrame()) << jump.what;
        EXPECT_FALSE(input->BrakePressedThisFrame()) << jump.what;
        RunFrames();
        EXPECT_FALSE(input->JumpPressedThisFrame()) << jump.what << ": held is no new press";
        EXPECT_TRUE(input->Jump()) << jump.what;
        jump.press(false);
        RunFrames(2);
        EXPECT_FALSE(input->Jump()) << jump.what;
        // After the release its time must be the later of the two, which tells a finished press
        // from one that is still held.
        EXPECT_GT(input->LastJumpReleasedTime, input->LastJumpPressedTime) << jump.what;
    }
    const Case brakes[] = {
        {"Z", [](bool down) { RawInput::SetKey(Key::Z, down); }},
        {"pad west", [](bool down) { RawInput::SetPadButton(PadButton::West, down); }},
    };
    for (const Case& brake : brakes) {
        brake.press(true);
        RunFrames();
        EXPECT_TRUE(input->BrakePressedThisFrame()) << brake.what;
        EXPECT_FALSE(input->JumpPressedThisFrame()) << brake.what;
        RunFrames();
        EXPECT_FALSE(input->BrakePressedThisFrame()) << brake.what << ": held is no new press";
        EXPECT_TRUE(input->Brake) << brake.what;
        brake.press(false);
        RunFrames(2);
        EXPECT_FALSE(input->Brake) << brake.what;
    }

    // The pad's north button presses Space, which drops the mount; the drop waits for a step.
    consumer->StepsThatSawSwipe = 0;
    RawInput::SetPadButton(PadButton::North, true);
    // Several frames, so that at least one step runs while the drop is waiting. Holding the button
    // must still give one drop.
    RunFrames(3);
    RawInput::SetPadButton(PadButton::North, false);
    RunFrames(3);
    EXPECT_EQ(consumer->StepsThatSawSwipe, 1);
}

TEST_F(PlayerInputTest, KeysSteerAfterAShortRampAndTheStickAtOnce) {
    for (const Key key : {Key::Right, Key::D}) {
        RawInput::SetKey(key, true);
        RunFrames();
        // One frame after the press the steering has begun to grow but is not yet at half. After
        // 0.3 seconds it is full, and it takes no longer than that to return to zero.
        EXPECT_GT(input->HorizontalRotation, 0.0f);
        EXPECT_LT(input->HorizontalRotation, 0.5f);
        RunSeconds(0.3);
        EXPECT_EQ(input->HorizontalRotation, 1.0f);
        RawInput::SetKey(key, false);
        RunSeconds(0.3);
        EXPECT_EQ(input->HorizontalRotation, 0.0f);
    }
    RawInput::SetKey(Key::Left, true);
    RunSeconds(0.3);
    EXPECT_EQ(input->HorizontalRotation, -1.0f);
    RawInput::SetKey(Key::Left, false);

    RawInput::SetStick(Axis::Horizontal, -1.0f);
    // One frame is enough for the stick, where a key would still be on its ramp.
    RunFrames();
    EXPECT_EQ(input->HorizontalRotation, -1.0f);
}

TEST_F(PlayerInputTest, BrakingBecomesASlalomOnlyBeyondTheDeadZone) {
    const struct {
        float steering;
        // The dead zone includes its edge and works on the size of the steering: 0.25 and -0.25
        // are plain braking, 0.26 and -0.26 are a slalom.
        bool slalom;
    } cases[] = {{0.0f, false}, {0.25f, false}, {-0.25f, false}, {0.26f, true}, {-0.26f, true}, {1.0f, true}};
    RawInput::SetKey(Key::Z, true);
    // The curve takes the place of the devices for steering only, so the brake key held above goes
    // on working.
    input->UseCurve = true;
    for (const auto& test : cases) {
        // A flat curve gives exactly that steering, whatever the stick says.
        input->Curve = Curve({{-1.0f, test.steering}, {1.0f, test.steering}});
        RunFrames();
        EXPECT_EQ(input->HorizontalRotation, test.steering);
        EXPECT_TRUE(input->Brake);
        EXPECT_EQ(input->BrakeSlalom, test.slalom) << "steering " << test.steering;
    }
}

TEST_F(PlayerInputTest, AFuelledMountThatForbidsJumpAndBrakeTakesBothButtons) {
    SceneObject& mount = CreateObject("Mount");
    TestVehicle& vehicle = mount.AddComponent<TestVehicle>();
    vehicle.dockBone = "player";
    // In this mode a press acts once, however long the button is held.
    vehicle.inputMode = VehicleInputMode::Single;
    avatar->EquipVehicle(vehicle);
    ASSERT_TRUE(vehicle.HasFuel());

    RawInput::SetKey(Key::X, true);
    RunFrames();
    // The mount takes the button over: neither the held jump nor the jump waiting for a step may
    // be set, or the rider would jump as well.
    EXPECT_FALSE(input->Jump());
    EXPECT_FALSE(input->JumpDown);
    EXPECT_TRUE(input->JumpPressedThisFrame()) << "the button was pressed all the same";
    EXPECT_TRUE(input->UseVehicle) << "a single-press mount acts in the frame of the press";
    RunFrames(3);
    EXPECT_FALSE(input->UseVehicle) << "and not while the button is held";
    RawInput::SetKey(Key::X, false);
    RawInput::SetKey(Key::Z, true);
    RunFrames();
    EXPECT_FALSE(input->Brake);
    // The brake button works the mount just as the jump button does, because this mount forbids
    // both actions.
    EXPECT_TRUE(input->UseVehicle);
    RawInput::SetKey(Key::Z, false);
    // Lets the release be read, so that the key counts as newly pressed in the next mode.
    RunFrames(2);

    vehicle.inputMode = VehicleInputMode::Continuous;
    RawInput::SetKey(Key::Z, true);
    RunFrames(4);
    EXPECT_TRUE(input->UseVehicle) << "a continuous one acts while it is held";
    RawInput::SetKey(Key::Z, false);
    RunFrames();

    // A remainder of 0.99 already counts as empty, so the mount gives the buttons back before the
    // fuel reaches zero.
    vehicle.SetFuel(0.99f);
    RawInput::SetKey(Key::X, true);
    RunFrames();
    EXPECT_TRUE(input->Jump()) << "without fuel the buttons are the rider's again";
    EXPECT_FALSE(input->UseVehicle);
}

TEST_F(PlayerInputTest, OnAPhoneTheScreenHalvesAreButtonsAndTiltSteers) {
    // Set before any touch, because the screen halves and the tilt only apply on a phone.
    Application::SetPlatform(Platform::Android);
    // The points are given as parts of the screen, a quarter and three quarters across, and turned
    // into the window coordinates that the fingers use.
    const Vec2 right = RawInput::ToWindow({0.75f * Screen::Width(), 0.5f * Screen::Height()});
    const Vec2 left = RawInput::ToWindow({0.25f * Screen::Width(), 0.5f * Screen::Height()});

    RawInput::SetFinger(1, right);
    // Lifted before a frame has run, so this tap too must be kept until it is read.
    RawInput::LiftFinger(1);
    RunFrames();
    EXPECT_TRUE(input->JumpPressedThisFrame());
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames();
    }
    EXPECT_EQ(consumer->StepsThatSawJumpDown, 1) << "a tap of the right half jumps once";

    RawInput::SetFinger(2, left);
    RunFrames();
    EXPECT_TRUE(input->BrakePressedThisFrame());
    EXPECT_FALSE(input->JumpPressedThisFrame());
    RunFrames();
    EXPECT_TRUE(input->Brake);
    EXPECT_FALSE(input->Jump());
    RawInput::LiftFinger(2);
    RunFrames(2);
    EXPECT_FALSE(input->Brake);

    // A long vertical stroke drops the mount, and holds the brake while the finger is down.
    RawInput::SetFinger(3, left);
    RunFrames();
    // The same finger moves by half the screen's height, which makes the touch a stroke and not a
    // second press.
    RawInput::SetFinger(3, left + Vec2(0.0f, 0.5f * static_cast<float>(Screen::Height())));
    RunFrames();
    EXPECT_TRUE(input->Brake);
    RawInput::LiftFinger(3);
    RunFrames(3);
    EXPECT_EQ(consumer->StepsThatSawSwipe, 1);

    const struct {
        // Steering is the tilt divided by 0.3 and cut off at 1 either way: 0.15 gives 0.5, while
        // 0.6 and -0.31 lie beyond the range and give 1 and -1.
        float tilt;
        float steering;
    } tilts[] = {{0.15f, 0.5f}, {-0.15f, -0.5f}, {0.6f, 1.0f}, {-0.31f, -1.0f}, {0.0f, 0.0f}};
    for (const auto& test : tilts) {
        RawInput::SetAcceleration({test.tilt, -1.0f, 0.0f});
        RunFrames();
        EXPECT_FLOAT_EQ(input->HorizontalRotation, test.steering) << "tilt " << test.tilt;
    }
}

TEST_F(PlayerInputTest, IgnoredMovementDropsEverythingUntilAReset) {
    // From here on the devices are still pressed, but nothing of it may reach the jump, the brake
    // or the steering.
    input->SetIgnoreMovementInput(true);
    RawInput::SetKey(Key::X, true);
    RawInput::SetKey(Key::Z, true);
    RawInput::SetKey(Key::Right, true);
    RunSeconds(0.3);
    EXPECT_FALSE(input->Jump());
    EXPECT_FALSE(input->Brake);
    EXPECT_EQ(input->HorizontalRotation, 0.0f);

    input->Reset();
    RunFrames();
    EXPECT_TRUE(input->Brake);
    // Full after a single frame, although a fresh key press would still be below half. The keys
    // were held all along, so the ramp had already run its course while the movement was ignored.
    EXPECT_EQ(input->HorizontalRotation, 1.0f);
}

}  // namespace
}  // namespace vallundo
