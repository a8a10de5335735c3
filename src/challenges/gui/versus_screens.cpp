/*
 * Gives the race and match screens their shared popup texts, time format, icons, transitions and
 * click wiring. The functions keep no state of their own and work through the GUI and music
 * singletons. Those that show a popup, run a transition or fade the music do nothing when their
 * manager is absent, so callers need no check first.
 */
#include "challenges/gui/versus_screens.h"

#include "audio/main_menu_music_mgr.h"
#include "challenges/gui/versus_gui.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo::VersusScreens {
namespace {

constexpr std::string_view POPUPS_SHEET = "Popups";
constexpr std::string_view BAD_TEXT = "!BAD_TEXT!";
constexpr float MUSIC_FADE_SECONDS = 0.35f;

}  // namespace

std::string Text(std::string_view id) {
    GUI3DLocalization& localization = GUI3DLocalization::Instance();
    // The sheet is loaded on first use; later calls find it in place.
    if (!localization.IsLoaded(POPUPS_SHEET)) {
        localization.Load(POPUPS_SHEET);
    }
    return std::string(localization.GetText(POPUPS_SHEET, id, BAD_TEXT));
}

void ShowError(std::string_view textId, std::string_view titleId) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    if (titleId.empty()) {
        popups->ShowPopup("Error", Text(textId));
    } else {
        popups->ShowPopup("Error", Text(textId), Text(titleId));
    }
}

std::string FormatTimeMs(int milliseconds, std::string_view placeholder) {
    // With a placeholder, 999 ms gives the placeholder and 1000 ms gives a formatted time. Without
    // one, 999 ms is formatted like the rest.
    const float seconds = static_cast<float>(milliseconds) / 1000.0f;
    if (!placeholder.empty() && seconds < 1.0f) {
        return std::string(placeholder);
    }
    return VersusResultPosition::FormatTime(seconds);
}

void RunTransition(std::string_view name) {
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition(name);
    }
}

void FadeMenuMusic() {
    if (MainMenuMusicMgr::IsAvailable()) {
        MainMenuMusicMgr::Instance()->FadeOut(MUSIC_FADE_SECONDS);
    }
}

MissionIconType WeatherIcon(WeatherType weather) {
    switch (weather) {
        case WeatherType::None:
            return MissionIconType::Sun;
        case WeatherType::Meteor:
            return MissionIconType::Meteor;
        case WeatherType::Lightning:
            return MissionIconType::Lightning;
        case WeatherType::Blizzard:
            return MissionIconType::Blizzard;
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new weather lacks a case.
    return MissionIconType::None;
}

MissionIconType VehicleIcon(VehicleType vehicle) {
    switch (vehicle) {
        case VehicleType::None:
            return MissionIconType::Slalom;
        case VehicleType::Jetpack:
            return MissionIconType::Jetpack;
        case VehicleType::Snowball:
            return MissionIconType::Snowball;
        case VehicleType::Bird:
            return MissionIconType::Bird;
        case VehicleType::Snowmobile:
            return MissionIconType::Snowmobile;
        // Unlike WeatherIcon, a vehicle added later falls in here silently.
        default:
            return MissionIconType::None;
    }
}

void Listen(GUI3DButton* button, GUI3DInteractiveObject::OnClickEvent handler) {
    // The handler is added and never removed here, so call this once per button, as the screens do
    // from OnCreated.
    if (button != nullptr) {
        button->ClickEvent.Add(std::move(handler));
    }
}

}  // namespace vallundo::VersusScreens
