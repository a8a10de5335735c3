/*
 * Loads animation clips from two sources into one form, tracks of timed values, and samples and
 * blends them. Load asks the cache first and then picks a reader by the colon in the path:
 * ReadModelClip copies the channels of a model's clip, while ReadWrittenClip turns written curves
 * into dense samples. Track::Sample then serves both alike. Clips are shared through the cache, so
 * a change to one shows for everybody who holds it.
 */
#include "engine/animation/animation_clip.h"

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/render/model_file.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

using Property = AnimationClip::Property;

/// Curves written by hand are sampled this often a second, so that all clips play alike.
constexpr float SAMPLES_PER_SECOND = 60.0f;

// Holds failures too, as null, so a damaged clip is read and logged once and then stays null until
// the map is cleared.
TextMap<std::shared_ptr<AnimationClip>> loaded;
const StateReset RESET([] { loaded.clear(); });

/// [time, x, y, z] in a file.
using VectorKeys = std::vector<Vec4>;

// One written track can drive several properties of its object: each vector that has keys, and
// each field, becomes a track of its own in the clip.
struct WrittenTrack {
    std::string Object = ".";
    VectorKeys Position;
    VectorKeys Rotation;
    VectorKeys Scale;
    std::map<std::string, Curve> FieldCurves;
    bool Linear = false;

    void Describe(Fields& fields) {
        fields.Add("object", Object);
        fields.Add("position", Position);
        fields.Add("rotation", Rotation);
        fields.Add("scale", Scale);
        fields.Add("fields", FieldCurves);
        fields.Add("linear", Linear);
    }
};

struct WrittenClip {
    // A minimum, because tracks and events can stretch the clip: 1.0 here and a track that ends at
    // 1.5 give a clip of 1.5.
    float Length = 0.0f;
    bool Loop = false;
    std::vector<WrittenTrack> Tracks;
    std::vector<AnimationClip::Event> Events;

    void Describe(Fields& fields) {
        fields.Add("length", Length);
        fields.Add("loop", Loop);
        fields.Add("tracks", Tracks);
        fields.Add("events", Events);
    }
};

Curve CurveOfAxis(const VectorKeys& written, int axis, bool linear) {
    std::vector<Curve::Key> keys;
    for (const Vec4& key : written) {
        keys.push_back({key[0], key[axis + 1]});
    }
    // The slopes below are worked out from neighbouring keys, so the order must be settled first.
    std::ranges::stable_sort(keys, {}, &Curve::Key::Time);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].InSlope = keys[i].OutSlope = Curve::NaturalSlope(keys, i);
        // A linear stretch gets one slope at both its ends, worked out from its two keys alone.
        // This overwrites the OutSlope that the round before gave the earlier key, so the rounds
        // must run in this order.
        if (linear && i > 0) {
            keys[i].InSlope = keys[i - 1].OutSlope = Curve::NaturalSlope({keys[i - 1], keys[i]}, 0);
        }
    }
    return Curve(std::move(keys));
}

template <class ValueAt>
void AddSampledTrack(AnimationClip& clip, AnimationClip::Target target, float length, ValueAt valueAt) {
    AnimationClip::Track& track = clip.Tracks.emplace_back();
    track.Drives = std::move(target);
    // The count is rounded up and the time capped, so the last sample falls on the end: a length
    // of 0.04 gives 2.4, then 3, and samples at 0, 1/60, 2/60 and 0.04. A length of 0 still gives
    // the one sample that Track::Sample needs.
    for (int i = 0; i <= std::max(0, CeilToInt(length * SAMPLES_PER_SECOND)); ++i) {
        const float time = std::min(static_cast<float>(i) / SAMPLES_PER_SECOND, length);
        track.Times.push_back(time);
        track.Values.push_back(valueAt(time));
    }
    clip.Length = std::max(clip.Length, length);
}

void AddVectorTrack(AnimationClip& clip, const WrittenTrack& written, Property kind, const VectorKeys& keys) {
    // No keys means no track, so the property stays undriven instead of being held at zero.
    if (keys.empty()) {
        return;
    }
    const Curve x = CurveOfAxis(keys, 0, written.Linear);
    const Curve y = CurveOfAxis(keys, 1, written.Linear);
    const Curve z = CurveOfAxis(keys, 2, written.Linear);
    // The three curves have the same key times, so the end of x is the end of all.
    AddSampledTrack(clip, {written.Object, kind, {}}, x.EndTime(), [&](float time) {
        const Vec3 value(x.Evaluate(time), y.Evaluate(time), z.Evaluate(time));
        // The angles are interpolated first and become a quaternion at each sample. So a written
        // full turn goes all the way round, while the quaternions of its two ends alone would show
        // no turn.
        const Quat turn = Euler(value);
        return kind == Property::Rotation ? Vec4(turn.x, turn.y, turn.z, turn.w) : Vec4(value, 0.0f);
    });
}

