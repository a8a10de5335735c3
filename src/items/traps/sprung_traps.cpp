/*
 * Drives traps that wait for an activation and then strike. The base class calls the activated
 * hook, which picks the targets or the first state, and the update hook then moves the parts frame
 * by frame. The spiker and the bear trap share one stepping routine, while the impaler mat runs
 * the same four states itself because its spikes sink in turn. Entering Idle deactivates the item,
 * which closes the cycle. The guillotine instead drops once per init, and the skull beam repeats
 * its pulse for as long as it is active.
 */
#include "items/traps/sprung_traps.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"

namespace vallundo {
namespace {

constexpr float FX_DISTANCE = 100.0f;

/// One frame of a trap that springs, holds and re-arms: the state that it goes to next, or the same one.
/// `move(+1 or -1)` moves the parts and answers whether they still move; `rearm` runs once the hold is over.
/// `State` is the trap's own enumeration of the four steps.
template <typename State, typename Move, typename Rearm>
State StepSprungCycle(State state, float stateTime, float holdTime, Move move, Rearm rearm) {
    switch (state) {
        case State::Activating:
            return move(1.0f) ? state : State::Activated;
        case State::Activated:
            if (stateTime >= holdTime) {
                // Runs once per hold, because the state returned next is no longer Activated. The
                // caller must zero its stateTime on every change, or the time spent moving would
                // count toward the hold.
                rearm();
                return State::Deactivating;
            }
            return state;
        case State::Deactivating:
            return move(-1.0f) ? state : State::Idle;
        case State::Idle:
            break;
    }
    return state;
}

}  // namespace

REGISTER_COMPONENT(ItemTrapGuillotine);
REGISTER_COMPONENT(ItemTrapSpiker);
REGISTER_COMPONENT(ItemTrapSkullBeam);
REGISTER_COMPONENT(ItemTrapBear);
REGISTER_COMPONENT(ItemTrapImpalerMat);

// Guillotine.

void ItemTrapGuillotine::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Require("guillotine", guillotine);
    fields.Add("rope", rope);
    fields.Require("hitPoint", hitPoint);
    fields.Add("ropeHeight", ropeHeight);
    fields.Add("fallingSpeed", fallingSpeed);
    fields.Add("maxFallingHeight", maxFallingHeight);
}

void ItemTrapGuillotine::OnCreated() {
    ItemActivable::OnCreated();
    if (guillotine) {
        startingGuillotinePosition = guillotine->GetTransform().LocalPosition();
    }
}

// Undoes the last fall: the blade goes back up on the harmless layer and the rope regains its full
// scale. Height must return to 0 too, or the update would take the blade as already down.
void ItemTrapGuillotine::OnInit() {
    ItemActivable::OnInit();
    if (guillotine) {
        guillotine->GetTransform().SetLocalPosition(startingGuillotinePosition);
        guillotine->SetLayer(LayerConstants::LAYER_DEFAULT);
    }
    if (rope) {
        rope->GetTransform().SetLocalScale(Vec3(1.0f));
    }
    height = 0.0f;
}

void ItemTrapGuillotine::OnItemActivated() {
    // The full fall is the fallback when there is no hit point or the ray meets no ground within
    // that distance.
    targetHeight = maxFallingHeight;
    if (hitPoint) {
        const Ray down{hitPoint->GetTransform().Position(), -GetTransform().Up()};
        if (const auto hit = Physics::Raycast(down, maxFallingHeight, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK)) {
            const float scaleY = GetTransform().LocalScale().y;
            // The ray measures in world units but the blade moves in local ones: ground 10 away
            // under an item scaled by 2 is a fall of 5. A scale of 0 is treated as 1 to avoid
            // dividing by it.
            targetHeight = hit->Distance / (scaleY != 0.0f ? scaleY : 1.0f);
        }
    }
    if (guillotine) {
        // The blade is on the damage layer only while it falls; the landing below takes it off
        // again.
        guillotine->SetLayer(LayerConstants::LAYER_DAMAGE);
    }
}

