/*
 * Gives a placed chunk its body in the scene and later strips it, so that the component can carry
 * another chunk. Init sets the pose and builds the meshes at once, but only counts the decorations
 * and extra items that are due. Stored items wait in a queue, and repeated calls of
 * CreateItemsInQueue add everything bit by bit. Clear gives back what was added and drops what
 * still waits, while the meshes stay until the next build. One flag records whether the fog
 * shaders are on, and whatever joins the chunk later is matched to it.
 */
#include "track/chunks/track_chunk_behavior.h"

#include <utility>

#include "character/quality_manager.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "items/item.h"
#include "items/item_activable.h"
#include "items/item_factory.h"
#include "items/placers/item_placer_manager.h"
#include "items/weather/weather_manager.h"
#include "track/chunks/waypoint_modifier.h"
#include "track/editing/track_outlines.h"
#include "track/meshes/mesh_builder.h"
#include "track/meshes/track_material.h"
#include "track/scenery/decoration.h"
#include "track/scenery/decoration_manager.h"
#include "track/scenery/fog_shader_manager.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

// Shared by all chunks, for the sake of their memory. The floor and the sidewall make one mesh; a big cave makes its
// own, and never gets endpoint normals.
MeshBuilder meshBuilder;
MeshBuilder extraSidewallMeshBuilder;

// A template, so that items and decorations need share no more than the names of these two
// methods.
template <class Fogged>
void MatchFog(Fogged& fogged, bool usingFogShader) {
    if (usingFogShader) {
        fogged.SwitchToFogShader();
    } else {
        fogged.SwitchToDefaultShader();
    }
}

}  // namespace

REGISTER_COMPONENT(TrackChunkBehavior);

void TrackChunkBehavior::Init(std::shared_ptr<TrackChunk> newChunk, const TrackPointGenerator& trackPointGenerator,
                              const TrackChunk* lastChunk, int decorationSeed) {
    chunk = std::move(newChunk);
    // Two generators from one seed: however many numbers the decorations draw, the extra items
    // still get the same sequence.
    rndDecoration.Init(decorationSeed);
    rndExtraItems.Init(decorationSeed);
    Object().SetName(chunk->debugInfo.GetUniqueId());
    GetTransform().SetPose(chunk->position, chunk->rotation);
    // Changes the resampled waypoints themselves, so it must run before the track points are made
    // from them. The chunk's floor queries read the same list and so agree with the mesh.
    if (chunk->waypointModifier) {
        chunk->waypointModifier->Modify(chunk->interpolatedWaypoints);
    }
    trackPointGenerator.GeneratePoints(chunk->interpolatedWaypoints, trackPoints);
    BuildMeshes(lastChunk);
    // Follows BuildMeshes, which has just put the plain materials on. The switch does nothing
    // while the flag is set, which is why Clear has to reset it.
    if (QualityManager::HasFog()) {
        SwitchToFogShader();
    }
    maxDecorations = DecorationManager::Instance()->GetAmountDecorationsToCreate(*this);
    if (ItemPlacerManager::IsAvailable()) {
        extraItemsQueue = ItemPlacerManager::Instance()->GetAmountItemsToCreate(rndExtraItems, *this);
    }
}

void TrackChunkBehavior::BuildMeshes(const TrackChunk* lastChunk) {
    // Everything the chunk shown before left behind goes, the extra sidewall too: a chunk too short for a mesh would
    // otherwise carry that chunk's cave walls to its own place.
    ground.Hide();
    water.Hide();
    extraSidewall.Hide();
    const TrackMaterialValues* floorMaterial = TrackMaterialFactory::GetMaterial(chunk->trackType);
    const TrackMaterialValues* landMaterial = TrackMaterialFactory::GetMaterial(TrackMaterialType::Snow);
    // It takes two cross-sections to span a surface. With fewer, or without a material, the chunk
    // stays hidden but can still carry items.
    if (trackPoints.size() < 2 || floorMaterial == nullptr || landMaterial == nullptr) {
        return;
    }
    const ChunkMeshJob floorJob{meshBuilder, trackPoints, *floorMaterial, *chunk, lastChunk};
    const ChunkMeshJob landJob{meshBuilder, trackPoints, *landMaterial, *chunk, lastChunk};

    // Water stays out of the collider, so that a rider can sink in it, and its banks are of snow.
    const bool isWater = chunk->trackType == TrackMaterialType::Water;
    meshBuilder.ReuseMesh(isWater ? water.ReusableMesh() : ground.ReusableMesh());
    meshBuilder.SetTrackNormalEndpoints(trackPoints.front().normal, trackPoints.back().normal);
    chunk->trackMeshGenerator->GenerateMesh(floorJob);
    // The water is shown before the builder turns to the ground mesh, so the ground then holds the
    // sidewall alone. On other chunks the sidewall joins the floor that is already in the builder.
    if (isWater) {
        water.Show(Object(), meshBuilder, floorMaterial->material);
        meshBuilder.ReuseMesh(ground.ReusableMesh());
    }
    chunk->sidewallMeshGenerator->GenerateMesh(landJob);
    ground.Show(Object(), meshBuilder, landMaterial->material);

    if (chunk->extraSidewallMeshGenerator) {
        const ChunkMeshJob extraSidewallJob{extraSidewallMeshBuilder, trackPoints, *landMaterial, *chunk, lastChunk};
        extraSidewallMeshBuilder.ReuseMesh(extraSidewall.ReusableMesh());
        chunk->extraSidewallMeshGenerator->GenerateMesh(extraSidewallJob);
        extraSidewall.Show(Object(), extraSidewallMeshBuilder, landMaterial->material);
    }
}

