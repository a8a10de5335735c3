/*
 * Keeps logs, a ball, a pendulum, a saw and a grinder in constant motion. Each of the first four
 * works out its pose afresh from race time, using a starting pose taken at creation and, for the
 * rotating ones, a phase offset chosen at init. Init also applies that pose at once, so the part
 * is in place before its first update. The saw's spin and the grinder's roll are different: they
 * add a small turn each frame to the rotation already there. Moving parts and their sounds are
 * skipped while the game is paused.
 */
#include "items/traps/periodic_traps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "core/math/random_generator.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "run/game_logic.h"
#include "run/pause_manager.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

constexpr float FX_DISTANCE = 100.0f;
constexpr float SAW_SWEEP_FACTOR = 1.75f;  ///< Stretches a sweep beyond distance over speed, for the easing.
constexpr float BALL_LIFT = 15.0f;         ///< Of the ragdoll's impulse, straight up.
constexpr float BALL_PUSH = 20.0f;         ///< Of the ragdoll's impulse, away along the touched part's up axis.
constexpr float BALL_SPIN = 1000000.0f;    ///< About the avatar's right axis; the ragdoll caps it.

// A missing part yields the identity rotation, so the callers need no check of their own.
Quat StartingRotationOf(const Ref<SceneObject>& part) {
    return part ? part->GetTransform().LocalRotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

REGISTER_COMPONENT(ItemSpikeLog);
REGISTER_COMPONENT(ItemTrapWreckBall);
REGISTER_COMPONENT(ItemTrapPendulum);
REGISTER_COMPONENT(ItemTrapSaw);
REGISTER_COMPONENT(ItemTrapGrinder);

// Spike log.

void ItemSpikeLog::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Require("spikeLog", spikeLog);
    fields.Add("spikeLog2", spikeLog2);
    fields.Add("rotationSpeed", rotationSpeed);
    fields.Add("randomizeStart", randomizeStart);
}

void ItemSpikeLog::Serialize(DataSerializer& serializer) {
    ItemActivable::Serialize(serializer);
    serializer.Serialize("rotationSpeed", rotationSpeed);
    serializer.Serialize("randomizeStart", randomizeStart);
}

void ItemSpikeLog::LoadDefaultParameters() {
    ItemActivable::LoadDefaultParameters();
    rotationSpeed = 180.0f;
    randomizeStart = false;
}

// The rest pose must be read before the first rotation is written. Read later, it would already
// contain a turn, and each reuse would add another.
void ItemSpikeLog::OnCreated() {
    ItemActivable::OnCreated();
    startingRotation = StartingRotationOf(spikeLog);
}

void ItemSpikeLog::OnInit() {
    ItemActivable::OnInit();
    // The random share is scaled by the speed, so it amounts to a head start in time: a value of
    // 0.5 at 180 degrees a second starts the log 90 degrees on.
    angleOffset = randomizeStart ? Random().Value() * rotationSpeed : 0.0f;
    UpdateTrapRotation();
}

void ItemSpikeLog::OnRandomizeAttributes(RandomGenerator& random) {
    rotationSpeed = random.Range(120.0f, 240.0f);
}

void ItemSpikeLog::OnItemActivableUpdate() {
    if (PauseManager::Pause()) {
        return;
    }
    UpdateTrapRotation();
}

// The angle comes from the whole elapsed time, so missed frames cause no drift: 2.5 seconds at 180
// degrees a second is 450, which looks like 90. For the same reason a change of speed in mid race
// makes the log jump, by 200 degrees if 180 becomes 200 after 10 seconds.
void ItemSpikeLog::UpdateTrapRotation() {
    const float angle = angleOffset + GameLogic::RaceTime() * rotationSpeed;
    if (spikeLog) {
        spikeLog->GetTransform().SetLocalRotation(AngleAxis(angle, UP) * startingRotation);
    }
    if (spikeLog2) {
        // The second log is posed from the first one's rest rotation; its own authored rotation is
        // overwritten.
        spikeLog2->GetTransform().SetLocalRotation(AngleAxis(angle + 180.0f, UP) * startingRotation);
    }
}

// Wreck ball.

void ItemTrapWreckBall::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Require("ball", ball);
    fields.Add("rotationSpeed", rotationSpeed);
    fields.Add("randomizeStart", randomizeStart);
}

void ItemTrapWreckBall::Serialize(DataSerializer& serializer) {
    Item::Serialize(serializer);
    serializer.Serialize("rotationSpeed", rotationSpeed);
    serializer.Serialize("randomizeStart", randomizeStart);
}

void ItemTrapWreckBall::LoadDefaultParameters() {
    Item::LoadDefaultParameters();
    rotationSpeed = 500.0f;
    randomizeStart = false;
}

void ItemTrapWreckBall::OnCreated() {
    Item::OnCreated();
    startingRotation = StartingRotationOf(ball);
}

