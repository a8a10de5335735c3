/*
 * Hands a bind point's position, rotation and scale to a Fields object, each under its member's
 * name.
 */
#include "avatar/selected_vehicle_bind_point.h"

#include "engine/scene/fields.h"

namespace vallundo {

void SelectedVehicleBindPoint::Describe(Fields& fields) {
    fields.Add("localPosition", localPosition);
    fields.Add("localRotation", localRotation);
    fields.Add("localScale", localScale);
}

}  // namespace vallundo
