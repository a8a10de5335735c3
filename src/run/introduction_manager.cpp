/*
 * Plays the opening film of a run and hands over to the run when it ends. Initialize asks the game
 * mode whether there is a film, and StartIntroduction then queues the actors' clips, hides the
 * rider and turns off the run's camera. From there the clips lead: their events come in through
 * OnClipEvent, while Tick passes the animated pace to the game and watches for a skip.
 * FinishIntroduction starts the fade, and OnFadeOut undoes the film's setup and resets the run.
 * The flag introductionActive gates these steps, so once it is false, late events and callbacks
 * cannot end the film a second time.
 */
#include "run/introduction_manager.h"

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "avatar/avatar_input.h"
#include "avatar/player/player_avatar.h"
#include "character/camera/camera_follow_player.h"
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/introduction/introduction_actors.h"
#include "run/introduction/outhouse_destruction.h"
#include "run/level_start_preferences.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/generators/introduction_track_generator.h"
#include "track/scenery/fog_shader_manager.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

constexpr std::string_view TIME_SCALE_CLIP = "Introduction_TimeScale";
// The order in each clip list is the playing order, since QueueClips starts the first entry and
// queues the rest behind it.
constexpr std::string_view PLAYER_CLIPS[] = {"Intro_Player_Fall", "Intro_Player_Fall_Closeup",
                                             "Intro_Player_Fall_Outhouse"};
constexpr std::string_view CAMERA_CLIPS[] = {"Intro_Camera_Shot_1", "Intro_Camera_Shot_2", "Intro_Camera_Shot_3"};
constexpr std::string_view ZARUVI_CLIPS[] = {"Reaper_Fall", "Reaper_Outhouse"};

void ExecuteTransition(std::string_view name) {
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition(name);
    }
}

/// Plays the clips one after another on the object's clip player, from the first.
void QueueClips(SceneObject* object, std::span<const std::string_view> clips) {
    ClipPlayer* player = object != nullptr ? object->GetComponent<ClipPlayer>() : nullptr;
    if (player == nullptr || clips.empty()) {
        return;
    }
    // Stopping first lets a film that is restarted midway begin again at its first clip. The check
    // for an empty list above also guards front() and subspan(1), which are undefined on an empty
    // span.
    player->Stop();
    player->Play(clips.front());
    for (const std::string_view clip : clips.subspan(1)) {
        player->PlayQueued(clip);
    }
}

}  // namespace

REGISTER_COMPONENT(IntroductionManager);

// Lists the scene references and the animated time scale. The two state flags stay out because
// they are set while the game runs.
void IntroductionManager::Describe(Fields& fields) {
    fields.Add("introCamera", introCamera);
    fields.Add("playerContainer", playerContainer);
    fields.Add("zaruviContainer", zaruviContainer);
    fields.Add("outhouse", outhouse);
    fields.Add("introductionContainer", introductionContainer);
    fields.Add("timeScale", timeScale);
}

void IntroductionManager::Initialize() {
    // The film's objects are hidden whether or not a film follows; StartIntroduction shows them
    // again when one does.
    if (introductionContainer) {
        introductionContainer->Object().SetActive(false);
    }
    introductionActive = GameModeManager::ShowIntroduction();
    if (introductionActive) {
        StartIntroduction(true);
    }
}

