#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(run): the introduction.
class IntroductionManager final : public ComponentSingleton<IntroductionManager> {
public:
    bool IntroductionActive() const { return false; }
    void Reset() {}
    /// Puts the opening scene at the start of the track.
    void SetupIntroductionPlacement() {}
};

}  // namespace vallundo
