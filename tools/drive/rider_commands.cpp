// The rider's part of the state, and the pilot: a bot that rides through the controls alone. It looks only at the
// game, never at a clock or a random source, so the same seed and script give the same ride. It keeps to the middle
// of the track; asked to, it lines up with the rails ahead and rides them, as a player would.

#include <optional>

#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_animation.h"
#include "avatar/player/player_avatar_head_animation.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/animation/animator.h"
#include "engine/input/raw_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "items/rails/rail_new.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

/// Seconds ahead on the centre line that the pilot steers for, and the nearest and farthest point that makes.
constexpr float STEER_LOOK_AHEAD_SECONDS = 0.6f;
constexpr float STEER_LOOK_AHEAD_MIN = 12.0f;
constexpr float STEER_LOOK_AHEAD_MAX = 36.0f;
constexpr float STEER_GAIN = 1.5f;
constexpr float MAX_YAW = 45.0f;  ///< Degrees against the track at full steering.

/// A gap is jumped when its edge is this near, in seconds; the second jump goes at the first's top.
constexpr float GAP_JUMP_SECONDS = 0.12f;
constexpr float GAP_SAMPLE_STEP = 2.0f;
constexpr float GAP_SEARCH = 60.0f;
constexpr float APEX_SPEED = 3.0f;  ///< Metres a second up or down, near enough the top.
constexpr float DOUBLE_JUMP_GAP_SECONDS = 0.35f;
constexpr float DOUBLE_JUMP_SPEED_MARGIN = 2.0f;  ///< Metres a second above the fastest fall that still jumps.

/// Things in the way are looked for at knee height, so far ahead in seconds.
constexpr float OBSTACLE_SECONDS = 0.3f;
/// A little over the rider's own 0.5, so that the end of a log that would graze him counts too.
constexpr float OBSTACLE_RADIUS = 0.6f;
constexpr float KNEE_HEIGHT = -0.4f;  ///< Below the avatar's centre, whose feet are 1 m down.
constexpr LayerMask OBSTACLE_MASK = MaskOf(LayerConstants::LAYER_DEFAULT) | MaskOf(LayerConstants::LAYER_DAMAGE);

/// A rail whose start lies so far ahead along the track is lined up with, to ride onto it.
constexpr float RAIL_LOOK_AHEAD = 90.0f;
constexpr float RAIL_LOOK_BEHIND = 2.0f;  ///< A start passed by less than this still counts: he is mounting it.

/// A curve is braked for when it needs more turning than this.
constexpr float CURVE_LOOK_AHEAD = 60.0f;
constexpr float MAX_TURN_RATE = 55.0f;  ///< Degrees a second.

/// A stick's travel that the engine's dead zone swallows.
constexpr float STICK_DEAD_ZONE = 0.18f;
/// On a phone this much tilt, in g, steers fully.
constexpr float FULL_TILT = 0.3f;

struct Controls {
    float steering = 0.0f;
    bool jump = false;
    bool brake = false;
};

class Pilot final : public Referable {
public:
    bool RideRails = false;  ///< Lines up with the rails ahead and rides them, rather than passing them by.

    void Fly() {
        PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
        const TrackPath* path = track != nullptr ? track->CurrentPath() : nullptr;
        Controls controls;
        if (player != nullptr && player->Alive() && path != nullptr && player->LastChunkBelowHitInfo().chunk) {
            controls = Decide(*player, *path);
        }
        Apply(controls);
    }

