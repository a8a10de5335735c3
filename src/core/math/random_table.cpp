/*
 * Serves random values from one shared table that is filled in a single pass and then read round
 * in a circle. The same seed and read position give the same sequence again. Filling also reseeds
 * the global source and moves the position to 0, so set the seed before the position.
 */
#include "core/math/random_table.h"

#include "engine/base/state_reset.h"
#include "engine/math/random.h"

namespace vallundo {
namespace {

struct Table {
    std::vector<float> randoms;
    int id = 0;
    int seed = 0;
};

Table table;
const StateReset RESET([] { table = {}; });

}  // namespace

void RandomTable::Initialize() {
    SetSeed(static_cast<int>(Random().Seed()));
}

int RandomTable::Seed() {
    return table.seed;
}

void RandomTable::SetSeed(int seed) {
    Random() = RandomSource(seed);
    table = {.randoms = std::vector<float>(RANDOM_COUNT), .seed = seed};
    std::ranges::generate(table.randoms, [] { return Random().Value(); });
}

int RandomTable::Count() {
    return vallundo::Count(table.randoms);
}

int RandomTable::Id() {
    return table.id;
}

void RandomTable::SetId(int id) {
    // Held inside the table, since the next value is read at this position.
    table.id = Clamp(id, 0, RANDOM_COUNT - 1);
}

float RandomTable::Value() {
    // A first read therefore has a side effect: it reseeds the global source.
    if (table.randoms.empty()) {
        Initialize();
    }
    const float value = table.randoms[table.id];
    // After position 9999 comes 0, so values repeat after 10000 reads.
    table.id = (table.id + 1) % RANDOM_COUNT;
    return value;
}

float RandomTable::Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

int RandomTable::Range(int min, int max) {
    return TruncateToInt(Range(static_cast<float>(min), static_cast<float>(max)));
}

}  // namespace vallundo
