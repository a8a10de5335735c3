#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace vallundo {

class SnowTrailTarget;

/// The segments of every groove in the snow, made once and shared: each trail target that is near the player holds a
/// block of them, which it lays as a ring, reusing the oldest. The pool grows only when a block needs more than exist.
class SnowTrailPool final : public Component {
public:
    /// A target's block: the entries poolOffset to poolOffset + size - 1.
    struct Node {
        Ref<SnowTrailTarget> target;
        int index = 0;  ///< The ring position of the next segment to lay.
        int size = 0;
        int poolOffset = 0;
    };

    Ref<SceneObject> trailSegmentTemplate;  ///< A flat mesh.
    int trailPoolSize = 50;

    void Describe(Fields& fields) override;

    /// The scene's pool, set up at the first call.
    static SnowTrailPool* Instance();

    /// Gives the target a block of that many segments, unless it has one.
    void addNode(SnowTrailTarget& target, int size);
    /// Takes the target's block back and hides its segments. The block that ends last moves into the gap.
    void removeNode(const SnowTrailTarget& target);
    bool hasNode(const SnowTrailTarget& target) const { return FindNode(target) != nullptr; }
    /// The segment at the target's ring position, shown; the position then moves on by one.
    SceneObject* getNextSegment(const SnowTrailTarget& target);
    /// The segment so far past the ring position, shown; the position stays.
    SceneObject* getTrailSegment(const SnowTrailTarget& target, int indexOffset);
    /// Metres along z of one segment.
    float getMeshLength() const { return meshLength; }

    int PoolSize() const { return static_cast<int>(trailPool.size()); }
    const std::vector<Node>& Nodes() const { return nodes; }
    const std::vector<Ref<SceneObject>>& Segments() const { return trailPool; }

private:
    void OnCreated() override;
    void OnDestroyed() override;

    void initialize();
    void initializePool();
    int getEmptyBlockIndex(int size);
    void expandPool(int count);
    Node* getLastNode();
    void disableNodeElements(const Node& node);
    Node* FindNode(const SnowTrailTarget& target);
    const Node* FindNode(const SnowTrailTarget& target) const;
    SceneObject* SegmentAt(Node& node, int ringPosition);

    float meshLength = 1.0f;
    std::vector<Ref<SceneObject>> trailPool;
    std::vector<Node> nodes;
    bool initialized = false;
};

}  // namespace vallundo