Status ReadWrittenClip(std::string_view path, AnimationClip& clip) {
    const Result<Json> json = Resources::ReadJson(path);
    if (!json) {
        return json.Error();
    }
    WrittenClip written;
    if (const Status status = ReadRecord(*json, written); !status) {
        return Fail("{}.json: {}", path, status.Error().Message);
    }
    clip.Length = written.Length;
    clip.Loop = written.Loop;
    clip.Events = written.Events;
    std::ranges::stable_sort(clip.Events, {}, &AnimationClip::Event::Time);
    // The sort makes back() the latest event, and the clip must reach at least that far.
    clip.Length = std::max(clip.Length, clip.Events.empty() ? 0.0f : clip.Events.back().Time);
    for (const WrittenTrack& track : written.Tracks) {
        AddVectorTrack(clip, track, Property::Position, track.Position);
        AddVectorTrack(clip, track, Property::Rotation, track.Rotation);
        AddVectorTrack(clip, track, Property::Scale, track.Scale);
        for (const auto& [field, fieldCurve] : track.FieldCurves) {
            const auto& curve = fieldCurve;
            // The value fills all four parts of the vector, of which a field uses x.
            AddSampledTrack(clip, {track.Object, Property::Field, field}, curve.EndTime(),
                            [&curve](float time) { return Vec4(curve.Evaluate(time)); });
        }
    }
    return {};
}

Property PropertyOf(ModelFile::Property property) {
    if (property == ModelFile::Property::Position) {
        return Property::Position;
    }
    return property == ModelFile::Property::Rotation ? Property::Rotation : Property::Scale;
}

Status ReadModelClip(std::string_view modelPath, AnimationClip& clip) {
    const Result<std::shared_ptr<const ModelFile>> model = ModelFile::Load(modelPath);
    if (!model) {
        return model.Error();
    }
    // Relies on Load having set the name, the part after the colon, before this call.
    const ModelFile::Clip* source = (*model)->FindClip(clip.Name);
    if (source == nullptr) {
        return Fail("{}.glb has no clip '{}'", modelPath, clip.Name);
    }
    clip.Length = source->Length;
    for (const ModelFile::Channel& channel : source->Channels) {
        const AnimationClip::Target target{"**/" + (*model)->Nodes[channel.Node].Name, PropertyOf(channel.Target), {}};
        // Keys are taken over without resampling. Loop stays false and Events empty, as nothing
        // here sets them.
        clip.Tracks.push_back({target, channel.Stepped, channel.Times, channel.Values});
    }
    return {};
}

}  // namespace

Vec4 AnimationClip::Track::Sample(float time) const {
    // The index of the first key later than the time, so a time right on a key counts as past it.
    // With keys at 0, 1 and 2, a time of 1.5 gives 2 and a blend halfway between the last two
    // keys.
    const auto next = static_cast<std::size_t>(std::ranges::upper_bound(Times, time) - Times.begin());
    if (next == 0) {
        return Values.front();
    }
    if (next == Times.size() || Stepped) {
        return Values[next - 1];
    }
    return Blend(Drives.Kind, Values[next - 1], Values[next], InverseLerp(Times[next - 1], Times[next], time));
}

void AnimationClip::Event::Describe(Fields& fields) {
    fields.Add("time", Time);
    fields.Add("name", Name);
    fields.Add("value", Value);
}

bool AnimationClip::Exists(std::string_view path) {
    const auto colon = path.find(':');
    // For a clip in a model this asks for the model only, so Load may still find no clip of that
    // name and return null.
    return colon != path.npos ? ModelFile::Exists(path.substr(0, colon)) : Resources::Exists(path, ".json");
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    if (const auto found = loaded.find(path); found != loaded.end()) {
        return found->second;
    }
    auto clip = std::make_shared<AnimationClip>();
    // With neither ":" nor "/" the search gives npos, and adding 1 wraps it to 0, which keeps the
    // whole path.
    clip->Name = path.substr(path.find_last_of(":/") + 1);
    const auto colon = path.find(':');
    const Status status =
        colon != path.npos ? ReadModelClip(path.substr(0, colon), *clip) : ReadWrittenClip(path, *clip);
    if (!status) {
        Log::Error("{}", status.Error().Message);
        clip = nullptr;
    }
    return loaded[std::string(path)] = clip;
}

Vec4 AnimationClip::Blend(Property kind, Vec4 from, Vec4 to, float t) {
    if (kind != Property::Rotation) {
        return Lerp(from, to, t);
    }
    // A quaternion and its negative are the same turn, so the sign of the dot product picks the
    // nearer of the two. Lerp between them falls short of unit length, which Normalized restores.
    return Normalized(Lerp(from, to * Sign(glm::dot(from, to)), t));
}

}  // namespace vallundo
