#include "track/meshes/track_material.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(TrackMaterial);
REGISTER_COMPONENT(TrackMaterialFactory);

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

const TrackMaterial* TrackMaterialFactory::GetMaterial(TrackMaterialType materialType) {
    if (!IsAvailable()) {
        Log::Error("No TrackMaterialFactory found!!");
        return nullptr;
    }
    const auto& table = Instance()->instances;
    const auto found = table.find(materialType);
    return found != table.end() ? found->second.Get() : nullptr;
}

void TrackMaterialFactory::Initialize() {
    instances.clear();
    for (const Transform* child : GetTransform().Children()) {
        const std::string& name = child->Object().Name();
        TrackMaterial* material = child->GetComponent<TrackMaterial>();
        if (material == nullptr) {
            Log::Error("The child '{}' doesn't contain an 'TrackMaterial' component", name);
        } else if (!instances.try_emplace(material->type, material).second) {
            Log::Error("Duplicated track material type '{}' in child '{}'", NameOf(material->type), name);
        }
    }
}

}  // namespace vallundo