void ItemTrapGuillotine::OnItemActivableUpdate() {
    // Once the height reaches its target this returns early, so the landing sound and the layer
    // change happen once per fall.
    if (PauseManager::Pause() || !Activated() || height >= targetHeight || !guillotine) {
        return;
    }
    // MoveTowards stops exactly at the target, so a long frame cannot push the blade into the
    // ground.
    height = MoveTowards(height, targetHeight, fallingSpeed * Time::DeltaTime());
    guillotine->GetTransform().SetLocalPosition(startingGuillotinePosition - Vec3(0.0f, height, 0.0f));
    if (rope && ropeHeight > 0.0f) {
        rope->GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, height / ropeHeight));
    }
    if (height >= targetHeight) {
        PlayFxIfPlayerClose(SndIdInGame::SND_GUILLOTINE_HIT_GROUND, FX_DISTANCE);
        guillotine->SetLayer(LayerConstants::LAYER_DEFAULT);
    }
}

// Spiker.

void ItemTrapSpiker::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Require("spikes", spikes);
    fields.Add("maxScale", maxScale);
    fields.Add("scaleTime", scaleTime);
    fields.Add("reactivationTime", reactivationTime);
}

void ItemTrapSpiker::OnCreated() {
    ItemActivable::OnCreated();
    if (spikes) {
        // Only x is read, and all three axes are later written with it, so the spikes are expected
        // to have a uniform scale.
        startingScaleSpikes = spikes->GetTransform().LocalScale().x;
    }
    scale = startingScaleSpikes;
}

void ItemTrapSpiker::OnInit() {
    ItemActivable::OnInit();
    scale = startingScaleSpikes;
    if (spikes) {
        spikes->GetTransform().SetLocalScale(Vec3(scale));
    }
    // Going through SwitchState also deactivates the item and clears the timer, so a reused trap
    // does not carry on with an old cycle.
    SwitchState(State::Idle);
}

void ItemTrapSpiker::OnItemActivated() {
    SwitchState(State::Activating);
    PlayFxIfPlayerClose(SndIdInGame::SND_SPIKER_ACTIVATED, FX_DISTANCE);
}

void ItemTrapSpiker::OnItemActivableUpdate() {
    if (PauseManager::Pause()) {
        return;
    }
    stateTime += Time::DeltaTime();
    // The hold is timed from full extension, not from the activation, since stateTime restarts
    // with each state.
    const State next = StepSprungCycle(
        state, stateTime, reactivationTime, [this](float direction) { return ScaleSpikes(direction); },
        [this] { PlayFxIfPlayerClose(SndIdInGame::SND_TRAP_REARM, FX_DISTANCE); });
    if (next != state) {
        SwitchState(next);
    }
}

// Answers false only on reaching an end, which is what moves the cycle on. Growing from 0.2 to 1
// in a scaleTime of 0.4 gives a rate of 2 a second, and the same rate serves the way back. Without
// a scaleTime the rate is maxScale a second.
bool ItemTrapSpiker::ScaleSpikes(float direction) {
    const float rate = scaleTime > 0.0f ? (maxScale - startingScaleSpikes) / scaleTime : maxScale;
    scale += rate * Time::DeltaTime() * direction;
    bool moving = true;
    if (scale >= maxScale) {
        scale = maxScale;
        moving = false;
    } else if (scale <= startingScaleSpikes) {
        scale = startingScaleSpikes;
        moving = false;
    }
    if (spikes) {
        spikes->GetTransform().SetLocalScale(Vec3(scale));
    }
    return moving;
}

void ItemTrapSpiker::SwitchState(State next) {
    if (next == State::Idle) {
        DeactivateItem();
    }
    state = next;
    stateTime = 0.0f;
}

// Skull beam.

