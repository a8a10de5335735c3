#pragma once

#include "core/math/random_generator.h"
#include "items/item_type.h"
#include "items/placers/item_placer_queue.h"
#include "track/chunks/chunk_surface.h"
#include "track/chunks/track_chunk.h"

namespace vallundo {

class Decoration;
class Item;

/// A chunk alive in the scene: its meshes and collider, and the items and decorations on it. These arrive a few a
/// frame, from a queue. Behaviours come from TrackChunkBehaviorPool and serve chunk after chunk, so a Ref to one may
/// soon show another chunk: to remember a place, keep the chunk.
class TrackChunkBehavior final : public Component {
public:
    /// Builds the meshes for a chunk that has been placed, through the rows that `trackPointGenerator` lays. The seed
    /// decides its decorations and automatic items.
    void Init(std::shared_ptr<TrackChunk> newChunk, const TrackPointGenerator& trackPointGenerator,
              const TrackChunk* lastChunk, int decorationSeed);
    /// Gives back or destroys all that stands on it.
    void Clear();

    /// Null only before the first Init.
    const std::shared_ptr<TrackChunk>& Chunk() const { return chunk; }
    const std::vector<TrackPoint>& TrackPoints() const { return trackPoints; }
    /// The solid floor and sidewalls, local to the chunk; null for a chunk without either.
    std::shared_ptr<const Mesh> TrackMesh() const { return ground.ShownMesh(); }
    const std::vector<Ref<Item>>& Items() const { return items; }
    const std::vector<Ref<Decoration>>& Decorations() const { return decorations; }

    /// Platforms are created first and coins last; of one kind, the last one queued comes first.
    void EnqueueItemCreation(std::shared_ptr<ItemReference> reference, ItemType itemType);
    /// One step: a queued item, or else an automatic one, and a decoration. False when nothing was left to do.
    bool CreateItemsInQueue();
    /// Null, and a warning, for an unknown id.
    Item* CreateAndAddItem(const ItemReference& reference);

    /// Holds a reference on the item until RemoveItem or Clear.
    void AddItem(Item& item);
    void RemoveItem(Item& item);
    void AddDecoration(Decoration& decoration);
    /// Parents it under the chunk, to be destroyed by Clear.
    void AddSceneObject(SceneObject& sceneObject);

    /// Queued items count too.
    bool HasItem(std::string_view itemId) const;
    bool HasItemType(ItemType itemType) const;

    void SwitchToFogShader();
    void SwitchToDefaultShader();

    void DrawDebugShapes() override;

private:
    struct TrackChunkItemsQueue {
        ItemReferences platforms;
        ItemReferences items;
        ItemReferences coins;

        /// Null when all three are empty.
        std::shared_ptr<ItemReference> Pop();
    };

    void Tick() override;
    void BuildMeshes(const TrackChunk* lastChunk);
    void SwapMaterials(MaterialSwap swap);
    bool PlaceDecoration();
    bool PlaceExtraItem();
    void AnimateWater() const;
    bool IsClearOfFog() const;

    std::shared_ptr<TrackChunk> chunk;
    std::vector<TrackPoint> trackPoints;
    ChunkSurface ground{"", ChunkSurface::Kind::Solid};
    ChunkSurface water{"Water", ChunkSurface::Kind::Scenery};
    ChunkSurface extraSidewall{"Extra Sidewall", ChunkSurface::Kind::Scenery};
    bool usingFogShader = false;

    std::vector<Ref<Item>> items;
    std::vector<Ref<Decoration>> decorations;
    std::vector<Ref<SceneObject>> otherSceneObjects;

    TrackChunkItemsQueue itemsCreationQueue;
    int maxDecorations = 0;  ///< Still to be placed.
    ItemPlacerQueue extraItemsQueue;
    RandomGenerator rndDecoration;
    RandomGenerator rndExtraItems;
};

}  // namespace vallundo
