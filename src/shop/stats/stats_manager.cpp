/*
 * Turns shop purchases, offer-wall earnings and app pauses into analytics events and sessions. On
 * the first frame the manager creates the service, opens a session and subscribes to the event
 * bus; from then on purchases run through a table that picks the report for each kind of item.
 * Every event ends in LogEvent, which drops it when there is no service. The service, the running
 * timers and two time stamps sit in one shared record, so the static methods work without an
 * instance. A purchase of skullies leaves a stamp there, which the next reported purchase may use
 * up.
 */
#include "shop/stats/stats_manager.h"

#include <array>
#include <cmath>

#include "core/events/game_event_dispatcher.h"
#include "core/events/game_events.h"
#include "engine/base/log.h"
#include "engine/render/overlay.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "shop/catalog/item_info.h"

namespace vallundo {
namespace {

/// The state that one program shares, whichever scene holds the facade.
struct Shared {
    // Null means that nothing is reported, so each use has to check it first.
    std::unique_ptr<iStatsService> ss;
    std::map<StatVar, TimeEventParams> timedEvents;
    // In both stamps DateTime::Min() stands for "not set" and has to be tested before any
    // subtraction.
    DateTime lastPauseTimeStamp = DateTime::Min();
    DateTime lastCurrencyBuyTimeStamp = DateTime::Min();
};

// Built on the first call, so code that runs during static initialisation can use it in any order.
Shared& State() {
    static Shared shared;
    return shared;
}

// ItemKind is compared exactly, case included, with an item's type or tag. A kind without a row
// here is not reported when bought.
struct KindReport {
    std::string_view ItemKind;
    StatVar Kind;
};

/// The kinds of bought item that are reported, with each one's own report.
constexpr std::array<KindReport, 10> ITEM_KINDS{{
    {"Character", StatVar::BUY_CHARACTER},
    {"Snowboard", StatVar::BUY_GEAR_SNOWBOARD},
    {"Hat", StatVar::BUY_GEAR_HAT},
    {"Scarf", StatVar::BUY_GEAR_SCARF},
    {"Snowmobile", StatVar::BUY_GEAR_SNOWMOBILE},
    {"Jetpack", StatVar::BUY_GEAR_JETPACK},
    {"AirMount", StatVar::BUY_GEAR_AIR_MOUNT},
    {"Skill", StatVar::BUY_SKILL},
    {"Boost", StatVar::BUY_BOOST},
    {"World", StatVar::BUY_WORLD},
}};

void SessionStart() {
    if (State().ss) {
        State().ss->SessionStart();
    }
}

void SessionEnd() {
    if (State().ss) {
        State().ss->SessionEnd();
    }
}

}  // namespace

REGISTER_COMPONENT(StatsManager);
REGISTER_COMPONENT(TapjoyActionsManager);
REGISTER_COMPONENT(StatsManagerTest);

// The result is null for any type, and callers take that as "report nothing".
std::unique_ptr<iStatsService> StatsServiceFactory::Create(StatsServiceType) {
    return nullptr;
}

std::string_view StatParameterName(StatVar kind) {
    switch (kind) {
        case StatVar::BUY_ITEM_TYPE:
            return "Type";
        case StatVar::BUY_CHARACTER:
            return "Character";
        case StatVar::BUY_GEAR_SNOWBOARD:
            return "Snowboard";
        case StatVar::BUY_GEAR_HAT:
            return "Hat";
        case StatVar::BUY_GEAR_SCARF:
            return "Scarf";
        case StatVar::BUY_GEAR_SNOWMOBILE:
            return "Snowmobile";
        case StatVar::BUY_GEAR_JETPACK:
            return "Jetpack";
        case StatVar::BUY_GEAR_AIR_MOUNT:
            return "Airmount";
        case StatVar::BUY_SKILL:
            return "Skill";
        case StatVar::BUY_BOOST:
            return "Boost";
        case StatVar::BUY_WORLD:
            return "World";
        case StatVar::CONVERT_GEMS_TO_SKULLIES:
            return "Count";
        case StatVar::INSTANT_BUY_ITEM_TYPE_BY_GEMS:
        case StatVar::INSTANT_BUY_ITEM_TYPE_BY_SKULLIES:
            return "ItemType";
        case StatVar::INSTANT_BUY_ITEM_BY_GEMS:
        case StatVar::INSTANT_BUY_ITEM_BY_SKULLIES:
            return "Item";
        // BUY_TAPJOY is sent bare before LogEvent asks for a name. MORE_GAMES does reach the
        // look-up, and the empty answer drops it.
        case StatVar::BUY_TAPJOY:
        case StatVar::MORE_GAMES:
            return {};
    }
    // Reached only by a value that is no enumerator. With no default label above, compilers can
    // warn when a new kind lacks its case.
    return {};
}

void StatsManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("sst", sst);
    fields.Add("iOSApiKey", iOSApiKey);
    fields.Add("androidApiKey", androidApiKey);
    fields.Add("windowsPhone8Key", windowsPhone8Key);
    fields.Add("webApiKey", webApiKey);
    fields.Add("kindleApiKey", kindleApiKey);
}

