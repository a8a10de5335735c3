/*
 * Moves the avatar through warps and portals, and handles the coast after a finish and the wait
 * before a race. The warp switches the character controller off and sets the pose itself, stepping
 * along the track path each frame until its time is up and a safe point is passed. Its exit undoes
 * what its entry hid or disabled, so the two must stay matched. The portal states switch the track
 * and the lighting, and grant a spell without damage on the way out. Managers are looked up when
 * needed, and a missing one skips its part.
 */
#include "avatar/actions/warp_actions.h"

#include <algorithm>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/player/player_avatar_input.h"
#include "avatar/reaper/reaper_manager.h"
#include "avatar/vehicles/vehicle.h"
#include "challenges/versus_manager.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/flash_fx.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "core/events/mission_event_factory.h"
#include "core/math/math_utils.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "run/layer_constants.h"
#include "screens/hud/hud_widgets.h"
#include "screens/hud/portal_collected_coins_gui.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr float FLASH_LENGTH = 0.5f;
constexpr float LOOP_FADE_OUT = 0.5f;
/// The warp keeps a metre inside each edge of the track.
constexpr float EDGE_MARGIN = 1.0f;
/// Platforms are looked for by a ball dropped from high above the track.
constexpr float PLATFORM_CAST_RADIUS = 2.0f;
constexpr float PLATFORM_CAST_HEIGHT = 100.0f;
constexpr float PLATFORM_CAST_LENGTH = 200.0f;
constexpr Color PORTAL_SKYBOX{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color KEEP_SKYBOX{-1.0f, -1.0f, -1.0f, 0.0f};
constexpr float PORTAL_TINT_LENGTH = 2.0f;

// Gives null when there is no track manager, so callers test the result before use.
TrackManager* Tracks() {
    return TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
}

void Flash() {
    if (FlashFX::IsAvailable()) {
        FlashFX::Instance()->StartOverlay(Color::WHITE, FLASH_LENGTH);
    }
}

void ResetReaper() {
    if (ReaperManager::IsAvailable()) {
        ReaperManager::Instance()->Reset();
    }
}

}  // namespace

// The warp.

ActWarp::ActWarp(Avatar& avatar) : IAction(avatar, ActionCode::WARP) {}

void ActWarp::GetIn(const ActionArgs*) {
    flags->exitWarp = false;
    flags->warpTime = flags->warpHitDuration;
    warpSpeedTarget = flags->warpHitSpeed;
    warpSpeedT = 0.0f;
    // Starts from the present speed, so the warp speeds up smoothly instead of jumping to its
    // target.
    warpSpeed = Length(physics->velocity);
    warpNextSafePointDistanceAbsolute = 0.0f;
    // Remembers how far to the side the avatar was, so the warp runs along that line and not down
    // the middle.
    warpTangentDistance = physics->lastChunkBelowHitInfo.pathTangetDistance;
    if (flags->warpHitConsumeEarlyStart) {
        inventory->ConsumeEarlyStart();
    }
    // The bolt, the hidden vehicle and the disabled controller are all undone in GetOut. The
    // controller is off because Update writes the pose directly.
    avatar->ReplaceAvatarWithBolt();
    avatar->HideVehicle();
    physics->DisableCharController();
    if (PlayerAvatar* player = CharHelper::GetAvatar(); player != nullptr && player->Adrenaline() != nullptr) {
        player->Adrenaline()->SetMaxAdrenaline();
    }
    flags->warpHit = false;
    ResetReaper();
    flags->warpDistance = 0.0f;
    flags->warpDistancePartial = 0.0f;
    if (avatar->IsPlayer()) {
        MissionEventFactory::DispatchMissionEvent(MissionEvent::WARP_USED, 1);
        SoundManager::PlayFx(SndIdInGame::SND_WARP_START);
        soundChannelWarpLoop = SoundManager::PlayFx(SndIdInGame::SND_WARP_LOOP);
    }
}