void ItemTrapWreckBall::OnInit() {
    Item::OnInit();
    angleOffset = randomizeStart ? Random().Value() * rotationSpeed : 0.0f;
    UpdateTrapRotation();
}

void ItemTrapWreckBall::OnRandomizeAttributes(RandomGenerator& random) {
    rotationSpeed = random.Range(400.0f, 600.0f);
}

// Nothing is thrown here: the force and spin are only left in the avatar's flags. A touched part
// whose up axis points along +x gives a force of (-20, 15, 0).
void ItemTrapWreckBall::OnHitByAvatar(Avatar& avatar, Collider* collider) {
    const Vec3 touchedUp = collider != nullptr ? collider->GetTransform().Up() : UP;
    AvatarFlags* flags = avatar.GetFlags();
    flags->ragdollImpactForce = UP * BALL_LIFT - touchedUp * BALL_PUSH;
    flags->ragdollImpactAngularVelocity = avatar.GetTransform().Right() * BALL_SPIN;
}

void ItemTrapWreckBall::Tick() {
    if (PauseManager::Pause()) {
        return;
    }
    UpdateTrapRotation();
    PlayFxLoopIfPlayerClose(SndIdInGame::SND_WRECKBALL_LOOP, FX_DISTANCE);
}

// The turn stands to the left of the rest rotation, so the ball swings about its parent's up axis
// however the part itself was first tilted.
void ItemTrapWreckBall::UpdateTrapRotation() {
    if (ball) {
        const float angle = angleOffset + GameLogic::RaceTime() * rotationSpeed;
        ball->GetTransform().SetLocalRotation(AngleAxis(angle, UP) * startingRotation);
    }
}

// Pendulum.

void ItemTrapPendulum::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Require("pendulum", pendulum);
    fields.Add("maxAngle", maxAngle);
    fields.Add("frequency", frequency);
    fields.Add("randomizeStart", randomizeStart);
    fields.Add("startingPosition", startingPosition);
}

void ItemTrapPendulum::Serialize(DataSerializer& serializer) {
    Item::Serialize(serializer);
    serializer.Serialize("maxAngle", maxAngle);
    serializer.Serialize("frequency", frequency);
    serializer.Serialize("randomizeStart", randomizeStart);
    serializer.Serialize("startingPosition", startingPosition);
}

void ItemTrapPendulum::LoadDefaultParameters() {
    Item::LoadDefaultParameters();
    randomizeStart = false;
    startingPosition = 0.0f;
    maxAngle = 45.0f;
    frequency = 3.0f;
}

void ItemTrapPendulum::OnCreated() {
    Item::OnCreated();
    startingRotation = StartingRotationOf(pendulum);
}

void ItemTrapPendulum::OnInit() {
    Item::OnInit();
    constexpr float PI = std::numbers::pi_v<float>;
    // A random phase spans a full cycle. An authored one is in units of pi: 0.5 gives a sine of 1,
    // so at race time 0 the blade hangs at maxAngle, while 0 and 1 both start it at the middle,
    // moving opposite ways.
    angleOffset = randomizeStart ? Random().Value() * 2.0f * PI : startingPosition * PI;
    UpdatePendulumRotation();
}

// This draw has an effect only where randomizeStart is off, since init otherwise ignores
// startingPosition.
void ItemTrapPendulum::OnRandomizeAttributes(RandomGenerator& random) {
    startingPosition = random.Range(0.0f, 1.0f);
}

void ItemTrapPendulum::Tick() {
    if (PauseManager::Pause()) {
        return;
    }
    UpdatePendulumRotation();
}

void ItemTrapPendulum::UpdatePendulumRotation() {
    if (pendulum) {
        // The sine takes radians but the result is in degrees. At a frequency of 3 a full swing
        // there and back lasts 2 pi / 3, about 2.1 seconds.
        const float angle = maxAngle * std::sin(angleOffset + GameLogic::RaceTime() * frequency);
        pendulum->GetTransform().SetLocalRotation(AngleAxis(angle, FORWARD) * startingRotation);
    }
}

// Saw.

void ItemTrapSaw::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Require("saw", saw);
    fields.Add("sawMaxDistance", sawMaxDistance);
    fields.Add("sawSpeed", sawSpeed);
    fields.Add("sawRotationSpeed", sawRotationSpeed);
}

// sawMaxDistance is not among the serialized values, so the width of the sweep stays as the
// template set it.
void ItemTrapSaw::Serialize(DataSerializer& serializer) {
    Item::Serialize(serializer);
    serializer.Serialize("sawSpeed", sawSpeed);
    serializer.Serialize("sawRotationSpeed", sawRotationSpeed);
}

void ItemTrapSaw::LoadDefaultParameters() {
    Item::LoadDefaultParameters();
    sawSpeed = 30.0f;
    sawRotationSpeed = 720.0f;
}

