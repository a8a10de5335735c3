/*
 * Drives the sound manager and its groups of channels through importance, fades, pauses, volumes
 * and teardown. Results are read from the returned channels, from the volume of the first effect
 * channel's emitter, or from the loudness of the mix. The fixture spawns the manager and lets one
 * frame pass before a test plays anything.
 */
#include "audio/sound_manager.h"

#include "audio/sound_group.h"
#include "audio/sound_list.h"
#include "core/config_params.h"
#include "engine/sound/sound_emitter.h"
#include "support/mix_fixture.h"

namespace vallundo {
namespace {

using enum SndIdInGame;
using testing::HasSubstr;

constexpr SndIdInGame HIGH = SND_BOMB_EXPLODE;
constexpr SndIdInGame MEDIUM = SND_WOOD_DESTROYED;
constexpr SndIdInGame LOW = SND_TRAP_REARM;
constexpr SndIdInGame LOW_LOOP = SND_SAW_LOOP;

class SoundManagerTest : public MixTest {
protected:
    SoundManagerTest() : manager(&Spawn(R"({"components": {"SoundManager": {}, "SoundListInGame": {}}})")) {
        RunFrames(1);
    }

    // Reads the first effect channel, so it tells about the sound under test only when that sound
    // was the first to be played.
    float FirstFxVolume() const {
        return manager->GetTransform().Find("FX/Channel 0")->GetComponent<SoundEmitter>()->Volume;
    }

