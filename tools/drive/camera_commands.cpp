// The camera's commands: its effects on demand, and how evenly the rider and the camera move on screen. The game
// steps at 50 Hz and draws at 60, so both must be drawn part of the way between their steps, or the picture judders.

#include <algorithm>

#include "avatar/action_code.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper.h"
#include "avatar/reaper/reaper_manager.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/camera/flash_fx.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "character/reflection/reflection.h"
#include "character/wind/item_scarf.h"
#include "drive/commands.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

/// A drawn move of more than this in one frame is a cut (a respawn, a new run), not judder.
constexpr double LONGEST_FRAME_MOVE = 6.0;

/// Notes, in each frame, where the rider and the main camera are drawn, and keeps the largest change of their
/// frame-to-frame moves: nothing for even motion, about a whole step's move for motion drawn in steps.
class MotionWatch final : public Component {
public:
    double riderJudder = 0.0;  ///< Metres, in the world.
    double viewJudder = 0.0;   ///< Metres, of the rider as the camera sees him.
    int frames = 0;
    int unseenFrames = 0;  ///< Frames in which the rider, riding, was drawn outside the picture.
    int hiddenFrames = 0;  ///< Frames in which the reaper stood between the camera and the riding rider.

private:
    void LateTick() override {
        const PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        const Camera* camera = Camera::Main();
        if (rider == nullptr || camera == nullptr) {
            count = 0;
            return;
        }
        if (Riding(*rider)) {
            const Vec3 middle = rider->GetTransform().Position() + UP * RIDER_MIDDLE;
            unseenFrames += InPicture(*camera, middle) ? 0 : 1;
            hiddenFrames += ReaperHides(camera->GetTransform().Position(), middle) ? 1 : 0;
        }
        const Placement& eye = camera->GetTransform().DrawPlacement();
        const DVec3 world = rider->GetTransform().DrawPlacement().Position;
        const DVec3 seen = glm::transpose(glm::dmat3(eye.Basis)) * (world - eye.Position);
        if (count > 0 && glm::length(world - lastWorld[0]) > LONGEST_FRAME_MOVE) {
            count = 0;
        }
        if (count >= 2) {
            riderJudder = std::max(riderJudder, glm::length(world - 2.0 * lastWorld[0] + lastWorld[1]));
            viewJudder = std::max(viewJudder, glm::length(seen - 2.0 * lastSeen[0] + lastSeen[1]));
            ++frames;
        }
        lastWorld[1] = lastWorld[0];
        lastWorld[0] = world;
        lastSeen[1] = lastSeen[0];
        lastSeen[0] = seen;
        count = std::min(count + 1, 2);
    }

    static bool Riding(const PlayerAvatar& rider) {
        return rider.Alive() && rider.GetStateMachine()->GetCurrentState() != ActionCode::RESPAWNING;
    }

    /// Whether `point` is drawn inside the picture, a margin in from its sides.
    static bool InPicture(const Camera& camera, Vec3 point) {
        const Vec3 shown = camera.WorldToScreenPoint(point);
        const Rect picture = camera.PixelRect();
        const float margin = PICTURE_MARGIN * std::min(picture.width, picture.height);
        const Rect inner{picture.x + margin, picture.y + margin, picture.width - 2.0f * margin,
                         picture.height - 2.0f * margin};
        return shown.z > 0.0f && inner.Contains(shown);
    }

    /// Whether a drawn part of the reaper lies on the line from the camera to `middle`.
    static bool ReaperHides(Vec3 eye, Vec3 middle) {
        Reaper* reaper = ReaperManager::IsReaperVisible() ? ReaperManager::Instance()->GetReaper() : nullptr;
        if (reaper == nullptr) {
            return false;
        }
        std::vector<Bounds> parts;
        for (const Renderer* renderer : reaper->GetComponentsInChildren<Renderer>()) {
            if (renderer->IsActiveAndEnabled()) {
                parts.push_back(renderer->WorldBounds());
            }
        }
        return CameraFollowPlayer::ViewBlocked(eye, middle, parts);
    }

