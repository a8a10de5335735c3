/*
 * Tests rewarded videos from the ads manager up to the screens that use them, and the adapter that
 * links the game to an advertising network. Most tests swap the manager's platform for a double
 * whose Outcome and Ready decide what a show brings, then run a few frames for the answer to
 * arrive and compare the player's balance. The last test leaves the manager out: it drives the
 * network adapter directly and fires the network's events by hand, so the order of event, Tick and
 * result can be checked step by step.
 */
#include "shop/ads/ads_manager.h"

#include "core/save/player_account.h"
#include "engine/platform/settings.h"
#include "engine/platform/web_request.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "screens/after_run/after_run_screens.h"
#include "shop/ads/ads_platforms.h"
#include "shop/ads/rewarded_video.h"
#include "support/ads_platform_double.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class AdsTest : public EngineTest {
protected:
    /// The scene's ads manager with the double behind it, online unless told otherwise.
    AdsPlatformDouble& WithDouble(bool online = true) {
        // The manager starts with the inert platform named here; UsePlatform then puts the double
        // in its place.
        SceneObject& object = Spawn(R"({"name": "Ads", "components": {"AdsManager": {"platform": "InertAds"}}})");
        auto adapter = std::make_unique<AdsPlatformDouble>();
        // The reference is taken before the pointer is moved away. The manager owns the double
        // from then on, so the reference is good only while the manager keeps it.
        AdsPlatformDouble& ads = *adapter;
        object.GetComponent<AdsManager>()->UsePlatform(std::move(adapter));
        SetOnline(online);
        return ads;
    }

    // The address and the connection flag are separate inputs, so both are switched together to
    // make the two states clear-cut.
    static void SetOnline(bool online) {
        Settings::Set(Settings::BACKEND_ADDRESS, online ? "http://127.0.0.1:9" : "");
        Network::SetConnected(online);
    }

    static int Bucks() { return PlayerAccount::GameData()->PlayerHardCash(); }
};

TEST_F(AdsTest, TheShippedAdapterNeverHasAnAdAndNeverAnswers) {
    Spawn(R"({"name": "Ads", "components": {"AdsManager": {"platform": "InertAds"}}})");
    SetOnline(true);
    AdsManager& ads = *AdsManager::Instance();
    EXPECT_FALSE(ads.IsVideoAdReady(PlacementAd::Rewarded));
    bool answered = false;
    ads.ShowVideoAd(PlacementAd::Rewarded, AdsManager::OnResult([&answered](ShowResult) { answered = true; }));
    RunFrames(3);
    EXPECT_FALSE(answered) << "callers ask whether one is ready first";

    // With no ad ready, watching pays nothing, and the balance stays at the 0 a new player starts
    // with.
    RewardedVideo::Watch();
    RunFrames(3);
    EXPECT_EQ(Bucks(), 0);
}

TEST_F(AdsTest, OfflineNoAdIsReadyEvenWhenTheServiceHasOne) {
    AdsPlatformDouble& double_ = WithDouble(false);
    EXPECT_FALSE(AdsManager::Instance()->IsVideoAdReady(PlacementAd::Rewarded));
    // The double has an ad ready by default, so being offline is the only thing that stops this
    // show.
    RewardedVideo::Watch();
    EXPECT_EQ(double_.Shows, 0);
    EXPECT_EQ(double_.Requests, 1) << "one is asked to load for next time";
}

TEST_F(AdsTest, OnlyAFinishedRewardedVideoPaysAndEachPaysOnce) {
    AdsPlatformDouble& double_ = WithDouble();
    struct Case {
        ShowResult Outcome;
        int Paid;
    };
    for (const Case& test :
         {Case{ShowResult::Finished, 5}, Case{ShowResult::Skipped, 0}, Case{ShowResult::Failed, 0}}) {
        double_.Outcome = test.Outcome;
        // The payment is measured as a difference because the balance carries over: after the
        // finished video it stands at 5, and the skipped one has to leave it at 5.
        const int before = Bucks();
        RewardedVideo::Watch();
        // Read before any frame has run. The answer comes with a later frame, so the video still
        // counts as showing here and has ended after the two frames below.
        EXPECT_TRUE(AdsManager::Instance()->RestoreSoundVolume()) << "muted while it shows";
        RunFrames(2);
        EXPECT_FALSE(AdsManager::Instance()->RestoreSoundVolume());
        EXPECT_EQ(Bucks() - before, test.Paid) << NameOf(test.Outcome);
    }
}

