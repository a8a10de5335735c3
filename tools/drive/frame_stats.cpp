/*
 * Collects the cost of each frame and turns it into one JSON report of means, percentiles and
 * maxima. Adding a frame stores its figures and, when it has more triangles than any since the
 * last report, replaces the breakdown by mesh name. Reporting sorts a copy of each figure, so the
 * frames themselves keep their order for the list of slow ones, and then clears everything for the
 * next stretch.
 */
#include "drive/frame_stats.h"

#include <unistd.h>

#include <fstream>
#include <numeric>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vallundo {
namespace {

/// One figure of every frame, in rising order.
class Series {
public:
    // The pointer to a member picks the figure, so one class serves the double, int and 64-bit
    // fields alike.
    template <class T>
    Series(const std::vector<FrameStats::Frame>& frames, T FrameStats::Frame::*figure) {
        for (const FrameStats::Frame& frame : frames) {
            values.push_back(static_cast<double>(frame.*figure));
        }
        // No frames at all become a single 0, which keeps the index in Percentile, the back() in
        // Max and the division in Mean valid.
        values.resize(std::max<std::size_t>(values.size(), 1));
        std::ranges::sort(values);
    }

    // The index is rounded down and no values are blended: with 200 frames, 199 * 99 / 100 gives
    // 197, which leaves two values above the 99th percentile. The member relies on the
    // constructor's sorting.
    double Percentile(std::size_t percent) const { return values[(values.size() - 1) * percent / 100]; }
    double Max() const { return values.back(); }
    double Mean() const { return std::reduce(values.begin(), values.end()) / static_cast<double>(values.size()); }

private:
    std::vector<double> values;
};

double ResidentMegabytes() {
    long totalPages = 0;
    long residentPages = 0;
    // The counts are in pages, and the first is read only to reach the second: 25600 resident
    // pages of 4096 bytes make 100 MB.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Leaves out the frames that streamed, so that their allocations do not hide what an ordinary
// frame allocates. The result is empty if every frame streamed, and its series then reports 0.
std::vector<FrameStats::Frame> StreamingNothing(const std::vector<FrameStats::Frame>& frames) {
    std::vector<FrameStats::Frame> still;
    std::ranges::copy_if(frames, std::back_inserter(still),
                         [](const FrameStats::Frame& frame) { return !frame.Streams; });
    return still;
}

/// The frames over the 99th percentile, in the order they came, with what was drawn and sent to the driver in each.
Json SlowFrames(const std::vector<FrameStats::Frame>& frames, double p99Ms) {
    Json::Array slow;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameStats::Frame& frame = frames[i];
        // Strictly above, so when the slowest frames tie with the percentile none of them is
        // listed; a single frame never is.
        if (frame.TotalMs <= p99Ms) {
            continue;
        }
        Json entry;
        // Counted from 0 at the last report, not from the start of the program.
        entry.Set("frame", static_cast<int>(i));
        entry.Set("ms", Rounded(frame.TotalMs));
        entry.Set("sim_ms", Rounded(frame.SimulationMs));
        entry.Set("cpu_ms", Rounded(frame.ProcessorMs));
        entry.Set("draw_calls", frame.DrawCalls);
        entry.Set("programs_built", frame.ProgramsBuilt);
        entry.Set("texels_uploaded", frame.TexelsUploaded);
        entry.Set("vertices_uploaded", frame.VerticesUploaded);
        slow.push_back(std::move(entry));
    }
    return slow;
}

/// A mesh's own name; a mesh made at run time, as particles and trails are, goes by its material's.
std::string SpenderName(const DrawnCall& call) {
    if (call.Geometry != nullptr && !call.Geometry->Name.empty()) {
        return call.Geometry->Name;
    }
    return call.Surface != nullptr ? call.Surface->Name : std::string();
}

/// Each entry is [name, triangles, instances, draw calls].
Json SpendersReport(const auto& spenders) {
    // The list comes sorted, so the cut keeps the 12 names with the most triangles.
    constexpr std::size_t SHOWN = 12;
    Json::Array report;
    for (std::size_t i = 0; i < std::min(spenders.size(), SHOWN); ++i) {
        report.push_back(Json(Json::Array{Json(spenders[i].Name), Json(spenders[i].Triangles),
                                          Json(spenders[i].Instances), Json(spenders[i].Calls)}));
    }
    return report;
}

}  // namespace

