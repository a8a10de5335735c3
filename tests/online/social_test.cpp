#include "online/mirtel_social.h"

#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"
#include "online/platform_bindings.h"
#include "online/social/social_friend_data_loader.h"
#include "online/social/social_friends_manager.h"
#include "online/social/social_texture_loader.h"
#include "run/level_start_preferences.h"
#include "run/run_types.h"
#include "screens/hud/friend_highscore.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/social_network_double.h"
#include "support/stand_in_social.h"

namespace vallundo {
namespace {

using testing::ElementsAre;

/// The shipped facade: nobody ever logs in, and the device has no account name.
using SocialFacadeTest = EngineTest;

TEST_F(SocialFacadeTest, IsMadeOnceWhenNoSceneHasOneAndNeverLogsIn) {
    MirtelSocial* social = MirtelSocial::Instance();
    EXPECT_EQ(social->Object().Name(), "MirtelSocial");
    // A second call gives back the object that the first one made.
    EXPECT_EQ(MirtelSocial::Instance(), social);
    EXPECT_EQ(social->UserData(), nullptr);
    int answers = 0;
    // Counts login events. The count must still be 0 after the calls and frames below, since no
    // login ever succeeds here.
    MirtelSocial::fbLoginDidSucceedEvent().Add([&answers] { ++answers; });
    social->LoginFacebook();
    social->RetrieveFacebookUserInfo();
    RunFrames(3);
    EXPECT_FALSE(social->IsFacebookLoggedIn());
    EXPECT_FALSE(social->IsSocialApiAvailable());
    EXPECT_EQ(social->FacebookId(), "");
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(AndroidMarketAccount::GetUserName(), std::nullopt);
}

TEST_F(SocialFacadeTest, AStoredProfileLoadsWithItsPictureAddress) {
    Settings::Set("socialGraphAddress", "https://graph.example");
    StoredPrefs::SetInt("SocialUserDataAvailable", 1);
    StoredPrefs::SetString("SocialUser_Id", "a/b c");
    StoredPrefs::SetString("SocialUser_Name", "Ada");
    StoredPrefs::SetString("SocialUser_Birthday", "");
    const SocialUserData* profile = MirtelSocial::Instance()->UserData();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Name, "Ada");
    EXPECT_EQ(profile->Birthday, DateTime::Min());
    // The id goes percent-encoded, so that it stays one piece of the path.
    EXPECT_EQ(profile->Picture128(), "https://graph.example/a%2Fb%20c/picture?width=128&height=128");

    // The stored profile is handed out as const, so the change is made on a copy.
    SocialUserData saved = *profile;
    saved.Birthday = *DateTime::Make(1999, 4, 30);
    saved.Save();
    // A fresh object, so the birthday can only have come back through the stored preferences.
    SocialUserData loaded;
    loaded.Load();
    EXPECT_EQ(loaded.Birthday, saved.Birthday);
    // The saved address is not the one for the 128 pixel picture: it asks for no redirect and
    // names no size.
    EXPECT_EQ(StoredPrefs::GetString("SocialUser_Picture"), "https://graph.example/a%2Fb%20c/picture?redirect=false");
}

TEST_F(SocialFacadeTest, WithoutAGraphAddressNoPictureHasAnAddress) {
    EXPECT_EQ(SocialUserFriend{.Id = "42"}.Picture128(), "");
}

/// Friends and pictures against the stand-in's pictures and a network on which the player is logged in.
class FriendsTest : public EngineTest {
protected:
    FriendsTest() {
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        Settings::Set("socialGraphAddress", StandInSocial::GraphAddress(backend));
        // Has to come before the friends manager is first asked for, because the manager takes up
        // the network's friends event as it is set up.
        MirtelSocial::UseNetwork(std::make_unique<SocialNetworkDouble>());
        // It hears the network's friends from its set-up on.
        SocialFriendsManager::Instance();
    }

    // The facade holds a plain pointer to scores that belong to a test. It is cleared here so that
    // the next test does not reach a destroyed object.
    ~FriendsTest() override { MirtelLeaderboardsAndAchievementsBackEnd::UseLeaderboards(nullptr); }

    static SocialUserFriend Friend(const std::string& id, const std::string& name = "Friend") {
        return {.Id = id, .Name = name};
    }

    /// Runs frames until the picture is cached, or the time is up: a loaded machine may take seconds.
    void AwaitPicture(const std::string& url, double seconds = 15.0) {
        // Gives back control at once if the picture is already cached. Running out of time is not
        // reported here, so callers check the cache or the card afterwards.
        for (double waited = 0.0; waited < seconds && !SocialTextureCacheManager::ContainsTexture(url);
             waited += FRAME_SECONDS) {
            RunFrames();
        }
    }

