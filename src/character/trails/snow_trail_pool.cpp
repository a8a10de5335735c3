/*
 * Lends runs of ready-made groove segments to trail targets out of one growing array. A target
 * reaches the pool through Instance, takes a block with addNode and then walks it as a ring with
 * getNextSegment, while getTrailSegment looks ahead without moving the ring on. Both getters need
 * that block: without it they log an error and return null. Blocks do not overlap, and removeNode
 * refills the gap it leaves from the block at the end. Node pointers point into a vector, so they
 * must not be kept across addNode or removeNode.
 */
#include "character/trails/snow_trail_pool.h"

#include <algorithm>

#include "character/trails/snow_trail_target.h"
#include "engine/base/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(SnowTrailPool);

namespace {

Ref<SnowTrailPool> remembered;

}  // namespace

void SnowTrailPool::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Require("trailSegmentTemplate", trailSegmentTemplate);
    fields.Add("trailPoolSize", trailPoolSize);
}

SnowTrailPool* SnowTrailPool::Instance() {
    // The search covers a caller that asks before the pool's own OnCreated has run.
    if (!remembered) {
        remembered = FindComponent<SnowTrailPool>();
        if (remembered) {
            remembered->initialize();
        }
    }
    return remembered.Get();
}

void SnowTrailPool::OnCreated() {
    // While another pool is remembered, a new one stays without segments until Instance finds it.
    if (!remembered) {
        remembered = this;
        initialize();
    }
}

void SnowTrailPool::OnDestroyed() {
    if (remembered == this) {
        remembered = nullptr;
    }
}

void SnowTrailPool::initialize() {
    if (initialized) {
        return;
    }
    initialized = true;
    nodes.clear();
    // The segments are instantiated as children of this transform, so an offset or scale of its
    // own would carry over to them.
    GetTransform().SetLocalPose(ZERO, NO_ROTATION);
    GetTransform().SetLocalScale(ONE);
    if (trailSegmentTemplate) {
        const MeshRenderer* renderer = trailSegmentTemplate->GetComponent<MeshRenderer>();
        if (renderer != nullptr && renderer->SharedMesh()) {
            // Extents are half sizes: a half length of 0.5 with a template scale of 2 gives 0.5 *
            // 2 * 2 = 2 metres. Without a mesh the length keeps its default of 1.
            meshLength = renderer->SharedMesh()->LocalBounds().Extents.z * 2.0f *
                         trailSegmentTemplate->GetTransform().LocalScale().z;
        }
    }
    initializePool();
}

void SnowTrailPool::initializePool() {
    const int count = std::max(trailPoolSize, 0);
    // expandPool adds the count back, so starting from zero keeps trailPoolSize equal to the
    // number of entries.
    trailPoolSize = 0;
    trailPool.clear();
    expandPool(count);
}

void SnowTrailPool::expandPool(int count) {
    trailPoolSize += count;
    for (int i = 0; i < count; ++i) {
        if (!trailSegmentTemplate) {
            // Empty entries keep the offsets of the blocks valid when there is no template; the
            // getters then return null for them.
            trailPool.emplace_back();
            continue;
        }
        SceneObject& segment = Instantiate(*trailSegmentTemplate, &GetTransform());
        segment.SetActive(false);
        trailPool.emplace_back(&segment);
    }
}

int SnowTrailPool::getEmptyBlockIndex(int size) {
    int blockStart = 0;
    for (const Node& node : nodes) {
        blockStart = std::max(blockStart, node.poolOffset + node.size);
    }
    // Blocks are packed behind the highest end in use. With blocks ending at 20 and 50 and a pool
    // of 50, a request for 20 starts at 50 and adds 20 entries.
    if (blockStart + size > trailPoolSize) {
        expandPool(blockStart + size - trailPoolSize);
    }
    return blockStart;
}

