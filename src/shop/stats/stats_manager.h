#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "engine/platform/date_time.h"
#include "shop/stats/stats_service.h"

namespace vallundo {

class GameEvent;

/// What the game reports; each kind is its event's name.
enum class StatVar {
    BUY_ITEM_TYPE,
    BUY_CHARACTER,
    BUY_GEAR_SNOWBOARD,
    BUY_GEAR_HAT,
    BUY_GEAR_SCARF,
    BUY_GEAR_SNOWMOBILE,
    BUY_GEAR_JETPACK,
    BUY_GEAR_AIR_MOUNT,
    BUY_SKILL,
    BUY_BOOST,
    BUY_WORLD,
    CONVERT_GEMS_TO_SKULLIES,
    INSTANT_BUY_ITEM_TYPE_BY_GEMS,
    INSTANT_BUY_ITEM_BY_GEMS,
    INSTANT_BUY_ITEM_TYPE_BY_SKULLIES,
    INSTANT_BUY_ITEM_BY_SKULLIES,
    BUY_TAPJOY,
    MORE_GAMES = 24,
};
ENUM_NAMES(StatVar, {BUY_ITEM_TYPE, "BUY_ITEM_TYPE"}, {BUY_CHARACTER, "BUY_CHARACTER"},
           {BUY_GEAR_SNOWBOARD, "BUY_GEAR_SNOWBOARD"}, {BUY_GEAR_HAT, "BUY_GEAR_HAT"},
           {BUY_GEAR_SCARF, "BUY_GEAR_SCARF"}, {BUY_GEAR_SNOWMOBILE, "BUY_GEAR_SNOWMOBILE"},
           {BUY_GEAR_JETPACK, "BUY_GEAR_JETPACK"}, {BUY_GEAR_AIR_MOUNT, "BUY_GEAR_AIR_MOUNT"}, {BUY_SKILL, "BUY_SKILL"},
           {BUY_BOOST, "BUY_BOOST"}, {BUY_WORLD, "BUY_WORLD"}, {CONVERT_GEMS_TO_SKULLIES, "CONVERT_GEMS_TO_SKULLIES"},
           {INSTANT_BUY_ITEM_TYPE_BY_GEMS, "INSTANT_BUY_ITEM_TYPE_BY_GEMS"},
           {INSTANT_BUY_ITEM_BY_GEMS, "INSTANT_BUY_ITEM_BY_GEMS"},
           {INSTANT_BUY_ITEM_TYPE_BY_SKULLIES, "INSTANT_BUY_ITEM_TYPE_BY_SKULLIES"},
           {INSTANT_BUY_ITEM_BY_SKULLIES, "INSTANT_BUY_ITEM_BY_SKULLIES"}, {BUY_TAPJOY, "BUY_TAPJOY"},
           {MORE_GAMES, "MORE_GAMES"});

/// The parameter name under which a kind reports its value; empty for one reported bare or not at all.
std::string_view StatParameterName(StatVar kind);

/// A timed report's start and parameters.
struct TimeEventParams {
    TimeEventParams(DateTime date, std::string p1, std::string p2)
        : time(date), param1(std::move(p1)), param2(std::move(p2)) {}
    DateTime time;
    std::string param1;
    std::string param2;
};

/// The one way to the analytics service: sessions, purchases and offer-wall earnings. With no service every report
/// is dropped, but the session and purchase bookkeeping still runs. Kept across scene loads.
class StatsManager final : public ComponentSingleton<StatsManager> {
public:
    /// Pauses up to this long keep the session.
    static constexpr double SESSION_PAUSE_SECONDS = 300.0;
    /// A purchase this soon after buying skullies with bucks counts as bought with them.
    static constexpr double INSTANT_BUY_SECONDS = 60.0;

    StatsServiceType sst = StatsServiceType::NONE;
    std::string iOSApiKey;
    std::string androidApiKey;
    std::string windowsPhone8Key;
    std::string webApiKey;
    std::string kindleApiKey;

    void Describe(Fields& fields) override;

    static void LogEvent(StatVar kind, std::string_view param1 = {}, std::string_view param2 = {},
                         std::string_view param3 = {});
    static void LogEventTimed(StatVar kind, std::string_view param1 = {}, std::string_view param2 = {});
    static void LogEventEndTimed(StatVar kind);
    static void LogInstantBuy(std::string_view itemKind, std::string_view itemName, bool hardCash);

    /// Puts a service behind the facade; for tests.
    static void UseService(std::unique_ptr<iStatsService> service);
    /// Forgets the service and every stamp.
    static void ResetShared();

    static void OnShopItemBought(const Referable* sender, const GameEvent& event);
    static void OnOfferWallEarnCurrency(const Referable* sender, const GameEvent& event);

private:
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};

/// The developer's form of the statistics: a "Log Event" button, left without an event to send.
class StatsManagerTest final : public Component {
private:
    void DrawDebugOverlay() override;
};

/// Listens for the offer wall's actions; this build reports none of them.
class TapjoyActionsManager final : public Component {
public:
    std::string CompleteFirst3Levels_iOS;
    std::string CompleteFirst3Levels_Android;
    std::string CompleteMOB_iOS;
    std::string CompleteMOB_Android;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLevelUp(const Referable* sender, const GameEvent& event);
    void OnMobFinished(const Referable* sender, const GameEvent& event);
};

}  // namespace vallundo