    void Land() { Apply({}); }

private:
    Controls Decide(const PlayerAvatar& player, const TrackPath& path) {
        const TrackChunkHitInfo& below = player.LastChunkBelowHitInfo();
        const AvatarPhysics& physics = *player.GetPhysics();
        const float speed = physics.GetSpeed();
        const float into = below.waypoint.trackDistanceAbsolute;
        const Vec3 position = player.GetTransform().Position();
        const Vec3 forward = below.waypoint.Forward();
        const Vec3 right = below.waypoint.Tangent();

        Controls controls;
        const ActionCode action = player.GetStateMachine()->GetCurrentState();
        if (action == ActionCode::GRINDING) {
            return controls;  // The rail carries him to its end.
        }
        const float lookAhead = Clamp(speed * STEER_LOOK_AHEAD_SECONDS, STEER_LOOK_AHEAD_MIN, STEER_LOOK_AHEAD_MAX);
        const TrackChunkHitInfo ahead = path.GetChunkAheadInfo(below.chunk.get(), into, lookAhead);
        if (ahead.chunk) {
            const float across = RideRails ? RailAcross(path, below).value_or(0.0f) : 0.0f;
            const Vec3 toTarget = ahead.waypoint.position + ahead.waypoint.Tangent() * across - position;
            const float yaw = std::atan2(Dot(toTarget, right), Dot(toTarget, forward)) * RAD_TO_DEG;
            controls.steering = Clamp(STEER_GAIN * yaw / MAX_YAW, -1.0f, 1.0f);
        }

        const float gap = DistanceToGap(path, below, into);
        const bool onFloor = physics.IsOnFloor();
        const bool gapNear = gap <= speed * GAP_JUMP_SECONDS + GAP_SAMPLE_STEP;
        if (onFloor && (gapNear || ObstacleAhead(player, speed))) {
            controls.jump = true;
        } else if (action == ActionCode::JUMPING && std::abs(physics.velocity.y) < APEX_SPEED &&
                   gap <= speed * DOUBLE_JUMP_GAP_SECONDS + GAP_SAMPLE_STEP) {
            controls.jump = true;
        } else if (action == ActionCode::JUMPING && physics.velocity.y < 0.0f && CanDoubleJump(player) &&
                   ObstacleAhead(player, speed)) {
            // Coming down onto something: too late to land and jump again, so jump once more in the air.
            controls.jump = true;
        }

        const TrackChunkHitInfo far = path.GetChunkAheadInfo(below.chunk.get(), into, CURVE_LOOK_AHEAD);
        if (onFloor && far.chunk && speed > 0.0f) {
            const float turn = std::acos(Clamp(Dot(forward, far.waypoint.Forward()), -1.0f, 1.0f)) * RAD_TO_DEG;
            controls.brake = turn / (CURVE_LOOK_AHEAD / speed) > MAX_TURN_RATE;
        }
        return controls;
    }

    /// How far right of the middle the start of the next rail ahead lies, as a player lines up with it; none when no
    /// rail starts near enough ahead.
    static std::optional<float> RailAcross(const TrackPath& path, const TrackChunkHitInfo& below) {
        std::optional<float> across;
        float nearest = RAIL_LOOK_AHEAD;
        for (const RailNew* rail : FindComponents<RailNew>()) {
            if (!rail->Object().ActiveInHierarchy() || rail->GetSpline().lengthTotal <= 0.0f) {
                continue;
            }
            // The curve starts at the rail's origin.
            const Vec3 start = rail->GetTransform().Position();
            const TrackChunkHitInfo under =
                path.GetChunkBelowInfo(start, -below.waypoint.Normal(), below.waypoint.Forward(), 1.0f);
            if (!under.chunk) {
                continue;
            }
            const float ahead = under.pathDistanceAbsolute - below.pathDistanceAbsolute;
            if (ahead > -RAIL_LOOK_BEHIND && ahead < nearest) {
                nearest = ahead;
                across = under.pathTangetDistance;
            }
        }
        return across;
    }

    /// Metres along the track to the first stretch without a floor; beyond the search, a large number.
    static float DistanceToGap(const TrackPath& path, const TrackChunkHitInfo& below, float into) {
        for (float distance = 0.0f; distance <= GAP_SEARCH; distance += GAP_SAMPLE_STEP) {
            const TrackChunkHitInfo sample = path.GetChunkAheadInfo(below.chunk.get(), into, distance);
            if (sample.chunk && !sample.chunk->HasFloor()) {
                return distance;
            }
        }
        return UNLIMITED;
    }

    /// Falling too fast, a press would start no second jump, and only hold back the jump on landing.
    static bool CanDoubleJump(const PlayerAvatar& player) {
        const AvatarAttributes* attributes = player.GetAttributes();
        return attributes != nullptr &&
               player.GetPhysics()->velocity.y >= attributes->MinDoubleJumpSpeed + DOUBLE_JUMP_SPEED_MARGIN;
    }

