#pragma once

#include <map>
#include <string>

#include "engine/data/json.h"
#include "engine/scene/fields.h"

namespace vallundo {

/// How a ghost's playback speed follows the player; see the ghost manager's parameter sets.
enum class RubberBandingSpeed { NONE = -1, VERY_SLOW = 0, SLOW = 1, NORMAL = 2, FAST = 3, VERY_FAST = 4 };
ENUM_NAMES(RubberBandingSpeed, {NONE, "NONE"}, {VERY_SLOW, "VERY_SLOW"}, {SLOW, "SLOW"}, {NORMAL, "NORMAL"},
           {FAST, "FAST"}, {VERY_FAST, "VERY_FAST"});

/// What a ghost wears, by shop item ids (0 is none), and how its speed is banded.
struct GhostAvatarDescription {
    int characterId = 0;
    int hat = 0;
    int scarf = 0;
    int snowboard = 0;
    int snowmobile = 0;
    int jetpack = 0;
    int bird = 0;
    RubberBandingSpeed speedBehindPlayer = RubberBandingSpeed::VERY_SLOW;
    RubberBandingSpeed speedAheadPlayer = RubberBandingSpeed::VERY_SLOW;

    GhostAvatarDescription() = default;
    explicit GhostAvatarDescription(const Json& object) { Deserialize(object); }

    void Describe(Fields& fields);

    /// The seven ids; a missing key is 0, a value that is no whole number logs and is 0. The speeds are left alone.
    void Deserialize(const Json& object);
    /// The seven ids as decimal texts.
    std::map<std::string, std::string> Serialize() const;
    std::string SerializeToJson() const;
    /// A known character and board, and known gear where gear is named.
    bool IsValid() const;

    bool SameLook(const GhostAvatarDescription& other) const;
};

}  // namespace vallundo
