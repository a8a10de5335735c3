#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/sound/sound_voice.h"

namespace vallundo {

class SoundClip;
class SoundDevice;

/// Plays a clip from its object's place. It runs on real time, whatever the time scale, and behaves the same with no
/// sound device. It stops when it is deactivated. Stereo clips are heard as they are, wherever the emitter is.
class SoundEmitter final : public Component {
public:
    /// The fields take effect within the frame, also while playing.
    bool Loop = false;
    float Volume = 1.0f;         ///< 0 to 1.
    float Pitch = 1.0f;          ///< Playback speed.
    float Pan = 0.0f;            ///< -1 left to 1 right, on top of where the listener finds it.
    float MinDistance = 5.0f;    ///< Metres within which it is at full volume.
    float MaxDistance = 100.0f;  ///< Metres beyond which it is silent.
    bool PlayOnActivation = false;

    void Describe(Fields& fields) override;

    const std::shared_ptr<SoundClip>& Clip() const { return clip; }
    /// Stops what plays.
    void SetClip(std::shared_ptr<SoundClip> newClip);

    /// Goes on after `Pause` or from a position that was set; restarts a clip that is playing. Does nothing without a
    /// clip, or while the emitter is not active and enabled.
    void Play();
    void Pause();
    /// Also rewinds.
    void Stop();
    /// True straight after `Play`; false while paused and once the clip has ended.
    bool IsPlaying() const { return playing; }

    /// Seconds into the clip.
    float PlaybackPosition() const { return static_cast<float>(position); }
    void SetPlaybackPosition(float seconds);

private:
    friend class Sound;

    void OnActivated() override;
    void OnDeactivated() override;

    void Advance(double realSeconds);
    /// Takes a voice if it needs one, and tells it how to sound. Either argument may be null.
    void Submit(SoundDevice* device, const Transform* listener);
    VoiceSettings HeardFrom(const Transform* listener) const;
    void ReleaseVoice();

    std::shared_ptr<SoundClip> clip;
    double position = 0.0;
    bool playing = false;
    bool submitted = false;  ///< The clock waits for this, or a sound started between frames would lose its attack.
    SoundVoice* voice = nullptr;  ///< Lent by the device while the emitter plays.
};

}  // namespace vallundo
