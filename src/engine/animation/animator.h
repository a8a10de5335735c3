#pragma once

#include "engine/animation/animator_graph.h"
#include "engine/animation/binding.h"

namespace vallundo {

/// Poses the objects below it by a state machine that the game steers through named parameters. It takes at most one
/// transition a frame; one that is fading may be cut short by the next. Switched on again, it starts from its first
/// state, with the parameters as they are.
class Animator final : public Component {
public:
    /// Empty where there is no such state.
    struct StateInfo {
        std::string_view Name;
        std::string_view Tag;
        float Progress = 0.0f;  ///< How many times its clip has played.

        bool HasTag(std::string_view wanted) const { return Tag == wanted; }
    };

    float Speed = 1.0f;
    bool UsesRealTime = false;  ///< Goes on while the game is paused.

    void Describe(Fields& fields) override;

    /// "Graph" in files.
    const std::shared_ptr<AnimatorGraph>& Graph() const { return graph; }
    /// Starts anew, with that graph's default parameters.
    void SetGraph(std::shared_ptr<AnimatorGraph> newGraph);

    /// A name that the graph lacks is ignored, and reads as false or 0.
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
    int GetInt(std::string_view name) const { return RoundToInt(GetFloat(name)); }
    float GetFloat(std::string_view name) const;

    /// During a cross-fade, the current state is the one being left and the next the one being entered.
    StateInfo CurrentState() const;
    StateInfo NextState() const;

    /// Goes to a state with no fade; an unknown name is ignored.
    void Play(std::string_view stateName);
    /// Advances and poses now. The frame loop does this for every active animator.
    void Update(float seconds);

    static void UpdateAll();

private:
    struct Playhead {
        int State = 0;
        float Progress = 0.0f;
    };

    /// The two clips of a state that show, and the share of the second.
    struct Mix {
        const AnimatorGraph::Motion* First = nullptr;
        const AnimatorGraph::Motion* Second = nullptr;
        float Share = 0.0f;
    };

    void OnActivated() override;
    void OnDeactivated() override;

    void Bind();
    void Enter(int state, float fade);
    void TakeTransition();
    bool IsOpen(const AnimatorGraph::Transition& transition) const;
    float Parameter(int index) const;
    Mix MixOf(const AnimatorGraph::State& state) const;
    Vec4 SampleMotion(const AnimatorGraph::Motion* motion, std::size_t target, float phase) const;
    void WritePose(const Mix& mix, float phase);
    StateInfo InfoOf(const Playhead& head) const;
    bool IsFading() const { return fadeTime < fadeLength; }

    std::shared_ptr<AnimatorGraph> graph;
    std::vector<float> parameters;  ///< Empty until one is set.
    Playhead playhead;
    Playhead leaving;
    float fadeTime = 0.0f;
    float fadeLength = 0.0f;

    // One of each for every target of the graph.
    std::vector<Binding> bindings;
    std::vector<Vec4> restPose;
    std::vector<Vec4> pose;
    std::vector<Vec4> fadeStartPose;
};

}  // namespace vallundo