    StandInSocial& Pictures() { return backend.Find<StandInSocial>(); }

    BackendStandIn backend;
};

TEST_F(FriendsTest, TheListFollowsTheNetworksFriendsEvent) {
    SocialFriendsManager* manager = SocialFriendsManager::Instance();
    EXPECT_FALSE(manager->FriendsLoaded());
    EXPECT_TRUE(manager->GetFriends(true, false).empty());
    // The id "1" comes twice on purpose: both entries stay in the list, and a lookup by id finds
    // the earlier one, "Bo".
    SocialNetworkDouble::SendFriends({Friend("1", "Bo"), Friend("2", "Cy"), Friend("1", "Bo again")});
    EXPECT_TRUE(manager->FriendsLoaded());
    ASSERT_NE(manager->GetFriend("1"), nullptr);
    EXPECT_EQ(manager->GetFriend("1")->Name, "Bo");
    EXPECT_EQ(manager->GetFriend("3"), nullptr);
    // A request only marks the list as stale; it keeps its entries until the next event.
    EXPECT_EQ(manager->GetFriends(false, true).size(), 3u);
    EXPECT_FALSE(manager->FriendsLoaded());
}

TEST_F(FriendsTest, AtMostTwoDownloadsRunAndStartsAreSpacedOut) {
    SocialTextureLoader& loader =
        *Spawn(R"({"name": "Loader", "components": {"SocialTextureLoader": {}}})").GetComponent<SocialTextureLoader>();
    // Downloads that start now stay open, so the count of running ones can be watched without one
    // finishing in between.
    backend.SetMode(BackendStandIn::Mode::Stall);
    RunSeconds(1.0);  // A quiet while, so that the first start is due at once.
    const std::vector<std::string> urls = {Friend("a").Picture128(), Friend("b").Picture128(),
                                           Friend("c").Picture128()};
    for (const std::string& url : urls) {
        loader.AddRequest(url);
    }
    RunFrames();
    EXPECT_EQ(loader.Running(), 1u);
    RunFrames(2);  // 0.033 s: not yet more than the delay.
    EXPECT_EQ(loader.Running(), 1u);
    // Four frames after the first start, about 0.067 s, are more than the 0.05 s between starts,
    // so the second download begins.
    RunFrames(2);
    EXPECT_EQ(loader.Running(), 2u);
    // Far longer than the delay, so the limit of two is what holds the third request in the queue.
    RunSeconds(1.0);
    EXPECT_EQ(loader.Running(), 2u);
    EXPECT_EQ(loader.Queued(), 1u);

    backend.SetMode(BackendStandIn::Mode::Answer);
    // The held downloads may have given up meanwhile on a slow machine and wait for their retry, behind the third.
    for (const std::string& url : urls) {
        AwaitPicture(url);
    }
    for (const std::string& url : urls) {
        ASSERT_NE(SocialTextureCacheManager::GetTexture(url), nullptr) << url;
    }
    EXPECT_EQ(SocialTextureCacheManager::GetTexture(urls[0])->Width(), StandInSocial::PICTURE_SIDE);
    // Cached and empty addresses queue nothing.
    loader.AddRequest(urls[0]);
    loader.AddRequest("");
    EXPECT_EQ(loader.Queued(), 0u);
}

TEST_F(FriendsTest, AFailedDownloadIsRetriedLaterEachTimeAndNeverCached) {
    // No picture, one too large to show, and none at all: each is a failed download.
    for (const std::string id : {"garbage", "huge", "missing"}) {
        // A new loader for each id, because the growing delay belongs to the loader and would
        // otherwise carry over to the next case.
        SocialTextureLoader& loader = *Spawn(R"({"name": "Loader", "components": {"SocialTextureLoader": {}}})")
                                           .GetComponent<SocialTextureLoader>();
        const std::string url = Friend(id).Picture128();
        loader.AddRequest(url);
        // With waits of 0.15, 0.25, 0.35, 0.45 and 0.55 s between them, six downloads take a
        // little under 2 s. The limit of 10 s leaves room for a slow machine.
        for (double waited = 0.0; waited < 10.0 && Pictures().Downloads(id) < 6; waited += FRAME_SECONDS) {
            RunFrames();
        }
        // Gives the latest download time to end as a failure, so that it counts in the delay.
        RunSeconds(0.2);
        EXPECT_GE(Pictures().Downloads(id), 5) << id;
        // 0.05 s at first, and 0.1 s more for each failure so far.
        EXPECT_NEAR(loader.RequestDelay(), 0.05f + 0.1f * static_cast<float>(Pictures().Downloads(id)), 0.11f) << id;
        EXPECT_FALSE(SocialTextureCacheManager::ContainsTexture(url)) << id;
        // The address is either waiting or being downloaded, once in total: a failure neither
        // loses the request nor doubles it.
        EXPECT_EQ(loader.Queued() + loader.Running(), 1u) << id;
    }
}

/// One friend's card: a name and a picture.
constexpr std::string_view CARD = R"({"name": "Card", "components": {"SocialTextureLoader": {},
    "SocialFriendDataLoader": {"requestDispatcher": ".", "username": "Name", "friendImage": "Picture"}},
    "children": [
        {"name": "Name", "components": {"GUI3DText": {"Text": "", "DynamicText": true}}},
        {"name": "Picture", "components": {"GUI3DObject": {"CreateOwnMesh": true, "IsSkinned": false,
            "TextureName": "friend_no_picture", "NonSkinnedMaterial": "GUI/FriendPicture", "DuplicateMaterial": true,
            "ObjectSize": [60, 60]}}}]})";

