#pragma once

#include <span>

#include "support/engine_test.h"

namespace vallundo {

/// An engine whose sound is recorded, with the means to listen to it. Times are seconds of the recording.
class MixTest : public EngineTest {
protected:
    using Samples = std::span<const std::int16_t>;
    enum Side { LEFT_EAR, RIGHT_EAR };

    MixTest();

    static double Now();
    static Samples Heard(double from, double seconds);
    /// Runs the game, and answers the root mean square of what one ear hears meanwhile, 0 to 1.
    double Listen(double seconds, Side ear = LEFT_EAR);
    static double Level(Samples mix, Side ear = LEFT_EAR);

    /// Where in the clip a stretch of the mix comes from, searched within 0.06 s of `near`; -1 if it is not there.
    static double FindInClip(Samples mix, std::string_view clipPath, double near);
};

}  // namespace vallundo
