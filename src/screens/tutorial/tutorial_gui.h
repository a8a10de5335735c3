#pragma once

#include <string_view>

#include "core/singleton.h"
#include "run/missions/mission.h"
#include "run/tutorial/tutorial_step.h"

namespace vallundo {

class GUI3DButton;
class GUI3DText;
class GUI3DTransition;
struct GUI3DOnReleaseEvent;

/// The narrator: the reaper's picture and a text, with a prompt to tap on that comes in after a while.
class TutorialReaperGUI final : public ComponentSingletonGUI3D<TutorialReaperGUI> {
public:
    static constexpr float TAP_TO_CONTINUE_SHOW_TIME = 3.0f;

    Ref<GUI3DText> descriptionText;
    Ref<GUI3DTransition> transition;
    Ref<GUI3DTransition> tapToContinueTransition;

    void Describe(Fields& fields) override;
    void Show(std::string_view description, TutorialStepImage image);
    void Hide();

private:
    void OnActivated() override;
    void Tick() override;

    float showTime = 0.0f;
    bool shown = false;
};

/// The lesson's title, what to do, and how far along it is.
class TutorialProgressGUI final : public ComponentSingletonGUI3D<TutorialProgressGUI> {
public:
    Ref<GUI3DText> titleText;
    Ref<GUI3DText> stepDescriptionText;
    Ref<GUI3DText> progressText;
    Ref<GUI3DTransition> titleTransition;
    Ref<GUI3DTransition> progressBarTransition;
    Ref<GUI3DTransition> missionCompleteIconTransition;

    void Describe(Fields& fields) override;
    void ShowProgressInteger(std::string_view description, int count, int max);
    void ShowProgressFloat(std::string_view description, float count, float max);
    void UpdateProgress(float count, float max);
    void ShowTitle(std::string_view title);
    void UpdateIcon(MissionIconType) {}
    void Hide();

    /// "3 / 15" or "1.50 / 2.00"; a count above the goal reads as the goal.
    static std::string FormatProgress(float count, float max, bool integer);

private:
    void Initialize() override;

    float lastMax = -1.0f;
    float lastCount = -1.0f;
    bool useInteger = true;
};

/// The hint of the key to press while riding a lesson.
class TutorialButtonsGUI final : public ComponentSingletonGUI3D<TutorialButtonsGUI> {
public:
    Ref<GUI3DTransition> transition;
    Ref<GUI3DText> leftText;

    void Describe(Fields& fields) override;
    void ShowLeft(std::string_view text);
    void ShowRight(std::string_view text) { ShowLeft(text); }
    void Hide();
};

/// Ends the tutorial at once and starts the run afresh on the endless track.
class SkipTutorialButton final : public Component {
public:
    static constexpr float FADE_TIME = 0.3f;

    Ref<GUI3DButton> button;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);

    bool fading = false;
    float fadeStart = 0.0f;
};

}  // namespace vallundo
