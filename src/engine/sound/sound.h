#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/base/result.h"

namespace vallundo {

class SoundEmitter;
class Transform;

/// Runs the emitters and decides where they are heard: nowhere (at first), on the speakers, or in a recording.
class Sound {
public:
    /// The player's ears: the main camera. Null when there is none; distance and direction then do not count.
    static Transform* Listener();

    /// Having no sound device is no error: it is logged once and the game runs silent.
    static void UseSpeakers();

    /// From now on each frame adds its length of the mix to a recording in memory.
    static Status StartRecording();
    /// Left and right samples in turn, at SoundDevice::MIX_RATE.
    static std::span<const std::int16_t> Recording();
    /// As a WAV file.
    static Status SaveRecording(const std::string& file);

    /// Closes the device and drops the recording.
    static void Reset();

private:
    friend class FrameLoop;
    friend class SoundEmitter;

    /// Moves every clip on by the time since the last frame.
    static void BeginFrame(double realSeconds);
    /// Makes heard what this frame did to the emitters.
    static void Submit();

    static void Add(SoundEmitter& emitter);
    static void Remove(SoundEmitter& emitter);
};

}  // namespace vallundo
