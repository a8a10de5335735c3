/*
 * Turns an animator's JSON file into an AnimatorGraph and keeps the outcome by path. The JSON
 * first fills plain records that refer to things by name; these are then resolved to indices,
 * which forces an order: parameters, then the names of all states, then each state's clips and
 * transitions. Targets are gathered as the clips come in, so that one driven by several clips has
 * a single index. A fault travels up as a Status to Load, which logs it and drops the half-built
 * graph.
 */
#include "engine/animation/animator_graph.h"

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

using Comparison = AnimatorGraph::Comparison;

constexpr EnumName<Comparison> COMPARISONS[] = {
    {Comparison::Equal, "=="}, {Comparison::NotEqual, "!="}, {Comparison::Less, "<"}, {Comparison::Greater, ">"}};

// Holds null for a path that failed, so its error is logged once and the file is not read again
// until the map is cleared. Clearing gives up this map's share only; a graph held elsewhere lives
// on.
TextMap<std::shared_ptr<AnimatorGraph>> loaded;
const StateReset RESET([] { loaded.clear(); });

struct WrittenTransition {
    std::string To;
    std::vector<std::string> When;
    float After = 0.0f;
    float Fade = 0.15f;

    void Describe(Fields& fields) {
        fields.Add("to", To);
        fields.Add("when", When);
        fields.Add("after", After);
        fields.Add("fade", Fade);
    }
};

struct WrittenState {
    std::string Name;
    std::string Tag;
    std::string Clip;
    std::string BlendBy;
    std::map<std::string, float> Blend;
    bool Loop = true;
    float Speed = 1.0f;
    std::vector<WrittenTransition> Transitions;

    void Describe(Fields& fields) {
        fields.Add("name", Name);
        fields.Add("tag", Tag);
        fields.Add("clip", Clip);
        fields.Add("blendBy", BlendBy);
        fields.Add("blend", Blend);
        fields.Add("loop", Loop);
        fields.Add("speed", Speed);
        fields.Add("transitions", Transitions);
    }
};

struct WrittenGraph {
    std::string Model;
    std::vector<std::string> Bools;
    std::map<std::string, float> Numbers;
    std::vector<WrittenState> States;
    std::vector<WrittenTransition> Any;

    void Describe(Fields& fields) {
        fields.Add("model", Model);
        fields.Add("bools", Bools);
        fields.Add("numbers", Numbers);
        fields.Add("states", States);
        fields.Add("any", Any);
    }
};

template <class Named>
std::optional<int> IndexOf(const std::vector<Named>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &Named::Name);
    return found != list.end() ? std::optional(static_cast<int>(found - list.begin())) : std::nullopt;
}

/// "name", "!name", or "name OP number".
Result<AnimatorGraph::Condition> ReadCondition(const AnimatorGraph& graph, std::string_view text) {
    const bool negated = text.starts_with('!');
    const std::vector<std::string_view> words = Split(text.substr(negated ? 1 : 0), ' ');
    const std::optional<int> parameter = graph.FindParameter(words[0]);
    if (parameter && words.size() == 1) {
        // A bare name tests for anything but 0 and "!name" for 0, so a number can be tested like a
        // bool.
        return AnimatorGraph::Condition{*parameter, negated ? Comparison::Equal : Comparison::NotEqual, 0.0f};
    }
    // "speed > 0.5" passes here; "!speed > 0.5", or an operator that COMPARISONS lacks, such as
    // ">=", ends in the error below.
    if (parameter && words.size() == 3 && !negated) {
        const auto* test = std::ranges::find(COMPARISONS, words[1], &EnumName<Comparison>::Name);
        const std::optional<float> value = ParseFloat(words[2]);
        if (test != std::end(COMPARISONS) && value) {
            return AnimatorGraph::Condition{*parameter, test->Value, *value};
        }
    }
    return Fail("'{}' is no condition on a known parameter", text);
}

Status ReadTransitions(const AnimatorGraph& graph, const std::vector<WrittenTransition>& written,
                       std::vector<AnimatorGraph::Transition>& transitions) {
    for (const WrittenTransition& source : written) {
        const std::optional<int> to = graph.FindState(source.To);
        if (!to) {
            return Fail("there is no state '{}'", source.To);
        }
        // Goes in without conditions, which are then added through back(). A failure leaves the
        // list partly filled, but Load drops the whole graph then.
        transitions.push_back({*to, {}, source.After, source.Fade});
        for (const std::string& text : source.When) {
            const Result<AnimatorGraph::Condition> condition = ReadCondition(graph, text);
            if (!condition) {
                return condition.Error();
            }
            transitions.back().Conditions.push_back(*condition);
        }
    }
    return {};
}

