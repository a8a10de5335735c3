#pragma once

#include <string>
#include <vector>

#include "avatar/action_code.h"
#include "engine/base/enum_names.h"
#include "engine/scene/scene_object.h"
#include "run/missions/mission.h"
#include "track/segments/segment.h"

namespace vallundo {

class AvatarFlags;
class PlayerAvatar;
class TutorialProgressGUI;
class TutorialReaperGUI;

/// The narrator's picture beside a text.
enum class TutorialStepImage {
    None = 0,
    Steer = 1,
    PressLeft = 2,
    PressRight = 3,
    SteerAndPressLeft = 4,
    PressRightAndHold = 5,
    AdrenalineBar = 6
};
ENUM_NAMES(TutorialStepImage, {None, "None"}, {Steer, "Steer"}, {PressLeft, "PressLeft"}, {PressRight, "PressRight"},
           {SteerAndPressLeft, "SteerAndPressLeft"}, {PressRightAndHold, "PressRightAndHold"},
           {AdrenalineBar, "AdrenalineBar"});

/// How the step before ended.
enum class TutorialStepStatus { None = 0, Success = 1, Fail = 2 };

struct TutorialStepText {
    std::string text;  ///< An id of the sheet "Tutorial".
    TutorialStepImage image = TutorialStepImage::None;

    void Describe(Fields& fields);
};

/// One lesson: the narrator speaks while the game is paused, then the player rides the step's segment until its
/// door asks whether the goal was met.
class TutorialStep : public Component {
public:
    static constexpr float MIN_TIME_BETWEEN_TEXTS = 0.35f;
    static constexpr float SCREEN_BRIGHTNESS = 0.3f;
    static constexpr std::string_view SHEET = "Tutorial";
    /// What shows for a text that the sheet lacks.
    static constexpr std::string_view MISSING_TEXT = "MISSING TEXT";

    std::string progressTitle;
    std::string progressBarText;
    MissionIconType progressBarIcon = MissionIconType::None;
    std::string lastStepOkText = "XXX-LastStepOk";
    TutorialStepImage lastStepOkImage = TutorialStepImage::None;
    std::string stepFailText = "XXX-StepFail";
    TutorialStepImage stepFailImage = TutorialStepImage::None;
    bool lastStep = false;
    std::string segmentId;
    std::vector<TutorialStepText> texts;
    bool showLeftButton = false;  ///< Wins over the right one when both are set.
    bool showRightButton = false;
    std::string buttonText;

    void Describe(Fields& fields) override;

    void EnableTutorialStep(TutorialStepStatus status);
    void DisableTutorialStep();
    bool EvaluateEnd() { return OnEvaluateEnd(); }
    /// One frame of the step on real input: `tapped` is this frame's confirm, `realTime` the unscaled clock.
    void StepFrame(bool tapped, float realTime, float deltaTime);

    bool Enabled() const { return stepEnabled; }
    bool WaitingTexts() const { return waitingTexts; }
    bool Completed() const { return completed; }
    int TextOffset() const { return textOffset; }
    TutorialStepStatus LastStepStatus() const { return lastStepStatus; }
    /// The id of the text on screen now.
    const std::string& ShownText() const { return shownText; }

    std::shared_ptr<Segment> segment;

    /// The text of the sheet "Tutorial", or its "-Shield" or "-Moga" form where that device or pad is in use and the
    /// sheet has that form.
    static std::string GetText(std::string_view id, std::string_view defaultText = MISSING_TEXT);
    /// No picture where that device or pad is in use: the pictures show the touch screen.
    static TutorialStepImage GetImage(TutorialStepImage image);
    /// Whether this frame holds a confirm: a new touch, the mouse, Space, Return, the pad's south button or confirm.
    static bool TapThisFrame();

protected:
    virtual void OnTutorialStepUpdate(float) {}
    virtual void OnTutorialStepEnable() {}
    virtual void OnTutorialStepDisable() {}
    virtual bool OnEvaluateEnd() { return true; }

