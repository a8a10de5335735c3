/*
 * Hands the marker's name to the serializer after the base item's data, and clears it when the
 * item returns to its defaults.
 */
#include "run/tutorial/tutorial_collider.h"

#include "track/serialization/data_serializer.h"

namespace vallundo {

REGISTER_COMPONENT(TutorialCollider);

void TutorialCollider::Serialize(DataSerializer& serializer) {
    Item::Serialize(serializer);
    serializer.Serialize("tutorialColliderId", tutorialColliderId);
}

void TutorialCollider::LoadDefaultParameters() {
    Item::LoadDefaultParameters();
    tutorialColliderId.clear();
}

}  // namespace vallundo