void IntroductionManager::StartIntroduction(bool hud) {
    if (introductionContainer) {
        introductionContainer->Object().SetActive(true);
        // Only the component is destroyed, and the object that carries it stays. A later start
        // that finds no such component simply passes on.
        if (IntroductionContainer* follower = introductionContainer->Object().GetComponent<IntroductionContainer>()) {
            vallundo::Destroy(follower);
        }
    }
    if (ClipPlayer* clips = GetComponent<ClipPlayer>()) {
        clips->Stop();
        clips->Play(TIME_SCALE_CLIP);
    }
    if (hud) {
        ExecuteTransition("GoIntroHud");
    }
    // The player container decides for all three: without it neither the camera's nor Zaruvi's
    // clips are queued. With it, a missing camera or Zaruvi container is passed over by
    // QueueClips.
    if (playerContainer) {
        QueueClips(playerContainer.Get(), PLAYER_CLIPS);
        QueueClips(introCamera ? &introCamera->Object() : nullptr, CAMERA_CLIPS);
        QueueClips(zaruviContainer.Get(), ZARUVI_CLIPS);
    }
    if (introCamera) {
        introCamera->Object().SetActive(true);
    }
    SetRunCameraDrawing(false);
    if (FogShaderManager::IsAvailable()) {
        FogShaderManager::Instance()->SetFogFar(FOG_FAR, FOG_NEAR);
    }
    SetAvatarShown(false);
    SoundManager::StopFx(SndIdInGame::SND_SLIDING);
    PlayWind();
}

void IntroductionManager::OnFirstFrame() {
    // The scene's sounds are ready only now: the film that started with the scene starts its wind here.
    if (introductionActive) {
        PlayWind();
    }
}

void IntroductionManager::PlayWind() {
    // A restarted film must not lay a second wind loop over the first.
    SoundManager::StopFx(SndIdInGame::SND_VEHICLE_BIRD_LOOP);
    SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_BIRD_LOOP);
}

// A film that still plays is started over without its screen transition, which the first start has
// already run.
void IntroductionManager::Reset() {
    if (introductionContainer) {
        introductionContainer->Object().SetActive(false);
    }
    // The fog must be reset before the restart below, because StartIntroduction sets the film's
    // own distances and a later reset would undo them.
    if (FogShaderManager::IsAvailable()) {
        FogShaderManager::Instance()->ResetFogSettings();
    }
    if (introductionActive) {
        StartIntroduction(false);
    }
}

// Lays the film's container on the first chunk of the introduction segment and moves the rider to
// that chunk's end. It changes nothing unless a film is active and the track has such a segment
// with a chunk that has waypoints.
void IntroductionManager::SetupIntroductionPlacement() {
    if (!introductionActive || !TrackManager::IsAvailable()) {
        return;
    }
    TrackManager& tracks = *TrackManager::Instance();
    // The cast gives null both for a missing generator and for one of another type, so the single
    // check below covers both.
    const auto* generator = dynamic_cast<const IntroductionTrackGenerator*>(tracks.IntroductionTrackGenerator.Get());
    const TrackPath* path = tracks.CurrentPath();
    if (generator == nullptr || path == nullptr || !generator->IntroductionSegment()) {
        return;
    }
    const TrackChunkBehavior* first =
        path->GetFirstChunkBehaviorBelongToSegment(generator->IntroductionSegment().get());
    if (first == nullptr || !first->Chunk() || first->Chunk()->waypoints.empty()) {
        return;
    }
    const Transform& chunk = first->GetTransform();
    if (introductionContainer) {
        introductionContainer->SetPose(chunk.Position(), chunk.Rotation());
    }
    if (PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr) {
        // The waypoint is given in the chunk's own space, so it goes through the chunk's transform
        // to become a world position. LastWaypoint relies on the check for empty waypoints above.
        const Vec3 end = chunk.TransformPoint(first->Chunk()->LastWaypoint().PositionMiddle());
        player->GetTransform().SetPosition(end);
        // The rider is placed, not moved: without this the jump could be drawn as a glide from the
        // old position.
        player->GetTransform().SkipInterpolation();
    }
}

void IntroductionManager::Tick() {
    if (!introductionActive) {
        return;
    }
    // The scale is written before the skip is read. A skip that ends the film at once sets the
    // scale to 1 in OnFadeOut, and writing the film's pace afterwards would overwrite that.
    Time::SetTimeScale(timeScale);
    if (AvatarInput::IsSkipPressed()) {
        FinishIntroduction();
    }
}

