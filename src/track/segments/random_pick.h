#pragma once

#include "core/math/random_generator.h"
#include "engine/math/scalar.h"

namespace vallundo {

/// An index into a list that is not empty, by one draw. The generator's integer range can, very rarely, answer its
/// upper bound; that counts as the last entry.
template <class List>
int PickIndex(RandomGenerator& rnd, const List& list) {
    return std::min(rnd.Range(0, Count(list)), Count(list) - 1);
}

/// Walks a list of pointers, which is not empty, and takes each entry's `probability` off `roll` until that is used
/// up. The last entry takes whatever is left.
template <class List>
const typename List::value_type& PickByProbability(float roll, const List& list) {
    for (const auto& entry : list) {
        roll -= entry->probability;
        if (roll <= 0.0f) {
            return entry;
        }
    }
    return list.back();
}

}  // namespace vallundo
