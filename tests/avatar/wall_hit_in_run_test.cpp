#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_blood_texture.h"
#include "avatar/ride_fixture.h"
#include "character/char_helper.h"
#include "character/gore/screen_splat.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

/// The whole run scene: the player's body and its animator must let a wall hit end.
class WallHitInRunTest : public EngineTest {
protected:
    static int HeadSections(const PlayerBloodTexture& blood) {
        return blood.SectionsLeft("Head") + blood.SectionsLeft("Head_Back");
    }
};

TEST_F(WallHitInRunTest, TheBounceEndsAndThePlayerRidesOn) {
    // The run as it goes on after its opening film.
    WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(3.0);
    // Loaded straight, the scene has no game mode, which the track reports.
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("no game mode"));
    PlayerAvatar* player = CharHelper::GetAvatar();
    ASSERT_NE(player, nullptr);
    const AvatarStateMachine& machine = *player->GetStateMachine();
    ASSERT_EQ(machine.GetCurrentState(), ActionCode::SLIDING);

    const PlayerBloodTexture& blood = *player->Blood();
    ASSERT_TRUE(blood.CanBleed());
    const int headSections = HeadSections(blood);
    SceneObject& wall = PlaceBoxAhead(*player, 25.0f, 0.0f, {40.0f, 4.0f, 1.0f});
    bool hit = false;
    for (int frame = 0; frame < 120 && !hit; ++frame) {
        RunFrames();
        hit = machine.GetCurrentState() == ActionCode::HIT_WALL;
    }
    ASSERT_TRUE(hit);
    // Blood over the screen, and one patch more on his head.
    const ScreenSplatManager& splats = *ScreenSplatManager::Instance();
    const int crashSplats = splats.ActiveCount();
    EXPECT_GT(crashSplats, 0);
    EXPECT_EQ(HeadSections(blood), headSections - 1);
    Destroy(&wall);
    // More where he comes down from the bounce.
    for (int frame = 0; frame < 60 && splats.ActiveCount() == crashSplats; ++frame) {
        RunFrames();
    }
    EXPECT_GT(splats.ActiveCount(), crashSplats);
    bool ridesOn = false;
    for (int frame = 0; frame < 150 && !ridesOn; ++frame) {
        RunFrames();
        ridesOn = machine.GetCurrentState() == ActionCode::SLIDING;
    }
    EXPECT_TRUE(ridesOn) << "still " << NameOf(machine.GetCurrentState()) << " after 2.5 s";
}

}  // namespace
}  // namespace vallundo
