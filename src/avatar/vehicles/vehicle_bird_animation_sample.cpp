/*
 * Registers the component and lists its three offsets by name after the base's fields; it computes
 * nothing itself.
 */
#include "avatar/vehicles/vehicle_bird_animation_sample.h"

#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleBirdAnimationSample);

void VehicleBirdAnimationSample::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("lateralDistance", lateralDistance);
    fields.Add("forwardDistance", forwardDistance);
    fields.Add("heightDistance", heightDistance);
}

}  // namespace vallundo