    static bool ObstacleAhead(const PlayerAvatar& player, float speed) {
        const Vec3 velocity = player.GetPhysics()->velocity;
        const Vec3 up = player.GetTransform().Up();
        const Vec3 heading = velocity - up * Dot(velocity, up);
        if (Length(heading) < 1.0f) {
            return false;
        }
        const Ray ray{player.GetTransform().Position() + up * KNEE_HEIGHT, Normalized(heading)};
        const std::optional<RaycastHit> hit =
            Physics::SphereCast(ray, OBSTACLE_RADIUS, speed * OBSTACLE_SECONDS + 1.0f, OBSTACLE_MASK);
        // A rail's end is ridden onto, not jumped.
        return hit && hit->Collider && !hit->Collider->IsTrigger() &&
               hit->Collider->Object().Tag() != TagsConstants::Rail;
    }

    /// The jump is pressed afresh for each jump: a held button would sprint instead. Between two presses the first
    /// has time to take the rider off the floor, or the second would be a double jump.
    void Apply(const Controls& controls) {
        const bool press = controls.jump && !jumpDown && framesSincePress >= FRAMES_BETWEEN_PRESSES;
        jumpDown = press;
        framesSincePress = press ? 0 : framesSincePress + 1;
        if (Application::CurrentPlatform() == Platform::Android) {
            ApplyTouch(controls, press);
            return;
        }
        const float travel = controls.steering == 0.0f
                                 ? 0.0f
                                 : Sign(controls.steering) * Lerp(STICK_DEAD_ZONE, 1.0f, std::abs(controls.steering));
        RawInput::SetPadConnected(true);
        RawInput::SetStick(Axis::Horizontal, travel);
        RawInput::SetKey(Key::X, press);
        RawInput::SetKey(Key::Z, controls.brake);
    }

    void ApplyTouch(const Controls& controls, bool press) {
        const float tilt = controls.steering * FULL_TILT;
        RawInput::SetAcceleration({tilt, -std::sqrt(1.0f - tilt * tilt), 0.0f});
        const auto place = [](float x) { return RawInput::ToWindow({x * Screen::Width(), 0.5f * Screen::Height()}); };
        press ? RawInput::SetFinger(JUMP_FINGER, place(0.75f)) : RawInput::LiftFinger(JUMP_FINGER);
        controls.brake ? RawInput::SetFinger(BRAKE_FINGER, place(0.25f)) : RawInput::LiftFinger(BRAKE_FINGER);
    }

    static constexpr int FRAMES_BETWEEN_PRESSES = 12;
    static constexpr int JUMP_FINGER = 8;
    static constexpr int BRAKE_FINGER = 9;
    bool jumpDown = false;
    int framesSincePress = FRAMES_BETWEEN_PRESSES;
};

Pilot pilot;

Action ParsePilot(Arguments& arguments) {
    const bool on = arguments.Switch();
    const bool rails = on && !arguments.IsEmpty() && arguments.OneOf({"rails"}) == "rails";
    return [on, rails](Driver& driver) {
        const Handler<> fly{&pilot, &Pilot::Fly};
        driver.BeforeFrame.Remove(fly);
        pilot.RideRails = rails;
        if (on) {
            driver.BeforeFrame.Add(fly);
        } else {
            pilot.Land();
        }
        return Status();
    };
}

/// Snow that a box is sunk into, so that the rider meets its face and not its edge.
constexpr float OBSTACLE_SINK = 0.5f;
constexpr float OBSTACLE_DEPTH = 1.0f;

Action ParseObstacle(Arguments& arguments) {
    const float ahead = arguments.Number();
    const float right = arguments.Number();
    const float height = arguments.Number();
    const float width = arguments.NumberOr(2.0f);
    return [=](Driver&) -> Status {
        const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
        if (player == nullptr || path == nullptr || !player->LastChunkBelowHitInfo().chunk) {
            return Fail("there is no rider on a track to put an obstacle before");
        }
        const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
        const TrackChunkHitInfo there =
            path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
        if (!there.chunk) {
            return Fail("the track does not reach {} m ahead yet", ahead);
        }
        const TrackWaypoint& waypoint = there.waypoint;
        const float across = below.pathTangetDistance + right;
        const Vec3 above = waypoint.position + waypoint.Tangent() * across + waypoint.Normal() * 5.0f;
        const TrackChunkHitInfo floor = path->GetChunkBelowInfo(above, -waypoint.Normal(), waypoint.Forward(), 1.0f);
        const Vec3 foot = floor.chunk ? floor.hitPoint : above - waypoint.Normal() * 5.0f;
        // Square to the rider's way, so that he meets it head-on however the track turns.
        const Vec3 up = waypoint.Normal();
        const Vec3 heading = player->GetPhysics()->velocity - up * Dot(player->GetPhysics()->velocity, up);
        const Quat facing = Length(heading) > 1.0f ? LookRotation(heading, up) : waypoint.rotation;
        SceneObject& box = CreateObject("Obstacle");
        box.GetTransform().SetPose(foot + up * ((height - OBSTACLE_SINK) * 0.5f), facing);
        box.AddComponent<BoxCollider>().SetSize({width, height + OBSTACLE_SINK, OBSTACLE_DEPTH});
        return Status();
    };
}

