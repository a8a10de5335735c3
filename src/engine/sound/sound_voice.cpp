/*
 * Drives one OpenAL source through a stretch of playback. Load or Stream takes a clip, Update
 * starts the source and keeps a stream fed, and Release begins a fade after which Update frees the
 * voice. Holding a clip is what marks a voice as busy, so Apply and Position may be called only
 * between taking and freeing. A stream cycles through a ring of buffers, with two running counts
 * telling how many were queued and how many were played.
 */
#include "engine/sound/sound_voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include "engine/math/scalar.h"
#include "engine/sound/sound_clip.h"

namespace vallundo {
namespace {

/// The mixer glides to a new gain within its next block, which this outlasts.
constexpr float RELEASE_SECONDS = 0.05f;
/// Spreads the decoding at a stream's start over several frames.
constexpr int BUFFERS_DECODED_PER_FRAME = 3;
/// Radians from straight ahead at which a sound is wholly on one side.
constexpr float FULL_PAN_ANGLE = PI / 2.0f;
/// The mixer spreads a centred mono sound over both speakers at 0.6 each; this brings it level with stereo.
constexpr float MONO_GAIN = 1.0f / 0.6f;

}  // namespace

SoundVoice::SoundVoice() {
    alGenSources(1, &source);
    // OpenAL caps a source's gain at 1 by default, which would cut off the raised gain of mono
    // clips.
    alSourcef(source, AL_MAX_GAIN, MONO_GAIN);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

SoundVoice::~SoundVoice() {
    Free();
    alDeleteSources(1, &source);
}

void SoundVoice::Load(std::shared_ptr<const SoundClip> played, unsigned decodedBuffer, double position) {
    Take(std::move(played), position);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(decodedBuffer));
    alSourcei(source, AL_SAMPLE_OFFSET, startFrame);
}

void SoundVoice::Stream(std::shared_ptr<const SoundClip> played, double position) {
    Take(std::move(played), position);
    alGenBuffers(STREAM_BUFFER_COUNT, streamBuffers.data());
    stream = clip->OpenDecoder();
    stream->Seek(startFrame);
    buffersQueued = 0;
    buffersPlayed = 0;
}

void SoundVoice::Apply(const VoiceSettings& settings) {
    loop = settings.Loop;
    const float angle = settings.Pan * FULL_PAN_ANGLE;
    alSourcef(source, AL_GAIN, settings.Gain * (clip->Format().Channels == 1 ? MONO_GAIN : 1.0f));
    alSourcef(source, AL_PITCH, settings.Pitch);
    // The listener looks along negative z. Pan 0 gives (0, 0, -1), straight ahead; pan 1 gives an
    // angle of PI / 2 and so (1, 0, 0), wholly right.
    alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
    // A stream loops by decoding its start again.
    alSourcei(source, AL_LOOPING, loop && !stream ? AL_TRUE : AL_FALSE);
}

std::optional<double> SoundVoice::Position() const {
    if (SourceValue(AL_SOURCE_STATE) != AL_PLAYING) {
        return std::nullopt;
    }
    std::int64_t frame = SourceValue(AL_SAMPLE_OFFSET);
    if (stream) {
        // For a queue the offset counts from the oldest buffer still in it, so the start and the
        // buffers already removed are added. With a start at 1000, 2 buffers played and an offset
        // of 500, that is 1000 + 8192 + 500 = 9692.
        frame += startFrame + std::int64_t{buffersPlayed} * STREAM_BUFFER_FRAMES;
    }
    return static_cast<double>(frame % clip->Format().Frames) / clip->Format().Rate;
}

void SoundVoice::Release() {
    alSourcef(source, AL_GAIN, 0.0f);
    // The clip is held until the fade is over, so the device cannot lend this voice out meanwhile.
    releaseSecondsLeft = RELEASE_SECONDS;
}

void SoundVoice::Update(float realSeconds) {
    if (IsFree()) {
        return;
    }
    if (releaseSecondsLeft) {
        if (*releaseSecondsLeft <= 0.0f) {
            Free();
        } else {
            *releaseSecondsLeft -= realSeconds;
        }
    } else if (stream) {
        FeedStream();
    } else if (!started) {
        alSourcePlay(source);
        started = true;
    }
}

void SoundVoice::Take(std::shared_ptr<const SoundClip> played, double position) {
    clip = std::move(played);
    // A position at the very end falls on the last frame: 2 s into a clip of 88200 frames at 44100
    // gives 88199, not 88200.
    startFrame = Clamp(RoundToInt(position * clip->Format().Rate), 0, clip->Format().Frames - 1);
    started = false;
}

void SoundVoice::Free() {
    // The source must be stopped before its buffers can be detached, and they must be detached
    // before they can be deleted.
    alSourceStop(source);
    alSourceRewind(source);
    alSourcei(source, AL_BUFFER, AL_NONE);
    if (stream) {
        alDeleteBuffers(STREAM_BUFFER_COUNT, streamBuffers.data());
    }
    releaseSecondsLeft.reset();
    stream.reset();
    clip.reset();
}

void SoundVoice::FeedStream() {
    // Read first: a source that runs dry after this line is restarted at the next update, with its queue emptied.
    const bool isSilent = SourceValue(AL_SOURCE_STATE) != AL_PLAYING;
    for (int played = SourceValue(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        ++buffersPlayed;
    }
    for (int i = 0; i < BUFFERS_DECODED_PER_FRAME; ++i) {
        if (!QueueNextBuffer()) {
            break;
        }
    }
    // An unlooped stream that has played out has nothing queued, so it stays silent.
    if (isSilent && buffersQueued > buffersPlayed) {
        alSourcePlay(source);
    }
}

bool SoundVoice::QueueNextBuffer() {
    if (buffersQueued - buffersPlayed == STREAM_BUFFER_COUNT) {
        return false;
    }
    std::array<std::int16_t, STREAM_BUFFER_FRAMES * 2> storage;
    const std::span samples = std::span(storage).first(STREAM_BUFFER_FRAMES * clip->Format().Channels);
    std::size_t filled = stream->Read(samples);
    // A buffer that spans the loop point is filled from both ends, which leaves no gap. If a
    // stereo clip has 1000 frames left, 2000 samples come from its end and 6192 from its start.
    if (loop && filled < samples.size()) {
        stream->Seek(0);
        filled += stream->Read(samples.subspan(filled));
    }
    if (filled == 0) {
        return false;
    }
    // Buffers are played in ring order, so the slot reached here is the one unqueued longest ago:
    // number 16 reuses slot 0, which the check for a full ring has shown to be free.
    const ALuint buffer = streamBuffers[buffersQueued % STREAM_BUFFER_COUNT];
    FillSoundBuffer(buffer, clip->Format(), samples.first(filled));
    alSourceQueueBuffers(source, 1, &buffer);
    ++buffersQueued;
    return true;
}

int SoundVoice::SourceValue(int property) const {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

void FillSoundBuffer(unsigned buffer, const SoundFormat& format, std::span<const std::int16_t> samples) {
    const ALenum layout = format.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, layout, samples.data(), static_cast<ALsizei>(samples.size_bytes()), format.Rate);
}

}  // namespace vallundo