void ItemTrapSaw::OnCreated() {
    Item::OnCreated();
    if (saw) {
        startingPosition = saw->GetTransform().LocalPosition();
    }
}

void ItemTrapSaw::OnInit() {
    Item::OnInit();
    UpdateSawPosition();
}

// Puts the disc back at its rest position. Its spin is not restored, as the angle of a turning
// disc carries over without harm to the sweep.
void ItemTrapSaw::OnReset() {
    Item::OnReset();
    if (saw) {
        saw->GetTransform().SetLocalPosition(startingPosition);
    }
}

void ItemTrapSaw::OnRandomizeAttributes(RandomGenerator& random) {
    sawSpeed = random.Range(20.0f, 40.0f);
}

void ItemTrapSaw::Tick() {
    if (PauseManager::Pause() || !saw) {
        return;
    }
    // The position goes first because it also sets the direction that the turn below uses.
    UpdateSawPosition();
    Transform& blade = saw->GetTransform();
    const float turn = Time::DeltaTime() * sawRotationSpeed * sawRotationDirection;
    blade.SetLocalRotation(AngleAxis(turn, FORWARD) * blade.LocalRotation());
    PlayFxLoopIfPlayerClose(SndIdInGame::SND_SAW_LOOP, blade, FX_DISTANCE);
}

void ItemTrapSaw::UpdateSawPosition() {
    if (!saw) {
        return;
    }
    // Either value at 0 or below would leave the sweep without a usable length and lead to a
    // division by zero, so the saw rests at its start and only spins.
    if (sawMaxDistance <= 0.0f || sawSpeed <= 0.0f) {
        saw->GetTransform().SetLocalPosition(startingPosition);
        sawRotationDirection = 1.0f;
        return;
    }
    // One crossing covers twice sawMaxDistance. With 13 metres and a speed of 30 it takes 26 / 30
    // * 1.75, about 1.52 seconds, and the full period is about 3.03.
    const float half = 2.0f * sawMaxDistance / sawSpeed * SAW_SWEEP_FACTOR;
    const float period = 2.0f * half;
    const float raceTime = GameLogic::RaceTime();
    const float u = std::clamp(raceTime - period * std::floor(raceTime / period), 0.0f, period);
    // The phase becomes a triangle, 0 at the start, 1 after one crossing and 0 again at the
    // period's end. The cubic then flattens both ends: a quarter of the way, 0.25 becomes 0.156,
    // which with 13 metres puts the saw at -8.9 rather than -6.5.
    float s = std::clamp((half - std::abs(u - half)) / half, 0.0f, 1.0f);
    s = 3.0f * s * s - 2.0f * s * s * s;
    const float x = sawMaxDistance * (2.0f * s - 1.0f);
    saw->GetTransform().SetLocalPosition(startingPosition + Vec3(x, 0.0f, 0.0f));
    // Direction is judged against the previous call, so lastPosition may be updated only
    // afterwards. An unchanged x counts as travel toward +x.
    sawRotationDirection = x < lastPosition ? 1.0f : -1.0f;
    lastPosition = x;
}

// Grinder.

void ItemTrapGrinder::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Require("grinder", grinder);
    fields.Add("grinderSpeed", grinderSpeed);
    fields.Add("grinderRotationSpeed", grinderRotationSpeed);
}

void ItemTrapGrinder::Serialize(DataSerializer& serializer) {
    ItemActivable::Serialize(serializer);
    // The grinder shares the saw's keys.
    serializer.Serialize("sawSpeed", grinderSpeed);
    serializer.Serialize("sawRotationSpeed", grinderRotationSpeed);
}

void ItemTrapGrinder::LoadDefaultParameters() {
    ItemActivable::LoadDefaultParameters();
    grinderSpeed = 30.0f;
    grinderRotationSpeed = 720.0f;
}

void ItemTrapGrinder::OnInit() {
    ItemActivable::OnInit();
    // The sign is sampled here, so a later change of grinderSpeed shows only after the next init.
    speed = grinderSpeed;
}

void ItemTrapGrinder::OnItemActivableUpdate() {
    if (PauseManager::Pause() || !grinder) {
        return;
    }
    Transform& roller = grinder->GetTransform();
    // A speed of 0 counts as positive. At 720 degrees a second, a frame of 0.02 seconds turns the
    // roller by -14.4 degrees.
    const float turn = Time::DeltaTime() * grinderRotationSpeed * (speed >= 0.0f ? -1.0f : 1.0f);
    roller.SetLocalRotation(AngleAxis(turn, RIGHT) * roller.LocalRotation());
    PlayFxLoopIfPlayerClose(SndIdInGame::SND_GRINDER_LOOP, FX_DISTANCE);
}

}  // namespace vallundo
