#pragma once

#include "engine/base/enum_names.h"

namespace vallundo {

enum class GameMode {
    None,
    Normal,                       ///< The endless run, with its tutorial and introduction.
    Mob,                          ///< A challenge.
    VersusSinglePlayer,           ///< A race against recorded ghosts.
    VersusMultiplayerSendMatch,   ///< A race whose result goes to a friend.
    VersusMultiplayerReplyMatch,  ///< A race that answers a friend's.
};
ENUM_NAMES(GameMode, {None, "None"}, {Normal, "Normal"}, {Mob, "Mob"}, {VersusSinglePlayer, "VersusSinglePlayer"},
           {VersusMultiplayerSendMatch, "VersusMultiplayerSendMatch"},
           {VersusMultiplayerReplyMatch, "VersusMultiplayerReplyMatch"});

constexpr bool IsVersusMode(GameMode mode) {
    return mode >= GameMode::VersusSinglePlayer && mode <= GameMode::VersusMultiplayerReplyMatch;
}

/// The values are the ids of the shop's worlds.
enum class LocationType { None = -1, FrozenLane = 5000, IcyCaves = 5001, DangerCliffs = 5002 };
ENUM_NAMES(LocationType, {None, "None"}, {FrozenLane, "FrozenLane"}, {IcyCaves, "IcyCaves"},
           {DangerCliffs, "DangerCliffs"});

/// The first four are what a run starts at. Rest is only a group of calm segments.
enum class DifficultyType { Easy, Normal, Hard, Nightmare, Rest = 90 };
ENUM_NAMES(DifficultyType, {Easy, "Easy"}, {Normal, "Normal"}, {Hard, "Hard"}, {Nightmare, "Nightmare"},
           {Rest, "Rest"});

}  // namespace vallundo
