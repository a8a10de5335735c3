/*
 * Holds the stored description of items on a chunk and the operations that copy, mirror and choose
 * among them. A segment's item set reads its references through the factory, which builds the
 * class for a type id, and then sorts them by chunk number on demand. The lists it hands out hold
 * the same objects as the set, so Mirror, which changes a reference in place, must be given a
 * clone.
 */
#include "track/segments/item_reference.h"

#include "engine/scene/scene_object.h"
#include "track/chunks/track_waypoint.h"
#include "track/segments/random_pick.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {

void ItemReferenceEditableTransform::Serialize(DataSerializer& serializer) {
    serializer.Serialize("name", name);
    serializer.Serialize("position", position);
    serializer.Serialize("scale", scale);
    serializer.Serialize("rotation", rotation);
}

// Writes the pose only; the node keeps its own name, although CopyFrom records it.
void ItemReferenceEditableTransform::CopyTo(Transform& node) const {
    node.SetLocalPose(position, rotation);
    node.SetLocalScale(scale);
}

void ItemReferenceEditableTransform::CopyFrom(const Transform& node) {
    name = node.Object().Name();
    position = node.LocalPosition();
    scale = node.LocalScale();
    rotation = node.LocalRotation();
}

void ItemReference::Serialize(DataSerializer& serializer) {
    serializer.Serialize("itemId", itemId);
    serializer.Serialize("trackDistance", trackDistance);
    serializer.Serialize("positionOffset", positionOffset);
    serializer.Serialize("trackRotation", trackRotation);
    serializer.Serialize("scale", scale);
    serializer.Serialize("disableColliders", disableColliders);
    serializer.Serialize("probability", probability);
    serializer.Serialize("parameters", parameters);
    serializer.Serialize("editableTransforms", editableTransforms);
}

// Left and right lie along x, so an offset of (2, 1, 3) becomes (-2, 1, 3). The distance along the
// track, the parameters and the editable transforms stay as they are.
void ItemReference::Mirror() {
    positionOffset.x = -positionOffset.x;
    trackRotation = MirrorRotation(trackRotation);
    scale.x = -scale.x;
}

void SegmentItemReference::Serialize(DataSerializer& serializer) {
    ItemReference::Serialize(serializer);
    serializer.Serialize("chunkNumber", chunkNumber);
}

void SegmentItemReferenceRailPoint::Serialize(DataSerializer& serializer) {
    serializer.Serialize("position", position);
}

void SegmentItemReferenceRail::Serialize(DataSerializer& serializer) {
    SegmentItemReference::Serialize(serializer);
    serializer.Serialize("path", path);
    serializer.Serialize("splineStepCount", splineStepCount);
}

void SegmentItemReferenceSelector::Serialize(DataSerializer& serializer) {
    SegmentItemReference::Serialize(serializer);
    serializer.Serialize<SegmentItemReferenceFactory>("items", items);
}

std::shared_ptr<ItemReference> SegmentItemReferenceSelector::Clone() const {
    // The copy constructor copies only the pointers, so at this point both selectors share their
    // alternatives. Each is then replaced by a clone; otherwise mirroring the copy would also
    // mirror the alternatives of the stored selector.
    const auto copy = std::make_shared<SegmentItemReferenceSelector>(*this);
    for (std::shared_ptr<SegmentItemReference>& alternative : copy->items) {
        // The cast holds because the alternatives are SegmentItemReferences, and each class of
        // that family clones to its own type.
        alternative = std::static_pointer_cast<SegmentItemReference>(alternative->Clone());
    }
    return copy;
}

// What a selector places is one of its alternatives, with that alternative's own place, so in a mirrored chunk the
// alternatives are mirrored too; otherwise the pick would stand on the side where the chunk no longer is.
void SegmentItemReferenceSelector::Mirror() {
    SegmentItemReference::Mirror();
    for (const std::shared_ptr<SegmentItemReference>& alternative : items) {
        alternative->Mirror();
    }
}

// Every alternative has the same chance, since their `probability` is not consulted. The result is
// the stored object rather than a copy, and a selector among the alternatives is returned without
// being resolved.
std::shared_ptr<ItemReference> SegmentItemReferenceSelector::SelectItem(RandomGenerator& rnd) const {
    return items.empty() ? nullptr : items[PickIndex(rnd, items)];
}

// Type ids other than Rail and Selector give a plain reference.
std::shared_ptr<SegmentItemReference> SegmentItemReferenceFactory::GetInstance(int type) {
    switch (static_cast<SegmentItemReferenceType>(type)) {
        case SegmentItemReferenceType::Rail:
            return std::make_shared<SegmentItemReferenceRail>();
        case SegmentItemReferenceType::Selector:
            return std::make_shared<SegmentItemReferenceSelector>();
        default:
            return std::make_shared<SegmentItemReference>();
    }
}

void SegmentItemsSet::Serialize(DataSerializer& serializer) {
    serializer.Serialize<SegmentItemReferenceFactory>("items", items);
}

const ItemReferences& SegmentItemsSet::GetItemsForChunk(int chunkNumber) const {
    // Inserts an empty list if the number is new and reports whether it did, so a chunk without
    // items is also searched for only once. Later insertions into a std::map leave the returned
    // reference valid.
    const auto [cached, made] = itemsByChunkNumber.try_emplace(chunkNumber);
    if (made) {
        // If A, C and B are stored, with A and B on chunk 0, that chunk gets B and then A.
        std::copy_if(items.rbegin(), items.rend(), std::back_inserter(cached->second),
                     [chunkNumber](const auto& item) { return item->chunkNumber == chunkNumber; });
    }
    return cached->second;
}

std::map<int, std::string> SegmentItemReferenceFactory::GetTypes() {
    return {{0, "Default"}, {1, "Rail"}, {2, "Selector"}};
}

}  // namespace vallundo