void ActWarp::Update(float dt) {
    flags->warpTime -= dt;
    const float left = flags->warpTime;
    // The warp has three phases. While more than SMOOTH_TIME is left, the speed eases toward the
    // warp's target; in the last stretch it eases down to the normal maximum. Once time is up the
    // speed is held, and the avatar travels on until it passes the safe point.
    if (left > SMOOTH_TIME) {
        warpSpeed = MathUtils::SmoothDamp(warpSpeed, warpSpeedTarget, warpSpeedT, SMOOTH_TIME, UNLIMITED, dt);
    } else if (left > 0.0f) {
        warpSpeed = MathUtils::SmoothDamp(warpSpeed, physics->GetMaxSpeed(), warpSpeedT, SMOOTH_TIME, UNLIMITED, dt);
    } else if (physics->lastChunkBelowHitInfo.pathDistanceAbsolute > warpNextSafePointDistanceAbsolute) {
        // Past the last safe point: out.
        flags->warpTime = 0.0f;
        warpSpeedT = 0.0f;
        // Hands over an ordinary running velocity along the heading, since the warp kept its own
        // speed and did not touch this one.
        physics->velocity = avatar->GetTransform().Forward() * attributes->MaxSpeed;
        flags->exitWarp = true;
        return;
    }

    const TrackManager* tracks = Tracks();
    const TrackPath* path = tracks != nullptr ? tracks->CurrentPath() : nullptr;
    // Works on a copy. The early returns below leave the avatar's pose and the stored hit as they
    // were, so the next frame tries again from the same place.
    TrackChunkHitInfo hit = physics->lastChunkBelowHitInfo;
    if (path == nullptr || !hit.chunk) {
        flags->warpTime = 0.0f;
        warpSpeedT = 0.0f;
        return;
    }
    Transform& body = avatar->GetTransform();
    const float way = warpSpeed * dt;
    float travelled = 0.0f;
    Vec3 previous = body.Position();
    Vec3 newPosition = previous;
    Quat newRotation = body.Rotation();
    // Track distance and the distance really moved differ on bends and platforms, so the step is
    // taken in pieces. If way is 1.0 and the first piece moves the avatar 0.9, the next asks for
    // the 0.1 left. MAX_TRACK_STEPS bounds the loop when the pieces never add up.
    for (int piece = 0; piece < MAX_TRACK_STEPS; ++piece) {
        hit = path->GetChunkAheadInfo(hit.chunk.get(), hit.waypoint.trackDistanceAbsolute, way - travelled);
        if (!hit.chunk) {
            // The track ends ahead: wait for it.
            flags->warpTime = 0.0f;
            warpSpeedT = 0.0f;
            return;
        }
        GetAvatarPosition(hit, newPosition, newRotation);
        travelled += Distance(previous, newPosition);
        if (travelled >= way) {
            break;
        }
        previous = newPosition;
    }

    // The safe point is the start of the chunk after the current one. It moves ahead while time is
    // left and then stays fixed: if it froze at 340, the avatar warps on at 335 and comes out once
    // past 340.
    if (left > 0.0f) {
        if (const ChunkPtr next = path->GetNextChunk(hit.chunk.get()); next && tracks != nullptr) {
            TrackChunkHitInfo nextStart;
            tracks->GetStartPosition(next.get(), nextStart);
            warpNextSafePointDistanceAbsolute = nextStart.pathDistanceAbsolute;
        }
    }
    // The distance has to be taken before SetPose, which overwrites the old position.
    avatar->IncreaseTravelledDistance(Distance(body.Position(), newPosition));
    body.SetPose(newPosition, newRotation);
    physics->lastChunkBelowHitInfo = hit;
}

