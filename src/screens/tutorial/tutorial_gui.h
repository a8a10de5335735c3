#pragma once

#include <array>

#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_skin.h"
#include "run/missions/mission.h"
#include "run/tutorial/tutorial_step.h"
#include "screens/hud/button_pulse.h"

namespace vallundo {

class GUI3DButton;
class GUI3DInteractiveObject;
class GUI3DObject;
class GUI3DProgressBar;
class GUI3DText;
class GUI3DTransition;
struct GUI3DOnReleaseEvent;

/// The narrator: the reaper's text beside a picture of the gesture to make, a phone that turns and is tapped (the
/// keys to press, on the desktop), or the reaper himself when there is none; a blinking tilde, and a prompt to go on
/// that comes in after a while. It runs on real time, so it moves while the game waits for the player.
class TutorialReaperGUI final : public ComponentSingletonGUI3D<TutorialReaperGUI> {
public:
    enum class ImageId { Idle = 0, Tap = 1, AdrenalineBar = 2, Keys = 3 };

    /// One pose of the picture, and the seconds of the move into it.
    struct ImageFrame {
        ImageId id = ImageId::Idle;
        float rotation = 0.0f;  ///< Degrees about the view axis.
        float scaleX = 1.0f;    ///< -1 mirrors the phone to the left hand.
        float scaleY = 1.0f;
        float time = 0.75f;
        GUI3DSkinType keys = GUI3DSkinType::None;  ///< The keys' picture, for `Keys`.
    };

    static constexpr float TIME_BETWEEN_FRAMES = 0.75f;
    static constexpr int TILDE_BLINK_RATE = 5;  ///< Blinks a second.
    static constexpr float TAP_TO_CONTINUE_SHOW_TIME = 3.0f;

    Ref<GUI3DText> descriptionText;
    Ref<GUI3DTransition> transition;
    Ref<SceneObject> tildeImage;
    Ref<SceneObject> ipadIdleImage;
    Ref<SceneObject> ipadTapImage;
    Ref<SceneObject> zaruviImage;
    Ref<SceneObject> adrenalineBarImage;
    Ref<GUI3DObject> keysImage;  ///< Unset: the phone everywhere.
    Ref<GUI3DTransition> tapToContinueTransition;
    /// The prompt to go on as a control: while the card is up, the keys stand on it and may move to the screen's
    /// other controls, such as the way out of the tutorial. Unset: the keys only go on.
    Ref<GUI3DInteractiveObject> goOnButton;

    void Describe(Fields& fields) override;
    void Show(std::string_view description, TutorialStepImage image);
    void Hide();
    /// Whether the confirm input is the card's, to go on: true unless the keys stand on another control.
    bool ConfirmGoesOn() const;
    /// The poses of a step's picture, in order; none for the reaper alone.
    /// The frames of each step picture, by TutorialStepImage.
    static const std::array<std::vector<ImageFrame>, 7> framesTutorialStepImage;

    static const std::vector<ImageFrame>& FramesOf(TutorialStepImage image);
    /// The same gestures as keys of the desktop, held down in turn.
    static const std::vector<ImageFrame>& KeyFramesOf(TutorialStepImage image);
    const ImageFrame& CurrentFrame() const { return currentFrame; }

private:
    void OnActivated() override;
    void Tick() override;
    void UpdateImage();
    void TurnPhone(float now);
    /// The keys work the screen's controls while the card is up, and steer while a lesson is ridden.
    void LendKeys() const;
    SceneObject* PictureOf(ImageId id) const;
    bool ShowsKeys() const;

    float lastTildeTime = 0.0f;
    float showTime = 0.0f;
    int frameOffset = 0;
    float frameTime = 0.0f;
    std::vector<ImageFrame> frames;
    ImageFrame currentFrame;
    float frameDuration = TIME_BETWEEN_FRAMES;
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
    Ref<GUI3DObject> Icon;
    Ref<GUI3DObject> IconBackground;
    Ref<GUI3DProgressBar> progressBar;

    void Describe(Fields& fields) override;
    void ShowProgressInteger(std::string_view description, int count, int max);
    void ShowProgressFloat(std::string_view description, float count, float max);
    void UpdateProgress(float count, float max);
    void ShowTitle(std::string_view title);
    void UpdateIcon(MissionIconType icon);
    void Hide();

    /// "3 / 15" or "1.50 / 2.00"; a count above the goal reads as the goal.
    static std::string FormatProgress(float count, float max, bool integer);

private:
    void Initialize() override;

    float lastMax = -1.0f;
    float lastCount = -1.0f;
    bool useInteger = true;
};

/// The hints of the two buttons: the one to use comes in with a word and pulses until it is pressed, on the hint itself
/// or as the run's button (a half of the screen, a key or a pad's button).
class TutorialButtonsGUI final : public ComponentSingletonGUI3D<TutorialButtonsGUI> {
public:
    Ref<GUI3DTransition> transition;
    Ref<GUI3DButton> leftButton;
    Ref<GUI3DButton> rightButton;
    Ref<GUI3DText> leftText;
    Ref<GUI3DText> rightText;
    Curve curve;  ///< The pulse's scale over one blink.
    float blinkTime = 1.0f;

    void Describe(Fields& fields) override;
    void ShowLeft(std::string_view text);
    void ShowRight(std::string_view text);
    void Hide();
    bool LeftBlinking() const { return blinkLeft; }
    bool RightBlinking() const { return blinkRight; }

private:
    void Initialize() override;
    void Destroy() override;
    void Tick() override;
    void LateTick() override;
    void OnLeftPress(const GUI3DOnPressEvent& event);
    void OnRightPress(const GUI3DOnPressEvent& event);
    void Show(bool left, std::string_view text);

    RunButtonPresses runButtons;

    bool blinkLeft = false;
    bool blinkRight = false;
    Vec3 leftScale{1.0f};
    Vec3 rightScale{1.0f};
    float leftBlinkTime = 0.0f;
    float rightBlinkTime = 0.0f;
};

/// Ends the tutorial at once and starts the run afresh on the endless track.
class SkipTutorialButton final : public Component {
public:
    static constexpr float FADE_TIME = 0.3f;

    Ref<GUI3DInteractiveObject> button;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
    void OnFadedOut();

    bool fading = false;
};

/// Back (Escape, or the pad's east or start button) while a lesson is ridden pauses the tutorial, as the HUD's pause
/// button pauses the run. While the narrator's card is up, or on its way out, back is the card's: it goes on.
class TutorialPauseKey final : public Component {
public:
    Ref<GUI3DTransition> narrator;  ///< The narrator's card.

    void Describe(Fields& fields) override;

private:
    void Tick() override;
};

}  // namespace vallundo
