/*
 * Exercises the rules by which the incentives manager picks one popup to show: the gate of runs
 * and probability, the session cap, priorities, and the limits set on an incentive. A test spawns
 * a manager, registers incentives through static calls, sets the play count, then asks for a check
 * and shows what is due. The play count lives in ConfigParams and the popup counters are also
 * stored in the preferences, so both outlast a single manager. Order matters: an incentive offered
 * while no enabled manager exists is dropped.
 */
#include "shop/incentives/incentives_manager.h"

#include "core/config_params.h"
#include "core/stored_prefs_wrapper.h"
#include "engine/scene/world.h"
#include "shop/incentives/incentive.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Answers a value set by the test.
class FixedEvaluator final : public PriorityEvaluator {
public:
    explicit FixedEvaluator(int value) : value(value) {}
    // A negative value answers -1, which takes the incentive out of the check. Otherwise priority
    // 2 with value 0 answers 2, and the lowest answer wins.
    int Evaluate(const Incentive& incentive) override { return value < 0 ? -1 : incentive.Priority + value; }
    int value;
};

class IncentivesManagerTest : public EngineTest {
protected:
    // The fields are pasted as raw JSON members between the component's braces; the doubled braces
    // are fmt escapes. Without fields the component keeps its default settings.
    IncentivesManager& Manager(std::string_view fields = "") {
        SceneObject& object =
            Spawn(fmt::format(R"({{"name": "Incentives", "components": {{"IncentivesManager": {{{}}}}}}})", fields));
        return *object.GetComponent<IncentivesManager>();
    }

    static void SetPlays(int plays) { ConfigParams::Instance()->PlaysCount = plays; }
    static void NextRun() { ++ConfigParams::Instance()->PlaysCount; }

    /// A priority incentive; the evaluator's value is added to the priority.
    static std::shared_ptr<Incentive> Add(std::string name, int priority, Incentive::Setup setup, int value = 0) {
        setup.PriorityEval = std::make_shared<FixedEvaluator>(value);
        auto incentive = std::make_shared<Incentive>(std::move(name), nullptr, priority, std::move(setup));
        IncentivesManager::AddIncentive(incentive);
        return incentive;
    }

    static Incentive::Setup Capped(int maxConsecutive, bool overrideRules = false) {
        Incentive::Setup setup;
        setup.MaxConsecutiveCount = maxConsecutive;
        setup.OverrideGlobalRules = overrideRules;
        return setup;
    }

    /// Checks and, when one is due, shows it; answers its name, empty for none.
    static std::string CheckAndShow() {
        if (!IncentivesManager::CheckForIncentive()) {
            return {};
        }
        // The name is copied before the show, so the answer does not depend on what the current
        // incentive is afterwards.
        const std::string name = IncentivesManager::CurrentIncentive()->Name;
        IncentivesManager::ShowCurrentIncentive({});
        return name;
    }
};

// The rows sit on both edges of the gate: 1 run is refused even at 100 percent, 2 and 6 go by the
// draw, and 7 opens even at 0 percent. With the last popup at play 10, 7 runs means play 17.
TEST_F(IncentivesManagerTest, TheGateOpensByRunsSinceTheLastPopupAndTheDraw) {
    struct Case {
        int Runs;
        int Probability;
        bool Opens;
    };
    // Below the minimum never; from the maximum always; between them by the draw.
    const Case cases[] = {{1, 100, false}, {2, 0, false}, {2, 100, true}, {6, 0, false},
                          {6, 100, true},  {7, 0, true},  {30, 0, true}};
    for (const Case& test : cases) {
        StoredPrefsWrapper::SetInt("PlaysCountLastPopup", 10);
        StoredPrefsWrapper::SetInt("PopupCountCurrentSession", 0);
        IncentivesManager& manager = Manager(fmt::format(R"("Probability": {})", test.Probability));
        Add("Gated", 1, Capped(0));
        SetPlays(10 + test.Runs);
        EXPECT_EQ(IncentivesManager::CheckForIncentive(), test.Opens)
            << test.Runs << " runs at " << test.Probability << " percent";
        // The probability is given at the spawn, so each row needs a manager of its own. The frame
        // lets the destruction finish before the next spawn.
        Destroy(&manager.Object());
        RunFrames();
    }
}