TEST_F(AdsTest, AFinishedVideoOnTheResurrectOfferRevivesForFreeAndAFailedOneRestartsTheBar) {
    AdsPlatformDouble& double_ = WithDouble();
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    SceneObject& root = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
        "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "Resurrect"}, "InGameTransitions": {}},
        "children": [{"name": "Resurrect", "tag": "GUI", "components": {"GUI3D": {"Visible": true}},
            "children": [{"name": "Offer", "tag": "GUI3DPanel", "layerDeep": "GUI",
                "components": {"BoxCollider": {}, "GUI3DPanel": {}, "ResurrectGUI": {"Timer": 3, "FreeButton": "Video"}},
                "children": [{"name": "Video", "components": {"BoxCollider": {}, "GUI3DButton": {}}}]}]}]})");
    GUI3DManager::Instance();
    RunFrames(2);
    ResurrectGUI& offer = *root.GetTransform().Find("Resurrect/Offer")->Object().GetComponent<ResurrectGUI>();
    GUI3DButton& video = *root.GetTransform().Find("Resurrect/Offer/Video")->Object().GetComponent<GUI3DButton>();
    const int bucks = Bucks();

    // One second of the three-second Timer is used up first, leaving about 2. A time left above
    // 2.9 after the failed video can therefore only come from a restart.
    RunSeconds(1.0);
    double_.Outcome = ShowResult::Failed;
    video.OnClick(Vec3());
    RunFrames(2);
    EXPECT_FALSE(offer.Decided());
    EXPECT_GT(offer.TimeLeft(), 2.9f) << "the countdown starts again";

    RunSeconds(1.0);
    double_.Outcome = ShowResult::Finished;
    video.OnClick(Vec3());
    RunFrames(2);
    // The failed show counts as well, so the offer must have let the player try a second time.
    EXPECT_EQ(double_.Shows, 2);
    EXPECT_TRUE(offer.Decided());
    // An unchanged balance also shows that this video does not pay the usual 5: the revival is its
    // whole reward.
    EXPECT_EQ(Bucks(), bucks) << "the video pays for the revival: nothing is charged";
}

TEST_F(AdsTest, TheRewardPopupTellsThePayAndItsYesWatchesAnother) {
    AdsPlatformDouble& double_ = WithDouble();
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    // The popups are found by name, so the three names here have to be the ones the code asks for:
    // Processing while the video runs, OfferWallReward after a paid one and Error when none is
    // ready.
    SceneObject& root =
        Spawn(R"({"name": "GUI", "tag": "GUI", "components": {"GUI3DManager": {}, "GUI3DTransitionManager": {}},
        "children": [{"name": "Popups", "tag": "GUI", "components": {"GUI3DPopupManager": {"SetState": false}},
            "children": [
                {"name": "Processing", "tag": "GUI3DPanel", "components": {"BoxCollider": {}, "GUI3DPopup": {}}},
                {"name": "Error", "tag": "GUI3DPanel", "components": {"BoxCollider": {}, "GUI3DPopup": {}}},
                {"name": "OfferWallReward", "tag": "GUI3DPanel",
                 "components": {"BoxCollider": {}, "GUI3DPopup": {}, "OfferWallReward": {"Reward": "Amount"}},
                 "children": [{"name": "Amount", "components": {"GUI3DText": {"DynamicText": true}}}]}]}]})");
    GUI3DManager::Instance();
    RunFrames(2);
    GUI3DPopupManager& popups = *GUI3DPopupManager::Instance();
    const GUI3DText& amount =
        *root.GetTransform().Find("Popups/OfferWallReward/Amount")->Object().GetComponent<GUI3DText>();

    RewardedVideo::Watch();
    // Checked before a frame runs: the waiting popup opens within the call to Watch, and the
    // reward replaces it once the answer is in.
    EXPECT_EQ(popups.CurrentPopupName(), "Processing");
    RunFrames(3);
    EXPECT_EQ(popups.CurrentPopupName(), "OfferWallReward");
    EXPECT_EQ(amount.Text, "5");
    EXPECT_EQ(Bucks(), 5);

    // Yes on the reward starts a second video, which pays another 5 and brings the balance from 5
    // to 10.
    popups.CloseCurrentPopup(GUI3DPopupResult::Yes);
    RunFrames(3);
    EXPECT_EQ(double_.Shows, 2) << "yes plays another";
    EXPECT_EQ(Bucks(), 10);

    // Taken away before the Yes, so the third request finds no ad and the balance stays at 10.
    double_.Ready = false;
    popups.CloseCurrentPopup(GUI3DPopupResult::Yes);
    RunFrames(3);
    EXPECT_EQ(popups.CurrentPopupName(), "Error") << "with none ready it says so";
    EXPECT_EQ(Bucks(), 10);
}