void TrackChunkBehavior::Clear() {
    DecorationManager::Instance()->ReturnDecorations(decorations);
    decorations.clear();
    // An item that goes back to its pool may take others off this chunk.
    for (Item* item : std::exchange(items, {})) {
        if (item != nullptr) {
            // Gives up only the reference that AddItem took; an item that reaches into another
            // chunk is still held there.
            item->DecreaseReference();
        }
    }
    // Decorations go back to their manager and items are counted, but these objects were handed to
    // this chunk alone and end with it.
    for (SceneObject* sceneObject : otherSceneObjects) {
        Destroy(sceneObject);
    }
    otherSceneObjects.clear();
    // References left here would be created on the next chunk that this component carries.
    itemsCreationQueue = {};
    usingFogShader = false;
}

std::shared_ptr<ItemReference> TrackChunkBehavior::TrackChunkItemsQueue::Pop() {
    // A list is touched only when those before it are empty, and each gives its last entry first:
    // platforms P1 and P2 and coin C1 come out as P2, P1, C1.
    for (ItemReferences* list : {&platforms, &items, &coins}) {
        if (!list->empty()) {
            const std::shared_ptr<ItemReference> next = list->back();
            list->pop_back();
            return next;
        }
    }
    return nullptr;
}

void TrackChunkBehavior::EnqueueItemCreation(std::shared_ptr<ItemReference> reference, ItemType itemType) {
    if (itemType == ItemType::Platform) {
        itemsCreationQueue.platforms.push_back(std::move(reference));
    } else if (itemType == ItemType::Coin) {
        itemsCreationQueue.coins.push_back(std::move(reference));
    } else {
        itemsCreationQueue.items.push_back(std::move(reference));
    }
}

// Does one small step per call, and false means that nothing was left to do. While the queue
// lasts, a step is one item and at most one decoration; extra items have to wait until it is
// empty. An item that could not be created still counts as a step.
bool TrackChunkBehavior::CreateItemsInQueue() {
    if (const std::shared_ptr<ItemReference> next = itemsCreationQueue.Pop()) {
        CreateAndAddItem(*next);
        PlaceDecoration();
        return true;
    }
    // Called on its own line because || would skip the second call whenever the first one answers
    // true.
    const bool placedDecoration = PlaceDecoration();
    return PlaceExtraItem() || placedDecoration;
}

bool TrackChunkBehavior::PlaceDecoration() {
    if (maxDecorations <= 0) {
        return false;
    }
    DecorationManager::Instance()->AddDecoration(*this, rndDecoration);
    // Counts attempts, as nothing here looks at whether a decoration found a place, so the number
    // of steps is limited.
    --maxDecorations;
    return true;
}

bool TrackChunkBehavior::PlaceExtraItem() {
    if (extraItemsQueue.IsEmpty()) {
        return false;
    }
    // Nothing in this class shortens the queue; the answer stays true until the manager has
    // emptied it.
    ItemPlacerManager::Instance()->AddItem(*this, rndExtraItems, extraItemsQueue);
    return true;
}

Item* TrackChunkBehavior::CreateAndAddItem(const ItemReference& reference) {
    Item* item = ItemFactory::Instance()->CreateItem(reference, *chunk);
    if (item == nullptr) {
        // An unknown id costs only this one item; the rest of the queue goes on.
        Log::Warning("Item id '{}' not found in chunk {}", reference.itemId, Object().Name());
        return nullptr;
    }
    AddItem(*item);
    return item;
}

void TrackChunkBehavior::AddItem(Item& item) {
    // A trap's long lead follows the track back from where it stands; a big item met again on a later chunk keeps
    // what its first chunk gave it.
    auto* activable = dynamic_cast<ItemActivable*>(&item);
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    // An empty attachedChunk marks the item's first chunk, so this test has to come before the
    // assignment below.
    if (activable != nullptr && path != nullptr && !item.attachedChunk) {
        activable->LayActivatingCollidersAlongTrack(*path, *chunk);
    }
    // A shared item points to the chunk that added it last, though every chunk that added it holds
    // a reference of its own.
    item.attachedChunk = this;
    MatchFog(item, usingFogShader);
    item.IncreaseReference();
    items.emplace_back(&item);
}

