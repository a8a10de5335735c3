#pragma once

#include "engine/animation/binding.h"

namespace vallundo {

/// Plays one clip at a time on its object, on game time, and calls the clip's events. Being switched off stops it
/// and clears the queue.
class ClipPlayer final : public Component {
public:
    std::vector<std::shared_ptr<AnimationClip>> Clips;  ///< What can be played, by the clips' names.
    std::string DefaultClip;                            ///< The first clip when empty.
    bool PlayOnActivate = false;
    bool Loop = false;   ///< Repeats every clip, as a model's clips never do by themselves.
    float Speed = 1.0f;  ///< Not negative.

    void Describe(Fields& fields) override;

    /// Starts the clip and clears the queue; one that is playing already goes on. The pose follows at the next update
    /// or Sample. An unknown name is logged and answers false.
    bool Play(std::string_view name);
    bool Play();
    /// Plays it when all before it have ended.
    void PlayQueued(std::string_view name);
    /// Leaves the pose as it is.
    void Stop();

    /// Also while paused.
    bool IsPlaying() const { return playing; }
    bool IsPlaying(std::string_view name) const { return playing && clip->Name == name; }
    /// Holds the time still. Play lets it go again.
    void SetPaused(bool on) { paused = on; }

    /// Seconds into the last clip that was started; at or past its length once it has ended.
    float ClipTime() const { return time; }
    /// Jumps, without the events between.
    void SetClipTime(float seconds);
    /// Writes the pose for the present time now.
    void Sample();

    /// Null for an unknown name.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    /// 0 for an unknown name.
    float ClipLength(std::string_view name) const;

    static void UpdateAll();

private:
    void OnActivated() override;
    void OnDeactivated() override;

    void Start(std::shared_ptr<const AnimationClip> next);
    void Update();
    /// False when an event has started or stopped a clip.
    bool RaiseEventsUpTo(float seconds);

    std::shared_ptr<const AnimationClip> clip;
    std::vector<Binding> bindings;  ///< One for each of the clip's tracks.
    std::vector<std::shared_ptr<const AnimationClip>> queue;
    float time = 0.0f;
    std::size_t nextEvent = 0;
    int startCount = 0;
    bool playing = false;
    bool paused = false;
};

}  // namespace vallundo
