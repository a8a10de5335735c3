/*
 * Draws a groove in the snow behind a moving object. Each Tick decides whether the object is
 * laying: the base class goes by its avatar's state, the floor and the distance to the player, the
 * vehicle class by the player's state alone. StartAt sets where a groove begins, and
 * UpdateTrailSegments then lays pool segments at even steps from lastAddedPoint up to the object.
 * Two loose pieces outside the pool slide at the front and the back, so that the groove does not
 * grow and shrink in visible jumps. A block must be held before anything is laid.
 */
#include "character/trails/snow_trail_target.h"

#include <algorithm>

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/trails/snow_trail_pool.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(SnowTrailTarget);
REGISTER_COMPONENT(VehicleTrailTarget);

namespace {

constexpr float MIN_LENGTH = 0.00001f;
constexpr float VEHICLE_LEAD = 0.1f;  ///< Metres ahead of the vehicle along the player's forward.

Vec3 DirectionTo(Vec3 from, Vec3 to) {
    const Vec3 offset = to - from;
    const float length = Length(offset);
    // Points that nearly coincide give a zero direction instead of a division by almost nothing,
    // so offsets along it vanish.
    return length < MIN_LENGTH ? ZERO : offset / length;
}

ActionCode StateOf(const Avatar* avatar) {
    const AvatarStateMachine* machine = avatar != nullptr ? avatar->GetStateMachine() : nullptr;
    return machine != nullptr ? machine->GetCurrentState() : ActionCode::NONE;
}

bool OnFloor(const Avatar* avatar) {
    return avatar != nullptr && avatar->GetPhysics() != nullptr && avatar->GetPhysics()->IsOnFloor();
}

}  // namespace

void SnowTrailTarget::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("maxTrailSize", maxTrailSize);
    fields.Add("trailOffset", trailOffset);
    fields.Add("optionalSeparation", optionalSeparation);
    fields.Add("enableOnDistance", enableOnDistance);
}

void SnowTrailTarget::OnFirstFrame() {
    avatar = GetComponentInParent<Avatar>();
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    pool = SnowTrailPool::Instance();
    prevOnFloor = OnFloor(avatar.Get());
    // This is the spacing between segments, not just their size. It must stay above zero, because
    // the laying loop shortens its gap by this much each round.
    meshLength = (pool ? pool->getMeshLength() : 1.0f) + optionalSeparation;
    if (pool && pool->trailSegmentTemplate) {
        // These two belong to this target and not to the pool's ring, so OnDestroyed has to
        // destroy them itself.
        trailInitialSegment = &Instantiate(*pool->trailSegmentTemplate);
        trailLastSegment = &Instantiate(*pool->trailSegmentTemplate);
        trailInitialSegment->SetActive(false);
        trailLastSegment->SetActive(false);
    }
}

void SnowTrailTarget::OnDestroyed() {
    // Vehicles, ghosts and a rebuilt player go while the pool stays: the block and the two pieces go with them.
    GiveBlockBack();
    Destroy(trailInitialSegment.Get());
    Destroy(trailLastSegment.Get());
}

bool SnowTrailTarget::TakeBlock() {
    if (!pool || maxTrailSize <= 0) {
        return false;
    }
    if (!pool->hasNode(*this)) {
        pool->addNode(*this, maxTrailSize);
        // A new block has no segment of this groove in it yet. A block already held keeps its
        // count, so a repeated call does not disturb a groove in progress.
        laidSegments = 0;
    }
    return true;
}

void SnowTrailTarget::GiveBlockBack() {
    if (pool) {
        // removeNode ignores a target without a block, so this can be called at any time, even
        // twice in a row.
        pool->removeNode(*this);
    }
    laidSegments = 0;
    for (const Ref<SceneObject>& piece : {trailInitialSegment, trailLastSegment}) {
        if (piece) {
            piece->SetActive(false);
        }
    }
}

void SnowTrailTarget::StartAt(Vec3 position, Vec3 direction) {
    // The start lies where the groove's front would be for this position, so the first update from
    // here measures a length of zero. A zero direction starts it at the position itself.
    lastAddedPoint = position - direction * trailOffset;
}

void SnowTrailTarget::Tick() {
    if (PauseManager::Pause() || !player) {
        return;
    }
    const ActionCode state = StateOf(avatar.Get());
    onFloor = (state == ActionCode::SLIDING || state == ActionCode::SPRINTING || state == ActionCode::BRAKING ||
               state == ActionCode::SLALOMING) &&
              OnFloor(avatar.Get());
    const Vec3 position = GetTransform().Position();
    if (Distance(position, player->GetTransform().Position()) >= enableOnDistance) {
        // The block goes back once, on the frame the target leaves the range, which frees its
        // segments for targets that are near.
        if (closeToPlayer) {
            GiveBlockBack();
        }
        closeToPlayer = false;
        // Back near, it starts afresh as on touching down. A rival sent down again from the pool would otherwise lay
        // a straight groove from wherever his last ride ended.
        prevOnFloor = false;
        return;
    }
    if (!closeToPlayer) {
        TakeBlock();
    }
    closeToPlayer = true;
    if (maxTrailSize <= 0) {
        return;
    }
    if (!onFloor) {
        prevOnFloor = false;
        return;
    }
    if (prevOnFloor) {
        // onFloor is true only when there is an avatar, so it can be used here unchecked.
        UpdateTrailSegments(-avatar->GetTransform().Up());
    } else {
        prevOnFloor = true;
        // The frame of touching down only sets the start; laying begins with the next one. This
        // leaves no groove across a jump.
        StartAt(position, DirectionTo(lastAddedPoint, position));
    }
}

