#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/result.h"

namespace vallundo {

class SoundClip;
class SoundVoice;

/// The mixer and where it plays to. At most one is open; without one, emitters run on the clock alone.
class SoundDevice {
public:
    /// The format of a mix in memory: interleaved left and right samples.
    static constexpr int MIX_RATE = 44100;
    static constexpr int MIX_CHANNELS = 2;
    static constexpr int VOICE_COUNT = 48;

    static Result<std::unique_ptr<SoundDevice>> OpenSpeakers();
    /// A device that mixes only when `Mix` asks.
    static Result<std::unique_ptr<SoundDevice>> OpenMemory();
    ~SoundDevice();

    /// Starts the clip `position` seconds in. Null when every voice is busy. Hand the voice back with its `Release`.
    SoundVoice* Start(const std::shared_ptr<const SoundClip>& clip, double position);
    /// Once a frame: keeps streams fed and frees the voices that have faded.
    void Update(float realSeconds);

    /// Fills `samples` with what is heard next. Only for a device from `OpenMemory`.
    void Mix(std::span<std::int16_t> samples);

private:
    struct Connection;

    explicit SoundDevice(std::unique_ptr<Connection> opened);
    static Result<std::unique_ptr<SoundDevice>> Adopt(std::unique_ptr<Connection> opened, const int* attributes);
    unsigned DecodedBuffer(const std::shared_ptr<const SoundClip>& clip);

    std::unique_ptr<Connection> connection;
    std::vector<std::unique_ptr<SoundVoice>> voices;
    /// Short clips are decoded at their first play and kept.
    std::unordered_map<std::shared_ptr<const SoundClip>, unsigned> decoded;
};

}  // namespace vallundo
