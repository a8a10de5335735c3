// A stand-in advertising service for the scene's ads manager, whose shows end as the script says.
#include "drive/commands.h"
#include "shop/ads/ads_manager.h"

namespace vallundo {
namespace {

/// Always has an ad; each show ends with the outcome given, at the next frame, as the real services answer.
class ScriptedAds final : public IAdsPlatform {
public:
    explicit ScriptedAds(ShowResult outcome) : outcome(outcome) {}

    void Initialize(bool) override {}
    void OnAppPause(bool) override {}
    bool IsVideoAdReady(PlacementAd) override { return true; }
    void ShowVideoAd(PlacementAd, OnResult callback) override { pending = std::move(callback); }
    bool IsShowingAd() override { return static_cast<bool>(pending); }
    void RequestVideoAd(PlacementAd) override {}
    void DrawDebugOverlay() override {}
    void Tick() override {
        OnResult callback = std::move(pending);
        // A moved-from callback has no guaranteed state, so pending is emptied explicitly, and
        // before the call: during it IsShowingAd already answers false, and a show requested from
        // inside the callback stays pending for a later Tick instead of being wiped.
        pending = nullptr;
        callback(outcome);
    }

private:
    ShowResult outcome;
    OnResult pending;
};

Action ParseAds(Arguments& arguments) {
    const std::string mode = arguments.OneOf({"none", "network", "Finished", "Skipped", "Failed"});
    // The word is read while parsing and copied into the action, which runs later; the ads manager
    // is looked up only then, since it depends on the scene.
    return [mode](Driver&) {
        if (!AdsManager::IsAvailable()) {
            return Status(Fail("the scene has no ads manager"));
        }
        std::unique_ptr<IAdsPlatform> adapter;
        if (mode == "none") {
            adapter = AdsPlatformFactory::CreateAdsPlatform(AdsPlatformType::InertAds);
        } else if (mode == "network") {
            adapter = AdsPlatformFactory::CreateAdsPlatform(AdsPlatformType::NetworkAds);
        } else {
            // What remains is a ShowResult name. OneOf returns even a word it has rejected, so
            // this dereference relies on a faulty line never being run.
            adapter = std::make_unique<ScriptedAds>(*ParseEnum<ShowResult>(mode));
        }
        AdsManager::Instance()->UsePlatform(std::move(adapter));
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"ads",
     "none|network|Finished|Skipped|Failed: give the scene's ads manager no service, the game's own (which with "
     "--developer and no service installed shows a stand-in ad with a Close button), or one whose every video ends so",
     ParseAds},
});

// Null means the scene has no ads manager, which keeps that case apart from false, when no ad is
// showing.
const bool FIELDS_ADDED = AddStateFields({
    {"ad_showing", [] { return AdsManager::IsAvailable() ? Json(AdsManager::Instance()->IsShowingAd()) : Json(); }},
});

}  // namespace
}  // namespace vallundo
