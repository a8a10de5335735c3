/*
 * Opens an OpenAL device, on the speakers or in memory, and lends out a fixed set of voices on it.
 * Start picks a free voice and feeds it in one of two ways: short clips from a buffer decoded once
 * and shared, long ones as a stream. Sounds begin, are fed and end in Update, so it has to run
 * every frame. The OpenAL context must outlive the voices and buffers, which the order of
 * destruction sees to.
 */
#include "engine/sound/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>

#include "engine/sound/sound_clip.h"
#include "engine/sound/sound_voice.h"

namespace vallundo {
namespace {

/// Longer clips are streamed.
constexpr float LONGEST_DECODED_SECONDS = 6.0f;
constexpr int MIXES_PER_SECOND = 100;

}  // namespace

struct SoundDevice::Connection {
    explicit Connection(ALCdevice* opened) : Device(opened) {}

    // OpenAL wants this order: a context is released before it is destroyed, and destroyed before
    // its device is closed. Either may be null after a failed opening.
    ~Connection() {
        if (Context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        if (Device != nullptr) {
            alcCloseDevice(Device);
        }
    }

    ALCdevice* Device;
    ALCcontext* Context = nullptr;
};

Result<std::unique_ptr<SoundDevice>> SoundDevice::OpenSpeakers() {
    // The library would otherwise complain of every sound system that it tries in vain.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    constexpr ALCint ATTRIBUTES[] = {ALC_REFRESH, MIXES_PER_SECOND, ALC_HRTF_SOFT, ALC_FALSE, 0};
    return Adopt(std::make_unique<Connection>(alcOpenDevice(nullptr)), ATTRIBUTES);
}

Result<std::unique_ptr<SoundDevice>> SoundDevice::OpenMemory() {
    constexpr ALCint ATTRIBUTES[] = {
        ALC_FREQUENCY, MIX_RATE, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0};
    return Adopt(std::make_unique<Connection>(alcLoopbackOpenDeviceSOFT(nullptr)), ATTRIBUTES);
}

// On both failures `opened` goes out of scope, and its destructor closes whatever had been opened.
Result<std::unique_ptr<SoundDevice>> SoundDevice::Adopt(std::unique_ptr<Connection> opened, const int* attributes) {
    if (opened->Device == nullptr) {
        return Fail("there is no sound device");
    }
    opened->Context = alcCreateContext(opened->Device, attributes);
    if (opened->Context == nullptr || alcMakeContextCurrent(opened->Context) == ALC_FALSE) {
        return Fail("the sound device does not start");
    }
    return std::unique_ptr<SoundDevice>(new SoundDevice(std::move(opened)));
}

SoundDevice::SoundDevice(std::unique_ptr<Connection> opened) : connection(std::move(opened)) {
    // Emitters work out their own roll-off.
    alDistanceModel(AL_NONE);
    for (int i = 0; i < VOICE_COUNT; ++i) {
        voices.push_back(std::make_unique<SoundVoice>());
    }
}

SoundDevice::~SoundDevice() {
    // Voices go first, because OpenAL does not delete a buffer that a source still uses. The
    // connection is a member, so it closes only after this body.
    voices.clear();
    for (const auto& [clip, buffer] : decoded) {
        alDeleteBuffers(1, &buffer);
    }
}

SoundVoice* SoundDevice::Start(const std::shared_ptr<const SoundClip>& clip, double position) {
    for (const std::unique_ptr<SoundVoice>& voice : voices) {
        if (!voice->IsFree()) {
            continue;
        }
        if (clip->Length() > LONGEST_DECODED_SECONDS) {
            voice->Stream(clip, position);
        } else {
            voice->Load(clip, DecodedBuffer(clip), position);
        }
        return voice.get();
    }
    return nullptr;
}

void SoundDevice::Update(float realSeconds) {
    for (const std::unique_ptr<SoundVoice>& voice : voices) {
        voice->Update(realSeconds);
    }
}

void SoundDevice::Mix(std::span<std::int16_t> samples) {
    // OpenAL counts frames here, not samples: 882 samples are 441 stereo frames, or 10 ms.
    alcRenderSamplesSOFT(connection->Device, samples.data(), static_cast<ALCsizei>(samples.size() / MIX_CHANNELS));
}

unsigned SoundDevice::DecodedBuffer(const std::shared_ptr<const SoundClip>& clip) {
    // The key shares ownership of the clip, so its address cannot be reused by another clip while
    // the buffer exists.
    const auto [entry, isNew] = decoded.try_emplace(clip);
    if (isNew) {
        alGenBuffers(1, &entry->second);
        FillSoundBuffer(entry->second, clip->Format(), clip->Decode());
    }
    return entry->second;
}

}  // namespace vallundo
