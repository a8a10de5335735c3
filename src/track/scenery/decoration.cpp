/*
 * Says which surfaces a piece of scenery may be put on and swaps the materials of its renderers
 * between their fog and original forms. A flag remembers which form is in use, so repeating a
 * switch does nothing.
 */
#include "track/scenery/decoration.h"

#include <utility>

#include "engine/render/debug_draw.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "track/scenery/fog_shader_manager.h"

namespace vallundo {

REGISTER_COMPONENT(Decoration);

void Decoration::Describe(Fields& fields) {
    fields.Add("placeOnTrack", placeOnTrack);
    fields.Add("placeOnHill", placeOnHill);
    fields.Add("placeOnWall", placeOnWall);
    fields.Add("placeOnCeil", placeOnCeil);
    fields.Add("radius", radius);
}

bool Decoration::Suits(DecorationTarget target) const {
    // DecorationTarget::None matches no clause, so no decoration suits it.
    return (target == DecorationTarget::Track && placeOnTrack) || (target == DecorationTarget::Hill && placeOnHill) ||
           (target == DecorationTarget::Wall && placeOnWall) || (target == DecorationTarget::Ceil && placeOnCeil);
}

void Decoration::SwitchToFogShader() {
    // The flag is set and its old value tested in one step. Without this guard a second call would
    // look up the fog form of a material that is already the fog one.
    if (std::exchange(usingFogShader, true)) {
        return;
    }
    // Inactive renderers are included because pooled pieces are switched off, and a part skipped
    // here would disagree with the flag later.
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->SetSharedMaterial(FogShaderManager::GetFogMaterial(renderer->SharedMaterial()));
    }
}

void Decoration::SwitchToDefaultShader() {
    if (!std::exchange(usingFogShader, false)) {
        return;
    }
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->SetSharedMaterial(FogShaderManager::GetOriginalMaterial(renderer->SharedMaterial()));
    }
}

void Decoration::DrawDebugShapes() {
    // The radius is drawn as set, without the object's scale.
    DebugDraw::Sphere(GetTransform().Position(), radius, Color::GREEN);
}

}  // namespace vallundo
