/*
 * Turns source lines about item generators and cave lighting into the track's own objects.
 * ReadGenerator picks a reader by the kind, and ReadRandom calls it again for the lines of its
 * block, so random generators can nest. A bad value is rejected on the LineReader and reading goes
 * on, whereas a fault in a block's line comes back as the error of the Result. MisfitOf is a
 * separate step for a generator that has been read: it holds it against one chunk of the course.
 */
#include "segments/generator_lines.h"

namespace vallundo {
namespace {

/// A cave lit in its own hues: bright ice where the lights stand, deep teal between them.
constexpr std::string_view LIT_CAVE = "#7FD6DE";
constexpr std::string_view DIM_CAVE = "#2C5F6E";

/// The waypoints that a row of skullies leaves free at the chunk's ends, and which the generator demands.
constexpr int COIN_ROW_MARGIN = 5;

// The fallback takes the same path as a written colour, so it must parse as well. After a
// rejection white is returned, which lets the caller finish reading the line.
Color32 ColorOption(LineReader& line, std::string_view key, std::string_view fallback) {
    const std::string_view text = line.OptionText(key).value_or(fallback);
    const std::optional<Color> color = Color::Parse(text);
    if (!color) {
        line.Reject(fmt::format("'{}=' is a colour, #RRGGBB", key));
    }
    return ToColor32(color.value_or(Color::WHITE));
}

// Rounds before it checks: 2.6 counts as 3, while 0.4 becomes 0 and is rejected. The result is at
// least 1 even then, so callers never hold a count of zero.
int CountOption(LineReader& line, std::string_view key, int fallback) {
    const int count = RoundToInt(line.Option(key).value_or(static_cast<float>(fallback)));
    if (count < 1) {
        line.Reject(fmt::format("'{}=' is 1 or more", key));
    }
    return std::max(count, 1);
}

// Options that are left out keep the value that a new ItemGeneratorSimple starts with, except for
// the scales, which start from 1.
std::shared_ptr<ItemGenerator> ReadScatter(LineReader& line, const ItemIdCheck& itemIdOf) {
    const auto scatter = std::make_shared<ItemGeneratorSimple>();
    scatter->itemId = itemIdOf(line.NextWord("an item id"), line);
    scatter->amount = CountOption(line, "count", scatter->amount);
    scatter->rangeLength = line.Option("length").value_or(scatter->rangeLength);
    if (scatter->rangeLength < 0.0f || scatter->rangeLength > 1.0f) {
        line.Reject("'length=' is a share of the chunk, from 0 to 1");
    }
    scatter->rangeWidth = line.Option("width").value_or(scatter->rangeWidth);
    scatter->minRangeWidth = line.Option("min-width").value_or(scatter->minRangeWidth);
    scatter->normalizedHeight = line.Option("height").value_or(scatter->normalizedHeight);
    scatter->heightOffset = line.Option("up").value_or(scatter->heightOffset);
    const std::vector<float> from = line.ListOf(line.OptionText("scale").value_or("1"));
    // Three numbers are the axes; with fewer, the first serves for all of them, so `scale=2` is
    // (2, 2, 2).
    scatter->scaleFrom = from.size() >= 3 ? Vec3(from[0], from[1], from[2]) : Vec3(from.front());
    const std::optional<std::string_view> toText = line.OptionText("scale-to");
    // Without `scale-to=` both ends of the range are equal, and the scale does not vary.
    const std::vector<float> to = toText ? line.ListOf(*toText) : from;
    scatter->scaleTo = to.size() >= 3 ? Vec3(to[0], to[1], to[2]) : Vec3(to.front());
    return scatter;
}

std::shared_ptr<ItemGenerator> ReadCoins(LineReader& line) {
    const auto coins = std::make_shared<ItemGeneratorCoins>();
    coins->coinsAmount = CountOption(line, "count", coins->coinsAmount);
    coins->coinsSeparation = CountOption(line, "separation", coins->coinsSeparation);
    return coins;
}

std::shared_ptr<ItemGenerator> ReadLights(LineReader& line) {
    const auto lights = std::make_shared<ItemGeneratorCaveDecoration>();
    lights->addLights = true;
    lights->lightsDistance = line.Option("every").value_or(lights->lightsDistance);
    // The bound is stricter than the one in ReadLighting, which takes any distance above 0:
    // `every=0.5` passes there and is rejected here.
    if (lights->lightsDistance <= 1.0f) {
        line.Reject("'every=' is more than 1 m, or no light is hung");
    }
    // The option is the reverse of the field: lights keep to the waypoints unless the line says
    // `anywhere`.
    lights->addLightsAtWaypointsOnly = !line.Flag("anywhere");
    return lights;
}

// Each line of the block gets a reader of its own but shares the outer line's scope and dice, so
// variables hold inside the block and draws continue one sequence. The first faulty line ends the
// reading.
Result<std::shared_ptr<ItemGenerator>> ReadRandom(LineReader& line, const ItemIdCheck& itemIdOf, RandomSource& dice) {
    const auto random = std::make_shared<ItemGeneratorRandom>();
    for (const Line& choice : line.Source().Body) {
        LineReader reader(choice, line.Scope(), dice);
        Result<std::shared_ptr<ItemGenerator>> child = ReadGenerator(choice.Name, reader, itemIdOf, dice);
        if (!child) {
            return child.Error();
        }
        (*child)->probability = reader.Option("weight").value_or(1.0f);
        if ((*child)->probability <= 0.0f) {
            reader.Reject("'weight=' is more than 0");
        }
        // Finish comes after the weight has been read and checked, so that its status covers that
        // rejection too.
        if (const Status status = reader.Finish(); !status) {
            return status.Error();
        }
        random->generators.push_back(*child);
    }
    // An empty block is the fault of the `random` line itself, so it goes to `line` and not into
    // the Result.
    if (random->generators.empty()) {
        line.Reject("a random generator holds the generators that it chooses among, up to its 'end'");
    }
    return std::shared_ptr<ItemGenerator>(random);
}

}  // namespace

// Only `random` can return an error here. The other kinds leave their faults on `line`, so a
// caller has to ask the reader for its status as well, as ReadRandom does with Finish.
Result<std::shared_ptr<ItemGenerator>> ReadGenerator(std::string_view kind, LineReader& line,
                                                     const ItemIdCheck& itemIdOf, RandomSource& dice) {
    if (kind == "scatter") {
        return ReadScatter(line, itemIdOf);
    }
    if (kind == "coins") {
        return ReadCoins(line);
    }
    if (kind == "lights") {
        return ReadLights(line);
    }
    if (kind == "random") {
        return ReadRandom(line, itemIdOf, dice);
    }
    line.Reject(fmt::format("'{}' is no generator; they are scatter, coins, lights and random", kind));
    // The pointer must not be null even for an unknown kind, because ReadRandom sets the
    // probability on it before it asks for the reader's status.
    return std::shared_ptr<ItemGenerator>(std::make_shared<ItemGenerator>());
}

std::shared_ptr<WaypointModifierCaveLighting> ReadLighting(LineReader& line) {
    const auto lighting = std::make_shared<WaypointModifierCaveLighting>();
    lighting->lightsDistance = line.Option("every").value_or(lighting->lightsDistance);
    if (lighting->lightsDistance <= 0.0f) {
        line.Reject("'every=' is more than 0 m");
    }
    lighting->lightColor = ColorOption(line, "lit", LIT_CAVE);
    lighting->noLightColor = ColorOption(line, "dim", DIM_CAVE);
    return lighting;
}

// Answers the first misfit found, or nothing when the generator suits the chunk. The piece needs
// at least one mark, whose distance tells the reader of the message which chunk is meant.
std::optional<std::string> MisfitOf(const ItemGenerator& generator, const Course::Piece& piece) {
    const float from = piece.Marks.front();
    if (generator.Type() == ItemGeneratorType::CaveDecoration && piece.Look != Style::Cave) {
        return fmt::format("lights hang on the walls of a cave, and the chunk from {} m is {}", from,
                           NameOf(piece.Look));
    }
    if (const auto* coins = dynamic_cast<const ItemGeneratorCoins*>(&generator)) {
        const int waypoints = Count(piece.Chunk->interpolatedWaypoints);
        // The row takes separation times amount, and more than the margin must remain. Five
        // skullies 3 apart take 15 waypoints: a chunk of 20 leaves 5 and is refused, one of 21
        // leaves 6 and passes.
        if (waypoints - coins->coinsSeparation * coins->coinsAmount <= COIN_ROW_MARGIN) {
            return fmt::format(
                "the chunk from {} m has {} waypoints, too few for {} skullies {} apart and {} more: it never gets "
                "its row",
                from, waypoints, coins->coinsAmount, coins->coinsSeparation, COIN_ROW_MARGIN);
        }
    }
    if (const auto* random = dynamic_cast<const ItemGeneratorRandom*>(&generator)) {
        // One unsuitable child is enough to refuse the whole, however well the others fit, since
        // the choice may fall on it. Nested random generators are searched the same way.
        for (const std::shared_ptr<ItemGenerator>& child : random->generators) {
            if (std::optional<std::string> misfit = MisfitOf(*child, piece)) {
                return misfit;
            }
        }
    }
    return std::nullopt;
}

}  // namespace vallundo
