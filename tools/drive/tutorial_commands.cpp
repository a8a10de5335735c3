// The state of the tutorial: which lesson runs, and what its narrator says.

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "engine/scene/world.h"
#include "run/tutorial/tutorial_collider.h"
#include "run/tutorial/tutorial_door.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

const TutorialStep* CurrentStep() {
    const TutorialTrackGenerator* generator = TutorialTrackGenerator::Instance();
    return generator != nullptr ? generator->GetCurrentTutorialStep() : nullptr;
}

const TutorialStepTriggers* HoopsLesson() {
    return dynamic_cast<const TutorialStepTriggers*>(CurrentStep());
}

/// Metres along the rider's way to the nearest marker ahead that the lesson still waits for.
Json MarkerAhead() {
    const TutorialStepTriggers* lesson = HoopsLesson();
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    if (lesson == nullptr || player == nullptr) {
        return Json();
    }
    const Transform& rider = player->GetTransform();
    std::optional<float> nearest;
    for (const TutorialCollider* marker : FindComponents<TutorialCollider>()) {
        if (std::ranges::find(lesson->hitTriggers, marker->TutorialColliderId()) != lesson->hitTriggers.end()) {
            continue;
        }
        const float ahead = Dot(marker->GetTransform().Position() - rider.Position(), rider.Forward());
        if (ahead > 0.0f && (!nearest || ahead < *nearest)) {
            nearest = ahead;
        }
    }
    return nearest ? Json(*nearest) : Json();
}

const bool FIELDS_ADDED = AddStateFields({
    {"marker_ahead", MarkerAhead},
    {"markers_passed",
     [] { return HoopsLesson() != nullptr ? Json(static_cast<int>(HoopsLesson()->hitTriggers.size())) : Json(); }},
    // The lesson's segment, or "none" out of the tutorial track.
    {"lesson",
     [] {
         const TutorialStep* step = CurrentStep();
         const bool running = TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
         return Json(step != nullptr && running ? step->segmentId : std::string("none"));
     }},
    // The id of the narrator's text on screen, or "none" while the lesson is ridden.
    {"narrator",
     [] {
         const TutorialStep* step = CurrentStep();
         return Json(step != nullptr && step->WaitingTexts() ? step->ShownText() : std::string("none"));
     }},
    // The words of the narrator's card on screen, as the player reads them; empty while the lesson is ridden.
    {"narrator_words",
     [] {
         const TutorialStep* step = CurrentStep();
         return Json(step != nullptr && step->WaitingTexts() ? TutorialStep::GetText(step->ShownText())
                                                             : std::string());
     }},
    {"lesson_done", [] { return Json(CurrentStep() != nullptr && CurrentStep()->Completed()); }},
    // How far the wings of the door that the rider rode into have opened, 0 to 1; null before he reaches one.
    {"door_open",
     [] {
         for (const TutorialDoor* door : FindComponents<TutorialDoor>()) {
             if (door->Activated()) {
                 return Json(door->OpenShare());
             }
         }
         return Json();
     }},
});

}  // namespace
}  // namespace vallundo
