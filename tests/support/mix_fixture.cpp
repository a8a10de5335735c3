/*
 * Records the mixer's output from the start of each test, so that tests can measure its loudness
 * or find which stretch of a clip was heard. Samples are interleaved, so positions convert from
 * seconds to frames and then to samples.
 */
#include "support/mix_fixture.h"

#include "engine/sound/sound.h"
#include "engine/sound/sound_clip.h"
#include "engine/sound/sound_device.h"

namespace vallundo {
namespace {

constexpr int RATE = SoundDevice::MIX_RATE;
constexpr int CHANNELS = SoundDevice::MIX_CHANNELS;

/// The correlation, -1 to 1, of the first channels of the two.
double Likeness(const std::int16_t* mix, const std::int16_t* clip, int clipChannels, int frames) {
    double product = 0.0;
    // Starting the powers at 1 keeps the division defined for silence, which then scores 0.
    double mixPower = 1.0;
    double clipPower = 1.0;
    // Every eighth frame is compared, to cut the work of the many starts that FindInClip tries.
    for (int frame = 0; frame < frames; frame += 8) {
        const double heard = mix[frame * CHANNELS];
        const double stored = clip[frame * clipChannels];
        product += heard * stored;
        mixPower += heard * heard;
        clipPower += stored * stored;
    }
    return product / std::sqrt(mixPower * clipPower);
}

}  // namespace

MixTest::MixTest() {
    EXPECT_TRUE(Sound::StartRecording());
}

double MixTest::Now() {
    return static_cast<double>(Sound::Recording().size()) / CHANNELS / RATE;
}

MixTest::Samples MixTest::Heard(double from, double seconds) {
    // Rounds to whole frames before multiplying by the channels, so a stretch begins on the first
    // channel. It must lie within what is recorded.
    return Sound::Recording().subspan(RoundToInt(from * RATE) * CHANNELS, RoundToInt(seconds * RATE) * CHANNELS);
}

double MixTest::Listen(double seconds, Side ear) {
    const std::size_t before = Sound::Recording().size();
    RunSeconds(seconds);
    return Level(Sound::Recording().subspan(before), ear);
}

double MixTest::Level(Samples mix, Side ear) {
    double power = 0.0;
    for (std::size_t i = ear; i < mix.size(); i += CHANNELS) {
        power += static_cast<double>(mix[i]) * mix[i];
    }
    // Root mean square of one ear, which has size / CHANNELS samples. A constant 16384 gives 0.5;
    // the mix must not be empty.
    return std::sqrt(power * CHANNELS / static_cast<double>(mix.size())) / 32768.0;
}

double MixTest::FindInClip(Samples mix, std::string_view clipPath, double near) {
    constexpr double REACH = 0.06;
    const std::shared_ptr<SoundClip> clip = SoundClip::Load(clipPath);
    const int channels = clip->Format().Channels;
    const int frames = Count(mix) / CHANNELS;
    const int starts = RoundToInt(2 * REACH * RATE);
    // For `near` at 1.0 the starts run from 0.94 to just under 1.06 seconds; near the clip's
    // beginning they run from 0.
    const int first = std::max(0, RoundToInt((near - REACH) * RATE));

    // Holds `frames` more than the starts, so the last start still has a full stretch to compare.
    std::vector<std::int16_t> stretch((starts + frames) * channels);
    VorbisDecoder decoder = clip->OpenDecoder();
    decoder.Seek(first);
    decoder.Read(stretch);

    // A match must score above 0.95, whatever its volume; otherwise the answer is -1.
    double best = 0.95;
    double found = -1.0;
    for (int start = 0; start < starts; ++start) {
        const double likeness = Likeness(mix.data(), &stretch[start * channels], channels, frames);
        if (likeness > best) {
            best = likeness;
            found = static_cast<double>(first + start) / RATE;
        }
    }
    return found;
}

}  // namespace vallundo
