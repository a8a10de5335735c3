/*
 * Gathers the function of each StateReset as it is constructed, in a list made on first use, and
 * calls them all on request.
 */
#include "engine/base/state_reset.h"

#include <vector>

namespace vallundo {
namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

StateReset::StateReset(void (*reset)()) {
    Resets().push_back(reset);
}

void StateReset::RunAll() {
    for (const auto reset : Resets()) {
        reset();
    }
}

}  // namespace vallundo