void FrameStats::Add(const Frame& frame, std::span<const DrawnCall> calls) {
    frames.push_back(frame);
    // On a tie the earlier frame stays. The mark starts at -1, so even a frame with 0 triangles
    // sets it the first time.
    if (frame.Triangles <= busiestTriangles) {
        return;
    }
    busiestTriangles = frame.Triangles;
    busiestSpenders.clear();
    for (const DrawnCall& call : calls) {
        const std::string name = SpenderName(call);
        auto spender = std::ranges::find(busiestSpenders, name, &Spender::Name);
        if (spender == busiestSpenders.end()) {
            // Inserting may move the vector's storage, so the iterator is taken anew from the
            // call.
            spender = busiestSpenders.insert(busiestSpenders.end(), Spender{.Name = name});
        }
        spender->Triangles += call.Triangles;
        spender->Instances += call.Instances;
        spender->Calls += 1;
    }
    // Stable, so names with equal triangles stay in the order they were first drawn.
    std::ranges::stable_sort(busiestSpenders, std::greater(), &Spender::Triangles);
}

double Rounded(double value) {
    // 1.23456 becomes 1234.56, then 1235, then 1.235.
    return std::round(value * 1000.0) / 1000.0;
}

Json FrameStats::Report() {
    const Series simulation(frames, &Frame::SimulationMs);
    const Series total(frames, &Frame::TotalMs);
    const Series allocations(frames, &Frame::Allocations);
    const std::vector<Frame> still = StreamingNothing(frames);
    const Series stillAllocations(still, &Frame::Allocations);
    const Series processor(frames, &Frame::ProcessorMs);
    Json report;
    report.Set("frames", static_cast<int>(frames.size()));
    report.Set("sim_ms_mean", Rounded(simulation.Mean()));
    report.Set("sim_ms_p99", Rounded(simulation.Percentile(99)));
    report.Set("sim_ms_max", Rounded(simulation.Max()));
    report.Set("frame_ms_median", Rounded(total.Percentile(50)));
    report.Set("frame_ms_p99", Rounded(total.Percentile(99)));
    report.Set("cpu_ms_median", Rounded(processor.Percentile(50)));
    report.Set("cpu_ms_p99", Rounded(processor.Percentile(99)));
    report.Set("draw_calls_max", static_cast<int>(Series(frames, &Frame::DrawCalls).Max()));
    report.Set("triangles_max", static_cast<int>(Series(frames, &Frame::Triangles).Max()));
    report.Set("busiest_frame_meshes", SpendersReport(busiestSpenders));
    report.Set("allocations_per_frame", Rounded(allocations.Mean()));
    report.Set("allocations_median", static_cast<int>(allocations.Percentile(50)));
    // The frames that the filter dropped: 600 in all with 570 left gives 30.
    report.Set("streaming_frames", static_cast<int>(frames.size() - still.size()));
    report.Set("allocations_unstreamed_per_frame", Rounded(stillAllocations.Mean()));
    report.Set("allocations_unstreamed_max", static_cast<int>(stillAllocations.Max()));
    report.Set("rss_mb", Rounded(ResidentMegabytes()));
    // The percentile goes in unrounded, as rounding it could move frames across the limit.
    report.Set("slow_frames", SlowFrames(frames, total.Percentile(99)));
    // Cleared only after the last figure is taken, since the slow frames are read from this
    // vector.
    frames.clear();
    busiestSpenders.clear();
    busiestTriangles = -1;
    return report;
}

}  // namespace vallundo
