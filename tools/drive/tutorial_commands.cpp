// The state of the tutorial: which lesson runs, and what its narrator says.

#include "drive/commands.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

const TutorialStep* CurrentStep() {
    const TutorialTrackGenerator* generator = TutorialTrackGenerator::Instance();
    return generator != nullptr ? generator->GetCurrentTutorialStep() : nullptr;
}

const bool FIELDS_ADDED = AddStateFields({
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
    {"lesson_done", [] { return Json(CurrentStep() != nullptr && CurrentStep()->Completed()); }},
});

}  // namespace
}  // namespace vallundo
