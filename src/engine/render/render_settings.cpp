/*
 * Finds the render settings in force: the component in the scene if there is one, or else a
 * default object made on demand and dropped when scenes switch.
 */
#include "engine/render/render_settings.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/fields.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

std::unique_ptr<RenderSettings> standIn;

}  // namespace

REGISTER_COMPONENT(RenderSettings);

void RenderSettings::Describe(Fields& fields) {
    fields.Add("Skybox", Skybox);
    fields.Add("SkyMesh", SkyMesh);
    fields.Add("Fog", Fog);
    fields.Add("FogColor", FogColor);
    fields.Add("HazeStart", HazeStart);
    fields.Add("AmbientLight", AmbientLight);
    fields.Add("SunColor", SunColor);
    fields.Add("SunDirection", SunDirection);
}

RenderSettings& RenderSettings::Current() {
    if (RenderSettings* settings = FindComponent<RenderSettings>()) {
        return *settings;
    }
    if (!standIn) {
        standIn = std::make_unique<RenderSettings>();
        Scenes::Switching().Add({standIn.get(), [] { ResetStandIn(); }});
    }
    return *standIn;
}

void RenderSettings::ResetStandIn() {
    standIn.reset();
}

}  // namespace vallundo