void StatsManager::LogEvent(StatVar kind, std::string_view param1, std::string_view, std::string_view) {
    iStatsService* service = State().ss.get();
    if (service == nullptr) {
        return;
    }
    // Has to come before the look-up: this kind has no parameter name, so the test below would
    // drop it.
    if (kind == StatVar::BUY_TAPJOY) {
        service->LogEvent(NameOf(kind));
        return;
    }
    const std::string_view parameter = StatParameterName(kind);
    if (!parameter.empty()) {
        service->LogEvent(NameOf(kind), parameter, param1);
    }
}

void StatsManager::LogEventTimed(StatVar kind, std::string_view param1, std::string_view param2) {
    if (!State().ss) {
        return;
    }
    // Starting a kind that is already running restarts its clock, since there is one entry for
    // each kind. The texts are copied because the views may not outlive the call.
    State().timedEvents.insert_or_assign(kind,
                                         TimeEventParams(DateTime::Now(), std::string(param1), std::string(param2)));
}

void StatsManager::LogEventEndTimed(StatVar kind) {
    if (!State().ss) {
        return;
    }
    const auto found = State().timedEvents.find(kind);
    if (found == State().timedEvents.end()) {
        return;
    }
    // Whole seconds, rounded down: 12.9 seconds are reported as "12". This has to be read before
    // the erase, which invalidates the iterator. With the entry gone, a second end without a new
    // start reports nothing.
    const auto seconds = static_cast<long long>(std::trunc((DateTime::Now() - found->second.time).TotalSeconds()));
    State().timedEvents.erase(found);
    LogEvent(kind, std::to_string(seconds));
}

// Reports a purchase as made with freshly converted money. If skullies were bought at 12:00:00, a
// hat at 12:00:45 counts (45 < 60), but one at 12:01:00 does not.
void StatsManager::LogInstantBuy(std::string_view itemKind, std::string_view itemName, bool hardCash) {
    DateTime& stamp = State().lastCurrencyBuyTimeStamp;
    if (stamp == DateTime::Min() || (DateTime::Now() - stamp).TotalSeconds() >= INSTANT_BUY_SECONDS) {
        return;
    }
    LogEvent(hardCash ? StatVar::INSTANT_BUY_ITEM_TYPE_BY_GEMS : StatVar::INSTANT_BUY_ITEM_TYPE_BY_SKULLIES, itemKind);
    LogEvent(hardCash ? StatVar::INSTANT_BUY_ITEM_BY_GEMS : StatVar::INSTANT_BUY_ITEM_BY_SKULLIES, itemName);
    // One conversion accounts for one purchase: with the stamp cleared, another hat five seconds
    // later gets only its ordinary reports. This happens even when there is no service.
    stamp = DateTime::Min();
}

// Any earlier service is destroyed here without a SessionEnd. OnFirstFrame sets the service too,
// so one given before that frame is replaced.
void StatsManager::UseService(std::unique_ptr<iStatsService> service) {
    State().ss = std::move(service);
}

// Running timers go as well, so ending one afterwards reports nothing.
void StatsManager::ResetShared() {
    State() = Shared();
}

