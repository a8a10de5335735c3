/*
 * Plays the run's opening film in the real scene and blows up an outhouse in a small one made for
 * the purpose. For the film the tests follow the skip through its stages, from the key press
 * through the fade to the start of the run, and check that player, camera, screen, sounds and game
 * speed are all handed back. For the outhouse they follow the plank pool as it is filled on the
 * first frame, thrown from in turn, and emptied by the reset.
 */
#include <gtest/gtest.h>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/input/raw_input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/introduction/outhouse_destruction.h"
#include "run/introduction_manager.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The real run scene in the endless run, which opens with its film.
class IntroductionTest : public EngineTest {
protected:
    // The location has to be chosen before the scene loads. EXPECT stands here because the fatal
    // ASSERT macros cannot be used in a constructor.
    IntroductionTest() {
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        EXPECT_TRUE(Scenes::LoadNow("InGame"));
        RunFrames(2);
    }

    static IntroductionManager& Film() { return *IntroductionManager::Instance(); }
    // Gives an empty name while there is no GUI object, so a comparison fails with a message
    // instead of following a null pointer.
    static std::string Screen() {
        const SceneObject* gui = FindObject("GUI");
        return gui != nullptr ? gui->GetComponent<GUI3DTransitionManager>()->CurrentState() : std::string();
    }
    static bool Sounding(SndIdInGame id) { return SoundManager::IsPlayingFx(id); }
};

TEST_F(IntroductionTest, TheRunOpensWithTheFilmAndASkipFadesIntoTheRunWithNothingOfItLeft) {
    ASSERT_TRUE(Film().IsIntroductionActive());
    PlayerAvatar* player = CharHelper::GetAvatar();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->Object().ActiveSelf());
    EXPECT_TRUE(Film().introCamera->Object().ActiveInHierarchy());
    EXPECT_EQ(Screen(), "IntroHud");
    EXPECT_TRUE(Sounding(SndIdInGame::SND_VEHICLE_BIRD_LOOP));

    // Into the slow motion of the crash: the film's clip sets the pace of the game.
    RunSeconds(2.3);
    EXPECT_LT(Time::TimeScale(), 1.0f);
    Film().PlayZaruviBeat();

    // Held for one frame and then released, so the press counts as a single skip. A second one
    // during the fade would end the film at once and hide the stage checked next.
    RawInput::SetKey(Key::Space, true);
    RunFrames(1);
    RawInput::SetKey(Key::Space, false);
    EXPECT_TRUE(Film().IsSkipped());
    EXPECT_TRUE(Film().IsIntroductionActive()) << "it fades out first";
    RunSeconds(0.6);

    EXPECT_FALSE(Film().IsIntroductionActive());
    EXPECT_TRUE(player->Object().ActiveSelf());
    EXPECT_FALSE(Film().introCamera->Object().ActiveInHierarchy());
    EXPECT_EQ(Screen(), "Hud");
    // The skip came in the middle of slow motion, so normal speed has to be restored explicitly;
    // otherwise the whole run would go on slowed down.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Sounding(SndIdInGame::SND_VEHICLE_BIRD_LOOP));
    EXPECT_FALSE(Sounding(SndIdInGame::SND_REAPER_CLOSE));

    // Once over, it stays over for the scene: a restart in place rides straight on.
    RunSeconds(1.0);
    EXPECT_FALSE(Film().IsIntroductionActive());
    EXPECT_TRUE(player->Object().ActiveSelf());
}

// The first call only begins the fade. The second finds it running and finishes inside the call,
// which is why no frame is run between the two.
TEST_F(IntroductionTest, ASecondSkipDuringTheFadeEndsTheFilmAtOnce) {
    Film().FinishIntroduction();
    EXPECT_TRUE(Film().IsIntroductionActive());
    Film().FinishIntroduction();
    EXPECT_FALSE(Film().IsIntroductionActive());
    EXPECT_TRUE(CharHelper::GetAvatar()->Object().ActiveSelf());
}

/// An outhouse with a pool of plain planks.
class OuthouseTest : public EngineTest {
protected:
    OuthouseTest() {
        // The plank is a template under an inactive parent, so it takes no part in the scene
        // itself.
        outhouse = Spawn(R"({
          "components": {"OuthouseDestruction": {"plankTemplates": ["Planks/Plank"], "explosionOrigin": "Origin"}},
          "children": [
            {"name": "Origin", "position": [0, 2, 0]},
            {"name": "Planks", "active": false, "children": [
              {"name": "Plank", "components": {"RigidBody": {}, "BoxCollider": {"Size": [0.3, 1, 0.1]}}}]}
          ]})")
                       .GetComponent<OuthouseDestruction>();
    }

    int Flying() const {
        return static_cast<int>(std::ranges::count_if(
            outhouse->PlankPool(), [](const Ref<RigidBody>& plank) { return plank && plank->Object().ActiveSelf(); }));
    }

    // Points into the spawned object, which owns the component; the fixture must not delete it.
    OuthouseDestruction* outhouse = nullptr;
};

TEST_F(OuthouseTest, BlowsThrowPlanksFromAPoolThatWrapsAndTheResetClearsThem) {
    // Before the pool is filled there is nothing to throw.
    outhouse->PlankExplosion(5, 1.0f, 0.5f);
    RunFrames(1);
    ASSERT_EQ(outhouse->PlankPool().size(), 30u);
    EXPECT_EQ(Flying(), 0);

    outhouse->PlankExplosion(50, 1.0f, 0.25f);
    EXPECT_EQ(Flying(), 30) << "no more than the pool holds";
    // 50 planks were asked for, but the throw stops at 30. The index has gone once round the pool
    // and is back at 0; counting on to 50 would have left it at 20.
    EXPECT_EQ(outhouse->PoolIndex(), 0);
    outhouse->DestructByPlayer();
    // The player's blow takes five planks, the first five of the pool again, although they are
    // still flying.
    EXPECT_EQ(outhouse->PoolIndex(), 5);
    for (const Ref<RigidBody>& plank : outhouse->PlankPool()) {
        EXPECT_GT(plank->Velocity().y, 0.0f) << "thrown upwards";
    }

    outhouse->Reset();
    EXPECT_TRUE(outhouse->PlankPool().empty());
    // A blast after the reset meets an empty pool and has to pass without throwing anything.
    outhouse->Explode();
    RunFrames(1);
}

}  // namespace
}  // namespace vallundo
