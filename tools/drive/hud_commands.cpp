// The HUD's moments and the run's end screens, as fields of the state.

#include <algorithm>
#include <vector>

#include "audio/sound_manager.h"
#include "drive/commands.h"
#include "engine/base/enum_names.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "screens/after_run/mystery_box.h"
#include "screens/hud/bonus_widgets.h"
#include "screens/hud/button_usage_reminder_gui.h"
#include "screens/hud/vehicle_gauges.h"
#include "screens/life_lost_manager.h"
#include "screens/save_notice.h"
#include "screens/tutorial/tutorial_gui.h"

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
        case MysteryBox::States::Closed:
            return Json("Closed");
        case MysteryBox::States::Opening:
            return Json("Opening");
        case MysteryBox::States::Opened:
            return Json("Opened");
    }
    return {};
}

/// Whether the offer of an early start stands on the HUD.
Json EarlyStartOfferField() {
    const EarlyStartPopUp* offer = FindComponent<EarlyStartPopUp>();
    return offer != nullptr ? Json(Showing(offer->GetComponent<GUI3DTransition>())) : Json();
}

/// The volumes in whole percent, as the options' sliders show them.
Json MusicVolumeField() {
    return Json(static_cast<int>(SoundManager::MusicVolume() * 100.0f + 0.5f));
}

Json FxVolumeField() {
    return Json(static_cast<int>(SoundManager::FxVolume() * 100.0f + 0.5f));
}

/// What a notice on screen tells of the save, or null while none is up.
const SaveNotice* ShownSaveNotice() {
    for (const SaveNotice* notice : FindComponents<SaveNotice>()) {
        if (notice->Showing()) {
            return notice;
        }
    }
    return nullptr;
}

Json SaveNoticeField() {
    return ShownSaveNotice() != nullptr ? Json(std::string(NameOf(SaveNotice::CurrentTrouble()))) : Json();
}

Json SaveNoticeTextField() {
    const SaveNotice* notice = ShownSaveNotice();
    return notice != nullptr && notice->text ? Json(notice->text->Text) : Json();
}

/// Which of a hint's two buttons pulses: "left", "right" or "none"; null while the hint is not in the scene.
template <class Hint>
Json PulseField() {
    const Hint* hint = FindComponent<Hint>();
    if (hint == nullptr) {
        return {};
    }
    if (hint->LeftBlinking()) {
        return Json("left");
    }
    return Json(hint->RightBlinking() ? "right" : "none");
}

/// The larger width scale of a hint's two buttons, 1 while both stand at rest.
template <class Hint>
Json ButtonScaleField() {
    const Hint* hint = FindComponent<Hint>();
    if (hint == nullptr) {
        return {};
    }
    float scale = 0.0f;
    for (const GUI3DButton* button : {hint->leftButton.Get(), hint->rightButton.Get()}) {
        if (button != nullptr) {
            scale = std::max(scale, button->GetTransform().LocalScale().x);
        }
    }
    return Json(scale);
}

/// How much of the reminder's right button is drawn: "all", "none", or "part" when some of its pieces are on screen
/// without the others; null while the reminder is not in the scene.
Json ReminderDrawnField() {
    const ButtonUsageReminderGUI* reminder = FindComponent<ButtonUsageReminderGUI>();
    if (reminder == nullptr || !reminder->rightButton) {
        return {};
    }
    std::vector<Renderer*> renderers;
    reminder->rightButton->Object().GetComponentsInChildren(renderers, Search::IncludeInactive);
    const auto drawn = std::ranges::count_if(renderers, [](const Renderer* renderer) { return renderer->Enabled(); });
    if (drawn == 0) {
        return Json("none");
    }
    return Json(drawn == static_cast<std::ptrdiff_t>(renderers.size()) ? "all" : "part");
}

const bool FIELDS_ADDED = AddStateFields({
    {"music_volume", MusicVolumeField},
    {"fx_volume", FxVolumeField},
    {"hud_banner", BannerField},
    {"fuel_icon", FuelIconField},
    {"fuel_gauge", FuelGaugeField},
    {"weather_banner", WeatherBannerField},
    {"life_icons", LifeIconsField},
    {"box", BoxField},
    {"early_start_offer", EarlyStartOfferField},
    {"save_notice", SaveNoticeField},
    {"save_notice_text", SaveNoticeTextField},
    // The tutorial's hint of the button to use, and the run's reminder of one.
    {"hint_pulse", PulseField<TutorialButtonsGUI>},
    {"hint_scale", ButtonScaleField<TutorialButtonsGUI>},
    {"reminder_pulse", PulseField<ButtonUsageReminderGUI>},
    {"reminder_scale", ButtonScaleField<ButtonUsageReminderGUI>},
    {"reminder_drawn", ReminderDrawnField},
});

}  // namespace
}  // namespace vallundo
