#pragma once

#include <optional>

#include "engine/animation/animation_clip.h"

namespace vallundo {

/// An animator's parameters, states and transitions, read from a JSON file (docs/content.md) and shared by all the
/// animators that use it. Everything refers to everything else by index.
class AnimatorGraph {
public:
    /// Bools and ints are held as floats too.
    struct Parameter {
        std::string Name;
        float Default = 0.0f;
    };

    enum class Comparison { Equal, NotEqual, Less, Greater };

    struct Condition {
        int Parameter = 0;
        Comparison Test = Comparison::NotEqual;
        float Value = 0.0f;
    };

    struct Transition {
        int To = 0;
        std::vector<Condition> Conditions;  ///< All must hold.
        float After = 0.0f;                 ///< The share of its state's clip that must have played.
        float Fade = 0.0f;                  ///< Seconds.
    };

    /// One clip of a state.
    struct Motion {
        float Threshold = 0.0f;  ///< The blend parameter's value at which it shows alone.
        std::shared_ptr<const AnimationClip> Clip;
        std::vector<int> TrackOfTarget;  ///< For each of the graph's targets; -1 where the clip has none.
    };

    struct State {
        std::string Name;
        std::string Tag;
        std::vector<Motion> Motions;  ///< By rising threshold; none shows the rest pose.
        std::optional<int> BlendParameter;
        bool Loop = true;
        float Speed = 1.0f;
        std::vector<Transition> Transitions;
    };

    static bool Exists(std::string_view path);
    /// Null, with a logged error, when it is missing or faulty.
    static std::shared_ptr<AnimatorGraph> Load(std::string_view path);

    std::optional<int> FindParameter(std::string_view name) const;
    std::optional<int> FindState(std::string_view name) const;

    std::vector<Parameter> Parameters;
    std::vector<State> States;                   ///< The first is where an animator starts.
    std::vector<Transition> AnyTransitions;      ///< Tried from every state, before its own.
    std::vector<AnimationClip::Target> Targets;  ///< All that any clip drives.
};

}  // namespace vallundo