Status ReadState(const AnimatorGraph& graph, std::string_view model, WrittenState written,
                 AnimatorGraph::State& state) {
    state.BlendParameter = graph.FindParameter(written.BlendBy);
    if (!written.Blend.empty() && !state.BlendParameter) {
        return Fail("there is no parameter '{}' to blend by", written.BlendBy);
    }
    // A single clip becomes a blend entry at 0, so plain and blended states are read alike. It
    // replaces a threshold that Blend gives for the same name; written is a copy to allow this.
    if (!written.Clip.empty()) {
        written.Blend[written.Clip] = 0.0f;
    }
    for (const auto& [name, threshold] : written.Blend) {
        // A name with a slash is a full path. Others belong to the model: "Run" with the model
        // "models/fox" loads "models/fox:Run". A clip that fails to load is left out and the state
        // stays, perhaps with no motion.
        const bool isPath = name.find('/') != name.npos;
        if (auto clip = AnimationClip::Load(isPath ? name : fmt::format("{}:{}", model, name))) {
            state.Motions.push_back({threshold, std::move(clip), {}});
        }
    }
    // The map yields clips by name, while Motions must rise by threshold. Being stable, the sort
    // leaves equal thresholds in name order.
    std::ranges::stable_sort(state.Motions, {}, &AnimatorGraph::Motion::Threshold);
    return ReadTransitions(graph, written.Transitions, state.Transitions);
}

// Adds the clip's new targets to the graph and notes which track drives which target. With A and B
// known, a clip whose tracks drive C and A makes the targets A, B, C and its own list 1, -1, 0.
void IndexTargets(AnimatorGraph& graph, AnimatorGraph::Motion& motion) {
    for (int track = 0; track < Count(motion.Clip->Tracks); ++track) {
        const AnimationClip::Target& target = motion.Clip->Tracks[track].Drives;
        const auto index = static_cast<std::size_t>(std::ranges::find(graph.Targets, target) - graph.Targets.begin());
        if (index == graph.Targets.size()) {
            graph.Targets.push_back(target);
        }
        motion.TrackOfTarget.resize(graph.Targets.size(), -1);
        motion.TrackOfTarget[index] = track;
    }
}

Status ReadGraph(const Json& json, AnimatorGraph& graph) {
    WrittenGraph written;
    if (Status status = ReadRecord(json, written); !status || written.States.empty()) {
        return status ? Fail("it has no state") : status;
    }
    // Lookups take the first match, so a bool hides a number of the same name.
    for (const std::string& name : written.Bools) {
        graph.Parameters.push_back({name, 0.0f});
    }
    for (const auto& [name, value] : written.Numbers) {
        graph.Parameters.push_back({name, value});
    }
    for (const WrittenState& state : written.States) {
        graph.States.push_back({.Name = state.Name, .Tag = state.Tag, .Loop = state.Loop, .Speed = state.Speed});
    }
    // States has its full size by now, so a transition may name a later state, and the reference
    // that ReadState fills stays valid.
    for (std::size_t i = 0; i < graph.States.size(); ++i) {
        if (const Status status = ReadState(graph, written.Model, written.States[i], graph.States[i]); !status) {
            return Fail("state '{}': {}", graph.States[i].Name, status.Error().Message);
        }
        for (AnimatorGraph::Motion& motion : graph.States[i].Motions) {
            IndexTargets(graph, motion);
        }
    }
    return ReadTransitions(graph, written.Any, graph.AnyTransitions);
}

}  // namespace

bool AnimatorGraph::Exists(std::string_view path) {
    return Resources::Exists(path, ".json");
}

std::shared_ptr<AnimatorGraph> AnimatorGraph::Load(std::string_view path) {
    if (const auto found = loaded.find(path); found != loaded.end()) {
        return found->second;
    }
    auto graph = std::make_shared<AnimatorGraph>();
    const Result<Json> json = Resources::ReadJson(path);
    if (const Status status = json ? ReadGraph(*json, *graph) : json.Error(); !status) {
        Log::Error("Animator {}: {}", path, status.Error().Message);
        graph = nullptr;
    }
    return loaded[std::string(path)] = graph;
}

std::optional<int> AnimatorGraph::FindParameter(std::string_view name) const {
    return IndexOf(Parameters, name);
}

std::optional<int> AnimatorGraph::FindState(std::string_view name) const {
    return IndexOf(States, name);
}

}  // namespace vallundo