void StatsManager::OnShopItemBought(const Referable*, const GameEvent& event) {
    const auto* bought = event.As<ShopItemEvent>();
    if (bought == nullptr || bought->shopItem == nullptr) {
        return;
    }
    const ItemInfo& item = *bought->shopItem;
    // A conversion only sets the stamp and returns, so it is not itself counted as an instant
    // purchase. A later conversion moves the stamp forward and opens a new minute.
    if (item.Tag == "Virezure") {
        // Skullies bought with bucks: what follows soon was bought with them.
        State().lastCurrencyBuyTimeStamp = DateTime::Now();
        LogEvent(StatVar::CONVERT_GEMS_TO_SKULLIES, item.Name);
        return;
    }
    // Gear and upgrades are too broad to report by type, so their tag decides: type "Gear" with
    // tag "Hat" gives "Hat" and BUY_GEAR_HAT, while type "Boost" is used as it is.
    const std::string_view itemKind = item.Type == "Gear" || item.Type == "Upgrade" ? item.Tag : item.Type;
    for (const KindReport& report : ITEM_KINDS) {
        if (report.ItemKind == itemKind) {
            LogEvent(StatVar::BUY_ITEM_TYPE, itemKind);
            // Sits inside the match, so an item of an unlisted kind leaves the conversion stamp
            // for the next purchase.
            LogInstantBuy(itemKind, item.Name, item.HardCash);
            LogEvent(report.Kind, item.Name);
            return;
        }
    }
}

void StatsManager::OnOfferWallEarnCurrency(const Referable*, const GameEvent&) {
    LogEvent(StatVar::BUY_TAPJOY);
}

void StatsManager::OnFirstFrame() {
    // The order matters: the service must exist and have its key before the session starts, and
    // the listeners come last, so that no purchase is reported ahead of the session.
    State().ss = StatsServiceFactory::Create(sst);
    if (State().ss) {
        State().ss->SetApiKey(androidApiKey);
    }
    SessionStart();
    KeepAcrossLoads(Object());
    GameEventDispatcher::AddListener(ShopItemEvent::ITEM_BOUGHT, OnGameEvent(&StatsManager::OnShopItemBought), true);
    GameEventDispatcher::AddListener(OfferWallEarnCurrencyEvent::NAME,
                                     OnGameEvent(&StatsManager::OnOfferWallEarnCurrency), true);
}

void StatsManager::OnAppPause(bool paused) {
    if (paused) {
        State().lastPauseTimeStamp = DateTime::Now();
        return;
    }
    const DateTime since = State().lastPauseTimeStamp;
    // A resume with no recorded pause is ignored. A pause of exactly 300 seconds keeps the
    // session; 301 seconds end it and start a new one, both at the time of the resume.
    if (since != DateTime::Min() && (DateTime::Now() - since).TotalSeconds() > SESSION_PAUSE_SECONDS) {
        SessionEnd();
        SessionStart();
    }
}

void StatsManager::OnAppQuit() {
    SessionEnd();
}

// StatsManagerTest

void StatsManagerTest::DrawDebugOverlay() {
    constexpr float SIZE = 300.0f;
    Overlay::Button({0.0f, 0.0f, SIZE, SIZE}, "Log Event");
}

// TapjoyActionsManager

void TapjoyActionsManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("CompleteFirst3Levels_iOS", CompleteFirst3Levels_iOS);
    fields.Add("CompleteFirst3Levels_Android", CompleteFirst3Levels_Android);
    fields.Add("CompleteMOB_iOS", CompleteMOB_iOS);
    fields.Add("CompleteMOB_Android", CompleteMOB_Android);
}

void TapjoyActionsManager::OnCreated() {
    KeepAcrossLoads(Object());
}

void TapjoyActionsManager::OnFirstFrame() {
    GameEventDispatcher::AddListener(LevelUpEvent::NAME, {this, &TapjoyActionsManager::OnLevelUp}, true);
    GameEventDispatcher::AddListener(MobFinishedEvent::EVENT_ID, {this, &TapjoyActionsManager::OnMobFinished}, true);
}

void TapjoyActionsManager::OnLevelUp(const Referable*, const GameEvent& event) {
    // Only checks that the event has the expected type; a level-up changes nothing here.
    if (event.As<LevelUpEvent>() == nullptr) {
        Log::Error("Cannot cast from GameEvent to LevelUpEvent");
    }
}

void TapjoyActionsManager::OnMobFinished(const Referable*, const GameEvent&) {}

}  // namespace vallundo