// The names must match the events set in the clips exactly; an unknown name is ignored, and the
// value is not used.
void IntroductionManager::OnClipEvent(std::string_view name, int /*value*/) {
    if (name == "FinishIntroduction") {
        FinishIntroduction();
    } else if (name == "PlayZaruviBeat") {
        PlayZaruviBeat();
    } else if (name == "StopZaruviBeat") {
        StopZaruviBeat();
    } else if (name == "AddNextChunk") {
        AddNextChunk();
    }
}

void IntroductionManager::FinishIntroduction() {
    if (!introductionActive) {
        return;
    }
    ScreenFade::SetFadeColor(Color::WHITE);
    // The first call, whether from a press or from the clip's own end, sets the flag and starts
    // the fade. A call during the fade lands here and ends the film without waiting; when the
    // fade's callback still arrives, OnFadeOut finds the film inactive and returns.
    if (skipped) {
        OnFadeOut();
        return;
    }
    skipped = true;
    ScreenFade::FadeOut(FADE_TIME, {this, &IntroductionManager::OnFadeOut});
}

void IntroductionManager::OnFadeOut() {
    if (!introductionActive) {
        return;
    }
    // Before the tutorial's first lesson can pause the game.
    Time::SetTimeScale(1.0f);
    // Read once, before the run is reset below, so that the choice of screen and the selection
    // further down rest on the same answer.
    const bool tutorial = TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
    TutorialTrackGenerator* generator = tutorial ? TutorialTrackGenerator::Instance() : nullptr;
    if (generator != nullptr) {
        generator->ActivateGUI();
    } else {
        ExecuteTransition("GoHud");
    }
    // Must be cleared before the run reset below: Reset starts any film that is still active from
    // its beginning. It also stops Tick from writing the film's pace over the normal one.
    introductionActive = false;
    // Nothing of the film goes on sounding into the run.
    SoundManager::StopFx(SndIdInGame::SND_VEHICLE_BIRD_LOOP);
    SoundManager::StopFx(SndIdInGame::SND_REAPER_CLOSE);
    SetAvatarShown(true);
    if (introCamera) {
        introCamera->Object().SetActive(false);
    }
    SetRunCameraDrawing(true);
    // The tutorial is selected before the run is reset, so that the reset already finds it
    // recorded.
    if (tutorial) {
        LevelStartPreferences::SelectTutorial();
    }
    if (SurfaceLightingManager::IsAvailable()) {
        SurfaceLightingManager::Instance()->LoadSelectedQualityShaders();
    }
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->Reset(false);
    }
    if (outhouse) {
        outhouse->Reset();
    }
    ScreenFade::FadeIn(FADE_TIME);
}

void IntroductionManager::SetAvatarShown(bool shown) {
    if (PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr) {
        player->Object().SetActive(shown);
    }
}

void IntroductionManager::SetRunCameraDrawing(bool drawing) {
    // The film's camera covers the whole picture: the run's would draw the mountain a second time beneath it.
    if (!introCamera || !CameraFollowPlayer::IsAvailable()) {
        return;
    }
    // When the run's follower uses the film's own camera, it is left alone, as turning it off
    // would blank the film. Without a film camera the check above keeps the run's camera drawing.
    if (Camera* view = CameraFollowPlayer::Instance()->Cam(); view != nullptr && view != introCamera.Get()) {
        view->SetEnabled(drawing);
    }
}

void IntroductionManager::PlayZaruviBeat() {
    // Stopped first, so that a beat that comes again starts afresh rather than doubling the one still playing.
    SoundManager::StopFx(SndIdInGame::SND_REAPER_CLOSE);
    SoundManager::PlayFx(SndIdInGame::SND_REAPER_CLOSE);
}

void IntroductionManager::StopZaruviBeat() {
    SoundManager::StopFx(SndIdInGame::SND_REAPER_CLOSE);
}

void IntroductionManager::AddNextChunk() {
    if (TrackManager::IsAvailable()) {
        if (TrackPath* path = TrackManager::Instance()->CurrentPath()) {
            path->AddChunk();
        }
    }
}

}  // namespace vallundo
