#pragma once

#include <vector>

#include "engine/scene/world.h"
#include "run/tutorial/tutorial_step.h"
#include "track/generators/track_generator.h"

namespace vallundo {

/// The tutorial's track: one segment of the group "Tutorial" per step. A door at a segment's end decides whether the
/// next step follows or the same one comes again; after the last step the run goes on in the endless track.
class TutorialTrackGenerator final : public TrackGenerator {
public:
    static TutorialTrackGenerator* Instance() { return FindComponent<TutorialTrackGenerator>(); }

    /// Whether this profile has finished or skipped the tutorial once.
    static bool TutorialDone();
    /// Whether the next run is the tutorial: before the first run of all, and after that for as long as a tutorial
    /// once begun is not finished, so that a game closed in the middle of it starts it over.
    static bool TutorialOwed(int playsCount);
    /// Asks for the tutorial on the next run when it is owed.
    static void RequestForFirstPlay();

    std::vector<Ref<TutorialStep>> steps;
    int maxTutorialSteps = 3;

    /// Raised when the tutorial's last stretch is done.
    HandlerList<> OnTutorialFinish;

    void Describe(Fields& fields) override;

    void InitAssets();
    void ActivateGUI();
    void StartTutorial();
    /// The door at the end of a step's segment.
    void StepEndReached();
    void GoToNextStep();
    void RetryCurrentStep();
    void FinishTutorial();
    void SkipTutorial();

    bool IsTutorialFinished() const { return tutorialFinished; }
    int GetCurrentTutorialStepNumber() const { return step; }
    TutorialStep* GetCurrentTutorialStep() const { return currentTutorialStep; }
    /// The steps that run, after the cut to maxTutorialSteps.
    const std::vector<TutorialStep*>& ActiveSteps() const { return activeSteps; }

    /// Keeps the first `max` steps and the last one.
    static std::vector<TutorialStep*> CutSteps(const std::vector<TutorialStep*>& all, int max);

    /// Exposed for tests: the next segment, enabling its step.
    std::shared_ptr<Segment> NextSegment() { return SelectSegmentGenerator(); }

private:
    void OnCreated() override;
    void OnInit() override;
    bool ShouldCreateItem(const ItemReference&, ItemType, const TrackChunk&) override { return true; }
    std::shared_ptr<Segment> SelectSegmentGenerator() override;

    std::vector<TutorialStep*> activeSteps;
    int step = 0;
    TutorialStep* currentTutorialStep = nullptr;
    TutorialStep* nextStep = nullptr;
    bool tutorialFinished = false;
};

}  // namespace vallundo
