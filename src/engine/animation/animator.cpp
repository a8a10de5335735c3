/*
 * Plays a graph of states, each with its clips, on the properties of an object. UpdateAll advances
 * the active animators; one Update binds the targets if needed, follows at most one transition,
 * moves the playhead and writes the blended pose. The bindings, restPose, pose and fadeStartPose
 * run parallel to the graph's Targets, so an index means the same target in all of them. A graph
 * that is already bound has to be replaced through SetGraph, which undoes the old one's effect
 * first.
 */
#include "engine/animation/animator.h"

#include "engine/scene/active_list.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

/// What a state with no clip, or a single pose, counts as.
constexpr float SHORTEST_CLIP = 0.01f;

ActiveList<Animator> animators;

bool Holds(const AnimatorGraph::Condition& condition, float value) {
    switch (condition.Test) {
        case AnimatorGraph::Comparison::Equal:
            return value == condition.Value;
        case AnimatorGraph::Comparison::NotEqual:
            return value != condition.Value;
        case AnimatorGraph::Comparison::Less:
            return value < condition.Value;
        case AnimatorGraph::Comparison::Greater:
            break;
    }
    return value > condition.Value;
}

float LengthOf(const AnimatorGraph::Motion* motion) {
    // Never 0, because Update divides by it, and a clip with a single pose can have a length of 0.
    return motion != nullptr ? std::max(motion->Clip->Length, SHORTEST_CLIP) : SHORTEST_CLIP;
}

}  // namespace

REGISTER_COMPONENT(Animator);

void Animator::Describe(Fields& fields) {
    fields.Add("Graph", graph);
    fields.Add("Speed", Speed);
    fields.Add("UsesRealTime", UsesRealTime);
}

void Animator::SetGraph(std::shared_ptr<AnimatorGraph> newGraph) {
    // Gives the old graph's targets back the values they had when bound, or the last animated pose
    // would stick. It needs the old lists, so it must come before they are cleared.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        bindings[i].Write(restPose[i]);
    }
    graph = std::move(newGraph);
    parameters.clear();
    bindings.clear();
    restPose.clear();
    Enter(0, 0.0f);
}

