/*
 * Plays the active emitters through one device, or mixes them into a tape in memory. UseSpeakers
 * and StartRecording each drop the previous device and tape before they open a new device. In a
 * frame, BeginFrame extends the tape and advances the emitters, then Submit hands them the device
 * and the listener. Without a device the emitters still advance and are given null, so the game
 * runs on in silence.
 */
#include "engine/sound/sound.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_emitter.h"

namespace vallundo {
namespace {

struct Tape {
    std::vector<std::int16_t> Samples;
    double Seconds = 0.0;
};

/// The canonical header of a 16-bit WAV file, on a little-endian machine.
struct WavHeader {
    // The 44 bytes of this header less the 8 of Riff and RiffSize.
    static constexpr std::uint32_t BYTES_AFTER_RIFF_SIZE = 36;

    explicit WavHeader(std::uint32_t dataBytes) : RiffSize(BYTES_AFTER_RIFF_SIZE + dataBytes), DataSize(dataBytes) {}

    // SaveRecording writes the struct's bytes as they lie, so the order and sizes of the members
    // are the file format. Rate and Channels must also come before the values computed from them.
    char Riff[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t RiffSize;
    char WaveFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    // The bytes from IntegerSamples through BitsPerSample: 2 + 2 + 4 + 4 + 2 + 2.
    std::uint32_t FormatSize = 16;
    std::uint16_t IntegerSamples = 1;
    std::uint16_t Channels = SoundDevice::MIX_CHANNELS;
    std::uint32_t Rate = SoundDevice::MIX_RATE;
    std::uint32_t BytesPerSecond = Rate * Channels * sizeof(std::int16_t);
    std::uint16_t BytesPerFrame = Channels * sizeof(std::int16_t);
    std::uint16_t BitsPerSample = 16;
    char Data[4] = {'d', 'a', 't', 'a'};
    std::uint32_t DataSize;
};

// Not owned, so an emitter must be removed before it is freed.
std::vector<SoundEmitter*> emitters;  ///< The active ones.
std::unique_ptr<SoundDevice> device;
// Set only together with a device, which Record relies on.
std::optional<Tape> tape;

void Record(double seconds) {
    tape->Seconds += seconds;
    const std::size_t recorded = tape->Samples.size();
    // Rounds the total time, not each step, so errors do not add up. Steps of 0.4 sample frames
    // give lengths of 0, 1, 1 and 2, where rounding each step would stay at 0. Channels are
    // multiplied in afterwards, to keep frames whole.
    tape->Samples.resize(std::llround(tape->Seconds * SoundDevice::MIX_RATE) * SoundDevice::MIX_CHANNELS);
    device->Mix(std::span(tape->Samples).subspan(recorded));
}

}  // namespace

Transform* Sound::Listener() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? &camera->GetTransform() : nullptr;
}

void Sound::UseSpeakers() {
    Reset();
    Result<std::unique_ptr<SoundDevice>> opened = SoundDevice::OpenSpeakers();
    if (!opened) {
        Log::Info("Playing without sound: {}", opened.Error().Message);
        return;
    }
    device = std::move(*opened);
}

Status Sound::StartRecording() {
    Reset();
    Result<std::unique_ptr<SoundDevice>> opened = SoundDevice::OpenMemory();
    if (!opened) {
        return Fail("Cannot record sound: {}", opened.Error().Message);
    }
    device = std::move(*opened);
    tape = Tape();
    return {};
}

// The span holds until the tape next grows or is reset. It is empty when nothing is recorded.
std::span<const std::int16_t> Sound::Recording() {
    return tape ? std::span(tape->Samples) : std::span<std::int16_t>();
}

Status Sound::SaveRecording(const std::string& file) {
    const std::span<const std::int16_t> samples = Recording();
    const WavHeader header(static_cast<std::uint32_t>(samples.size_bytes()));
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(&header), sizeof(header));
    stream.write(reinterpret_cast<const char*>(samples.data()), header.DataSize);
    // A stream stays failed after an error, so this one test also covers the opening and both
    // writes.
    if (!stream.flush()) {
        return Fail("{}: cannot be written", file);
    }
    return {};
}

void Sound::Reset() {
    for (SoundEmitter* emitter : emitters) {
        // Voices are given back while their device still exists. The emitters stay listed and go
        // on with the next device.
        emitter->ReleaseVoice();
    }
    device.reset();
    tape.reset();
}

void Sound::BeginFrame(double realSeconds) {
    if (tape) {
        // Comes before the emitters advance, so the elapsed time is mixed from what the last
        // Submit set up.
        Record(realSeconds);
    }
    for (SoundEmitter* emitter : emitters) {
        emitter->Advance(realSeconds);
    }
}

void Sound::Submit() {
    const Transform* listener = Listener();
    for (SoundEmitter* emitter : emitters) {
        emitter->Submit(device.get(), listener);
    }
    if (device) {
        device->Update(Time::RealDeltaTime());
    }
}

void Sound::Add(SoundEmitter& emitter) {
    emitters.push_back(&emitter);
}

void Sound::Remove(SoundEmitter& emitter) {
    std::erase(emitters, &emitter);
}

}  // namespace vallundo