    /// With `plainDescription` the description is the sheet's own text, without the device forms.
    void ShowProgress(bool integer, float max, bool plainDescription = false);
    void UpdateProgress(float count, float max);
    ActionCode PlayerState() const;
    /// `deltaTime` while the player is in `state`, else 0.
    float TimeIn(ActionCode state, float deltaTime) const;

    Ref<TutorialProgressGUI> progressGui;  ///< The HUD's panels, found when the step is enabled.
    Ref<TutorialReaperGUI> reaperGui;
    Ref<PlayerAvatar> player;
    AvatarFlags* playerFlags = nullptr;

private:
    void Tick() override;
    void ShowText(std::string_view id, TutorialStepImage image);
    void EndTexts();

    bool completed = false;
    bool stepEnabled = false;
    bool waitingTexts = false;
    int textOffset = 0;
    TutorialStepStatus lastStepStatus = TutorialStepStatus::None;
    float lastTouchTime = -1000.0f;
    std::string shownText;
};

class TutorialStepCoins final : public TutorialStep {
public:
    int coinsToCollect = 15;
    void Describe(Fields& fields) override;
    int Collected() const;

private:
    void OnTutorialStepEnable() override;
    void OnTutorialStepUpdate(float deltaTime) override;
    bool OnEvaluateEnd() override { return Collected() >= coinsToCollect; }

    int startingCoins = 0;
};

/// A jump and the double jump that follows it count once.
class TutorialStepJumps final : public TutorialStep {
public:
    int jumpsToExecute = 3;
    void Describe(Fields& fields) override;
    int jumps = 0;
    /// Counts a jump when the state enters the jump pair from outside it.
    void SeeState(ActionCode state);

private:
    void OnTutorialStepEnable() override;
    void OnTutorialStepUpdate(float deltaTime) override;
    bool OnEvaluateEnd() override { return jumps >= jumpsToExecute; }

    ActionCode lastPlayerState = ActionCode::NONE;
};

/// Through the named markers of the segment, each once, in any order.
class TutorialStepTriggers final : public TutorialStep {
public:
    /// Metres from the rider within which a marker's collider counts as passed.
    static constexpr float REACH = 1.0f;

    std::vector<std::string> triggerIds;
    std::vector<std::string> hitTriggers;
    void Describe(Fields& fields) override;
    /// Counts the ids of the markers whose colliders are within reach of `position`.
    void SeeMarkersAround(Vec3 position);

private:
    void OnTutorialStepEnable() override;
    void OnTutorialStepUpdate(float deltaTime) override;
    bool OnEvaluateEnd() override { return hitTriggers.size() >= triggerIds.size(); }
};

/// Seconds of braking.
class TutorialStepBrake final : public TutorialStep {
public:
    float timeToBrake = 2.0f;
    float brakeTime = 0.0f;
    void Describe(Fields& fields) override;

private:
    void OnTutorialStepEnable() override;
    void OnTutorialStepUpdate(float deltaTime) override;
    bool OnEvaluateEnd() override { return brakeTime >= timeToBrake; }
};

/// Seconds of slalom.
class TutorialStepSlalom final : public TutorialStep {
public:
    float timeToSlalom = 2.0f;
    float slalomTime = 0.0f;
    void Describe(Fields& fields) override;

private:
    void OnTutorialStepEnable() override;
    void OnTutorialStepUpdate(float deltaTime) override;
    bool OnEvaluateEnd() override { return slalomTime >= timeToSlalom; }
};

/// Seconds of sprint.
class TutorialStepSprint final : public TutorialStep {
public:
    float timeToSprint = 2.0f;
    float sprintTime = 0.0f;
    void Describe(Fields& fields) override;

private:
    void OnTutorialStepEnable() override;
    void OnTutorialStepUpdate(float deltaTime) override;
    bool OnEvaluateEnd() override { return sprintTime >= timeToSprint; }
};

}  // namespace vallundo
