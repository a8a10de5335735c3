/*
 * Answers yes or no for one feature of the current run, so that callers test a switch and do not
 * compare modes. Initialize stores the mode and lets InitMode choose the one function that sets
 * the bits; after that they are only read. The public questions are static and find the instance
 * themselves through IsOn or GetMode, so a caller needs no pointer to the manager. Before
 * Initialize has run, the defaults below give mode None and no switch.
 */
#pragma once

#include <bitset>

#include "core/singleton.h"
#include "run/run_types.h"

namespace vallundo {

/// Turns the run's mode into feature switches, once, when the run scene starts, so that nothing else need ask which
/// mode it is in. In a scene without one the mode is None and every switch is off.
class GameModeManager final : public ComponentSingleton<GameModeManager> {
public:
    // The values are bit positions in `features`, so they must count up from 0 without gaps. A new
    // name goes before SIZE and needs its own question below.
    enum class Feature {
        ALLOW_RESURRECT,
        ALLOW_CONSUMABLES,
        ALLOW_CREATE_NPCS,
        ALLOW_REAPER,
        SHOW_DIFFICULTY_HINT,
        SHOW_FRIEND_HIGHSCORE,
        SHOW_SCORE,
        SHOW_INTRODUCTION,
        SHOW_ADRENALINE_BAR,
        SHOW_BONUS_NOTIFICATIONS,
        SHOW_SKULLIES,
        SHOW_CONSUMABLES,
        SHOW_VEHICLE_FUEL,
        ALLOW_ITEM_PORTAL,
        ALLOW_ITEM_MYSTERY_BOX,
        ALLOW_ITEM_BUCK,
        ALLOW_ITEM_SHIELD,
        ALLOW_ITEM_LIFE,
        ALLOW_ITEM_TREASURE,
        ALLOW_ITEM_POINTS,
        ALLOW_ITEM_WARP,
        ALLOW_VEHICLES,
        ALLOW_FLYING_BIRDS,
        ALLOW_WEATHERS,
        ALLOW_MISSIONS,
        ALLOW_AUTOMATIC_DECORATIONS,
        ALLOW_AUTOMATIC_BREAKABLES,
        ALLOW_AUTOMATIC_TRAPS,
        ALLOW_AUTOMATIC_BOUNDARY_MARKERS,
        ALLOW_AUTOMATIC_NITROS,
        VEHICLES_CONSUME_FUEL,
        // Not a feature but the number of names above it, 31, which sizes the bitset. Passing it
        // to IsOn would index one past the last bit, and the bitset's operator[] does not check
        // its range.
        SIZE,
    };

    static GameMode GetMode();
    static bool IsAnyVersusMode() { return IsVersusMode(GetMode()); }

    static bool AllowResurrect() { return IsOn(Feature::ALLOW_RESURRECT); }
    // Separate from ShowConsumables: a mob run has that one on and this one off.
    static bool AllowConsumables() { return IsOn(Feature::ALLOW_CONSUMABLES); }
    static bool AllowCreateNpcs() { return IsOn(Feature::ALLOW_CREATE_NPCS); }
    static bool AllowReaper() { return IsOn(Feature::ALLOW_REAPER); }
    static bool ShowDifficultyHint() { return IsOn(Feature::SHOW_DIFFICULTY_HINT); }
    static bool ShowFriendHighscore() { return IsOn(Feature::SHOW_FRIEND_HIGHSCORE); }
    static bool ShowScore() { return IsOn(Feature::SHOW_SCORE); }
    static bool ShowIntroduction() { return IsOn(Feature::SHOW_INTRODUCTION); }
    static bool ShowAdrenalineBar() { return IsOn(Feature::SHOW_ADRENALINE_BAR); }
    static bool ShowBonusNotifications() { return IsOn(Feature::SHOW_BONUS_NOTIFICATIONS); }
    static bool ShowSkullies() { return IsOn(Feature::SHOW_SKULLIES); }
    static bool ShowConsumables() { return IsOn(Feature::SHOW_CONSUMABLES); }
    static bool ShowVehicleFuel() { return IsOn(Feature::SHOW_VEHICLE_FUEL); }
    static bool AllowItemPortal() { return IsOn(Feature::ALLOW_ITEM_PORTAL); }
    static bool AllowItemMysteryBox() { return IsOn(Feature::ALLOW_ITEM_MYSTERY_BOX); }
    static bool AllowItemBuck() { return IsOn(Feature::ALLOW_ITEM_BUCK); }
    static bool AllowItemShield() { return IsOn(Feature::ALLOW_ITEM_SHIELD); }
    static bool AllowItemLife() { return IsOn(Feature::ALLOW_ITEM_LIFE); }
    static bool AllowItemTreasure() { return IsOn(Feature::ALLOW_ITEM_TREASURE); }
    static bool AllowItemPoints() { return IsOn(Feature::ALLOW_ITEM_POINTS); }
    static bool AllowItemWarp() { return IsOn(Feature::ALLOW_ITEM_WARP); }
    static bool AllowVehicles() { return IsOn(Feature::ALLOW_VEHICLES); }
    static bool AllowFlyingBirds() { return IsOn(Feature::ALLOW_FLYING_BIRDS); }
    static bool AllowWeathers() { return IsOn(Feature::ALLOW_WEATHERS); }
    static bool AllowMissions() { return IsOn(Feature::ALLOW_MISSIONS); }
    static bool AllowAutomaticDecorations() { return IsOn(Feature::ALLOW_AUTOMATIC_DECORATIONS); }
    static bool AllowAutomaticBreakables() { return IsOn(Feature::ALLOW_AUTOMATIC_BREAKABLES); }
    // This one and the next two are on only in the versus modes: InitNormal leaves them out and
    // InitMob does not name them.
    static bool AllowAutomaticTraps() { return IsOn(Feature::ALLOW_AUTOMATIC_TRAPS); }
    static bool AllowAutomaticBoundaryMarkers() { return IsOn(Feature::ALLOW_AUTOMATIC_BOUNDARY_MARKERS); }
    static bool AllowAutomaticNitros() { return IsOn(Feature::ALLOW_AUTOMATIC_NITROS); }
    // On in normal and mob runs, as AllowVehicles is; the versus modes have neither.
    static bool VehiclesConsumeFuel() { return IsOn(Feature::VEHICLES_CONSUME_FUEL); }

private:
    // The single way in for the switch questions, so the case of a missing manager is handled in
    // one place.
    static bool IsOn(Feature feature);

    void Initialize() override;
    void InitMode();
    void InitNormal();
    void InitMob();
    void InitVersus();
    /// Each mode only turns its own switches on: they all start off.
    void SwitchOn(std::initializer_list<Feature> chosen);

    // Kept beside the switches because GetMode and IsAnyVersusMode still answer from the mode
    // itself.
    GameMode mode = GameMode::None;
    std::bitset<static_cast<std::size_t>(Feature::SIZE)> features;
};

}  // namespace vallundo
