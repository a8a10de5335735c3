#pragma once

#include "core/singleton.h"

namespace vallundo {

class SocialUserData;

/// The adapter for a clip-on pad. None is ever connected, so its callers take their other paths; ordinary pads come
/// through Input. It outlasts the scenes.
class MogaInput final : public ComponentSingleton<MogaInput> {
public:
    bool IsConnected() const { return false; }
    bool IsProVersion() const { return false; }

    bool GetDPadLeft() const { return false; }
    bool GetDPadRight() const { return false; }
    bool GetDPadUp() const { return false; }
    bool GetDPadDown() const { return false; }

    /// -1 to 1.
    float GetAxisX() const { return 0.0f; }
    float GetAxisY() const { return 0.0f; }
    float GetAxisZ() const { return 0.0f; }
    float GetAxisRZ() const { return 0.0f; }

    /// Held.
    bool GetButtonA() const { return false; }
    bool GetButtonB() const { return false; }
    bool GetButtonStart() const { return false; }
    bool GetButtonSelect() const { return false; }
    bool GetButtonL1() const { return false; }
    bool GetButtonL2() const { return false; }
    bool GetButtonR1() const { return false; }
    bool GetButtonR2() const { return false; }

    /// Pressed or released in this frame: the flags below.
    bool GetButtonADown() const { return buttonADown; }
    bool GetButtonAUp() const { return buttonAUp; }
    bool GetButtonBDown() const { return buttonBDown; }
    bool GetButtonBUp() const { return buttonBUp; }
    bool GetButtonStartDown() const { return buttonStartDown; }
    bool GetButtonStartUp() const { return buttonStartUp; }
    bool GetButtonSelectDown() const { return buttonSelectDown; }
    bool GetButtonSelectUp() const { return buttonSelectUp; }

    /// The pad's own queries of the same presses, which never report one.
    bool getButtonADown() const { return false; }
    bool getButtonAUp() const { return false; }
    bool getButtonBDown() const { return false; }
    bool getButtonBUp() const { return false; }
    bool getButtonStartDown() const { return false; }
    bool getButtonStartUp() const { return false; }
    bool getButtonSelectDown() const { return false; }
    bool getButtonSelectUp() const { return false; }

    /// Hold and free the pad's connection while the game is away; there is none to hold.
    void pauseController() {}
    void resumeController() {}

    bool focused = false;  ///< Whether the game's window has the focus.
    /// This frame's presses and releases; a connected pad would set them.
    bool buttonADown = false;
    bool buttonBDown = false;
    bool buttonStartDown = false;
    bool buttonSelectDown = false;
    bool buttonAUp = false;
    bool buttonBUp = false;
    bool buttonStartUp = false;
    bool buttonSelectUp = false;

private:
    void Initialize() override { KeepAcrossLoads(Object()); }
    void OnAppFocus(bool hasFocus) override { focused = hasFocus; }
};

/// Asks the machine how its user writes numbers.
class LocaleBinding {
public:
    /// What the user's locale puts between thousands; empty where the game should keep its own.
    static std::string GetDecimalSeparator();
};

/// Numbers in the texts take the thousands separator of the user's locale, from the first frame on; a host that knows
/// the device's locale may report it too. It outlasts the scenes.
class Locale final : public Component {
public:
    void SetCurrencyDecimalSeparatorFromXCode(std::string_view separator);

private:
    void OnCreated() override { KeepAcrossLoads(Object()); }
    void OnFirstFrame() override;
};

/// Where a web page that hosts the game reports its user. The name outlasts the component, which has one frame.
class ChromeUserName final : public Component {
public:
    void SetUserName(std::string_view name);
    static const std::string& GetUserName();

private:
    void OnFirstFrame() override { Destroy(this); }
};

/// The hook for an outside service that counts players. None is connected: the calls go nowhere.
class PlaynomicsManager final : public Component {
public:
    static void SendUserInfo(const SocialUserData& /*user*/) {}
    static void SendBasicUserInfo() {}
};

/// Which landscape sides a phone's screen may turn to. A desktop window never turns, so the sides are only kept, and
/// the screen counts as standing on its left side. It outlasts the scenes.
class OrientationChanger final : public Component {
public:
    static constexpr int UPDATE_COUNT_AUTOROTATION = 3;

    /// Frozen, the screen may turn only to the side it has now; free, to either.
    static void SetFreeze(bool freeze);
    static bool AutorotateToLandscapeLeft() { return autorotateToLandscapeLeft; }
    static bool AutorotateToLandscapeRight() { return autorotateToLandscapeRight; }

    void setKeyboardAutorotate() {}
    void changeOrientation() {}

private:
    static inline bool freeze = false;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;

    void OnFirstFrame() override { KeepAcrossLoads(Object()); }
};

namespace SocialUtils {

bool CanLogIn();
bool IsSocialLoggedIn();

}  // namespace SocialUtils

}  // namespace vallundo
