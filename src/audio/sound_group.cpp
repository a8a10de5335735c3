/*
 * Spreads sounds over a fixed set of channels and applies volume, pause, stop and fade to all of
 * them. Play looks for a channel through GetFreeChannel, which may end a less important sound to
 * get one, and Update passes the frame on to the channels, whose callbacks may call back into the
 * group.
 */
#include "audio/sound_group.h"

#include "audio/sound_list.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/sound/sound_emitter.h"

namespace vallundo {

template <class Test>
SoundChannel* SoundGroup::FindChannel(Test test) {
    // Takes the first match in channel order; the test may be a lambda or a pointer to a member
    // function.
    const auto found = std::ranges::find_if(channels, test);
    return found != channels.end() ? &*found : nullptr;
}

SoundGroup::SoundGroup(SceneObject& parent, int channelsCount) {
    // The vector is filled only here. Callers hold pointers to its elements, so it must not grow
    // later.
    channels.reserve(channelsCount);
    for (int i = 0; i < channelsCount; ++i) {
        SceneObject& object = CreateObject(fmt::format("Channel {}", i), &parent.GetTransform());
        channels.emplace_back(object.AddComponent<SoundEmitter>());
    }
}

void SoundGroup::SetVolume(float value) {
    volume = value;
    // A channel begins with volume 0 and stays silent until this has been called.
    for (SoundChannel& channel : channels) {
        channel.SetVolume(value);
    }
}

SoundChannel* SoundGroup::Play(const SoundRequest& request) {
    if (request.Intro == nullptr || paused) {
        return nullptr;
    }
    SoundChannel* channel = GetFreeChannel(*request.Intro);
    // A sound without a clip still returns its channel, which then stays idle.
    if (channel != nullptr) {
        channel->Play(request);
    }
    return channel;
}

void SoundGroup::Stop(const SoundProp* sound) {
    for (SoundChannel& channel : channels) {
        // Stops each channel that carries the sound; null matches only idle ones, for which this
        // changes nothing.
        if (channel.PlayingSoundProp() == sound) {
            channel.Stop();
        }
    }
}

void SoundGroup::StopAll() {
    std::ranges::for_each(channels, &SoundChannel::Stop);
}

void SoundGroup::PauseAll() {
    paused = true;
    std::ranges::for_each(channels, &SoundChannel::Pause);
}

void SoundGroup::ResumeAll() {
    paused = false;
    std::ranges::for_each(channels, &SoundChannel::Resume);
}

void SoundGroup::FadeOutAll(float seconds) {
    for (SoundChannel& channel : channels) {
        channel.FadeOut(seconds);
    }
}

bool SoundGroup::IsPlaying() const {
    return !std::ranges::all_of(channels, &SoundChannel::Available);
}

bool SoundGroup::IsPlayingSound(const SoundProp* sound) const {
    // Idle channels carry a null sound, so without the first test a null argument would count as
    // playing.
    return sound != nullptr && std::ranges::count(channels, sound, &SoundChannel::PlayingSoundProp) > 0;
}

SoundChannel* SoundGroup::GetFirstPlayingChannel() {
    return FindChannel(&SoundChannel::IsPlaying);
}

void SoundGroup::Update() {
    std::ranges::for_each(channels, &SoundChannel::Update);
}

SoundChannel* SoundGroup::GetFreeChannel(const SoundProp& sound) {
    if (SoundChannel* idle = FindChannel(&SoundChannel::Available)) {
        return idle;
    }

    // No channel is idle at this point, so PlayingSoundProp is not null in either test.
    const auto playsLesser = [&sound](const SoundChannel& channel) {
        return channel.CanBeReused() && channel.PlayingSoundProp()->priority < sound.priority;
    };
    if (SoundChannel* lesser = FindChannel(playsLesser)) {
        Log::Info("Returning a used channel");
        // No callback is lost by this: CanBeReused has ruled out channels that hold one.
        lesser->Stop();
        return lesser;
    }

    // Tried only after the whole group was searched for a lower priority. If all channels play
    // PRI_MED sounds that can be reused, a PRI_MED request takes the first of them and a PRI_LOW
    // request gets null.
    const auto playsEqual = [&sound](const SoundChannel& channel) {
        return channel.CanBeReused() && channel.PlayingSoundProp()->priority == sound.priority;
    };
    if (SoundChannel* equal = FindChannel(playsEqual)) {
        Log::Info("Returning a used channel2");
        equal->Stop();
        return equal;
    }
    return nullptr;
}

}  // namespace vallundo
