#pragma once

#include <functional>

#include "segments/course.h"
#include "segments/source.h"
#include "track/chunks/waypoint_modifier.h"
#include "track/segments/item_generators.h"

namespace vallundo {

/// Answers the id that a word names, and rejects the line when no template has it.
using ItemIdCheck = std::function<std::string(std::string_view word, LineReader& line)>;

/// `KIND ...` of `generate KIND ... ALONG`: the generator, read up to its place. A `random` reads the generators of
/// its block, each with its `weight=`; a fault in one of them is that line's.
Result<std::shared_ptr<ItemGenerator>> ReadGenerator(std::string_view kind, LineReader& line,
                                                     const ItemIdCheck& itemIdOf, RandomSource& dice);

/// The settings of `lighting ALONG ...`.
std::shared_ptr<WaypointModifierCaveLighting> ReadLighting(LineReader& line);

/// Why the generator cannot work on that chunk, if it cannot.
std::optional<std::string> MisfitOf(const ItemGenerator& generator, const Course::Piece& piece);

}  // namespace vallundo