TEST_F(IncentivesManagerTest, TheSessionCapHoldsUntilEnoughChecksReopenIt) {
    // Certain odds and a minimum of one run keep the gate open after every NextRun, so only the
    // session cap can refuse here.
    Manager(R"("Probability": 100, "MinPlaysBetweenPopups": 1)");
    const auto gated = Add("Gated", 1, Capped(0));
    for (int shown = 0; shown < 3; ++shown) {
        NextRun();
        EXPECT_EQ(CheckAndShow(), "Gated");
    }
    // The cap of 3 is reached: six more checks find nothing, the seventh reopens the count.
    for (int check = 1; check <= 6; ++check) {
        NextRun();
        EXPECT_EQ(CheckAndShow(), "") << "check " << check << " after the cap";
    }
    EXPECT_EQ(IncentivesManager::Instance()->PopupCountCurrentSession(), 3);
    // The seventh opens the gate, though no run has been started since the sixth.
    EXPECT_EQ(CheckAndShow(), "Gated");
    // The reopening clears the old count before the new show is added: the result is 1, not 4, and
    // the stored copy agrees.
    EXPECT_EQ(IncentivesManager::Instance()->PopupCountCurrentSession(), 1);
    EXPECT_EQ(StoredPrefsWrapper::GetInt("PopupCountCurrentSession"), 1);
}

TEST_F(IncentivesManagerTest, AnOverridingIncentiveIgnoresTheGateButCountsTowardsTheCap) {
    Manager(R"("Probability": 0)");
    // Its priority of 1 would beat the other's 5 if the gate were open, so seeing "Override"
    // proves that the gate held it back.
    Add("Gated", 1, Capped(0));
    Add("Override", 5, Capped(0, true));
    SetPlays(1);
    EXPECT_EQ(CheckAndShow(), "Override") << "one run since the last popup keeps the gate shut";
    EXPECT_EQ(IncentivesManager::Instance()->PopupCountCurrentSession(), 1);
}

// Scores run 2, 2, 3 at first, and the tie goes to the one added first. Its view then makes 2 + 1
// = 3, so "Second" leads with 2.
TEST_F(IncentivesManagerTest, TheLowestPriorityPlusViewsWinsAndTiesKeepTheFirst) {
    Manager();
    const auto first = Add("First", 2, Capped(0, true));
    Add("Second", 2, Capped(0, true));
    Add("Worse", 3, Capped(0, true));
    SetPlays(1);
    EXPECT_EQ(CheckAndShow(), "First");
    EXPECT_EQ(first->ViewsCount, 1) << "each show adds its penalty";
    NextRun();
    EXPECT_EQ(CheckAndShow(), "Second") << "the views count against the first now";
    const auto negative = Add("NotNow", 0, Capped(0, true), -1);
    NextRun();
    // Were -1 compared as an ordinary score it would be the lowest and win, so this catches a
    // missing filter.
    EXPECT_NE(CheckAndShow(), "NotNow") << "a negative evaluation takes it out of the check";
}

TEST_F(IncentivesManagerTest, ConsecutiveCapsAlternateAndZeroMeansNoneOnlyForThePriorityList) {
    Manager();
    Incentive::Setup once = Capped(1, true);
    // Without a penalty the views stay at 0, which leaves the consecutive cap as the only thing
    // that can refuse this incentive.
    once.PenaltyPerView = 0;
    Add("Once", 1, once);
    SetPlays(1);
    std::string shown;
    for (int run = 0; run < 4; ++run) {
        shown += CheckAndShow().empty() ? '-' : 'x';
        NextRun();
    }
    EXPECT_EQ(shown, "x-x-") << "refused after a show, and free again after the refusal";

    // This one is registered directly, without an evaluator. Its cap of 0 then means never,
    // although it overrides the gate and has the lowest priority number.
    Incentive::Setup plain = Capped(0, true);
    plain.PenaltyPerView = 0;
    IncentivesManager::AddIncentive(std::make_shared<Incentive>("PlainNever", nullptr, 0, plain));
    Shop::Instance();
    for (int run = 0; run < 3; ++run) {
        EXPECT_NE(CheckAndShow(), "PlainNever");
        NextRun();
    }
}

