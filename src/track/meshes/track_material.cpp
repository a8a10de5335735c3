/*
 * Builds a table of track materials from the scene at the first lookup and answers later lookups
 * from that table. GetMaterial walks the children of the factory's object and copies the value
 * part of each TrackMaterial, keyed by its type. A change made to a component after that walk does
 * not reach the table.
 */
#include "track/meshes/track_material.h"

#include <map>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(TrackMaterial);
REGISTER_COMPONENT(TrackMaterialFactory);

namespace {

std::optional<std::map<TrackMaterialType, TrackMaterialValues>> instances;
// Drops the table, so the next GetMaterial reads the scene anew. Pointers handed out before point
// into the old table and must not be used afterwards.
const StateReset RESET([] { instances.reset(); });

}  // namespace

void TrackMaterial::Describe(Fields& fields) {
    fields.Add("type", type);
    fields.Add("material", material);
    fields.Add("FloorTextureRect", FloorTextureRect);
    fields.Add("FloorTextureLen", FloorTextureLen);
    fields.Add("FloorTextureWall", FloorTextureWall);
    fields.Add("WallTextureRect", WallTextureRect);
    fields.Add("WallTextureLen", WallTextureLen);
    fields.Add("WallTextureMinHeight", WallTextureMinHeight);
    fields.Add("CaveTextureRect", CaveTextureRect);
    fields.Add("CaveTextureLen", CaveTextureLen);
    fields.Add("CaveTextureWall", CaveTextureWall);
    fields.Add("HillTextureRect", HillTextureRect);
    fields.Add("HillTextureLen", HillTextureLen);
    fields.Add("BigCaveTextureRect", BigCaveTextureRect);
    fields.Add("BigCaveTextureLen", BigCaveTextureLen);
    fields.Add("BigCaveTextureWall", BigCaveTextureWall);
    fields.Add("WaterTextureLen", WaterTextureLen);
    fields.Add("WaterTextureWidth", WaterTextureWidth);
    fields.Add("WaterSpeed", WaterSpeed);
}

const TrackMaterialValues* TrackMaterialFactory::GetMaterial(TrackMaterialType materialType) {
    if (!instances) {
        if (!IsAvailable()) {
            Log::Error("No TrackMaterialFactory found!!");
            return nullptr;
        }
        // The table exists from here on, even if no child turns out to be usable. Later calls then
        // find no entry and return null without walking the children again.
        instances.emplace();
        for (const Transform* child : Instance()->GetTransform().Children()) {
            const std::string& name = child->Object().Name();
            const TrackMaterial* material = child->GetComponent<TrackMaterial>();
            if (material == nullptr) {
                Log::Error("The child '{}' doesn't contain an 'TrackMaterial' component", name);
            } else if (!instances->try_emplace(material->type, static_cast<const TrackMaterialValues&>(*material))
                            .second) {
                // The first child of a type wins, because try_emplace leaves an existing entry as
                // it is.
                Log::Error("Duplicated track material type '{}' in child '{}'", NameOf(material->type), name);
            }
        }
    }
    const auto found = instances->find(materialType);
    return found != instances->end() ? &found->second : nullptr;
}

}  // namespace vallundo
