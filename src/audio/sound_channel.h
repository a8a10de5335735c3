#pragma once

#include "engine/base/handler.h"
#include "engine/math/vector.h"

namespace vallundo {

class SoundEmitter;
class SoundProp;
class Transform;

using SoundManagerCallback = Handler<>;

/// What a channel is asked to play, and where.
struct SoundRequest {
    const SoundProp* Intro = nullptr;
    const SoundProp* Loop = nullptr;  ///< Follows the intro, if given.
    float IntroOffset = 0.0f;         ///< Seconds; an offset beyond the clip starts it from 0.
    SoundManagerCallback IntroFinished{};
    Vec3 Position = ZERO;
    Transform* TransformToFollow = nullptr;  ///< Overrides the position.
};

/// One emitter that plays one sound at a time, and the handle that callers get for their sound. Once that sound is
/// over the channel may carry another. It lives as long as its scene: keep it as a `Ref<SoundChannel>`.
/// Fades are linear and run on real time, also while the game or the channel is paused.
class SoundChannel : public Referable {
public:
    enum class SoundChannelMode { Idle, Playing, Paused, FadingOut, FadingIn };

    explicit SoundChannel(SoundEmitter& emitter);

    /// Does nothing when the intro has no clip.
    void Play(const SoundRequest& request);
    /// Drops the callbacks without running them.
    void Stop();
    void Pause();
    void Resume();
    /// Stops the sound at the fade's end. A section that is fading out never announces its own end.
    void FadeOut(float seconds, SoundManagerCallback completeCallback = {});
    /// Of a sound that has been started.
    void FadeIn(float seconds, SoundManagerCallback completeCallback = {});

    /// The group's volume, 0 to 1, which the sound's own volume and a fade multiply.
    float Volume() const { return volume; }
    void SetVolume(float value);
    /// Every new sound starts at 1.
    float Pitch() const;
    void SetPitch(float value);
    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    /// False while fading or paused.
    bool IsPlaying() const { return mode == SoundChannelMode::Playing; }
    bool Available() const { return mode == SoundChannelMode::Idle; }
    /// Null when idle.
    const SoundProp* PlayingSoundProp() const { return playingSoundProp; }
    /// False while it loops or someone waits for its end.
    bool CanBeReused() const;

    /// Once a frame; runs the callbacks that are due.
    void Update();

private:
    bool IsRunning() const { return mode != SoundChannelMode::Idle && mode != SoundChannelMode::Paused; }
    void StartSection(const SoundProp& section, float offset);
    void StartFade(SoundChannelMode fade, float seconds, SoundManagerCallback completeCallback);
    void SetFadeLevel(float level);
    void UpdateSections();
    bool HasIntroEnded() const;
    void UpdateFade();

    SoundChannelMode mode = SoundChannelMode::Idle;
    SoundChannelMode modePrevPause = SoundChannelMode::Idle;
    bool pausedMidClip = false;  ///< False when the clip ended in the very frame of the pause: it must not start anew.
    Ref<SoundEmitter> audio;
    Ref<Transform> transformToFollow;
    float volume = 0.0f;

    const SoundProp* playingSoundProp = nullptr;  ///< The intro, then the loop.
    const SoundProp* loop = nullptr;
    bool introPlayed = false;
    SoundManagerCallback introFinishedCallback;

    double fadeInitialTime = 0.0;  ///< Real time.
    float fadeDuration = 0.0f;
    SoundManagerCallback fadeCompleteCallback;
};

}  // namespace vallundo