SnowTrailPool::Node* SnowTrailPool::getLastNode() {
    Node* last = nullptr;
    for (Node& node : nodes) {
        if (last == nullptr || node.poolOffset + node.size > last->poolOffset + last->size) {
            last = &node;
        }
    }
    return last;
}

SnowTrailPool::Node* SnowTrailPool::FindNode(const SnowTrailTarget& target) {
    for (Node& node : nodes) {
        if (node.target == &target) {
            return &node;
        }
    }
    return nullptr;
}

const SnowTrailPool::Node* SnowTrailPool::FindNode(const SnowTrailTarget& target) const {
    for (const Node& node : nodes) {
        if (node.target == &target) {
            return &node;
        }
    }
    return nullptr;
}

void SnowTrailPool::addNode(SnowTrailTarget& target, int size) {
    if (FindNode(target) != nullptr || size <= 0) {
        return;
    }
    const int offset = getEmptyBlockIndex(size);
    nodes.push_back({&target, 0, size, offset});
}

void SnowTrailPool::disableNodeElements(const Node& node) {
    for (int i = node.poolOffset; i < node.poolOffset + node.size && i < PoolSize(); ++i) {
        if (trailPool[static_cast<std::size_t>(i)]) {
            trailPool[static_cast<std::size_t>(i)]->SetActive(false);
        }
    }
}

void SnowTrailPool::removeNode(const SnowTrailTarget& target) {
    Node* freed = FindNode(target);
    if (freed == nullptr) {
        return;
    }
    // The hiding comes before the trade below, so that the hidden objects are the ones that end up
    // in the free tail.
    disableNodeElements(*freed);
    Node* last = getLastNode();
    if (last != freed) {
        // The block that ends last moves down into the gap, so that new blocks keep being taken after the last
        // one used. Equal blocks trade their objects, so the moved trail stays in view and no object is in two.
        if (last->size == freed->size) {
            // With blocks of 20 at 0 and 40, entries 0 to 19 trade places with 40 to 59. The moved
            // target then finds its own objects from 0 on, and the ring position copied below
            // still fits them.
            for (int i = 0; i < freed->size; ++i) {
                std::swap(trailPool[static_cast<std::size_t>(freed->poolOffset + i)],
                          trailPool[static_cast<std::size_t>(last->poolOffset + i)]);
            }
            freed->index = last->index;
        } else {
            disableNodeElements(*last);
        }
        freed->target = last->target;
        freed = last;
    }
    nodes.erase(nodes.begin() + (freed - nodes.data()));
}

SceneObject* SnowTrailPool::SegmentAt(Node& node, int ringPosition) {
    const int entry = node.poolOffset + ringPosition;
    if (entry < 0 || entry >= PoolSize()) {
        return nullptr;
    }
    SceneObject* segment = trailPool[static_cast<std::size_t>(entry)].Get();
    // Segments start out hidden, so even a mere look at one through getTrailSegment shows it.
    if (segment != nullptr) {
        segment->SetActive(true);
    }
    return segment;
}

SceneObject* SnowTrailPool::getNextSegment(const SnowTrailTarget& target) {
    Node* node = FindNode(target);
    if (node == nullptr || node->size <= 0) {
        Log::Error("Trying to get nonexistant key from snow trail map");
        return nullptr;
    }
    SceneObject* segment = SegmentAt(*node, node->index);
    // In a ring of 4, position 3 is followed by 0. Once the ring is full, the new position holds
    // the oldest segment, which is the next to be laid again.
    node->index = (node->index + 1) % node->size;
    return segment;
}

SceneObject* SnowTrailPool::getTrailSegment(const SnowTrailTarget& target, int indexOffset) {
    Node* node = FindNode(target);
    if (node == nullptr || node->size <= 0) {
        Log::Error("Trying to get nonexistant key from snow trail map");
        return nullptr;
    }
    return SegmentAt(*node, (node->index + indexOffset) % node->size);
}

}  // namespace vallundo