    /// Metres above his feet of the part of the rider that must stay in the picture.
    static constexpr float RIDER_MIDDLE = 0.8f;
    /// The share of the picture's shorter side kept clear along its edges.
    static constexpr float PICTURE_MARGIN = 0.02f;

    DVec3 lastWorld[2];
    DVec3 lastSeen[2];
    int count = 0;
};

Ref<MotionWatch> watch;

Action ParseWatch(Arguments&) {
    return [](Driver&) {
        if (watch) {
            Destroy(&watch->Object());
        }
        watch = &CreateObject("MotionWatch").AddComponent<MotionWatch>();
        return Status();
    };
}

Action ParseFlash(Arguments& arguments) {
    return [seconds = arguments.Number()](Driver&) {
        if (!FlashFX::IsAvailable()) {
            return Status(Fail("this scene has no flash"));
        }
        FlashFX::Instance()->StartOverlay(Color::WHITE, seconds);
        return Status();
    };
}

Action ParseShake(Arguments& arguments) {
    const float intensity = arguments.Number();
    return [intensity, seconds = arguments.Number()](Driver&) {
        CameraShakeEffects* shake = CameraFollowPlayer::IsAvailable()
                                        ? CameraFollowPlayer::Instance()->GetComponent<CameraShakeEffects>()
                                        : nullptr;
        if (shake == nullptr) {
            return Status(Fail("this scene's camera does not shake"));
        }
        shake->ShakeCamera(intensity, seconds);
        return Status();
    };
}

/// Holds the main camera close beside the rider, or the first ghost of a race, a little behind and above his head,
/// for pictures of his scarf and the snow under his board. It stays until switched off.
class RiderView final : public Component {
public:
    float side = 1.0f;  ///< Metres to the rider's right; negative for his left.
    float back = 2.2f;  ///< Metres behind his head.
    bool ghost = false;

private:
    const Avatar* Watched() const {
        if (!ghost) {
            return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        }
        if (!GhostManager::IsAvailable() || GhostManager::Instance()->GetGhosts().empty()) {
            return nullptr;
        }
        return GhostManager::Instance()->GetGhosts().front().Get();
    }

    void LateTick() override {
        const Avatar* rider = Watched();
        Camera* camera = Camera::Main();
        if (rider == nullptr || camera == nullptr) {
            return;
        }
        const Transform& body = rider->GetTransform();
        const Vec3 head = body.Position() + UP * HEAD_UP;
        Transform& eye = camera->GetTransform();
        eye.SetPosition(head - body.Forward() * back + body.Right() * side + UP * (VIEW_UP + back * RISE_PER_BACK));
        eye.LookAt(head);
        eye.SkipInterpolation();
    }

    static constexpr float HEAD_UP = 1.2f;
    static constexpr float VIEW_UP = 0.2f;
    static constexpr float RISE_PER_BACK = 0.1f;
};

Ref<RiderView> riderView;

Action ParseRiderView(Arguments& arguments) {
    const bool on = arguments.Switch();
    const float side = arguments.NumberOr(1.0f);
    const float back = arguments.NumberOr(2.2f);
    const bool ghost = !arguments.IsEmpty() && arguments.OneOf({"ghost"}) == "ghost";
    return [on, side, back, ghost](Driver&) {
        if (riderView) {
            Destroy(&riderView->Object());
            riderView = nullptr;
        }
        if (on) {
            riderView = &CreateObject("RiderView").AddComponent<RiderView>();
            riderView->side = side;
            riderView->back = back;
            riderView->ghost = ghost;
        }
        return Status();
    };
}

Json FieldOfView() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? Json(camera->FieldOfView) : Json();
}

/// Metres above the world's zero of the main camera: whether the view holds still or is carried off.
Json CameraHeight() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? Json(camera->GetTransform().Position().y) : Json();
}

Json RiderJudder() {
    return watch && watch->frames > 0 ? Json(watch->riderJudder) : Json();
}

Json ViewJudder() {
    return watch && watch->frames > 0 ? Json(watch->viewJudder) : Json();
}

Json RiderUnseen() {
    return watch ? Json(watch->unseenFrames) : Json();
}

Json RiderHidden() {
    return watch ? Json(watch->hiddenFrames) : Json();
}