// Turns a point on the path into a pose on the track, or on a platform if one is found there. It
// can also change hitForward in the hit passed in, which Update then stores for the next frame.
void ActWarp::GetAvatarPosition(TrackChunkHitInfo& hitInfoAhead, Vec3& newPosition, Quat& newRotation) {
    const TrackWaypoint& waypoint = hitInfoAhead.waypoint;
    const float halfWidth = waypoint.halfWidth;
    // With a half width of 3 the offset stays within -2 and 2. With 0.5 both limits become 0,
    // which puts the avatar in the centre and keeps the lower limit from passing the upper one.
    // The field itself is clamped, so the avatar does not drift back out after a narrow stretch.
    warpTangentDistance = std::clamp(warpTangentDistance, std::min(EDGE_MARGIN - halfWidth, 0.0f),
                                     std::max(halfWidth - EDGE_MARGIN, 0.0f));
    newPosition = waypoint.GetTrackPosition(warpTangentDistance) + waypoint.GetTrackNormal(warpTangentDistance);
    newRotation = waypoint.GetTrackRotation(warpTangentDistance);

    // The cast starts 100 above the pose and runs 200, so it also covers about 100 below it.
    const Ray down{newPosition + UP * PLATFORM_CAST_HEIGHT, -UP};
    const std::optional<RaycastHit> found = Physics::SphereCast(down, PLATFORM_CAST_RADIUS, PLATFORM_CAST_LENGTH,
                                                                LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
    // When the track itself is hit first, nothing lies over it and the track pose stands.
    if (!found || !found->Collider || found->Collider->Object().Layer() == LayerConstants::LAYER_CHUNK) {
        return;
    }
    // A platform: along its slope, a metre above it.
    newPosition = found->Point + UP;
    Vec3 forward = hitInfoAhead.hitForward;
    forward.y = 0.0f;
    // A heading that points straight up or down has no flat part to follow, so the track's
    // rotation is kept with the platform's position.
    if (Length(forward) <= TINY_LENGTH) {
        return;
    }
    // Lays the flat heading onto the platform's plane. For forward (0, 0, 1) and normal (0, 0.8,
    // -0.6) the projection is (0, 0.48, 0.64), which normalizes to (0, 0.6, 0.8), a climb.
    forward = Normalized(MathUtils::PointPlaneProjection(Normalized(forward), found->Normal, ZERO));
    if (Length(forward) <= TINY_LENGTH) {
        return;
    }
    hitInfoAhead.hitForward = forward;
    newRotation = LookRotation(forward, UP);
}

void ActWarp::GetOut() {
    // The distance event and the sounds belong to the player; other avatars go straight to the
    // clean-up below.
    if (PlayerAvatar* player = dynamic_cast<PlayerAvatar*>(avatar.Get())) {
        player->DispatchWarpDistanceEvent();
        SoundManager::PlayFx(SndIdInGame::SND_WARP_END);
        if (soundChannelWarpLoop) {
            soundChannelWarpLoop->FadeOut(LOOP_FADE_OUT);
        }
        soundChannelWarpLoop = nullptr;
    }
    avatar->RemoveBolt();
    avatar->ShowVehicle();
    physics->EnableCharController();
    flags->warpTime = 0.0f;
    flags->exitWarp = false;
    flags->warpDistance = 0.0f;
    flags->warpDistancePartial = 0.0f;
    // Coming out can drop the avatar among obstacles, so it gets the same protection time as a
    // respawn.
    flags->SetDamageInvulnerabilityTime(attributes->RespawnInvulnerabilityTime);
}

// The portals.

void ActPortalEnter::GetIn(const ActionArgs*) {
    flags->portalTime = 0.0f;
    flags->collectedCoinsPortal = 0;
    if (TrackManager* tracks = Tracks()) {
        tracks->EnterPortal();
    }
    flags->PortalEnterHitHandled();
    // Lets Update apply the tint once for this visit, as the flag still holds the value from the
    // last one.
    tinted = false;
    Flash();
    ResetReaper();
    SoundManager::PlayFx(SndIdInGame::SND_PORTAL_ENTER);
}

void ActPortalEnter::Update(float dt) {
    flags->portalTime += dt;
    // The time is counted before this return, so it runs on after the tint is done. Without a
    // lighting manager the flag stays false and the tint is tried again in the next frame.
    if (tinted || !LightingManager::IsAvailable()) {
        return;
    }
    LightingManager& lighting = *LightingManager::Instance();
    // The defaults are set first because the tint call reads two of them as its targets.
    lighting.DefaultColor = Color::WHITE;
    lighting.DefaultSkyboxColor = PORTAL_SKYBOX;
    lighting.DefaultTerrainColor = Color::WHITE;
    lighting.TintSceneTowards(lighting.DefaultColor, KEEP_SKYBOX, lighting.DefaultTerrainColor, PORTAL_TINT_LENGTH,
                              Color::WHITE);
    tinted = true;
}

void ActPortalExit::GetIn(const ActionArgs*) {
    flags->portalTime = 0.0f;
    if (TrackManager* tracks = Tracks()) {
        tracks->ExitPortal();
    }
    flags->portalExitHit = false;
    Flash();
    if (LightingManager::IsAvailable()) {
        LightingManager::Instance()->Reset();
    }
    // The way out sounds as the way in.
    SoundManager::PlayFx(SndIdInGame::SND_PORTAL_ENTER);
    // The run's displays come back in place of the cave's skully counter; a run without challenges has no
    // challenge panels.
    if (PortalCollectedCoinsGUI::IsAvailable()) {
        PortalCollectedCoinsGUI::ShowRunPanels();
        PortalCollectedCoinsGUI::Instance()->Hide();
    }
}

void ActPortalExit::Update(float dt) {
    flags->portalTime += dt;
}

void ActPortalExit::GetOut() {
    // Granted on leaving the state, so the protection is not used up while the exit is still
    // playing.
    flags->SetDamageInvulnerabilityTime(attributes->PortalExitInvulnerabilityTime);
}

// The ends of challenges and races.

void ActCoastAfterFinish::GetIn(const ActionArgs*) {
    // The cast gives null for an avatar that is not steered by player input, and then there is
    // nothing to switch off.
    if (auto* input = dynamic_cast<PlayerAvatarInput*>(avatar->GetInput())) {
        input->SetIgnoreMovementInput(true);
    }
}

void ActCoastAfterFinish::Update(float dt) {
    const Camera* camera = CameraFollowPlayer::IsAvailable() ? CameraFollowPlayer::Instance()->Cam() : nullptr;
    // The avatar runs on until it is MAX_CAMERA_DISTANCE from the camera and then stays put.
    // Without a camera it keeps moving.
    if (camera != nullptr &&
        Distance(camera->GetTransform().Position(), avatar->GetTransform().Position()) >= MAX_CAMERA_DISTANCE) {
        return;
    }
    if (physics->IsOnFloor()) {
        physics->MoveAvatarOnFloor(dt);
    } else {
        physics->MoveAvatarOnAir(dt);
    }
}

void ActWaitingVersusStart::GetIn(const ActionArgs*) {
    // Without a versus manager the type falls back to None, and the avatar waits with whatever it
    // already has.
    const VehicleType raceVehicle =
        VersusManager::IsAvailable() ? VersusManager::Instance()->CurrentTrack().vehicle : VehicleType::None;
    if (raceVehicle == VehicleType::None) {
        return;
    }
    avatar->EquipVehicle(raceVehicle);
    // A jetpack waits, idle, until it is used.
    if (Vehicle* active = avatar->ActiveVehicle(); active != nullptr && active->vehicleType != VehicleType::Jetpack) {
        active->VehicleActivated();
    }
}

}  // namespace vallundo