    // A Ref turns false when its object is destroyed, so tests may destroy the manager and assign
    // another.
    Ref<SceneObject> manager;
};

TEST_F(SoundManagerTest, AFullGroupGivesUpItsLeastImportantChannel) {
    constexpr int DROPPED = -1;
    constexpr int ODD_ONE = 3;
    const struct {
        // Most fills all the channels but the one at index 3, which gets OddOne. Taken is the
        // channel that Newcomer should receive: the less important one, or the first among equals.
        // In the fifth case the odd one is a loop, which is spared despite its low importance, so
        // channel 0 goes instead.
        SndIdInGame Most, OddOne, Newcomer;
        int Taken;
    } cases[] = {
        {HIGH, HIGH, HIGH, 0},       {HIGH, HIGH, MEDIUM, DROPPED}, {HIGH, MEDIUM, HIGH, ODD_ONE},
        {MEDIUM, LOW, LOW, ODD_ONE}, {HIGH, LOW_LOOP, HIGH, 0},     {LOW_LOOP, LOW_LOOP, HIGH, DROPPED},
    };
    for (const auto& test : cases) {
        SoundManager::StopAll();
        std::vector<SoundChannel*> channels;
        for (int i = 0; i < SoundManager::FX_CHANNELS; ++i) {
            channels.push_back(SoundManager::PlayFx(i == ODD_ONE ? test.OddOne : test.Most));
        }
        EXPECT_EQ(SoundManager::PlayFx(test.Newcomer), test.Taken == DROPPED ? nullptr : channels[test.Taken])
            << "case " << &test - cases;
    }
}

TEST_F(SoundManagerTest, FadesAreLinearInRealTimeAndThenCallBack) {
    // With game time standing still, the fades can only advance by real time.
    Time::SetTimeScale(0.0f);
    int completed = 0;
    SoundChannel* channel = SoundManager::PlayFx(SND_REAPER_CLOSE);
    channel->FadeIn(1.0f, [&] { ++completed; });
    EXPECT_EQ(FirstFxVolume(), 0.0f);
    RunFrames(15);
    // Fifteen frames at 60 a second are a quarter of the one-second fade.
    EXPECT_NEAR(FirstFxVolume(), 0.25f, 0.001f);

    SoundManager::PauseAllFx();
    RunSeconds(1.0);
    // The fade's time runs out during the pause, but its callback waits until the effects resume.
    EXPECT_EQ(completed, 0);
    SoundManager::ResumeAllFx();
    RunFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(FirstFxVolume(), 1.0f);

    // Adds 1 if the channel is already free when the callback runs and 100 if not, so the final 2
    // checks the order as well as the number of calls.
    channel->FadeOut(1.0f, [&] { completed += channel->Available() ? 1 : 100; });
    RunFrames(15);
    EXPECT_NEAR(FirstFxVolume(), 0.75f, 0.001f);
    EXPECT_TRUE(SoundManager::IsPlayingFx(SND_REAPER_CLOSE));
    RunSeconds(1.0);
    EXPECT_EQ(completed, 2);
}

TEST_F(SoundManagerTest, PausedEffectsAreSilentAndRefusedWhileTheInterfaceStillSounds) {
    SoundManager::PlayFx(SND_SLIDING);
    const double sliding = Listen(0.3);
    SoundManager::PauseAllFx();
    EXPECT_EQ(SoundManager::PlayFx(SND_JUMP), nullptr);
    RunFrames(3);
    EXPECT_LT(Listen(0.3), sliding / 50);
    SoundManager::PlayGui(SND_CLICK);
    EXPECT_GT(Listen(0.2), sliding / 2);
    SoundManager::ResumeAllFx();
    EXPECT_NEAR(Listen(0.3), sliding, sliding / 3);
}

TEST_F(SoundManagerTest, AnEffectThatEndsInTheFrameOfAPauseDoesNotPlayAgain) {
    SoundChannel* channel = SoundManager::PlayFx(SND_JUMP);
    // The disabled manager does not update its channels, so the sound runs out without the channel
    // noticing before the pause. This sets up the frame in question.
    FindComponent<SoundManager>()->SetEnabled(false);
    RunSeconds(1.0);
    SoundManager::PauseAllFx();
    SoundManager::ResumeAllFx();
    // Called by hand, since the manager is still disabled.
    channel->Update();
    EXPECT_TRUE(channel->Available());
}

TEST_F(SoundManagerTest, VolumesActAtOnceOnTheirOwnGroups) {
    SoundManager::PlayFx(SND_SLIDING);
    SoundManager::PlayMusic(SND_MUSIC_NORMAL_B1, 0.0f, {});
    SoundManager::SetMasterVolume(0.5f);
    // The effect's own volume is 0.5, which the master volume halves.
    EXPECT_FLOAT_EQ(FirstFxVolume(), 0.25f);
    SoundManager::SetFxVolume(0.0f);
    // The effects are at zero by now, so what is heard is the music.
    const double music = Listen(0.5);
    EXPECT_GT(music, 0.02);
    SoundManager::SetMusicVolume(0.0f);
    RunFrames(2);
    EXPECT_LT(Listen(0.1), music / 100);
}

TEST_F(SoundManagerTest, ANewManagerPlaysAtTheSavedVolume) {
    SoundManager::SetFxVolume(0.4f);
    ConfigParams::Instance()->SaveSettings();
    // Changes the live value after saving, so that only loading can bring back 0.4. Times the
    // sound's own 0.5, this gives the 0.2 below.
    SoundManager::SetFxVolume(1.0f);
    DestroyImmediate(manager);

    ConfigParams::Instance()->LoadSettings();
    manager = &Spawn(R"({"template": "Audio/RunSound"})");
    RunFrames(1);
    SoundManager::PlayFx(SND_SLIDING);
    EXPECT_FLOAT_EQ(FirstFxVolume(), 0.2f);
}

TEST_F(SoundManagerTest, AnEffectFollowsItsTransform) {
    Spawn(R"({"tag": "MainCamera", "components": {"Camera": {}}})");
    Transform& saw = Spawn(R"({"position": [0, 0, 70]})").GetTransform();
    SoundManager::PlayFx(SND_SAW_LOOP, saw);
    const double far = Listen(0.3);
    saw.SetPosition({0, 0, 10});
    EXPECT_GT(far, 0.001);
    EXPECT_GT(Listen(0.3), 5 * far);
}

TEST_F(SoundManagerTest, WhatNamesNoSoundAndCallsAfterTheSceneAreHarmless) {
    for (const int id : {-1, 147, 1005}) {
        EXPECT_EQ(SoundManager::PlayFx(id), nullptr) << id;
    }
    EXPECT_EQ(SoundManager::PlayRandomFx({}), nullptr);
    // This id is known but leaves its channel free at once, unlike the ids above, which get no
    // channel.
    EXPECT_TRUE(SoundManager::PlayFx(SND_DEAD_LAVA)->Available());
    EXPECT_EQ(LoggedWarnings(), "");
    EXPECT_TRUE(SoundManager::IsSoundListActive("SoundListInGame"));
    EXPECT_FALSE(SoundManager::IsSoundListActive("SoundListMenu"));

    const Ref<SoundChannel> channel = SoundManager::PlayFx(SND_SLIDING);
    DestroyImmediate(manager);
    // The channel goes with its manager, and later static calls have to cope without one.
    EXPECT_FALSE(channel);
    EXPECT_EQ(SoundManager::PlayFx(SND_JUMP), nullptr);
    SoundManager::PauseAllFx();
}

TEST_F(SoundManagerTest, ClearingAGroupStopsEveryChannelWhateverItIsDoing) {
    SoundGroup group(Spawn("{}"), 3);
    int fadesCompleted = 0;
    SoundChannel* looping = group.Play({.Intro = SoundManager::GetSoundProp(SND_SAW_LOOP)});
    SoundChannel* fading = group.Play({.Intro = SoundManager::GetSoundProp(SND_REAPER_CLOSE)});
    SoundChannel* paused = group.Play({.Intro = SoundManager::GetSoundProp(SND_BOMB_EXPLODE)});
    ASSERT_TRUE(looping && fading && paused);
    // Shorter than the wait after Clear, so a fade that was still alive would have called back by
    // then.
    fading->FadeOut(0.1f, [&] { ++fadesCompleted; });
    paused->Pause();

    group.Clear();
    RunSeconds(0.2);
    // This group belongs to no manager, so the test has to update it itself.
    group.Update();
    EXPECT_FALSE(group.IsPlaying());
    EXPECT_EQ(fadesCompleted, 0) << "a stopped fade does not call back";
    EXPECT_NE(group.Play({.Intro = SoundManager::GetSoundProp(SND_JUMP)}), nullptr) << "the group is not paused";
}

TEST_F(SoundManagerTest, AnAudioSourceStartsOnTheSecondFrameOfEachActivation) {
    SceneObject& saw = Spawn(R"({"components": {"SoundEmitter": {}, "InGameAudioSource": {"SndId": 106}}})");
    const SoundEmitter& emitter = *saw.GetComponent<SoundEmitter>();
    for (int activation = 0; activation < 2; ++activation) {
        // Changes nothing the first time, as the object is spawned active; the second time it
        // begins a new activation.
        saw.SetActive(true);
        RunFrames(1);
        EXPECT_FALSE(emitter.IsPlaying());
        RunFrames(1);
        EXPECT_TRUE(emitter.IsPlaying() && emitter.Loop);
        EXPECT_EQ(emitter.Volume, 0.25f);
        saw.SetActive(false);
    }
}

TEST_F(SoundManagerTest, AnAudioSourceWithoutAnEmitterOrAManagerSaysSo) {
    Spawn(R"({"components": {"InGameAudioSource": {"SndId": 106}}})");
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), HasSubstr("needs a SoundEmitter"));

    // Without a manager there is no sound list to find, which is the second complaint expected.
    DestroyImmediate(manager);
    Spawn(R"({"components": {"SoundEmitter": {}, "SMAudioSourceGlobal": {"sndId": 106}}})");
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), HasSubstr("The soundList returned is null."));
}

}  // namespace
}  // namespace vallundo
