#pragma once

namespace vallundo {

class PimoMobData;

// TODO(challenges): the save game's list of completed challenges.
class PimoMobCompletedMobs {
public:
    static void UpdateExistingCompletedMob(const PimoMobData&) {}
};

}  // namespace vallundo
