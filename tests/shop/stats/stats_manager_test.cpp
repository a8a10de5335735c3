/*
 * Checks which reports the statistics manager sends for purchases, offer wall earnings and pauses
 * of the app. A recording service takes the place of a real one and writes each call as a line
 * into the fixture's list, which the cases compare in order. Events go through the game's
 * dispatcher, so no shop or money is involved.
 */
#include "shop/stats/stats_manager.h"

#include "core/events/game_event_dispatcher.h"
#include "core/events/game_events.h"
#include "shop/catalog/item_info.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Writes down every call, one line each.
class RecordingService final : public iStatsService {
public:
    explicit RecordingService(std::vector<std::string>& calls) : calls(calls) {}

    void SetApiKey(std::string_view key) override { calls.push_back(fmt::format("key {}", key)); }
    void SessionStart() override { calls.push_back("start"); }
    void SessionEnd() override { calls.push_back("end"); }
    void LogEvent(std::string_view name) override { calls.push_back(std::string(name)); }
    void LogEvent(std::string_view name, std::string_view type, std::string_view value) override {
        calls.push_back(fmt::format("{} {}={}", name, type, value));
    }
    // The two longer forms keep the name alone, so a test cannot see their parameters.
    void LogEvent(std::string_view name, std::string_view, std::string_view, std::string_view,
                  std::string_view) override {
        calls.push_back(std::string(name));
    }
    void LogEvent(std::string_view name, std::string_view, std::string_view, std::string_view, std::string_view,
                  std::string_view, std::string_view) override {
        calls.push_back(std::string(name));
    }

private:
    std::vector<std::string>& calls;
};

class StatsManagerTest : public EngineTest {
protected:
    StatsManagerTest() {
        StatsManager::ResetShared();
        Spawn(R"({"name": "Stats", "components": {"StatsManager": {}}})");
        RunFrames();
    }
    // The service made by Listen refers to calls, which is destroyed right after this body runs.
    // The shared state is therefore reset here, while the list still exists.
    ~StatsManagerTest() override { StatsManager::ResetShared(); }

    void Listen() { StatsManager::UseService(std::make_unique<RecordingService>(calls)); }

    // Announces a purchase without making one. The item lives on this stack frame, so a listener
    // may use the pointer only until Buy returns.
    static void Buy(const char* type, const char* tag, const char* name, bool hardCash = false) {
        ItemInfo item;
        item.Type = type;
        item.Tag = tag;
        item.Name = name;
        item.HardCash = hardCash;
        GameEventDispatcher::Dispatch(nullptr, ShopItemEvent(ShopItemEvent::ITEM_BOUGHT, &item));
    }

    std::vector<std::string> calls;
};

TEST_F(StatsManagerTest, WithoutAServiceNothingIsReportedWhateverArrives) {
    Buy("Gear", "Hat", "Cone");
    GameEventDispatcher::Dispatch(nullptr, OfferWallEarnCurrencyEvent(5));
    StatsManager::LogEventTimed(StatVar::BUY_BOOST);
    StatsManager::LogEventEndTimed(StatVar::BUY_BOOST);
    // Connected only after the events: they must not have been stored up and handed to a service
    // that comes later.
    Listen();
    EXPECT_TRUE(calls.empty());
}

TEST_F(StatsManagerTest, PurchasesReportTheirKindAndABuyRightAfterSkulliesCountsAsInstant) {
    Listen();
    Buy("Upgrade", "Skill", "Magnet");
    EXPECT_THAT(calls, testing::ElementsAre("BUY_ITEM_TYPE Type=Skill", "BUY_SKILL Skill=Magnet"));
    calls.clear();

    // The pack leaves a mark that the next purchase uses up: the cone gets the two INSTANT lines,
    // while the crown bought right after it gets none.
    Buy("Pack", "Virezure", "Sack of skullies", true);
    Buy("Gear", "Hat", "Cone");
    Buy("Gear", "Hat", "Crown");
    EXPECT_THAT(calls, testing::ElementsAre("CONVERT_GEMS_TO_SKULLIES Count=Sack of skullies", "BUY_ITEM_TYPE Type=Hat",
                                            "INSTANT_BUY_ITEM_TYPE_BY_SKULLIES ItemType=Hat",
                                            "INSTANT_BUY_ITEM_BY_SKULLIES Item=Cone", "BUY_GEAR_HAT Hat=Cone",
                                            "BUY_ITEM_TYPE Type=Hat", "BUY_GEAR_HAT Hat=Crown"));
    calls.clear();
    Buy("Misc", "", "Something");
    GameEventDispatcher::Dispatch(nullptr, OfferWallEarnCurrencyEvent(5));
    EXPECT_THAT(calls, testing::ElementsAre("BUY_TAPJOY")) << "other kinds report nothing";
}

TEST_F(StatsManagerTest, OnlyAPauseLongerThanFiveMinutesStartsANewSession) {
    Listen();
    Component& manager = *StatsManager::Instance();
    // The limit itself does not count: 300 seconds away reports nothing, 301 make two calls. The
    // list is emptied for each row so that earlier calls are not counted.
    for (const auto& [seconds, restarts] : {std::pair{300, false}, {301, true}}) {
        calls.clear();
        manager.OnAppPause(true);
        Calendar::Advance(TimeSpan::FromSeconds(seconds));
        manager.OnAppPause(false);
        EXPECT_EQ(calls.size(), restarts ? 2u : 0u) << seconds << " s away";
    }
}

}  // namespace
}  // namespace vallundo
