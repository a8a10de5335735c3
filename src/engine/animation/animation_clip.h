#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace vallundo {

class Fields;

/// Keys for poses and component fields, and named events, along a stretch of time. It is either a clip of a model,
/// "Models/Group/name:clip", or a JSON file written by hand (docs/content.md).
class AnimationClip {
public:
    enum class Property { Position, Rotation, Scale, Field };

    /// What a track drives.
    struct Target {
        std::string Object;  ///< A path from the playing object, as in a template's references.
        Property Kind = Property::Position;
        std::string Field;  ///< For a field: "Component.field", a float that the component's Describe lists.

        bool operator==(const Target&) const = default;
    };

    struct Track {
        Target Drives;
        bool Stepped = false;
        std::vector<float> Times;  ///< Seconds, rising; at least one.
        std::vector<Vec4> Values;  ///< xyz; a rotation's x, y, z, w; or a field's value in x.

        /// Holds the first and last values beyond the keys.
        Vec4 Sample(float time) const;
    };

    /// Goes to OnClipEvent of the components on the playing object.
    struct Event {
        float Time = 0.0f;
        std::string Name;
        int Value = 0;

        void Describe(Fields& fields);
    };

    static bool Exists(std::string_view path);
    /// Null, with a logged error, when it is missing or damaged.
    static std::shared_ptr<AnimationClip> Load(std::string_view path);

    /// From one value of that property toward another; a rotation goes the short way.
    static Vec4 Blend(Property kind, Vec4 from, Vec4 to, float t);

    std::string Name;     ///< The last word of its path.
    float Length = 0.0f;  ///< Seconds.
    bool Loop = false;
    std::vector<Track> Tracks;
    std::vector<Event> Events;  ///< In time order.
};

}  // namespace vallundo
