#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/sound/vorbis.h"

namespace vallundo {

class SoundClip;

/// How a voice is heard at this moment.
struct VoiceSettings {
    float Gain = 1.0f;
    float Pitch = 1.0f;
    float Pan = 0.0f;  ///< -1 left to 1 right; stereo clips ignore it.
    bool Loop = false;
};

/// One input of the mixer, lent by the SoundDevice to an emitter for one unbroken stretch of playback.
class SoundVoice {
public:
    SoundVoice();
    ~SoundVoice();
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    bool IsFree() const { return !clip; }
    /// Both take a position in seconds; the sound begins at the next `Update`.
    void Load(std::shared_ptr<const SoundClip> played, unsigned decodedBuffer, double position);
    void Stream(std::shared_ptr<const SoundClip> played, double position);

    void Apply(const VoiceSettings& settings);
    /// Seconds into the clip that the mixer has reached; none when it is not playing this voice.
    std::optional<double> Position() const;
    /// Ends the sound with a fade of a few milliseconds, since a hard stop clicks. The voice then frees itself.
    void Release();

    void Update(float realSeconds);

private:
    /// Together about 1.5 s: music rides out a stall of that length.
    static constexpr int STREAM_BUFFER_COUNT = 16;
    static constexpr int STREAM_BUFFER_FRAMES = 4096;

    void Take(std::shared_ptr<const SoundClip> played, double position);
    void Free();
    void FeedStream();
    bool QueueNextBuffer();
    int SourceValue(int property) const;

    unsigned source = 0;
    std::shared_ptr<const SoundClip> clip;
    bool loop = false;
    bool started = false;
    std::optional<float> releaseSecondsLeft;

    std::optional<VorbisDecoder> stream;
    std::array<unsigned, STREAM_BUFFER_COUNT> streamBuffers{};
    int startFrame = 0;
    int buffersQueued = 0;  ///< Both since the stream began.
    int buffersPlayed = 0;
};

/// Hands interleaved samples to the mixer's buffer of that name.
void FillSoundBuffer(unsigned buffer, const SoundFormat& format, std::span<const std::int16_t> samples);

}  // namespace vallundo
