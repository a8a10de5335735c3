/*
 * Advances the active players, writing each one's pose and then raising the events its time has
 * passed. Event handlers may call Play or Stop on the very player that is raising, so Update gives
 * up its step as soon as RaiseEventsUpTo reports a change. A clip that ends hands over to the
 * queue.
 */
#include "engine/animation/clip_player.h"

#include "engine/base/log.h"
#include "engine/scene/active_list.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

ActiveList<ClipPlayer> players;

}  // namespace

REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::Describe(Fields& fields) {
    fields.Add("Clips", Clips);
    fields.Add("DefaultClip", DefaultClip);
    fields.Add("PlayOnActivate", PlayOnActivate);
    fields.Add("Loop", Loop);
    fields.Add("Speed", Speed);
}

bool ClipPlayer::Play(std::string_view name) {
    const std::shared_ptr<const AnimationClip> next = FindClip(name);
    if (!next) {
        Log::Error("{} has no clip '{}'.", ToString(), name);
        return false;
    }
    // Reached only with a known name: a wrong one leaves the queue, the pause and the running clip
    // alone.
    queue.clear();
    paused = false;
    if (!IsPlaying(name)) {
        Start(next);
    }
    return true;
}

bool ClipPlayer::Play() {
    const bool takeFirst = DefaultClip.empty() && !Clips.empty() && Clips.front();
    return Play(takeFirst ? Clips.front()->Name : DefaultClip);
}

void ClipPlayer::PlayQueued(std::string_view name) {
    if (playing && FindClip(name)) {
        queue.push_back(FindClip(name));
    } else {
        Play(name);
    }
}

void ClipPlayer::Stop() {
    playing = false;
    queue.clear();
}

void ClipPlayer::SetClipTime(float seconds) {
    time = seconds;
    if (clip) {
        // Needs events sorted by time. One exactly at the new time is still to come: with events
        // at 0.2 and 0.5, a jump to 0.5 makes the second the next.
        nextEvent =
            std::ranges::lower_bound(clip->Events, time, {}, &AnimationClip::Event::Time) - clip->Events.begin();
    }
}

void ClipPlayer::Sample() {
    // Start makes one binding per track, in the same order; before any start there are none, so
    // the null clip is not touched.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        bindings[i].Write(clip->Tracks[i].Sample(time));
    }
}

std::shared_ptr<const AnimationClip> ClipPlayer::FindClip(std::string_view name) const {
    const auto found = std::ranges::find_if(Clips, [name](const auto& other) { return other && other->Name == name; });
    return found != Clips.end() ? *found : nullptr;
}

float ClipPlayer::ClipLength(std::string_view name) const {
    const std::shared_ptr<const AnimationClip> found = FindClip(name);
    return found ? found->Length : 0.0f;
}

void ClipPlayer::UpdateAll() {
    players.ForEach([](ClipPlayer& player) { player.Update(); });
}

void ClipPlayer::OnActivated() {
    players.Add(*this);
    if (PlayOnActivate && !playing) {
        Play();
    }
}

void ClipPlayer::OnDeactivated() {
    players.Remove(*this);
    Stop();
}

void ClipPlayer::Start(std::shared_ptr<const AnimationClip> next) {
    clip = std::move(next);
    bindings.clear();
    for (const AnimationClip::Track& track : clip->Tracks) {
        bindings.emplace_back(Object(), track.Drives);
    }
    SetClipTime(0.0f);
    playing = true;
    ++startCount;
}

void ClipPlayer::Update() {
    if (!playing || paused) {
        return;
    }
    time += Time::DeltaTime() * Speed;
    const bool loops = (Loop || clip->Loop) && clip->Length > 0.0f;
    // Raises the rest of this round before wrapping. At length 1, a time of 1.05 first raises
    // events up to 1, then goes on from 0.05 with the first event next.
    if (loops && time >= clip->Length) {
        if (!RaiseEventsUpTo(clip->Length)) {
            return;
        }
        time = Repeat(time, clip->Length);
        nextEvent = 0;
    }
    Sample();
    // A looping clip was wrapped below its length above and leaves here, so clips queued behind it
    // wait while it loops.
    if (!RaiseEventsUpTo(time) || time < clip->Length) {
        return;
    }
    playing = false;
    if (!queue.empty()) {
        // The time left over goes to the next clip, so that a chain keeps in step with a single long clip.
        const float leftOver = time - clip->Length;
        Start(queue.front());
        queue.erase(queue.begin());
        // Set directly, not by SetClipTime, so events within the left-over time are still raised
        // at the next update.
        time = leftOver;
    }
}

bool ClipPlayer::RaiseEventsUpTo(float seconds) {
    // Keeps the clip alive while a handler replaces it, as event refers into it. The start count
    // reveals a restart even of the same clip.
    const std::shared_ptr<const AnimationClip> raising = clip;
    const int startsBefore = startCount;
    while (nextEvent < raising->Events.size() && raising->Events[nextEvent].Time <= seconds) {
        const AnimationClip::Event& event = raising->Events[nextEvent++];
        Object().ForEachComponent([&event](Component& component) { component.OnClipEvent(event.Name, event.Value); });
        if (!playing || startCount != startsBefore) {
            return false;
        }
    }
    return true;
}

}  // namespace vallundo
