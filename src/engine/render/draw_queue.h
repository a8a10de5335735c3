#pragma once

#include <vector>

#include "engine/render/gl/device.h"

namespace vallundo {

/// What one camera draws, put in order and joined into as few calls as can be. It keeps its memory when cleared.
class DrawQueue {
public:
    struct Entry {
        const Mesh* Geometry = nullptr;
        int Submesh = 0;
        const Material* Surface = nullptr;
        Mat4 Matrix;
        float Depth = 0.0f;
        std::uint64_t Sequence = 0;  ///< Of blended things at one depth, the higher is drawn over the lower.
    };

    void Clear();
    /// Ignores what would draw nothing.
    void Add(const Entry& entry);

    /// Orders and joins what was added.
    void Prepare();
    /// By material, and within one from near to far, so that what is hidden is not shaded.
    void DrawOpaque() const;
    /// From far to near.
    void DrawBlended() const;

private:
    struct Item {
        DrawCall call;
        int order = 0;
        float depth = 0.0f;
        std::uint64_t sequence = 0;
    };

    /// Merges neighbours that can be instances of one call.
    void Join(std::vector<Item>& items);
    void Draw(const std::vector<Item>& items) const;

    std::vector<Item> opaque;
    std::vector<Item> blended;
    std::vector<Mat4> addedMatrices;
    std::vector<Mat4> instances;
};

}  // namespace vallundo