void SnowTrailTarget::PlacePiece(Transform& piece, Vec3 position, Quat rotation) const {
    piece.SetPose(position, rotation);
    piece.SetLocalScale(segmentSize * GetTransform().LocalScale());
}

void SnowTrailTarget::UpdateTrailSegments(Vec3 up) {
    // Without a block the pool would log an error for each segment asked for.
    if (!pool || maxTrailSize <= 0 || !pool->hasNode(*this)) {
        return;
    }
    Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    const Vec3 direction = DirectionTo(lastAddedPoint, position);
    // The target itself is turned to face the last point, and the pieces below take over its
    // rotation, so this must come before the rotation is read.
    transform.LookAt(lastAddedPoint, up);
    const Quat rotation = transform.Rotation();

    const Vec3 tail = position - direction * trailOffset;
    const float length = Distance(lastAddedPoint, tail);
    float gap = length;
    // Lays as many segments as a fast frame needs. With a spacing of 1 and a length of 2.5,
    // segments land 1.5 and 0.5 behind the front, and the remaining gap of 0.5 waits for later
    // frames.
    while (gap > meshLength) {
        gap = std::max(gap - meshLength, 0.0f);
        lastAddedPoint = tail - direction * std::min(gap, length);
        if (SceneObject* segment = pool->getNextSegment(*this)) {
            PlacePiece(segment->GetTransform(), lastAddedPoint, rotation);
        }
        laidSegments = std::min(laidSegments + 1, maxTrailSize);
    }
    if (trailInitialSegment) {
        // The front piece covers the remaining gap, which is at most one spacing, between the
        // newest segment and the target.
        trailInitialSegment->SetActive(true);
        PlacePiece(trailInitialSegment->GetTransform(), tail, rotation);
    }
    // The tail slides behind the oldest segment, so the end of the groove moves smoothly. Until the ring is full it
    // follows the oldest of those laid so far: the entries never laid lie nowhere in particular.
    constexpr int LAID_FOR_TAIL = 3;
    if (!trailLastSegment || laidSegments < std::min(LAID_FOR_TAIL, maxTrailSize)) {
        return;
    }
    // Entries never laid follow the ring position, so skipping them leads to the oldest laid one.
    // In a ring of 5 with 3 laid from 0, the position is 3 and unlaid is 2: offsets 3 and 4 wrap
    // to entries 1 and 2, the second and third oldest. That is why three must be laid first.
    const int unlaid = maxTrailSize - laidSegments;
    const SceneObject* first = pool->getTrailSegment(*this, unlaid + 1);
    const SceneObject* second = pool->getTrailSegment(*this, unlaid + 2);
    if (first == nullptr || second == nullptr) {
        return;
    }
    const Transform& oldest = first->GetTransform();
    const Vec3 along = DirectionTo(oldest.Position(), second->GetTransform().Position());
    trailLastSegment->SetActive(true);
    // Measured from the second oldest segment. In a full ring, a gap of 0 puts the piece one
    // spacing behind the oldest, and a gap of a whole spacing puts it right on the oldest. When
    // that one is then reused at the front, the piece already lies in its place.
    PlacePiece(trailLastSegment->GetTransform(), oldest.Position() - along * (2.0f * meshLength - gap),
               oldest.Rotation());
}

void SnowTrailTarget::onChangeQuality(Quality quality) {
    if (quality == Quality::STANDARD) {
        Object().SetActive(true);
        TakeBlock();
        // Marked as near without measuring; if the player is far away, the next Tick gives the
        // block back.
        closeToPlayer = true;
    } else {
        GiveBlockBack();
        closeToPlayer = false;
        Object().SetActive(false);
    }
}

void VehicleTrailTarget::Describe(Fields& fields) {
    SnowTrailTarget::Describe(fields);
    fields.Add("states", states);
    fields.Add("forwardOffset", forwardOffset);
}

void VehicleTrailTarget::OnFirstFrame() {
    SnowTrailTarget::OnFirstFrame();
    // The vehicle's Tick does not check the distance, so the block is taken up front and held.
    TakeBlock();
    initialOffset = GetTransform().LocalPosition();
}

bool VehicleTrailTarget::InTrailState() const {
    const ActionCode state = StateOf(player.Get());
    return state == ActionCode::SNOWBALL_SLIDING || std::ranges::find(states, state) != states.end();
}

void VehicleTrailTarget::Tick() {
    if (!player) {
        return;
    }
    Transform& transform = GetTransform();
    if (forwardOffset && transform.Parent() != nullptr) {
        // Worked out from the parent and the stored offset each frame, so the lead does not add
        // up. It comes before StartAt, which reads the moved position.
        transform.SetPosition(transform.Parent()->Position() + initialOffset +
                              player->GetTransform().Forward() * VEHICLE_LEAD);
    }
    const bool laying = InTrailState();
    if (laying && !wasLaying) {
        // A new stretch of riding starts its groove here, not from wherever the last one ended.
        StartAt(transform.Position(), player->GetTransform().Forward());
    }
    wasLaying = laying;
    if (laying && player->GetPhysics() != nullptr) {
        // The floor's normal stands in for the avatar's up direction, so the groove follows the
        // slope of the track under the player.
        UpdateTrailSegments(-player->GetPhysics()->lastChunkBelowHitInfo.hitNormal);
    }
}

void SnowTrailTarget::DrawDebugShapes() {
    const Transform& target = GetTransform();
    DebugDraw::Box({target.Position(), target.LocalScale() * 0.05f}, Color(1.0f, 0.92f, 0.016f, 1.0f));
}

}  // namespace vallundo
