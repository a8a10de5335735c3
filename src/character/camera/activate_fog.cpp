/*
 * Brackets one camera's draw: the hook before it saves the shared fog switch and turns it on, the
 * hook after it restores the saved value.
 */
#include "character/camera/activate_fog.h"

#include "engine/render/render_settings.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ActivateFog);

void ActivateFog::Describe(Fields& /*fields*/) {}

void ActivateFog::OnBeforeRender() {
    RenderSettings& settings = RenderSettings::Current();
    revertFogState = settings.Fog;
    settings.Fog = true;
}

void ActivateFog::OnAfterRender() {
    RenderSettings::Current().Fog = revertFogState;
}

}  // namespace vallundo
