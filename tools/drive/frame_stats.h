#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/json.h"

namespace vallundo {

/// What frames cost, since the last report.
class FrameStats {
public:
    struct Frame {
        double SimulationMs = 0.0;
        double TotalMs = 0.0;
        double ProcessorMs = 0.0;  ///< The time of all the process's threads on the cores, the driver's own included.
        int DrawCalls = 0;
        int Triangles = 0;
        std::int64_t Allocations = 0;
        bool Streams = false;  ///< It built or took down a piece of the world: a chunk of track, its items.
        int ProgramsBuilt = 0;
        int TexelsUploaded = 0;
        int VerticesUploaded = 0;
    };

    void Add(const Frame& frame) { frames.push_back(frame); }
    /// Answers the figures and starts anew.
    Json Report();

private:
    std::vector<Frame> frames;
};

/// To the thousandth, as figures are printed.
double Rounded(double value);

}  // namespace vallundo