/// An advertising network in memory, whose one ad does what the test says.
class NetworkDouble final : public AdsNetwork {
public:
    // Sends no events by itself: Load and Show only count, and the test calls the listener and
    // sets available by hand. That way it can look at the adapter between any two events.
    class Ad final : public NetworkInterstitialAd {
    public:
        void Listen(Listener heard) override { listener = std::move(heard); }
        bool IsAvailable() const override { return available; }
        void Load() override { ++loads; }
        void Show() override { ++shows; }

        Listener listener;
        bool available = false;
        int loads = 0;
        int shows = 0;
    };

    // Answers within the call, so whatever the adapter does once the library is up has happened by
    // the time its own Initialize returns.
    void Initialize(const std::string&, bool, Handler<> initialized) override { initialized(); }
    void RequestConsentIfRequired() override {}
    // The caller owns the ad. The plain pointer kept here follows the latest one made and is valid
    // only while that caller holds on to it.
    std::unique_ptr<NetworkInterstitialAd> CreateInterstitial(const std::string&) override {
        auto made = std::make_unique<Ad>();
        ad = made.get();
        return made;
    }

    Ad* ad = nullptr;
};

TEST_F(AdsTest, TheNetworkAdapterFinishesOnlyOnDismissalAndAnswersFromTick) {
    // Declared before the adapter, so it is destroyed after it: the adapter never outlives the
    // network it uses.
    NetworkDouble network;
    // Has to come before Initialize, which goes to the installed network for its first ad.
    AdsNetwork::Install(&network);
    AdsPlatformNetworkAds adapter;
    adapter.Initialize(false);
    ASSERT_NE(network.ad, nullptr) << "the first ad is asked for once the library is up";
    NetworkDouble::Ad& ad = *network.ad;
    EXPECT_EQ(ad.loads, 1);
    ad.listener.Loaded();
    ad.available = true;
    ASSERT_TRUE(adapter.IsVideoAdReady(PlacementAd::Rewarded));

    std::vector<ShowResult> results;
    adapter.ShowVideoAd(PlacementAd::Rewarded,
                        IAdsPlatform::OnResult([&results](ShowResult r) { results.push_back(r); }));
    // A shown ad is used up. The double does not clear the flag in Show, so the test does it.
    ad.available = false;
    ad.listener.Shown();
    adapter.Tick();
    EXPECT_TRUE(adapter.IsShowingAd());
    EXPECT_TRUE(results.empty()) << "a shown ad whose dismissal never comes keeps the caller waiting";

    ad.listener.Dismissed();
    EXPECT_TRUE(results.empty()) << "results reach the game from Tick";
    // The dismissal is only noted when the event arrives; this Tick hands the result to the
    // caller, ends the show and asks for the next load, taking loads from 1 to 2.
    adapter.Tick();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(adapter.IsShowingAd());
    EXPECT_EQ(ad.loads, 2) << "the frame that ends a show starts loading the next";

    // The second load never reported Loaded and available is still false, so nothing is shown.
    // This caller gets no answer at all: results stays at the one entry from before.
    adapter.ShowVideoAd(PlacementAd::Interstitial,
                        IAdsPlatform::OnResult([&results](ShowResult r) { results.push_back(r); }));
    adapter.Tick();
    EXPECT_EQ(results.size(), 1u) << "with none ready a show only asks for a load";
    EXPECT_EQ(ad.shows, 1);
    // The network is a local, so the installed pointer must be taken back before it goes out of
    // scope.
    AdsNetwork::Install(nullptr);
}

}  // namespace
}  // namespace vallundo