TEST_F(FriendsTest, AFriendsCardShowsTheNameCutShortAndThePictureOnceItCame) {
    SocialFriendDataLoader& card = *Spawn(CARD).GetComponent<SocialFriendDataLoader>();
    RunFrames();
    const GUI3DText& name = *card.username;
    // The picture the card starts with. It is kept to tell later whether the card shows a friend
    // or has gone back to the placeholder.
    const std::shared_ptr<Texture> nopic = card.friendImage->ImageMaterial->MainTexture();
    ASSERT_NE(nopic, nullptr);

    // Asked for before the list came: the id stands in until the friends event.
    card.LoadFriend(std::string("77"));
    EXPECT_EQ(name.Text, "77");
    // The card renames itself inside this call, with no frame run. "Bartholomew" has eleven
    // letters, so ten are kept and three dots follow.
    SocialNetworkDouble::SendFriends({Friend("77", "Bartholomew"), Friend("8", "Hildegunde")});
    EXPECT_EQ(name.Text, "Bartholome...");
    // The download needs frames to run, so the placeholder is still up at this point.
    EXPECT_EQ(card.friendImage->ImageMaterial->MainTexture(), nopic);
    AwaitPicture(Friend("77").Picture128());
    // One more frame lets the card pick the cached picture up.
    RunFrames();
    EXPECT_TRUE(card.Loaded());
    EXPECT_EQ(card.friendImage->ImageMaterial->MainTexture(),
              SocialTextureCacheManager::GetTexture(Friend("77").Picture128()));

    // The length counts characters, not bytes: ten show whole, and a cut never splits one.
    for (const auto& [given, shown] :
         {std::pair{"Hildegunde", "Hildegunde"}, std::pair{"Zoë Ångströ", "Zoë Ångstr..."},
          std::pair{"Åsa Öberg-Ek", "Åsa Öberg-..."}, std::pair{"Zoë Ångstr", "Zoë Ångstr"}}) {
        // Given a whole friend entry, the card takes the name from it and not from the list. "Zoë
        // Ångstr" is ten characters but twelve bytes in UTF-8, and still shows whole.
        card.LoadFriend(Friend("8", given));
        EXPECT_EQ(name.Text, shown) << given;
    }
    // An id that is not in the list stands in for the name, and the picture of the friend shown
    // before gives way to the placeholder.
    card.LoadFriend(std::string("nobody"));
    EXPECT_EQ(name.Text, "nobody");
    EXPECT_EQ(card.friendImage->ImageMaterial->MainTexture(), nopic);
}

class FriendHighscoreTest : public FriendsTest {
protected:
    // The location, the difficulty and the mode manager are set up before a widget is spawned.
    FriendHighscoreTest() {
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"name": "Modes", "components": {"GameModeManager": {}}})");
    }

    // Stores the player's highscore before the widget is made, then runs one frame, after which
    // the target can be read.
    FriendHighscore& SpawnWidget(int highscore) {
        PlayerAccount::GameData()->Highscore = highscore;
        FriendHighscore& widget = *Spawn(R"({"name": "Hud", "children": [{"template": "Run/FriendHighscore"}]})")
                                       .GetComponentInChildren<FriendHighscore>();
        RunFrames();
        return widget;
    }

    // The tests hand the facade a plain pointer to this, so the fixture has to keep it alive while
    // a widget may ask for scores.
    std::shared_ptr<FriendScoresDouble> scores = std::make_shared<FriendScoresDouble>();
};

