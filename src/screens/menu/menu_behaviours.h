#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {

class GUI3DObject;
class GUI3DText;
class GUI3DTransitionManager;
enum class Platform;

/// Escape on the bare menu asks whether to close the game.
class MainMenuQuit final : public Component {
public:
    bool buttonEscape = false;

private:
    void Tick() override;
    void OnClose(GUI3DPopupResult result);
};

/// The "RateUs" popup: Yes opens the game's store page, No never asks again, and Cancel asks later, or never with
/// the box ticked that shows once the question has come before.
class RateUsPopUp final : public Component {
public:
    Ref<GUI3DPopup> popup;
    std::string URL_IPhone;   ///< Empty for the setting "rateUrlIPhone".
    std::string URL_Android;  ///< Empty for the setting "rateUrlAndroid".
    Ref<GUI3DCheckbox> DontShowAgain;

    void Describe(Fields& fields) override;
    void OnClose(GUI3DPopupResult result);

private:
    void OnActivated() override;
    void OnDeactivated() override;
};

/// Shows its object only on square screens with Enable, or only on the others without.
class DisableOnSquareAspectRatio final : public Component {
public:
    bool Enable = false;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
};

/// Opens the page of our other games: the one for Android, which is also the desktop's.
class MoreGamesButton final : public Component {
public:
    std::string androidURL;  ///< Empty for the setting "moreGamesUrl".
    std::string iOSURL_iPhone_And_iPod;
    std::string iOSURL_iPad;
    std::string kindleURL;
    Ref<GUI3DButton> button;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
};

/// Hides its text, else its picture, else its object, by the platform that the game runs on: with no platforms
/// listed it hides with Disable; a platform not listed hides with Disable; a listed one hides unless all three of
/// Disable, DisableIfNotOuya and showOnAmazonKindle are off.
class ShowOnlyOnPlatforms final : public Component {
public:
    std::vector<Platform> platforms;
    bool Disable = false;
    bool DisableOnOuya = true;  ///< Kept for scene data; the decision does not read it.
    bool DisableIfNotOuya = false;
    bool showOnAmazonKindle = true;

    void Describe(Fields& fields) override;
    /// Whether a node with these flags shows on that platform.
    bool IsVisibleOn(Platform platform) const;

private:
    void OnActivated() override;

    Ref<GUI3DObject> guiObject;
    Ref<GUI3DText> text;
};

/// Polls the back key while the menu shows and leaves quitting to MainMenuQuit.
class ExitGame final : public Component {
public:
    void OnExit(GUI3DPopupResult result);

private:
    void Tick() override;
};

/// The credits' hidden gesture: four taps in the quadrants 1, 3, 1, 0 erase all progress and close the game. It
/// listens only while the credits show, and a wrong tap starts the sequence over from the next one.
class Cheat final : public Component {
public:
    enum class Quadrant { First = 0, Second = 1, Third = 2, Fourth = 3 };
    enum class CheatMode { None = 0, DeleteAll = 1, Money = 2, UnlockLevels = 3 };

    void Describe(Fields& fields) override;
    /// The quadrant of a point in pixels from the bottom left, on a screen of that size: First is the top right,
    /// then counter-clockwise.
    static Quadrant QuadrantOf(Vec2 point, int width, int height);
    /// One tap of the gesture; true when it completed the sequence.
    bool Tap(Quadrant quadrant);
    CheatMode Mode() const { return mode; }

private:
    void OnFirstFrame() override;
    void Tick() override;

    const std::array<Quadrant, 4> deleteAllCheat{Quadrant::Second, Quadrant::Fourth, Quadrant::Second, Quadrant::First};
    CheatMode mode = CheatMode::None;
    int id = 0;
    Ref<GUI3DTransitionManager> transitions;
};

/// Keeps the hero of the credits running.
class PimoPlayAnim final : public Component {
private:
    void OnFirstFrame() override;
};

/// Carries the credits' music ids; the scene's sound list plays them.
class PlayMusicCredits final : public Component {
public:
    int Intro = 0;
    int Loop = 1;
    bool musicStarted = false;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;
};

}  // namespace vallundo
