/*
 * Connects a camera with the two trigger volumes that start and end its view. OnCreated looks the
 * three parts up, and OnInit hands the camera and the settings to the triggers, giving the entry a
 * reference to the exit as well. The item itself does nothing on contact.
 */
#include "items/cameras/item_cinematic_camera.h"

#include "character/camera/cinematic_camera.h"
#include "engine/scene/fields.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {

REGISTER_COMPONENT(ItemCinematicCamera);

void ItemCinematicCamera::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("probability", probability);
    fields.Add("timeScale", timeScale);
    fields.Add("timeout", timeout);
}

void ItemCinematicCamera::Serialize(DataSerializer& serializer) {
    Item::Serialize(serializer);
    serializer.Serialize("cinCamProbability", probability);
    serializer.Serialize("cinCamTimeScale", timeScale);
    serializer.Serialize("cinCamTimeout", timeout);
}

void ItemCinematicCamera::LoadDefaultParameters() {
    Item::LoadDefaultParameters();
    // Same values as the field initialisers in the header; change both together.
    timeout = 3.0f;
    probability = 1.0f;
    timeScale = 0.5f;
}

void ItemCinematicCamera::OnCreated() {
    Item::OnCreated();
    camera = GetComponent<CameraLookingPlayer>();
    // Inactive objects are searched too, so a volume that is switched off is still found.
    activationTrigger = GetComponentInChildren<ActivationTrigger>(Search::IncludeInactive);
    deactivationTrigger = GetComponentInChildren<DeactivationTrigger>(Search::IncludeInactive);
}

void ItemCinematicCamera::OnInit() {
    Item::OnInit();
    if (activationTrigger) {
        activationTrigger->SetCameraLookingPlayer(camera.Get(), probability, timeScale, deactivationTrigger.Get());
        // Set on every OnInit: a constant of true switches the entry's object off, false switches
        // it on.
        activationTrigger->Object().SetActive(!DISABLE_CINEMATIC_CAMERA);
    }
    if (deactivationTrigger) {
        deactivationTrigger->SetCameraLookingPlayer(camera.Get(), timeout);
        // A pooled camera comes back elsewhere: its exit stays with the new placement, not the first one.
        deactivationTrigger->Anchor();
    }
}

// The volumes do the work; touching the item itself means nothing.
void ItemCinematicCamera::OnHitByAvatar(Avatar&, Collider*) {}

}  // namespace vallundo
