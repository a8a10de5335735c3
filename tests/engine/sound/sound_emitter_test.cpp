/*
 * Plays clips through emitters and judges them by the mixed sound as well as by their state. Start
 * sets up an emitter that plays at once, the fixture's helpers run frames and measure loudness,
 * and HeardPosition finds a recorded piece again in its clip, so that the position an emitter
 * reports can be compared with what is heard. The tests of pausing and looping go through a short
 * clip and a streamed one.
 */
#include "engine/sound/sound_emitter.h"

#include "engine/resources/resources.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_clip.h"
#include "support/mix_fixture.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

constexpr const char* SHORT_CLIP = "SoundsOften/Action_SlidingLoop";
constexpr const char* STREAMED_CLIP = "Music/M - Chiptune Pause";
constexpr double SILENCE = 0.0005;

class SoundEmitterTest : public MixTest {
protected:
    SoundEmitter& Start(const char* clip, bool loop = false) {
        SoundEmitter& emitter = CreateObject("Emitter").AddComponent<SoundEmitter>();
        emitter.SetClip(SoundClip::Load(clip));
        emitter.Loop = loop;
        emitter.Play();
        return emitter;
    }

    // Gives the clip position heard one frame after the call; six frames at 60 a second fill the
    // 0.1 seconds looked up, and near is the expected place.
    double HeardPosition(const char* clip, double near) {
        RunFrames(1);
        const double from = Now();
        RunFrames(6);
        return FindInClip(Heard(from, 0.1), clip, near);
    }
};

TEST_F(SoundEmitterTest, GrowsLouderAsTheListenerNearsAndComesFromItsSide) {
    Transform& ears = Spawn(R"({"tag": "MainCamera", "components": {"Camera": {}}})").GetTransform();
    Start(SHORT_CLIP, true).GetTransform().SetPosition({4, 0, 0});
    const auto listenFrom = [&](float z, Side ear) {
        ears.SetPosition({0, 0, z});
        RunFrames(3);
        return Listen(0.3, ear);
    };

    double before = listenFrom(-120, LEFT_EAR);
    EXPECT_LT(before, SILENCE);
    for (const float z : {-75.0f, -50.0f, -15.0f}) {
        const double level = listenFrom(z, LEFT_EAR);
        // Half as loud again as at the step before; the floor keeps a first reading near zero from
        // making this trivial.
        EXPECT_GT(level, std::max(before * 1.5, SILENCE)) << z;
        before = level;
    }
    EXPECT_GT(listenFrom(0, RIGHT_EAR), 1.5 * listenFrom(0, LEFT_EAR));
}

TEST_F(SoundEmitterTest, PausesInSilenceAndResumesAtTheSamePosition) {
    for (const char* clip : {SHORT_CLIP, STREAMED_CLIP}) {
        SCOPED_TRACE(clip);
        SoundEmitter& emitter = Start(clip);
        // Sixty frames are one second, and the frame in which playback starts adds no time, hence
        // 61.
        RunFrames(61);
        emitter.Pause();
        EXPECT_FALSE(emitter.IsPlaying());
        RunFrames(3);
        EXPECT_LT(Listen(0.5), SILENCE);

        const float paused = emitter.PlaybackPosition();
        EXPECT_NEAR(paused, 1.0, 0.001);
        emitter.Play();
        EXPECT_NEAR(HeardPosition(clip, paused), paused, 0.001);
        emitter.Object().SetActive(false);
        EXPECT_FALSE(emitter.IsPlaying());
    }
}

TEST_F(SoundEmitterTest, LoopsWithoutLosingTime) {
    for (const char* clip : {SHORT_CLIP, STREAMED_CLIP}) {
        SCOPED_TRACE(clip);
        SoundEmitter& emitter = Start(clip, true);
        emitter.SetPlaybackPosition(emitter.Clip()->Length() - 0.5f);
        RunFrames(61);
        // Half a second before the end plus one second played is 0.5 into the next round;
        // HeardPosition lets one more frame pass before it records.
        EXPECT_NEAR(HeardPosition(clip, 0.5), 0.5 + FRAME_SECONDS, 0.001);
        emitter.Stop();
    }
}

TEST_F(SoundEmitterTest, EndsAtTheSameMomentWithOrWithoutADeviceAtAnyTimeScale) {
    // Game time stands still, so the end must come by real time.
    Time::SetTimeScale(0.0f);
    for (const bool hasDevice : {true, false}) {
        SCOPED_TRACE(hasDevice);
        SoundEmitter& emitter = Start(SHORT_CLIP);
        emitter.Pitch = 1.25f;
        EXPECT_TRUE(emitter.IsPlaying());
        // A higher pitch shortens the clip, 1 second at 1.25 lasting 0.8; the checks lie 0.05
        // seconds either side of the end.
        RunSeconds(emitter.Clip()->Length() / emitter.Pitch - 0.05);
        EXPECT_TRUE(emitter.IsPlaying());
        RunSeconds(0.1);
        EXPECT_FALSE(emitter.IsPlaying());
        Sound::Reset();
    }
}

TEST_F(SoundEmitterTest, VoicesComeBackAfterUse) {
    SoundEmitter& emitter = Start(SHORT_CLIP);
    // Restarts without a stop between them: if voices were not given back, the last Play could
    // find none.
    for (int i = 0; i < 200; ++i) {
        emitter.Play();
        RunFrames(1);
    }
    EXPECT_GT(Listen(0.2), 0.01);
}

TEST_F(SoundEmitterTest, AMissingOrDamagedFileIsReportedAndPlaysNothing) {
    const std::string good(AsText(*Resources::ReadBytes(SHORT_CLIP, ".ogg")));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 1;
    WriteAsset("Flipped.ogg", flipped);
    WriteAsset("Cut.ogg", good.substr(0, good.size() - 10));
    WriteAsset("Text.ogg", "not a sound");

    for (const char* path : {"Flipped", "Cut", "Text", "Missing"}) {
        EXPECT_FALSE(Start(path).IsPlaying()) << path;
        EXPECT_THAT(TakeErrors(), HasSubstr(std::string(path) + ".ogg"));
    }
}

}  // namespace
}  // namespace vallundo
