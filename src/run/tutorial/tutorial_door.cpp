/*
 * Slides two wings apart from the positions they had at creation. OnInit sets openTime back to
 * zero, updates after activation raise it, and PlaceWings turns it into an offset.
 */
#include "run/tutorial/tutorial_door.h"

#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "run/tutorial/tutorial_track_generator.h"

namespace vallundo {

REGISTER_COMPONENT(TutorialDoor);

void TutorialDoor::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Add("timeToOpen", timeToOpen);
    fields.Add("deltaPosition", deltaPosition);
    fields.Require("door1", door1);
    fields.Require("door2", door2);
}

float TutorialDoor::OpenShare() const {
    // A timeToOpen of zero or less counts as open and avoids the division. With 1 second, 0.25
    // seconds give a share of 0.25, which moves each wing 0.25 * 7.5 = 1.875 metres.
    return timeToOpen > 0.0f ? Clamp(openTime / timeToOpen, 0.0f, 1.0f) : 1.0f;
}

void TutorialDoor::OnCreated() {
    ItemActivable::OnCreated();
    door1DefaultPosition = door1->LocalPosition();
    door2DefaultPosition = door2->LocalPosition();
}

void TutorialDoor::OnInit() {
    ItemActivable::OnInit();
    openTime = 0.0f;
    PlaceWings();
}

void TutorialDoor::OnItemActivated() {
    if (TutorialTrackGenerator* generator = TutorialTrackGenerator::Instance()) {
        generator->StepEndReached();
    }
}

void TutorialDoor::OnItemActivableUpdate() {
    if (Activated()) {
        openTime += Time::DeltaTime();
        PlaceWings();
    }
}

void TutorialDoor::PlaceWings() {
    // Measured from the stored positions, not the current ones, so repeated calls do not add up.
    const Vec3 slide{OpenShare() * deltaPosition, 0.0f, 0.0f};
    door1->SetLocalPosition(door1DefaultPosition - slide);
    door2->SetLocalPosition(door2DefaultPosition + slide);
}

}  // namespace vallundo
