#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/data/json.h"
#include "engine/render/graphics.h"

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

    /// With the frame's draw calls, which are read at once.
    void Add(const Frame& frame, std::span<const DrawnCall> calls);
    /// Answers the figures and starts anew.
    Json Report();

private:
    /// The meshes of one frame that share a name, for what spent its triangles.
    struct Spender {
        std::string Name;
        int Triangles = 0;
        int Instances = 0;
        int Calls = 0;
    };

    std::vector<Frame> frames;
    std::vector<Spender> busiestSpenders;  ///< Of the frame with the most triangles, the most first.
    int busiestTriangles = -1;
};

/// To the thousandth, as figures are printed.
double Rounded(double value);

}  // namespace vallundo