void Animator::SetFloat(std::string_view name, float value) {
    const std::optional<int> index = graph ? graph->FindParameter(name) : std::nullopt;
    if (!index) {
        return;
    }
    // The first set fills in all defaults at once, so the list is either empty or complete, and
    // Parameter counts on that.
    while (parameters.size() < graph->Parameters.size()) {
        parameters.push_back(graph->Parameters[parameters.size()].Default);
    }
    parameters[*index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const std::optional<int> index = graph ? graph->FindParameter(name) : std::nullopt;
    return index ? Parameter(*index) : 0.0f;
}

// During a fade the state being left still counts as the current one, and the one coming in as the
// next, though the playhead is already there. The progress of the state being left stands still.
Animator::StateInfo Animator::CurrentState() const {
    return InfoOf(IsFading() ? leaving : playhead);
}

Animator::StateInfo Animator::NextState() const {
    return IsFading() ? InfoOf(playhead) : StateInfo();
}

void Animator::Play(std::string_view stateName) {
    // Cuts to the start of the state with no fade, even when it is already playing. An unknown
    // name changes nothing.
    if (const std::optional<int> state = graph ? graph->FindState(stateName) : std::nullopt) {
        Enter(*state, 0.0f);
    }
}

void Animator::Update(float seconds) {
    if (!graph) {
        return;
    }
    Bind();
    // Runs before the state is read, so that a state entered now gets this update's time. Bind
    // must come earlier still, because Enter copies the pose as the start of a fade.
    TakeTransition();

    const AnimatorGraph::State& state = graph->States[playhead.State];
    const Mix mix = MixOf(state);
    // Progress counts passes, not seconds. Clips of 1 and 2 seconds mixed by 0.5 make a pass of
    // 1.5 seconds, so 0.3 seconds at a speed of 1 add 0.2.
    playhead.Progress += seconds * state.Speed / Lerp(LengthOf(mix.First), LengthOf(mix.Second), mix.Share);
    fadeTime += seconds;
    // Only the phase is wrapped; Progress runs on past 1, so a transition can wait for several
    // passes. A state that does not loop holds its end.
    WritePose(mix, state.Loop ? Repeat(playhead.Progress, 1.0f) : Clamp01(playhead.Progress));
}

void Animator::UpdateAll() {
    animators.ForEach([](Animator& animator) {
        animator.Update(animator.Speed * (animator.UsesRealTime ? Time::RealDeltaTime() : Time::DeltaTime()));
    });
}

void Animator::OnActivated() {
    animators.Add(*this);
    // Starts over in the first state, but parameters that were set before keep their values.
    Enter(0, 0.0f);
}

void Animator::OnDeactivated() {
    animators.Remove(*this);
}

void Animator::Bind() {
    // Equal sizes mean the graph is bound already. Reading again would take animated values for
    // the rest pose.
    if (bindings.size() == graph->Targets.size()) {
        return;
    }
    for (const AnimationClip::Target& target : graph->Targets) {
        restPose.push_back(bindings.emplace_back(Object(), target).Read());
    }
    pose = restPose;
    fadeStartPose = restPose;
}

void Animator::Enter(int state, float fade) {
    // Kept for CurrentState; the fade itself needs only the pose below.
    leaving = playhead;
    playhead = {state, 0.0f};
    // Fading from the pose as it stands, and not from a state, lets a fade be cut short with no jump.
    fadeStartPose = pose;
    fadeTime = 0.0f;
    fadeLength = fade;
}

void Animator::TakeTransition() {
    for (const AnimatorGraph::Transition& transition : graph->AnyTransitions) {
        // Without the check on the current state, a transition whose conditions still hold would
        // restart its state at every update. The first open one wins, and these go before the
        // state's own.
        if (transition.To != playhead.State && IsOpen(transition)) {
            Enter(transition.To, transition.Fade);
            return;
        }
    }
    for (const AnimatorGraph::Transition& transition : graph->States[playhead.State].Transitions) {
        if (IsOpen(transition)) {
            Enter(transition.To, transition.Fade);
            return;
        }
    }
}

bool Animator::IsOpen(const AnimatorGraph::Transition& transition) const {
    const auto holds = [this](const AnimatorGraph::Condition& test) { return Holds(test, Parameter(test.Parameter)); };
    // With no conditions all_of is true, and progress alone decides: an After of 0.9 opens once
    // nine tenths of a pass have played.
    return playhead.Progress >= transition.After && std::ranges::all_of(transition.Conditions, holds);
}

float Animator::Parameter(int index) const {
    return parameters.empty() ? graph->Parameters[index].Default : parameters[index];
}

Animator::Mix Animator::MixOf(const AnimatorGraph::State& state) const {
    if (state.Motions.empty()) {
        return {};
    }
    const float value = state.BlendParameter ? Parameter(*state.BlendParameter) : 0.0f;
    // Needs the motions in rising order of Threshold. With thresholds 0, 2 and 6, a value of 3
    // picks those at 2 and 6 with a share of 0.25; beyond either end both picks are the same
    // motion.
    const auto above = std::ranges::upper_bound(state.Motions, value, {}, &AnimatorGraph::Motion::Threshold);
    const AnimatorGraph::Motion& first = above != state.Motions.begin() ? *(above - 1) : *above;
    const AnimatorGraph::Motion& second = above != state.Motions.end() ? *above : first;
    return {&first, &second, InverseLerp(first.Threshold, second.Threshold, value)};
}

Vec4 Animator::SampleMotion(const AnimatorGraph::Motion* motion, std::size_t target, float phase) const {
    const bool drives =
        motion != nullptr && target < motion->TrackOfTarget.size() && motion->TrackOfTarget[target] >= 0;
    if (!drives) {
        // A target this motion has no track for goes back to rest, rather than keeping what
        // another state left in it.
        return restPose[target];
    }
    // Each clip scales the phase by its own length, which keeps mixed motions in step: 0.5 is 0.5
    // seconds into a clip of 1 second and 1 second into one of 2.
    return motion->Clip->Tracks[motion->TrackOfTarget[target]].Sample(phase * motion->Clip->Length);
}

void Animator::WritePose(const Mix& mix, float phase) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const AnimationClip::Property kind = graph->Targets[i].Kind;
        pose[i] = SampleMotion(mix.First, i, phase);
        if (mix.Share > 0.0f) {
            pose[i] = AnimationClip::Blend(kind, pose[i], SampleMotion(mix.Second, i, phase), mix.Share);
        }
        if (IsFading()) {
            // Blends from the frozen start pose toward the moving new one: 0.1 seconds into a fade
            // of 0.4 the new state has a share of 0.25. The result stays in pose, where Enter
            // finds it if another fade cuts in.
            pose[i] = AnimationClip::Blend(kind, fadeStartPose[i], pose[i], fadeTime / fadeLength);
        }
        bindings[i].Write(pose[i]);
    }
}

Animator::StateInfo Animator::InfoOf(const Playhead& head) const {
    if (!graph) {
        return {};
    }
    const AnimatorGraph::State& state = graph->States[head.State];
    return {state.Name, state.Tag, head.Progress};
}

}  // namespace vallundo