void ItemTrapSkullBeam::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Add("lasers", lasers);
    fields.Add("laserSpeed", laserSpeed);
    fields.Add("maxLaserLen", maxLaserLen);
    fields.Add("laserRotationSpeed", laserRotationSpeed);
    fields.Add("laserDuration", laserDuration);
}

void ItemTrapSkullBeam::OnCreated() {
    ItemActivable::OnCreated();
    HideLasers();
}

// targetLaserLen is not cleared here: it is measured on activation, and later pulses grow to the
// same length.
void ItemTrapSkullBeam::OnItemActivableReset() {
    HideLasers();
    t = 0.0f;
    laserLen = 0.0f;
}

void ItemTrapSkullBeam::HideLasers() {
    for (const Ref<SceneObject>& laser : lasers) {
        if (laser) {
            // A scale of 0 hides the beam while the object stays active, so the update can grow it
            // again just by writing the scale.
            laser->GetTransform().SetLocalScale(Vec3(0.0f));
        }
    }
}

void ItemTrapSkullBeam::OnItemActivated() {
    t = 0.0f;
    targetLaserLen = maxLaserLen;
    // Every beam takes the shortest reach, so that one near the floor shortens them all.
    for (const Ref<SceneObject>& laser : lasers) {
        if (!laser) {
            continue;
        }
        const Ray down{laser->GetTransform().Position(), -laser->GetTransform().Up()};
        // Each hit also shortens the rays that follow. From a maximum of 20, a hit at 12 means the
        // next beam looks only 12 far, so ground at 15 below it is not even found.
        if (const auto hit = Physics::Raycast(down, targetLaserLen, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK)) {
            targetLaserLen = std::min(targetLaserLen, hit->Distance);
        }
    }
}

void ItemTrapSkullBeam::OnItemActivableUpdate() {
    if (PauseManager::Pause()) {
        return;
    }
    if (!Activated()) {
        // The loop is started frame by frame further down, so an inactive beam has to stop it
        // here.
        StopFxLoop();
        return;
    }
    const float dt = Time::DeltaTime();
    t += dt;
    laserLen = MoveTowards(laserLen, targetLaserLen, laserSpeed * dt);
    for (const Ref<SceneObject>& laser : lasers) {
        if (!laser) {
            continue;
        }
        Transform& beam = laser->GetTransform();
        // Length goes into y alone, along the axis on which the ray was cast; the thickness stays
        // at 0.5.
        beam.SetLocalScale(Vec3(0.5f, laserLen, 0.5f));
        beam.SetLocalRotation(AngleAxis(laserRotationSpeed * dt, FORWARD) * beam.LocalRotation());
    }
    if (!lasers.empty() && lasers.front()) {
        PlayFxLoopIfPlayerClose(SndIdInGame::SND_LASER_SKULL_LOOP, lasers.front()->GetTransform(), FX_DISTANCE);
    }
    if (t > laserDuration) {
        // Still active: the beams snap back and grow again, pulse after pulse.
        OnReset();
    }
}

