/*
 * Collects draw calls, sorts them and joins those that differ only in their matrices, then hands
 * them to Device. Add stores matrices in order of arrival. Prepare sorts the calls, and Join
 * copies their matrices into a second list in sorted order, so that a joined call covers one
 * unbroken run. Prepare appends to that list, so Clear has to come before the next round of Add,
 * and drawing needs Prepare first.
 */
#include "engine/render/draw_queue.h"

#include <tuple>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vallundo {
namespace {

/// Calls with the same key differ only in their matrices.
auto InstancingKey(const DrawCall& call) {
    return std::tuple(call.Surface, call.Geometry, call.Submesh, call.Mirrored);
}

}  // namespace

void DrawQueue::Clear() {
    opaque.clear();
    blended.clear();
    addedMatrices.clear();
    instances.clear();
}

void DrawQueue::Add(const Entry& entry) {
    const Shader* shader = entry.Surface != nullptr ? entry.Surface->GetShader().get() : nullptr;
    // A NaN depth has no place in an ordering, and the sorts in Prepare would be undefined with
    // one.
    if (shader == nullptr || entry.Geometry->Triangles(entry.Submesh).empty() || std::isnan(entry.Depth)) {
        return;
    }
    const DrawCall call{
        .Geometry = entry.Geometry,
        .Submesh = entry.Submesh,
        .Surface = entry.Surface,
        .FirstInstance = Count(addedMatrices),
        .Mirrored = glm::determinant(Mat3(entry.Matrix)) < 0.0f,
    };
    addedMatrices.push_back(entry.Matrix);
    const Shader::Settings& settings = shader->GetSettings();
    std::vector<Item>& items = settings.Blending == Blend::Opaque ? opaque : blended;
    items.push_back({call, settings.Order + entry.Surface->Order, entry.Depth, entry.Sequence});
}

void DrawQueue::Prepare() {
    // The first sort only brings equal keys together, nearest first, so a joined call keeps its
    // smallest depth. The second may then move calls freely, since each carries its own
    // FirstInstance.
    std::ranges::sort(opaque, {}, [](const Item& item) { return std::pair(InstancingKey(item.call), item.depth); });
    Join(opaque);
    std::ranges::sort(opaque, {}, [](const Item& item) {
        return std::tuple(item.order, item.call.Surface, item.depth, item.sequence);
    });

    // Sorted before joining and not after, so only calls that are already neighbours from back to
    // front are merged.
    std::ranges::sort(blended, {}, [](const Item& item) { return std::tuple(item.order, -item.depth, item.sequence); });
    Join(blended);
}

void DrawQueue::Join(std::vector<Item>& items) {
    std::size_t kept = 0;
    for (Item item : items) {
        instances.push_back(addedMatrices[item.call.FirstInstance]);
        if (kept > 0 && InstancingKey(items[kept - 1].call) == InstancingKey(item.call)) {
            ++items[kept - 1].call.InstanceCount;
        } else {
            // With keys A, A, B from an empty list, A gets first 0 and count 2, B first 2 and
            // count 1.
            item.call.FirstInstance = Count(instances) - 1;
            items[kept++] = item;
        }
    }
    items.resize(kept);
}

void DrawQueue::DrawOpaque() const {
    Draw(opaque);
}

void DrawQueue::DrawBlended() const {
    Draw(blended);
}

void DrawQueue::Draw(const std::vector<Item>& items) const {
    if (items.empty()) {
        return;
    }
    Device::SetInstances(instances);
    for (const Item& item : items) {
        Device::Draw(item.call);
    }
}

}  // namespace vallundo
