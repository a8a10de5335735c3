#pragma once

namespace vallundo {

enum class Quality { LOW = 10, STANDARD = 20, HIGH = 30, ULTRA = 40 };

// TODO(character): the quality levels and their features.
class QualityManager {
public:
    static Quality GetQuality() { return Quality::HIGH; }
    static bool IsAtLeastQuality(Quality level) { return GetQuality() >= level; }
    static bool HasFog() { return false; }
    static bool HasHighQualityShading() { return true; }
    static bool HasDecorations() { return true; }
    static void ReloadQuality() {}
    static bool IsTegra4() { return false; }
};

}  // namespace vallundo