TEST_F(IncentivesManagerTest, ShowOnlyOnceGoesByTheViews) {
    Manager();
    Incentive::Setup setup = Capped(0, true);
    setup.ShowOnlyOnce = true;
    Add("Weighted", 1, setup);
    // Only the second incentive gets this change, because the first took a copy. Both have
    // priority 1, so the one added first is shown first; its view then rules it out for good.
    setup.PenaltyPerView = 0;
    Add("Free", 1, setup);
    SetPlays(1);
    EXPECT_EQ(CheckAndShow(), "Weighted");
    for (int run = 0; run < 3; ++run) {
        NextRun();
        EXPECT_EQ(CheckAndShow(), "Free") << "a penalty of 0 leaves the views at 0";
    }
}

TEST_F(IncentivesManagerTest, AManagerSwitchedOffOffersNothingAndTakesNothing) {
    IncentivesManager& manager = Manager();
    manager.SetEnabled(false);
    Add("Offer", 1, Capped(0, true));
    SetPlays(1);
    EXPECT_FALSE(IncentivesManager::CheckForIncentive());
    manager.SetEnabled(true);
    EXPECT_FALSE(IncentivesManager::CheckForIncentive()) << "the offer made while it was off was not taken";
}

TEST_F(IncentivesManagerTest, APerSessionCapHoldsAcrossScenesAndEndsWithTheSession) {
    // The second scene has a new manager and a new incentive object, so the count that refuses it
    // must be kept outside both.
    Incentive::Setup setup = Capped(0, true);
    setup.MaxCountPerSession = 1;
    IncentivesManager* manager = &Manager();
    Add("Daily", 1, setup);
    SetPlays(1);
    EXPECT_EQ(CheckAndShow(), "Daily");

    // A new scene registers afresh and finds the count of this session.
    Destroy(&manager->Object());
    RunFrames();
    manager = &Manager();
    Add("Daily", 1, setup);
    NextRun();
    EXPECT_EQ(CheckAndShow(), "");

    Destroy(&manager->Object());
    RunFrames();
    // The session number is raised before the next manager is spawned, so that manager starts
    // within the new session.
    ++ConfigParams::Instance()->sessionsCount;
    Manager();
    Add("Daily", 1, setup);
    NextRun();
    EXPECT_EQ(CheckAndShow(), "Daily") << "a new session starts the count again";
}

TEST_F(IncentivesManagerTest, SetEnableFalseStopsEveryCheck) {
    IncentivesManager& manager = Manager();
    Add("Any", 1, Capped(0, true));
    SetPlays(1);
    // Unlike SetEnabled on the component, this switch is thrown after registration and keeps what
    // is registered: the same incentive is found once it is back on.
    manager.SetEnable(false);
    EXPECT_FALSE(IncentivesManager::CheckForIncentive());
    manager.SetEnable(true);
    EXPECT_TRUE(IncentivesManager::CheckForIncentive());
}

TEST_F(IncentivesManagerTest, StaticCallsWithoutAManagerDoNothingAndRegistrationMayComeFirst) {
    // Offered before any manager exists, this one is gone for good; the four counted at the end do
    // not include it.
    Add("Lost", 1, Capped(0, true));
    EXPECT_FALSE(IncentivesManager::CheckForIncentive());
    EXPECT_EQ(IncentivesManager::LastIncentive(), nullptr);
    IncentivesManager::ShowCurrentIncentive({});
    IncentivesManager::ClearPopupsCount();

    // The menu's incentives sit before the manager on the object, so they register before its creation has run.
    SceneObject& menu = Spawn(R"({"name": "GUI", "components": {"MainMenuIncentives": {}, "IncentivesManager": {}}})");
    const IncentivesManager& manager = *menu.GetComponent<IncentivesManager>();
    EXPECT_EQ(IncentivesManager::Instance(), &manager);
    EXPECT_EQ(manager.PriorityIncentives().size(), 4u) << "offer wall, daily reward, rating, pending earnings";
}

}  // namespace
}  // namespace vallundo
