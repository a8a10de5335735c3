/*
 * Turns a contact with one of the listed colliders into a single activation, handed to the
 * subclass through OnItemActivated. The active flag blocks further contacts until DeactivateItem
 * clears it, which OnInit also does for each new use. A player's activation can start a countdown
 * that Tick runs down to a mission event. Colliders far up the track can be moved onto its curve,
 * and their saved poses are put back at reset or before the next laying.
 */
#include "items/item_activable.h"

#include <algorithm>

#include "avatar/avatar.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/events/mission_event_factory.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "run/pause_manager.h"
#include "track/chunks/track_chunk.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(ItemActivable);

void ItemActivable::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("activatingColliders", activatingColliders);
    fields.Add("generatesTriggeredTrapEvent", generatesTriggeredTrapEvent);
}

void ItemActivable::ActivateItem() {
    itemActive = true;
    OnItemActivated();
}

void ItemActivable::DeactivateItem() {
    itemActive = false;
    itemActivator = nullptr;
}

void ItemActivable::LayActivatingCollidersAlongTrack(const TrackPath& path, const TrackChunk& chunk) {
    // Put back first, so that a second laying measures from the template's poses and not from
    // moved ones.
    RestoreActivatingColliders();
    const Transform& own = GetTransform();
    const TrackChunkHitInfo here = chunk.CalculateHitInfo(own.Position());
    const Quat fromTrackHere = Inverse(here.waypoint.rotation);
    for (const Ref<Collider>& collider : activatingColliders) {
        // A collider on the item's own object cannot be moved without moving the item.
        if (!collider || &collider->Object() == &Object()) {
            continue;
        }
        Transform& node = collider->GetTransform();
        const Vec3 offset = node.Position() - own.Position();
        // The rider comes from behind the item, so a collider 40 behind it along its forward axis
        // has a lead of 40 and is laid, while one at 10 stays.
        const float lead = -Dot(offset, own.Forward());
        if (lead <= LEAD_ALONG_TRACK) {
            continue;
        }
        const TrackChunkHitInfo behind = path.GetChunkBehindInfo(&chunk, here.waypoint.trackDistanceAbsolute, lead);
        if (!behind.chunk) {
            continue;
        }
        // Saved in local space before the move, so it can be restored wherever the item stands by
        // then.
        authoredPoses.push_back({collider, node.LocalPosition(), node.LocalRotation()});
        const float side = here.pathTangetDistance + Dot(offset, own.Right());
        const float height = here.pathPlaneDistance + Dot(offset, own.Up());
        const TrackWaypoint& there = behind.waypoint;
        // Taking off the track's rotation at the item and adding the one further back keeps the
        // collider at the same angle to the track.
        node.SetPose(there.GetTrackPosition(side) + there.GetTrackNormal(side) * height,
                     there.rotation * fromTrackHere * node.Rotation());
    }
}

void ItemActivable::RestoreActivatingColliders() {
    for (const AuthoredPose& pose : authoredPoses) {
        if (pose.collider) {
            pose.collider->GetTransform().SetLocalPose(pose.position, pose.rotation);
        }
    }
    authoredPoses.clear();
}

void ItemActivable::OnInit() {
    DeactivateItem();
}

void ItemActivable::OnReset() {
    generatesTriggeredTrapEventTime = 0.0f;
    RestoreActivatingColliders();
    OnItemActivableReset();
}

void ItemActivable::OnHitByAvatar(Avatar& avatar, Collider* collider) {
    // The player's distance test passes no collider, so it can never set the item off.
    if (itemActive || collider == nullptr) {
        return;
    }
    const bool activating = std::ranges::any_of(activatingColliders,
                                                [collider](const Ref<Collider>& own) { return own.Get() == collider; });
    if (!activating) {
        return;
    }
    // Set before the call below, so the subclass can already ask Activator.
    itemActivator = &avatar;
    itemActive = true;
    OnItemActivated();
    if (generatesTriggeredTrapEvent && avatar.IsPlayer()) {
        generatesTriggeredTrapEventTime = GENERATE_TRIGGER_TRAP_EVENT_DELAY;
    }
}

void ItemActivable::Tick() {
    if (!PauseManager::Pause() && generatesTriggeredTrapEventTime > 0.0f) {
        generatesTriggeredTrapEventTime -= Time::DeltaTime();
        // The countdown stands still during a pause. A player who dies within the second gets no
        // event, and it is not tried again.
        if (generatesTriggeredTrapEventTime <= 0.0f && CharHelper::GetAvatarAlive()) {
            MissionEventFactory::DispatchMissionEvent(MissionEvent::TRAP_TRIGGERED, 1);
        }
    }
    OnItemActivableUpdate();
}

}  // namespace vallundo
