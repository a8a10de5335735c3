// The HUD's moments and the run's end screens, as fields of the state.

#include "drive/commands.h"
#include "engine/base/enum_names.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "screens/after_run/mystery_box.h"
#include "screens/hud/bonus_widgets.h"
#include "screens/hud/vehicle_gauges.h"
#include "screens/life_lost_manager.h"

namespace vallundo {
namespace {

bool Showing(const GUI3DTransition* transition) {
    return transition != nullptr && transition->CurrentState != GUI3DTransition::States::Hide &&
           transition->CurrentState != GUI3DTransition::States::Outro;
}

/// The bonus banner's text while it stands on screen.
Json BannerField() {
    const BonusNotificationGUI* banner = FindComponent<BonusNotificationGUI>();
    if (banner == nullptr || banner->CurrentState == GUI3DTransition::States::Hide || !banner->BonusText) {
        return {};
    }
    return Json(banner->BonusText->Text);
}

Json FuelIconField() {
    const FuelGUI* fuel = FindComponent<FuelGUI>();
    return fuel != nullptr ? Json(std::string(NameOf(fuel->LastVehicleType()))) : Json();
}

/// Where the fuel needle stands, 0 empty to 1 full.
Json FuelGaugeField() {
    const FuelGUI* fuel = FindComponent<FuelGUI>();
    return fuel != nullptr ? Json(fuel->LastFuelNormalized()) : Json();
}

/// The weather banner's level line while it shows.
Json WeatherBannerField() {
    const WeatherEventStartGUI* banner = FindComponent<WeatherEventStartGUI>();
    if (banner == nullptr || !Showing(banner->transition.Get()) || !banner->weatherLevel) {
        return {};
    }
    return Json(banner->weatherLevel->Text);
}

/// The life-lost card's icons still standing.
Json LifeIconsField() {
    const LifeLostManager* card = FindComponent<LifeLostManager>();
    if (card == nullptr) {
        return {};
    }
    int standing = 0;
    for (const Ref<GUI3DObject>& icon : card->Lives) {
        if (icon && icon->IsVisible() && Showing(icon->GetComponent<GUI3DTransition>())) {
            ++standing;
        }
    }
    return Json(standing);
}

Json BoxField() {
    const MysteryBox* box = FindComponent<MysteryBox>();
    if (box == nullptr) {
        return {};
    }
    switch (box->State) {
        case MysteryBox::States::Closed: return Json("Closed");
        case MysteryBox::States::Opening: return Json("Opening");
        case MysteryBox::States::Opened: return Json("Opened");
    }
    return {};
}

const bool FIELDS_ADDED = AddStateFields({
    {"hud_banner", BannerField},
    {"fuel_icon", FuelIconField},
    {"fuel_gauge", FuelGaugeField},
    {"weather_banner", WeatherBannerField},
    {"life_icons", LifeIconsField},
    {"box", BoxField},
});

}  // namespace
}  // namespace vallundo
