/*
 * Checks the cinematic camera item and the two parts that work together in it: a camera that slows
 * the game while it shows, and an exit trigger that ends the show after a timeout. The first and
 * third tests create the shipped item through the factory and the pool. The others build a bare
 * camera and exit with SpawnRig, switch them on by hand and watch the time scale.
 */
#include "character/camera/cinematic_camera.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "items/cameras/item_cinematic_camera.h"
#include "items/item_factory.h"
#include "items/item_pool.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class CinematicCameraTest : public EngineTest {
protected:
    // ItemFactory::Instance and ItemPool::Instance are used by the tests, so both components have
    // to exist before a test body runs.
    CinematicCameraTest() {
        Spawn(R"({"name": "Items", "components": {"ItemFactory": {"misc": ["@Items/Cameras/cinematiccamera"]},
            "ItemPool": {}}})");
    }

    /// A camera and an exit volume, past their first frame.
    void SpawnRig() {
        camera =
            Spawn(R"({"components": {"Camera": {}, "CameraLookingPlayer": {}}})").GetComponent<CameraLookingPlayer>();
        exit = Spawn(R"({"components": {"DeactivationTrigger": {}}})").GetComponent<DeactivationTrigger>();
        RunFrames(1);
        // The second argument is the timeout in seconds of game time, which the waits in the tests
        // are measured against.
        exit->SetCameraLookingPlayer(camera, 1.0f);
    }

    CameraLookingPlayer* camera = nullptr;
    DeactivationTrigger* exit = nullptr;
};

TEST_F(CinematicCameraTest, TheShippedCameraIsWiredButItsEntryStaysOff) {
    auto& item = *dynamic_cast<ItemCinematicCamera*>(
        ItemFactory::Instance()->CreateItem("cinematiccamera", ZERO, Quat(), ONE, false));
    ASSERT_NE(item.LookingCamera(), nullptr);
    ASSERT_NE(item.Entry(), nullptr);
    ASSERT_NE(item.Exit(), nullptr);
    EXPECT_FALSE(item.Entry()->Object().ActiveSelf());
    EXPECT_EQ(item.Entry()->camLookingPlayer.Get(), item.LookingCamera());
    EXPECT_EQ(item.Entry()->deactivationTrigger.Get(), item.Exit());
    EXPECT_FLOAT_EQ(item.Entry()->probability, 1.0f);
    EXPECT_FLOAT_EQ(item.Entry()->timeScale, 0.5f);
    EXPECT_FLOAT_EQ(item.Exit()->timeout, 3.0f);
    RunFrames(2);
    EXPECT_FALSE(item.LookingCamera()->GetComponent<Camera>()->Enabled()) << "its own camera never draws";
}

// Slow motion keeps fifty physics steps a real second, and the timeout counts game time.
TEST_F(CinematicCameraTest, AShowingCameraSlowsTheGameUntilTheTimeoutInGameTime) {
    SpawnRig();
    camera->Activate(0.5f);
    exit->Enable();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    // At half pace a step of 0.01 s of game time takes 0.02 s of real time, which keeps the rate
    // at fifty a second.
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01f);
    EXPECT_TRUE(camera->GetComponent<Camera>()->Enabled());
    RunSeconds(1.6);
    EXPECT_TRUE(camera->Activated()) << "0.8 s of game time";
    // Together 2.2 s of real time, or 1.1 s of game time, which is past the timeout of 1.
    RunSeconds(0.6);
    EXPECT_FALSE(camera->Activated());
    EXPECT_FALSE(exit->Armed());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), Time::DEFAULT_PHYSICS_STEP);
    EXPECT_FALSE(camera->GetComponent<Camera>()->Enabled());
}

// The exit holds its world pose while the item moves, but a new placement from the pool takes it along.
TEST_F(CinematicCameraTest, APooledCameraTakesItsExitToItsNewPlacement) {
    ItemFactory& factory = *ItemFactory::Instance();
    Item* first = factory.CreateItem("cinematiccamera", ZERO, Quat(), ONE, false);
    RunFrames(1);
    const auto* item = dynamic_cast<ItemCinematicCamera*>(first);
    const Transform& exit = item->Exit()->GetTransform();
    EXPECT_LT(Distance(exit.Position(), Vec3(0.0f, 0.0f, 30.0f)), 1e-3f);
    ItemPool::Instance()->ReturnInstance(*first);
    Item* again = factory.CreateItem("cinematiccamera", Vec3(0.0f, 0.0f, 500.0f), Quat(), ONE, false);
    ASSERT_EQ(again, first) << "the pool hands the same camera out again";
    RunFrames(2);
    // The exit stands 30 ahead of the item, so an item placed at 500 must have it at 530. An exit
    // that held its old pose would still be at 30.
    EXPECT_LT(Distance(exit.Position(), Vec3(0.0f, 0.0f, 530.0f)), 1e-3f);
}

TEST_F(CinematicCameraTest, AnExitLeavesThePaceAloneWhenItsCameraNeverShowed) {
    SpawnRig();
    // Stands for a pace set by something else. The 5 s below are 1.25 s of game time, enough for
    // the exit to time out, yet it must not put the scale back to 1, since its camera did not set
    // it.
    Time::SetTimeScale(0.25f);
    exit->Enable();
    RunSeconds(5.0);
    EXPECT_FALSE(exit->Armed());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
}

}  // namespace
}  // namespace vallundo