const PlayerAvatar* Player() {
    return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

Json FromFlags(Json (*read)(const AvatarFlags&)) {
    const PlayerAvatar* player = Player();
    return player != nullptr && player->GetFlags() != nullptr ? read(*player->GetFlags()) : Json();
}

/// The run's score, skullies and metres jump to these values, as after a long ride; the HUD counts on from them.
Action ParseCounters(Arguments& arguments) {
    const int score = arguments.Integer();
    const int skullies = arguments.Integer();
    const float metres = arguments.Number();
    return [=](Driver&) -> Status {
        const PlayerAvatar* player = Player();
        if (player == nullptr || player->GetFlags() == nullptr) {
            return Fail("There is no rider.");
        }
        AvatarFlags& flags = *player->GetFlags();
        flags.score = score;
        flags.collectedCoins = skullies;
        flags.travelledDistance = metres;
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"pilot", "on [rails]|off: a bot rides, through the controls alone; with rails, he rides the rails ahead too",
     ParsePilot},
    {"obstacle",
     "AHEAD RIGHT HEIGHT [WIDTH]: a bare solid box on the floor, metres ahead of the rider and right of his line",
     ParseObstacle},
    {"counters", "SCORE SKULLIES METRES: the run's counters jump to these values", ParseCounters},
});

const bool FIELDS_ADDED = AddStateFields({
    {"action",
     [] {
         const PlayerAvatar* player = Player();
         return player != nullptr ? Json(std::string(NameOf(player->GetStateMachine()->GetCurrentState()))) : Json();
     }},
    {"distance", [] { return FromFlags([](const AvatarFlags& flags) { return Json(flags.travelledDistance); }); }},
    {"speed",
     [] {
         const PlayerAvatar* player = Player();
         return player != nullptr ? Json(player->GetPhysics()->GetSpeed()) : Json();
     }},
    {"score", [] { return FromFlags([](const AvatarFlags& flags) { return Json(flags.score); }); }},
    {"skullies", [] { return FromFlags([](const AvatarFlags& flags) { return Json(flags.collectedCoins); }); }},
    {"side",
     [] {
         const PlayerAvatar* player = Player();
         return player != nullptr && player->LastChunkBelowHitInfo().chunk
                    ? Json(player->LastChunkBelowHitInfo().pathTangetDistance)
                    : Json();
     }},
    {"above_track",
     [] {
         const PlayerAvatar* player = Player();
         return player != nullptr && player->LastChunkBelowHitInfo().chunk
                    ? Json(player->LastChunkBelowHitInfo().pathPlaneDistance)
                    : Json();
     }},
    // He stands on a platform item rather than on the track.
    {"on_platform",
     [] {
         const PlayerAvatar* player = Player();
         return player != nullptr && player->LastChunkBelowHitInfo().chunk
                    ? Json(player->LastChunkBelowHitInfo().hitPlatform)
                    : Json();
     }},
    {"pose",
     [] {
         const PlayerAvatar* player = Player();
         const auto* animation = player != nullptr ? player->GetComponent<PlayerAvatarAnimation>() : nullptr;
         return animation != nullptr && animation->avatarAnimator
                    ? Json(std::string(animation->avatarAnimator->CurrentState().Name))
                    : Json();
     }},
    {"face",
     [] {
         const PlayerAvatar* player = Player();
         const auto* face = player != nullptr ? player->GetComponentInChildren<PlayerAvatarHeadAnimation>() : nullptr;
         return face != nullptr ? Json(std::string(NameOf(face->CurrentExpression()))) : Json();
     }},
    {"lives",
     [] {
         const PlayerAvatar* player = Player();
         return player != nullptr ? Json(player->GetInventory()->GetLives()) : Json();
     }},
});

}  // namespace
}  // namespace vallundo
