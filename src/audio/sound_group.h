#pragma once

#include <span>
#include <vector>

#include "audio/sound_channel.h"

namespace vallundo {

class SceneObject;

/// A fixed number of channels with one volume.
class SoundGroup {
public:
    /// Makes an object with an emitter below `parent` for each channel.
    SoundGroup(SceneObject& parent, int channelsCount);

    /// 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);

    /// Null when the request names no sound, the group is paused, or no channel can be had.
    SoundChannel* Play(const SoundRequest& request);

    void Stop(const SoundProp* sound);
    void StopAll();
    /// The same as StopAll.
    void Clear() { StopAll(); }
    /// A paused group refuses new sounds.
    void PauseAll();
    void ResumeAll();
    void FadeOutAll(float seconds);

    /// Paused and fading sounds count for these two.
    bool IsPlaying() const;
    bool IsPlayingSound(const SoundProp* sound) const;
    /// The first that is neither paused nor fading.
    SoundChannel* GetFirstPlayingChannel();
    std::span<SoundChannel> GetChannels() { return channels; }

    void Update();

private:
    /// An idle channel, else one taken from a sound of lower priority, else of the same.
    SoundChannel* GetFreeChannel(const SoundProp& sound);

    template <class Test>
    SoundChannel* FindChannel(Test test);

    std::vector<SoundChannel> channels;
    float volume = 1.0f;
    bool paused = false;
};

}  // namespace vallundo
