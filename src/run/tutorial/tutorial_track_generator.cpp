#include "run/tutorial/tutorial_track_generator.h"

#include "avatar/avatar_flags.h"
#include "character/char_helper.h"
#include "core/config_params.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "run/game_logic.h"
#include "run/introduction_manager.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "screens/tutorial/tutorial_gui.h"
#include "track/segments/segments_loader.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(TutorialTrackGenerator);

namespace {

constexpr std::string_view TUTORIAL_DONE_KEY = "TutorialDone";
constexpr std::string_view TUTORIAL_BEGUN_KEY = "TutorialBegun";

bool IntroductionPlaying() {
    return IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive();
}

void ExecuteTransition(std::string_view name) {
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition(name);
    }
}

}  // namespace

bool TutorialTrackGenerator::TutorialDone() {
    return StoredPrefs::GetInt(TUTORIAL_DONE_KEY) != 0;
}

bool TutorialTrackGenerator::TutorialOwed(int playsCount) {
    // The lessons are owed to a player who has not finished them: at a first run, or after lessons left half-way. A
    // player who finished them is not sent through them again by a count of runs that starts over.
    if (TutorialDone()) {
        return false;
    }
    return playsCount == 0 || StoredPrefs::GetInt(TUTORIAL_BEGUN_KEY) != 0;
}

void TutorialTrackGenerator::RequestForFirstPlay() {
    if (TutorialOwed(ConfigParams::Instance()->PlaysCount)) {
        LevelStartPreferences::SetStartTutorialFlag();
    }
}

void TutorialTrackGenerator::Describe(Fields& fields) {
    fields.Add("steps", steps);
    fields.Add("maxTutorialSteps", maxTutorialSteps);
}

std::vector<TutorialStep*> TutorialTrackGenerator::CutSteps(const std::vector<TutorialStep*>& all, int max) {
    if (max < 0 || static_cast<std::size_t>(max) >= all.size()) {
        return all;
    }
    std::vector<TutorialStep*> kept(all.begin(), all.begin() + max);
    kept.push_back(all.back());
    return kept;
}

void TutorialTrackGenerator::OnCreated() {
    std::vector<TutorialStep*> all;
    for (const Ref<TutorialStep>& each : steps) {
        if (each) {
            all.push_back(each.Get());
        }
    }
    activeSteps = CutSteps(all, maxTutorialSteps);
    GUI3DLocalization::Instance().Load(TutorialStep::SHEET);
}

void TutorialTrackGenerator::InitAssets() {
    for (TutorialStep* each : activeSteps) {
        if (!each->segment) {
            each->segment = SegmentsLoader::GetSegment(SegmentsLoader::GROUP_TUTORIAL, "", each->segmentId);
        }
    }
}

void TutorialTrackGenerator::OnInit() {
    if (!IntroductionPlaying()) {
        ActivateGUI();
    }
    StartTutorial();
}

void TutorialTrackGenerator::ActivateGUI() {
    ExecuteTransition("GoTutorialHud");
    // The step handed out under the introduction starts speaking now.
    if (currentTutorialStep != nullptr && !currentTutorialStep->Enabled() && !tutorialFinished) {
        currentTutorialStep->EnableTutorialStep(TutorialStepStatus::None);
    }
}

void TutorialTrackGenerator::StartTutorial() {
    StoredPrefs::SetInt(TUTORIAL_BEGUN_KEY, 1);
    // A restart in the middle of a lesson ends that lesson first: left on, it would go on counting and writing its
    // goal next to the first lesson's.
    if (currentTutorialStep != nullptr) {
        currentTutorialStep->DisableTutorialStep();
    }
    currentTutorialStep = nullptr;
    step = 0;
    tutorialFinished = false;
    nextStep = activeSteps.empty() ? nullptr : activeSteps.front();
}

std::shared_ptr<Segment> TutorialTrackGenerator::SelectSegmentGenerator() {
    if (nextStep == nullptr) {
        return nullptr;
    }
    if (!nextStep->segment) {
        nextStep->segment = SegmentsLoader::GetSegment(SegmentsLoader::GROUP_TUTORIAL, "", nextStep->segmentId);
    }
    TutorialStepStatus status = TutorialStepStatus::None;
    if (currentTutorialStep != nullptr) {
        currentTutorialStep->DisableTutorialStep();
        status = currentTutorialStep == nextStep ? TutorialStepStatus::Fail : TutorialStepStatus::Success;
    }
    currentTutorialStep = std::exchange(nextStep, nullptr);
    // Under the introduction's cinematic the step waits for its end, which calls ActivateGUI.
    if (!IntroductionPlaying()) {
        currentTutorialStep->EnableTutorialStep(status);
    }
    return currentTutorialStep->segment;
}

void TutorialTrackGenerator::StepEndReached() {
    if (currentTutorialStep == nullptr || tutorialFinished) {
        return;
    }
    if (currentTutorialStep->EvaluateEnd()) {
        GoToNextStep();
    } else {
        RetryCurrentStep();
    }
}

void TutorialTrackGenerator::GoToNextStep() {
    ++step;
    nextStep = static_cast<std::size_t>(step) < activeSteps.size() ? activeSteps[step] : nullptr;
}

void TutorialTrackGenerator::RetryCurrentStep() {
    nextStep = currentTutorialStep;
}

void TutorialTrackGenerator::FinishTutorial() {
    if (tutorialFinished) {
        return;
    }
    nextStep = nullptr;
    tutorialFinished = true;
    StoredPrefs::SetInt(TUTORIAL_DONE_KEY, 1);
    if (currentTutorialStep != nullptr) {
        currentTutorialStep->DisableTutorialStep();
        currentTutorialStep = nullptr;
    }
    if (TutorialProgressGUI::IsAvailable()) {
        TutorialProgressGUI::Instance()->Hide();
    }
    if (TutorialReaperGUI::IsAvailable()) {
        TutorialReaperGUI::Instance()->Hide();
    }
    // The key hint shares the tutorial's screen: left shown, it would come back with that screen at the next
    // tutorial, over a lesson that asks for no key.
    if (TutorialButtonsGUI::IsAvailable()) {
        TutorialButtonsGUI::Instance()->Hide();
    }
    if (AvatarFlags* flags = CharHelper::GetAvatarFlags()) {
        flags->Reset(true, false);
    }
    if (TrackManager::IsAvailable()) {
        TrackManager& track = *TrackManager::Instance();
        track.SwitchToTrackGenerator(track.GetNextTrackGenerator());
    }
    ExecuteTransition("GoHud");
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(false);
    }
    OnTutorialFinish.Raise();
}

void TutorialTrackGenerator::SkipTutorial() {
    if (tutorialFinished) {
        return;
    }
    FinishTutorial();
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->Reset(false);
    }
}

}  // namespace vallundo