TEST_F(FriendHighscoreTest, TheTargetIsTheNearestHigherScoreOfFriendsOrOfThePlayer) {
    MirtelLeaderboardsAndAchievementsBackEnd::UseLeaderboards(scores.get());
    SocialNetworkDouble::SendFriends({Friend("f1"), Friend("f2"), Friend("f3"), Friend("stranger")});
    // "unknown" has a score but is no friend. Its 250 would be nearer than 300 for the player with
    // 400, so the expected 300 shows that it is passed over. "stranger" is a friend without a
    // score.
    scores->Rows = {FriendScoresDouble::Row("f1", 800), FriendScoresDouble::Row("f2", 300),
                    FriendScoresDouble::Row("f3", 300), FriendScoresDouble::Row("unknown", 250)};
    struct Case {
        int highscore;
        int target;
        bool ownHighscore;
    };
    // The target is the lowest score on offer: 200 is the player's own, below the friends' 300 and
    // 800, while players with 400 and 900 both get 300 from a friend.
    for (const Case& test : {Case{200, 200, true}, Case{400, 300, false}, Case{900, 300, false}}) {
        FriendHighscore& widget = SpawnWidget(test.highscore);
        EXPECT_EQ(widget.ClosestHighscore(), test.target) << test.highscore;
        EXPECT_EQ(widget.OwnHighscore(), test.ownHighscore) << test.highscore;
        EXPECT_EQ(widget.text->Number, test.target);
        // Takes the old widget away with its parent, and a frame runs before the next case spawns
        // another.
        Destroy(widget.Object().Parent());
        RunFrames();
    }
    EXPECT_THAT(scores->LastAsked, ElementsAre("f1", "f2", "f3", "stranger"));
}

TEST_F(FriendHighscoreTest, AFriendsPictureComesBeforeTheCardShows) {
    MirtelLeaderboardsAndAchievementsBackEnd::UseLeaderboards(scores.get());
    SocialNetworkDouble::SendFriends({Friend("f1")});
    scores->Rows = {FriendScoresDouble::Row("f1", 800)};
    // With a highscore of 0 the player has no score of their own to aim at, so the target is the
    // friend's 800 and the picture of f1 is needed.
    FriendHighscore& widget = SpawnWidget(0);
    // The card stays hidden while the download is under way.
    EXPECT_EQ(widget.transition->CurrentState, GUI3DTransition::States::Hide);
    AwaitPicture(Friend("f1").Picture128());
    RunFrames(2);
    EXPECT_NE(widget.transition->CurrentState, GUI3DTransition::States::Hide);
    // Two downloads of one picture may both land, the later replacing the earlier in the cache: the card shows the
    // picture either way.
    const std::shared_ptr<Texture> shown = widget.imageFriend->ImageMaterial->MainTexture();
    const std::shared_ptr<Texture> cached = SocialTextureCacheManager::GetTexture(Friend("f1").Picture128());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(cached, nullptr);
    // Compares the pixels and not the pointers, since the cached texture may be another object
    // with the same content.
    EXPECT_TRUE(std::ranges::equal(shown->Pixels(), cached->Pixels(), [](Color32 a, Color32 b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }));
    EXPECT_FALSE(widget.imageOffline->Object().ActiveSelf());
}

TEST_F(FriendHighscoreTest, OnlyTheFirstThirtyFriendsAreAskedAndNoServiceMeansTheOwnHighscore) {
    std::vector<SocialUserFriend> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back(Friend(fmt::format("f{}", i)));
    }
    SocialNetworkDouble::SendFriends(many);
    // No leaderboards are in use yet, so the widget falls back on the player's own 500.
    FriendHighscore& without = SpawnWidget(500);
    EXPECT_EQ(without.ClosestHighscore(), 500);
    Destroy(without.Object().Parent());

    MirtelLeaderboardsAndAchievementsBackEnd::UseLeaderboards(scores.get());
    // Spawned for its question to the leaderboards alone, which the double records.
    SpawnWidget(500);
    ASSERT_EQ(scores->LastAsked.size(), 30u);
    // Counting starts at f0, so f29 is the thirtieth friend and the last one asked about.
    EXPECT_EQ(scores->LastAsked.back(), "f29");
}

}  // namespace
}  // namespace vallundo
