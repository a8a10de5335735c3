#pragma once

namespace vallundo {

// TODO(character): the quality levels and their features.
class QualityManager {
public:
    static void ReloadQuality() {}
};

}  // namespace vallundo
