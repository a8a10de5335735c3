#include "avatar/vehicles/vehicle_marker.h"

#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleMarker);

void VehicleMarker::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Require("cylinder", cylinder);
}

void VehicleMarker::Tick() {
    if (!cylinder) {
        return;
    }
    // From the clock rather than by steps, so that every marker in view turns alike.
    cylinder->GetTransform().SetEulerAngles(Vec3(LIE_DOWN, 0.0f, SPIN_SPEED * Time::GameTime()));
}

}  // namespace vallundo