const bool COMMANDS_ADDED = AddCommands({
    {"watch",
     ": start noting how evenly the rider and the camera are drawn, for rider_judder and view_judder, and in how "
     "many frames the riding rider is drawn outside the picture (rider_unseen) or behind the reaper (rider_hidden)",
     ParseWatch},
    {"flash", "SECONDS: a white flash over the view, as at a respawn", ParseFlash},
    {"shake", "INTENSITY SECONDS: shake the camera, 0.75 being a wall hit's", ParseShake},
    {"rider-view",
     "on [SIDE [BACK [ghost]]]|off: hold the camera close behind the rider's (or the first ghost's) head, SIDE metres "
     "to his right (1) and BACK behind (2.2)",
     ParseRiderView},
});

/// How far the tip of the rider's scarf hangs out to his right (negative: to his left), in metres from his middle:
/// a blizzard's side wind blows it out.
Json ScarfSideways() {
    const PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    if (rider == nullptr) {
        return Json();
    }
    for (const ItemScarf* scarf : FindComponents<ItemScarf>()) {
        if (!scarf->GetTransform().IsChildOf(rider->GetTransform()) || !scarf->bone3) {
            continue;
        }
        const Vec3 out = scarf->bone3->GetTransform().Position() - rider->GetTransform().Position();
        return Json(Dot(out, rider->GetTransform().Right()));
    }
    return Json();
}

/// Metres from the main camera to the nearest of the rider and his scarf's tail: a camera inside the rider or his
/// scarf shows here as a gap under a metre.
Json RiderGap() {
    const PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    const Camera* camera = Camera::Main();
    if (rider == nullptr || camera == nullptr) {
        return Json();
    }
    const Vec3 eye = camera->GetTransform().Position();
    float gap = Distance(eye, rider->GetTransform().Position());
    for (const ItemScarf* scarf : FindComponents<ItemScarf>()) {
        if (!scarf->GetTransform().IsChildOf(rider->GetTransform())) {
            continue;
        }
        for (const Ref<SceneObject>& bone : {scarf->bone2, scarf->bone3}) {
            if (bone) {
                gap = std::min(gap, Distance(eye, bone->GetTransform().Position()));
            }
        }
    }
    return Json(gap);
}

/// Objects mirrored in the water now.
Json Reflections() {
    int shown = 0;
    for (const Reflection* reflection : FindComponents<Reflection>()) {
        shown +=
            reflection->RendersReflection() && reflection->ReflectionMaterial() && reflection->CloseToPlayer() ? 1 : 0;
    }
    return Json(shown);
}

/// Whether a trap, an obstacle or the reaper around the dead rider's body hides it from the view, or holds the camera.
Json DeadViewBlocked() {
    CameraFollowPlayer* follow = CameraFollowPlayer::IsAvailable() ? CameraFollowPlayer::Instance() : nullptr;
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    const Transform* body = player != nullptr ? player->avatarDeadTransformToFollow.Get() : nullptr;
    if (follow == nullptr || follow->Cam() == nullptr || body == nullptr || player->Alive()) {
        return Json();
    }
    const Vec3 at = follow->Cam()->GetTransform().Position();
    return Json(CameraFollowPlayer::ViewBlocked(at, body->Position(), follow->BoxesAround(body->Position())));
}

/// How bright the lighting manager holds the scene, from 0 to 1: dimmed under menus and the narrator's cards.
Json SceneBrightness() {
    return LightingManager::IsAvailable() ? Json(LightingManager::Instance()->Brightness()) : Json();
}

const bool FIELDS_ADDED = AddStateFields({
    {"brightness", SceneBrightness},
    {"dead_view_blocked", DeadViewBlocked},
    {"field_of_view", FieldOfView},
    {"camera_height", CameraHeight},
    {"rider_judder", RiderJudder},
    {"view_judder", ViewJudder},
    {"rider_unseen", RiderUnseen},
    {"rider_hidden", RiderHidden},
    {"reflections", Reflections},
    {"scarf_sideways", ScarfSideways},
    {"rider_gap", RiderGap},
});

}  // namespace
}  // namespace vallundo