// The lines show the full maxLaserLen, not the shorter reach that an activation may have measured.
void ItemTrapSkullBeam::DrawDebugShapesSelected() {
    for (const Ref<SceneObject>& laser : lasers) {
        if (laser) {
            const Transform& beam = laser->GetTransform();
            DebugDraw::Line(beam.Position(), beam.Position() - beam.Up() * maxLaserLen, Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}

// Bear trap.

void ItemTrapBear::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Require("partA", partA);
    fields.Require("partB", partB);
    fields.Add("maxAngle", maxAngle);
    fields.Add("closingSpeed", closingSpeed);
    fields.Add("reactivationTime", reactivationTime);
}

// Both rest rotations are read before the jaws first move, since every later angle is applied on
// top of them.
void ItemTrapBear::OnCreated() {
    ItemActivable::OnCreated();
    if (partA) {
        startingRotationPartA = partA->GetTransform().LocalRotation();
    }
    if (partB) {
        startingRotationPartB = partB->GetTransform().LocalRotation();
    }
}

void ItemTrapBear::OnInit() {
    ItemActivable::OnInit();
    if (partA) {
        partA->GetTransform().SetLocalRotation(startingRotationPartA);
    }
    if (partB) {
        partB->GetTransform().SetLocalRotation(startingRotationPartB);
    }
    angle = 0.0f;
    // The jaws lie open and harmful from the start; the shutting motion does not arm them.
    Arm(true);
    SwitchState(State::Idle);
}

// Armed parts are solid and on the damage layer. Disarmed ones become triggers on the default
// layer, so they no longer block whoever stands in them. Layer and trigger must change together.
void ItemTrapBear::Arm(bool armed) {
    for (const Ref<SceneObject>& part : {partA, partB}) {
        if (!part) {
            continue;
        }
        part->SetLayer(armed ? LayerConstants::LAYER_DAMAGE : LayerConstants::LAYER_DEFAULT);
        if (auto* collider = part->GetComponent<Collider>()) {
            collider->SetTrigger(!armed);
        }
    }
}

void ItemTrapBear::OnItemActivated() {
    SwitchState(State::Activating);
    PlayFxIfPlayerClose(SndIdInGame::SND_BEAR_TRAP_ACTIVATED, FX_DISTANCE);
}

void ItemTrapBear::OnItemActivableUpdate() {
    if (PauseManager::Pause()) {
        return;
    }
    stateTime += Time::DeltaTime();
    const State next = StepSprungCycle(
        state, stateTime, reactivationTime, [this](float direction) { return MoveParts(direction); },
        [this] { PlayFxIfPlayerClose(SndIdInGame::SND_TRAP_REARM, FX_DISTANCE); });
    if (next != state) {
        SwitchState(next);
    }
}

// Harm changes only at the two ends. The jaws stay armed all the way shut, are disarmed at
// maxAngle, and stay harmless while reopening until the angle is back at 0. With a maxAngle of 90
// and a closingSpeed of 300, either way takes 0.3 seconds.
bool ItemTrapBear::MoveParts(float direction) {
    angle += Time::DeltaTime() * closingSpeed * direction;
    bool moving = true;
    if (angle >= maxAngle) {
        // Shut jaws harm nobody.
        Arm(false);
        angle = maxAngle;
        moving = false;
    } else if (angle <= 0.0f) {
        Arm(true);
        angle = 0.0f;
        moving = false;
    }
    if (partA) {
        // The parts turn by opposite angles so that they meet. The turn stands to the right of the
        // rest rotation, so each part turns about its own right axis.
        partA->GetTransform().SetLocalRotation(startingRotationPartA * AngleAxis(-angle, RIGHT));
    }
    if (partB) {
        partB->GetTransform().SetLocalRotation(startingRotationPartB * AngleAxis(angle, RIGHT));
    }
    return moving;
}

void ItemTrapBear::SwitchState(State next) {
    if (next == State::Idle) {
        DeactivateItem();
    }
    state = next;
    stateTime = 0.0f;
}

// Impaler mat.

void ItemTrapImpalerMat::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Add("spikes", spikes);
    fields.Add("deltaPositionY", deltaPositionY);
    fields.Add("movementSpeed", movementSpeed);
    fields.Add("timeActivated", timeActivated);
    fields.Add("timeBetweenSpikesHide", timeBetweenSpikesHide);
}

// An index past the end, or a call before creation has filled the list, answers 0.
float ItemTrapImpalerMat::SpikeRise(std::size_t index) const {
    return index < spikesMovement.size() ? spikesMovement[index] : 0.0f;
}

void ItemTrapImpalerMat::OnCreated() {
    ItemActivable::OnCreated();
    spikesStartingPosition.clear();
    for (const Ref<SceneObject>& spike : spikes) {
        // A missing spike still gets an entry, which keeps the positions and movements at the same
        // index as the spikes.
        spikesStartingPosition.push_back(spike ? spike->GetTransform().LocalPosition() : Vec3(0.0f));
    }
    spikesMovement.assign(spikes.size(), 0.0f);
}

void ItemTrapImpalerMat::OnItemActivated() {
    SwitchState(State::Activating);
    PlayFxIfPlayerClose(SndIdInGame::SND_IMPALER_MAT_ACTIVATED, FX_DISTANCE);
}

void ItemTrapImpalerMat::OnItemActivableUpdate() {
    if (PauseManager::Pause()) {
        return;
    }
    stateTime += Time::DeltaTime();
    switch (state) {
        case State::Activating:
            // All spikes rise by the same step, so the first one speaks for the rest. The exact
            // comparison that follows works because the clamp returns the bound itself.
            MoveAllSpikesUp();
            // A mat without spikes has nothing to wait for.
            if (spikesMovement.empty() || spikesMovement.front() == deltaPositionY) {
                SwitchState(State::Activated);
            }
            break;
        case State::Activated:
            if (stateTime >= timeActivated) {
                PlayFxIfPlayerClose(SndIdInGame::SND_IMPALER_MAT_REARM, FX_DISTANCE);
                // A countdown of 0 turns negative on the first frame down, so spikes 0 and 1 sink
                // together. With a timeBetweenSpikesHide of 0.2, spike 2 follows about 0.2 seconds
                // later and spike 3 about 0.4.
                nextSpikeHideTime = 0.0f;
                hidingSpikesIndex = 0;
                SwitchState(State::Deactivating);
            }
            break;
        case State::Deactivating:
            // The last spike starts last and sinks as fast as the others, so once it is down the
            // whole mat is.
            MoveSpikesDown();
            if (spikesMovement.empty() || spikesMovement.back() == 0.0f) {
                SwitchState(State::Idle);
            }
            break;
        case State::Idle:
            break;
    }
}

void ItemTrapImpalerMat::MoveAllSpikesUp() {
    const float step = movementSpeed * Time::DeltaTime();
    for (float& rise : spikesMovement) {
        rise = std::clamp(rise + step, 0.0f, deltaPositionY);
    }
    UpdateSpikesPosition();
}

void ItemTrapImpalerMat::MoveSpikesDown() {
    if (spikesMovement.empty()) {
        return;
    }
    nextSpikeHideTime -= Time::DeltaTime();
    // The index stops at the last spike, so it stays within the list however long the descent
    // lasts.
    if (nextSpikeHideTime < 0.0f && hidingSpikesIndex + 1 < spikesMovement.size()) {
        ++hidingSpikesIndex;
        nextSpikeHideTime = timeBetweenSpikesHide;
    }
    const float step = movementSpeed * Time::DeltaTime();
    // Spikes up to the index keep sinking together; those already at the bottom are held at 0 by
    // the clamp.
    for (std::size_t i = 0; i <= hidingSpikesIndex && i < spikesMovement.size(); ++i) {
        spikesMovement[i] = std::clamp(spikesMovement[i] - step, 0.0f, deltaPositionY);
    }
    UpdateSpikesPosition();
}

void ItemTrapImpalerMat::UpdateSpikesPosition() {
    for (std::size_t i = 0; i < spikes.size() && i < spikesMovement.size(); ++i) {
        if (spikes[i]) {
            // The position is rebuilt from the rest position and the rise, not added to, so no
            // error builds up over many cycles.
            spikes[i]->GetTransform().SetLocalPosition(spikesStartingPosition[i] + Vec3(0.0f, spikesMovement[i], 0.0f));
        }
    }
}

void ItemTrapImpalerMat::SwitchState(State next) {
    if (next == State::Idle) {
        DeactivateItem();
    }
    state = next;
    stateTime = 0.0f;
}

}  // namespace vallundo
