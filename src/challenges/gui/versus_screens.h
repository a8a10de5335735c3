#pragma once

#include <string>
#include <string_view>

#include "core/entity_types.h"
#include "gui3d/gui3d_interactive_object.h"
#include "items/weather/weather.h"
#include "run/missions/mission.h"

namespace vallundo {

class GUI3DButton;

/// What the race and match screens share.
namespace VersusScreens {

/// The text of that id in the sheet "Popups", or "!BAD_TEXT!".
std::string Text(std::string_view id);
/// The popup "Error" with the texts of those ids; no title id keeps the popup's own title.
void ShowError(std::string_view textId, std::string_view titleId = {});
/// A race time as "0:00.00"; `placeholder` stands for a time below one second when it is given.
std::string FormatTimeMs(int milliseconds, std::string_view placeholder = {});
/// A named transition of the scene's screens, when it has them.
void RunTransition(std::string_view name);
/// Leaving the menu; the run's scene has no menu music.
void FadeMenuMusic();
/// A race's vehicle as a mission icon: the snowboard alone is the slalom; None for a vehicle without an icon.
MissionIconType VehicleIcon(VehicleType vehicle);
/// A race's weather as a mission icon: clear skies are the sun.
MissionIconType WeatherIcon(WeatherType weather);
/// Hands the button's clicks to the handler; no button, no clicks.
void Listen(GUI3DButton* button, GUI3DInteractiveObject::OnClickEvent handler);

}  // namespace VersusScreens

}  // namespace vallundo