void TrackChunkBehavior::RemoveItem(Item& item) {
    const auto found = std::ranges::find(items, &item, &Ref<Item>::Get);
    // Clear empties the list before it lets the items go, so a removal set off from there finds
    // nothing and no reference is dropped twice. Here too the entry goes first, because letting go
    // may change the list again.
    if (found != items.end()) {
        items.erase(found);
        item.DecreaseReference();
    }
}

void TrackChunkBehavior::AddDecoration(Decoration& decoration) {
    decorations.emplace_back(&decoration);
    MatchFog(decoration, usingFogShader);
}

void TrackChunkBehavior::AddSceneObject(SceneObject& sceneObject) {
    sceneObject.GetTransform().SetParent(&GetTransform());
    otherSceneObjects.emplace_back(&sceneObject);
}

// Queued items count as well, so the answer does not hang on how far the creation has come.
bool TrackChunkBehavior::HasItem(std::string_view itemId) const {
    const auto hasId = [itemId](const auto& item) { return item && item->itemId == itemId; };
    return std::ranges::any_of(items, hasId) || std::ranges::any_of(itemsCreationQueue.platforms, hasId) ||
           std::ranges::any_of(itemsCreationQueue.items, hasId) || std::ranges::any_of(itemsCreationQueue.coins, hasId);
}

bool TrackChunkBehavior::HasItemType(ItemType itemType) const {
    if (std::ranges::any_of(items, [itemType](const Item* item) { return item && item->itemType == itemType; })) {
        return true;
    }
    // Coins and platforms have queues of their own, so it is enough that one is not empty. The
    // other types share a queue, and each reference has to be looked up by its id.
    if (itemType == ItemType::Coin) {
        return !itemsCreationQueue.coins.empty();
    }
    if (itemType == ItemType::Platform) {
        return !itemsCreationQueue.platforms.empty();
    }
    return std::ranges::any_of(itemsCreationQueue.items, [itemType](const auto& reference) {
        return ItemFactory::Instance()->GetItemType(reference->itemId) == itemType;
    });
}

void TrackChunkBehavior::SwitchToFogShader() {
    if (!usingFogShader) {
        // Set before the swap, because SwapMaterials reads the flag to match the decorations and
        // items.
        usingFogShader = true;
        SwapMaterials(&FogShaderManager::GetFogMaterial);
    }
}

void TrackChunkBehavior::SwitchToDefaultShader() {
    if (usingFogShader) {
        usingFogShader = false;
        SwapMaterials(&FogShaderManager::GetOriginalMaterial);
    }
}

void TrackChunkBehavior::SwapMaterials(MaterialSwap swap) {
    for (ChunkSurface* surface : {&ground, &water, &extraSidewall}) {
        surface->SwapMaterial(swap);
    }
    for (Decoration* decoration : decorations) {
        MatchFog(*decoration, usingFogShader);
    }
    for (Item* item : items) {
        // One that reaches into a farther chunk stays fogged until that chunk clears.
        if (item != nullptr && (usingFogShader || !item->IsShared())) {
            MatchFog(*item, usingFogShader);
        }
    }
}

void TrackChunkBehavior::Tick() {
    AnimateWater();
    // Tick only takes the fog off and never puts it back on.
    if (usingFogShader && IsClearOfFog()) {
        SwitchToDefaultShader();
    }
}

void TrackChunkBehavior::AnimateWater() const {
    const std::shared_ptr<Material> material = water.ShownMaterial();
    if (!material) {
        return;
    }
    const Vec2 drift = TrackMaterialFactory::GetMaterial(TrackMaterialType::Water)->WaterSpeed * Time::RealTime();
    // PingPong runs up to 1 and back down, so the offset stays in range without a jump however
    // long the game runs: a drift of 1.3 gives 0.7, and 2.3 gives 0.3.
    material->SetVector("_WaveOffset", {PingPong(drift.x, 1.0f), PingPong(drift.y, 1.0f), 0.0f, 0.0f});
}

bool TrackChunkBehavior::IsClearOfFog() const {
    if (WeatherManager::IsAvailable() && WeatherManager::Instance()->ActiveWeatherType() == WeatherType::Blizzard) {
        return false;
    }
    const TrackRider& rider = *TrackManager::Instance()->Rider;
    if (!rider.IsPresent()) {
        return false;
    }
    const float distance = chunk->GetLastWaypointDistanceToPosition(rider.Position());
    // Measured to the farther edge of the chunk's end, so a near corner is not enough. The chunk
    // under the rider clears whatever that distance is, unless a blizzard blows.
    return FogShaderManager::Instance()->IsWellBeforeFog(distance) || rider.ChunkBelow().chunk == chunk;
}

void TrackChunkBehavior::DrawDebugShapes() {
    if (chunk) {
        DrawChunkOutline(*chunk);
        DrawTrackPointsOutline(trackPoints, GetTransform());
    }
}

}  // namespace vallundo
