#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/rotation.h"
#include "track/serialization/data_serializable.h"

namespace vallundo {

class RandomGenerator;
class Transform;

/// The local pose of one of an item's adjustable children. Records go with children by index; the name is a label.
struct ItemReferenceEditableTransform {
    std::string name;
    Vec3 position;
    Vec3 scale;
    Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};

    void Serialize(DataSerializer& serializer);
    void CopyTo(Transform& node) const;
    void CopyFrom(const Transform& node);
};

/// Names an item and says where on a chunk it stands. Shared by all copies of the chunk: clone it to change it.
/// References have no text form: only an authoring tool would show one, and the game has none.
class ItemReference : public IDataSerializable {
public:
    std::string itemId;
    float trackDistance = 0.0f;  ///< 0 at the chunk's start, 1 at its end.
    Vec3 positionOffset;         ///< From the centre line there, in the chunk's axes.
    Quat trackRotation;          ///< On top of the track's own rotation there.
    Vec3 scale = ONE;            ///< x is negative in a mirrored chunk.
    bool disableColliders = false;
    float probability = 1.0f;  ///< Of being created.
    std::string parameters;    ///< Base64 of a data stream that the item's Serialize reads; may be empty.
    std::vector<ItemReferenceEditableTransform> editableTransforms;

    void Serialize(DataSerializer& serializer) override;
    virtual std::shared_ptr<ItemReference> Clone() const { return std::make_shared<ItemReference>(*this); }
    /// Swaps left and right.
    virtual void Mirror();
};

using ItemReferences = std::vector<std::shared_ptr<ItemReference>>;

enum class SegmentItemReferenceType { Default = 0, Rail = 1, Selector = 2 };

/// A reference in one of a segment's item sets.
class SegmentItemReference : public ItemReference {
public:
    int chunkNumber = 0;  ///< Which of the segment's chunks it stands on.

    virtual SegmentItemReferenceType Type() const { return SegmentItemReferenceType::Default; }
    void Serialize(DataSerializer& serializer) override;
    std::shared_ptr<ItemReference> Clone() const override { return std::make_shared<SegmentItemReference>(*this); }
};

using SegmentItemReferences = std::vector<std::shared_ptr<SegmentItemReference>>;

struct SegmentItemReferenceRailPoint {
    Vec3 position;  ///< Local to the rail.

    void Serialize(DataSerializer& serializer);
};

/// A grind rail.
class SegmentItemReferenceRail final : public SegmentItemReference {
public:
    std::vector<SegmentItemReferenceRailPoint> path;  ///< The spline's control points: four or more.
    int splineStepCount = 20;

    SegmentItemReferenceType Type() const override { return SegmentItemReferenceType::Rail; }
    void Serialize(DataSerializer& serializer) override;
    std::shared_ptr<ItemReference> Clone() const override { return std::make_shared<SegmentItemReferenceRail>(*this); }
};

/// Alternatives of which one is placed, by its own fields, on the selector's chunk.
class SegmentItemReferenceSelector final : public SegmentItemReference {
public:
    SegmentItemReferences items;

    SegmentItemReferenceType Type() const override { return SegmentItemReferenceType::Selector; }
    void Serialize(DataSerializer& serializer) override;
    std::shared_ptr<ItemReference> Clone() const override;
    void Mirror() override;

    /// Null, and no draw, when there are no alternatives.
    std::shared_ptr<ItemReference> SelectItem(RandomGenerator& rnd) const;
};

struct SegmentItemReferenceFactory {
    static int GetSerializableType(const SegmentItemReference& item) { return static_cast<int>(item.Type()); }
    static std::shared_ptr<SegmentItemReference> GetInstance(int type);
    /// The display name of each type id.
    static std::map<int, std::string> GetTypes();
};

/// Items for all chunks of a segment. A plain set of items with a probability has no class: no stored class holds one.
struct SegmentItemsSet {
    SegmentItemReferences items;

    void Serialize(DataSerializer& serializer);
    /// In the reverse of the stored order; made once for each chunk number, and shared by every chunk made from
    /// the set. The set's items do not change once it is read.
    const ItemReferences& GetItemsForChunk(int chunkNumber) const;

private:
    mutable std::map<int, ItemReferences> itemsByChunkNumber;
};

}  // namespace vallundo
