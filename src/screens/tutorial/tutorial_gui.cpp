#include "screens/tutorial/tutorial_gui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "run/tutorial/tutorial_track_generator.h"

namespace vallundo {

REGISTER_COMPONENT(TutorialReaperGUI);
REGISTER_COMPONENT(TutorialProgressGUI);
REGISTER_COMPONENT(TutorialButtonsGUI);
REGISTER_COMPONENT(SkipTutorialButton);

void TutorialReaperGUI::Describe(Fields& fields) {
    fields.Add("descriptionText", descriptionText);
    fields.Add("transition", transition);
    fields.Add("tapToContinueTransition", tapToContinueTransition);
}

void TutorialReaperGUI::Show(std::string_view description, TutorialStepImage /*image*/) {
    if (descriptionText) {
        descriptionText->SetText(description);
    }
    if (transition) {
        transition->StartIntroTransition();
    }
    if (tapToContinueTransition) {
        tapToContinueTransition->Reset();
    }
    showTime = Time::RealTime();
    shown = true;
}

void TutorialReaperGUI::Hide() {
    shown = false;
    if (transition) {
        transition->StartOutroTransition();
    }
    if (tapToContinueTransition) {
        tapToContinueTransition->StartOutroTransition();
    }
}

void TutorialReaperGUI::OnActivated() {
    // A text given before the screen came in shows once it is there.
    if (shown && transition) {
        transition->StartIntroTransition();
    }
}

void TutorialReaperGUI::Tick() {
    if (shown && tapToContinueTransition && Time::RealTime() - showTime > TAP_TO_CONTINUE_SHOW_TIME) {
        tapToContinueTransition->StartIntroTransition();
    }
}

void TutorialProgressGUI::Describe(Fields& fields) {
    fields.Add("titleText", titleText);
    fields.Add("stepDescriptionText", stepDescriptionText);
    fields.Add("progressText", progressText);
    fields.Add("titleTransition", titleTransition);
    fields.Add("progressBarTransition", progressBarTransition);
    fields.Add("missionCompleteIconTransition", missionCompleteIconTransition);
}

void TutorialProgressGUI::Initialize() {
    if (missionCompleteIconTransition) {
        missionCompleteIconTransition->Reset();
    }
}

std::string TutorialProgressGUI::FormatProgress(float count, float max, bool integer) {
    count = std::min(count, max);
    return integer ? fmt::format("{:.0f} / {:.0f}", count, max) : fmt::format("{:.2f} / {:.2f}", count, max);
}

void TutorialProgressGUI::ShowProgressInteger(std::string_view description, int count, int max) {
    if (stepDescriptionText) {
        stepDescriptionText->SetText(description);
    }
    useInteger = true;
    lastCount = -1.0f;
    UpdateProgress(static_cast<float>(count), static_cast<float>(max));
}

void TutorialProgressGUI::ShowProgressFloat(std::string_view description, float count, float max) {
    if (stepDescriptionText) {
        stepDescriptionText->SetText(description);
    }
    useInteger = false;
    lastCount = -1.0f;
    UpdateProgress(count, max);
}

void TutorialProgressGUI::UpdateProgress(float count, float max) {
    count = std::min(count, max);
    if (count == lastCount && max == lastMax) {
        return;
    }
    lastMax = max;
    lastCount = count;
    if (progressText) {
        progressText->SetText(FormatProgress(count, max, useInteger));
    }
    if (missionCompleteIconTransition) {
        if (count >= max) {
            missionCompleteIconTransition->StartIntroTransition();
        } else {
            missionCompleteIconTransition->Reset();
        }
    }
}

void TutorialProgressGUI::ShowTitle(std::string_view title) {
    if (titleText) {
        titleText->SetText(title);
    }
    if (titleTransition) {
        titleTransition->StartIntroTransition();
    }
    if (progressBarTransition) {
        progressBarTransition->StartIntroTransition();
    }
}

void TutorialProgressGUI::Hide() {
    if (titleTransition) {
        titleTransition->StartOutroTransition();
    }
    if (progressBarTransition) {
        progressBarTransition->StartOutroTransition();
    }
    if (missionCompleteIconTransition) {
        missionCompleteIconTransition->Reset();
    }
}

void TutorialButtonsGUI::Describe(Fields& fields) {
    fields.Add("transition", transition);
    fields.Add("leftText", leftText);
}

void TutorialButtonsGUI::ShowLeft(std::string_view text) {
    if (leftText) {
        leftText->SetText(text);
    }
    if (transition) {
        transition->StartIntroTransition();
    }
}

void TutorialButtonsGUI::Hide() {
    if (transition) {
        transition->StartOutroTransition();
    }
}

void SkipTutorialButton::Describe(Fields& fields) {
    fields.Add("button", button);
}

void SkipTutorialButton::OnActivated() {
    fading = false;
    if (!button) {
        button = GetComponentInChildren<GUI3DButton>();
    }
    if (button) {
        button->ReleaseEvent.Add({this, &SkipTutorialButton::OnRelease});
    }
}

void SkipTutorialButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &SkipTutorialButton::OnRelease});
    }
}

void SkipTutorialButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    if (fading) {
        return;
    }
    fading = true;
    fadeStart = Time::RealTime();
}

void SkipTutorialButton::Tick() {
    if (!fading || Time::RealTime() - fadeStart < FADE_TIME) {
        return;
    }
    fading = false;
    if (TutorialTrackGenerator* generator = TutorialTrackGenerator::Instance()) {
        generator->SkipTutorial();
    }
}

}  // namespace vallundo
