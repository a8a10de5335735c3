#include "engine/sound/sound_emitter.h"

#include "engine/scene/fields.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_clip.h"
#include "engine/sound/sound_device.h"

namespace vallundo {
namespace {

/// Seconds that the clock may differ from the mixer, which works in blocks, before it is set right.
constexpr double TOLERATED_DRIFT = 0.04;
constexpr float LOWEST_PITCH = 0.01f;
/// Even a sound straight to one side reaches the other ear a little.
constexpr float WIDEST_PAN = 0.6f;

/// Falls off more gently than sound in air, so that a rider at speed hears a trap in time.
float RollOff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) {
        return 1.0f;
    }
    return Square(InverseLerp(maxDistance, minDistance, distance));
}

}  // namespace

REGISTER_COMPONENT(SoundEmitter);

void SoundEmitter::Describe(Fields& fields) {
    fields.Add("Clip", clip);
    fields.Add("Loop", Loop);
    fields.Add("Volume", Volume);
    fields.Add("Pitch", Pitch);
    fields.Add("Pan", Pan);
    fields.Add("MinDistance", MinDistance);
    fields.Add("MaxDistance", MaxDistance);
    fields.Add("PlayOnActivation", PlayOnActivation);
}

void SoundEmitter::SetClip(std::shared_ptr<SoundClip> newClip) {
    Stop();
    clip = std::move(newClip);
}

void SoundEmitter::Play() {
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    if (playing) {
        Stop();
    }
    playing = true;
    submitted = false;
}

void SoundEmitter::Pause() {
    playing = false;
    ReleaseVoice();
}

void SoundEmitter::Stop() {
    Pause();
    position = 0.0;
}

void SoundEmitter::SetPlaybackPosition(float seconds) {
    position = Clamp(seconds, 0.0f, clip ? clip->Length() : 0.0f);
    ReleaseVoice();
}

void SoundEmitter::OnActivated() {
    Sound::Add(*this);
    if (PlayOnActivation) {
        Play();
    }
}

void SoundEmitter::OnDeactivated() {
    Stop();
    Sound::Remove(*this);
}

void SoundEmitter::Advance(double realSeconds) {
    if (!playing || !submitted) {
        return;
    }
    position += realSeconds * std::max(Pitch, LOWEST_PITCH);

    // After a stall the clock is ahead of what was heard.
    const std::optional<double> heard = voice != nullptr ? voice->Position() : std::nullopt;
    if (heard && std::abs(*heard - position) > TOLERATED_DRIFT) {
        position = *heard;
    }

    if (Loop) {
        position = std::fmod(position, clip->Length());
    } else if (position >= clip->Length()) {
        Stop();
    }
}

void SoundEmitter::Submit(SoundDevice* device, const Transform* listener) {
    submitted = true;
    if (playing && voice == nullptr && device != nullptr) {
        voice = device->Start(clip, position);
    }
    if (voice != nullptr) {
        voice->Apply(HeardFrom(listener));
    }
}

VoiceSettings SoundEmitter::HeardFrom(const Transform* listener) const {
    VoiceSettings settings{.Gain = Clamp01(Volume), .Pitch = std::max(Pitch, LOWEST_PITCH), .Pan = Pan, .Loop = Loop};
    if (listener != nullptr && clip->Format().Channels == 1) {
        const Vec3 offset = GetTransform().Position() - listener->Position();
        const float distance = Length(offset);
        // Within the minimum distance a sound closes in on the middle instead of leaping from ear to ear.
        const float sideways = Dot(offset, listener->Right()) / std::max({distance, MinDistance, TINY_LENGTH});
        settings.Gain *= RollOff(distance, MinDistance, MaxDistance);
        settings.Pan += WIDEST_PAN * sideways;
    }
    settings.Pan = Clamp(settings.Pan, -1.0f, 1.0f);
    return settings;
}

void SoundEmitter::ReleaseVoice() {
    if (voice != nullptr) {
        voice->Release();
        voice = nullptr;
    }
}

}  // namespace vallundo
