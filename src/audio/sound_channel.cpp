/*
 * Drives one SoundEmitter through an intro, an optional loop and linear fades. Play and the fade
 * methods only set up state; Update, called once a frame, notices that a section or fade has
 * ended, moves on and runs the callbacks. Outside a call, playingSoundProp is null exactly while
 * the mode is Idle, and the volume code relies on that. Callbacks may start a new sound on the
 * same channel, so they are taken out of their members first and run after the state has changed.
 */
#include "audio/sound_channel.h"

#include <utility>

#include "audio/sound_list.h"
#include "engine/scene/scene_object.h"
#include "engine/sound/sound_clip.h"
#include "engine/sound/sound_emitter.h"

namespace vallundo {

using enum SoundChannel::SoundChannelMode;

SoundChannel::SoundChannel(SoundEmitter& emitter) : audio(&emitter) {
    emitter.PlayOnActivation = false;
    emitter.SetEnabled(false);
}

void SoundChannel::Play(const SoundRequest& request) {
    // A refused request leaves the channel as it was.
    if (request.Intro == nullptr || !request.Intro->GetAudioClip() || !audio) {
        return;
    }
    transformToFollow = request.TransformToFollow;
    audio->GetTransform().SetPosition(transformToFollow ? transformToFollow->Position() : request.Position);
    loop = request.Loop;
    introFinishedCallback = request.IntroFinished;
    introPlayed = false;
    StartSection(*request.Intro, request.IntroOffset);
    mode = Playing;
}

void SoundChannel::Stop() {
    if (!audio) {
        return;
    }
    audio->SetClip(nullptr);
    audio->SetEnabled(false);
    mode = Idle;
    playingSoundProp = nullptr;
    loop = nullptr;
    transformToFollow = nullptr;
    introFinishedCallback = nullptr;
    fadeCompleteCallback = nullptr;
}

void SoundChannel::Pause() {
    if (!audio || !IsRunning()) {
        return;
    }
    // The mode is kept so that Resume can continue a fade. Its clock does not stop: a 2 second
    // fade paused at 0.5 for 5 seconds is complete at the first Update after Resume.
    modePrevPause = std::exchange(mode, Paused);
    pausedMidClip = audio->IsPlaying();
    audio->Pause();
}

void SoundChannel::Resume() {
    if (!audio || mode != Paused) {
        return;
    }
    mode = modePrevPause;
    if (pausedMidClip) {
        audio->Play();
    }
}

void SoundChannel::FadeOut(float seconds, SoundManagerCallback completeCallback) {
    StartFade(FadingOut, seconds, std::move(completeCallback));
}

void SoundChannel::FadeIn(float seconds, SoundManagerCallback completeCallback) {
    StartFade(FadingIn, seconds, std::move(completeCallback));
}

void SoundChannel::SetVolume(float value) {
    volume = value;
    // An idle channel has no sound whose gain could be read, and a running fade picks up the new
    // volume at its next step.
    if (audio && (mode == Playing || mode == Paused)) {
        SetFadeLevel(1.0f);
    }
}

float SoundChannel::Pitch() const {
    return audio ? audio->Pitch : 1.0f;
}

void SoundChannel::SetPitch(float value) {
    if (audio) {
        audio->Pitch = value;
    }
}

float SoundChannel::Time() const {
    return audio ? audio->PlaybackPosition() : 0.0f;
}

void SoundChannel::SetTime(float seconds) {
    if (audio) {
        audio->SetPlaybackPosition(seconds);
    }
}

bool SoundChannel::CanBeReused() const {
    return playingSoundProp == nullptr || (!playingSoundProp->loop && !introFinishedCallback && !fadeCompleteCallback);
}

void SoundChannel::Update() {
    if (!audio || !IsRunning()) {
        return;
    }
    if (transformToFollow) {
        audio->GetTransform().SetPosition(transformToFollow->Position());
    }
    // Before the fade: a sound that ends here leaves the mode Idle and its fade is skipped, while
    // a loop that starts here at full level is set back to the fade's level in the same frame.
    UpdateSections();
    if (mode == FadingOut || mode == FadingIn) {
        UpdateFade();
    }
}

void SoundChannel::StartSection(const SoundProp& section, float offset) {
    // Set first, since SetFadeLevel reads the gain through it.
    playingSoundProp = &section;
    const std::shared_ptr<SoundClip>& clip = section.GetAudioClip();
    audio->SetEnabled(true);
    audio->SetClip(clip);
    audio->Loop = section.loop;
    audio->Pitch = 1.0f;
    audio->MinDistance = section.minDistance;
    audio->MaxDistance = section.maxDistance;
    SetFadeLevel(1.0f);
    audio->SetPlaybackPosition(clip && offset < clip->Length() ? offset : 0.0f);
    audio->Play();
}

void SoundChannel::StartFade(SoundChannelMode fade, float seconds, SoundManagerCallback completeCallback) {
    if (!audio || mode == Idle) {
        return;
    }
    if (fade == FadingOut) {
        introFinishedCallback = nullptr;
    }
    mode = fade;
    fadeDuration = seconds;
    fadeInitialTime = Time::PreciseRealTime();
    fadeCompleteCallback = std::move(completeCallback);
    // Applied at once, so that a fade-in is silent from this moment and not only from the next
    // Update.
    SetFadeLevel(fade == FadingIn ? 0.0f : 1.0f);
}

void SoundChannel::SetFadeLevel(float level) {
    // A volume of 0.5, a gain of 0.8 and a level of 0.5 give 0.2.
    audio->Volume = volume * playingSoundProp->Gain() * level;
}

void SoundChannel::UpdateSections() {
    if (!introPlayed && HasIntroEnded()) {
        introPlayed = true;
        // Taken out now because Stop would drop it and a new sound started by it may set another.
        const SoundManagerCallback finished = std::exchange(introFinishedCallback, nullptr);
        if (loop == nullptr) {
            Stop();
        } else {
            StartSection(*loop, 0.0f);
        }
        // It may start a new sound on this very channel.
        finished();
    }
    // Ends a loop section that does not itself repeat. The emitter and mode are tested again
    // because the callback may have changed them.
    if (audio && IsRunning() && !audio->IsPlaying()) {
        Stop();
    }
}

bool SoundChannel::HasIntroEnded() const {
    const float cut = playingSoundProp->duration;
    // With a duration of 30, a 32 second clip ends at the first Update that finds it at 30 or
    // later; a clip that stops sooner ends then.
    return !audio->IsPlaying() || (cut != 0.0f && audio->PlaybackPosition() >= cut);
}

void SoundChannel::UpdateFade() {
    const float elapsed = static_cast<float>(Time::PreciseRealTime() - fadeInitialTime);
    // A duration of 0 fails this test at once, so the division never sees it.
    if (elapsed < fadeDuration) {
        const float progress = elapsed / fadeDuration;
        SetFadeLevel(mode == FadingIn ? progress : 1.0f - progress);
        return;
    }

    // Saved before Stop, which clears the member.
    const SoundManagerCallback complete = std::exchange(fadeCompleteCallback, nullptr);
    if (mode == FadingIn) {
        SetFadeLevel(1.0f);
        mode = Playing;
    } else {
        Stop();
    }
    complete();
}

}  // namespace vallundo
