#include "challenges/gui/versus_gui.h"
#include "challenges/gui/versus_multiplayer_gui.h"
#include "challenges/gui/versus_select_friend_gui.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/text/date_util.h"
#include "engine/platform/settings.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "online/leaderboards/game_player.h"
#include "online/social/social_friend_data_loader.h"
#include "online/social/social_texture_loader.h"
#include "run/level_start_preferences.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class VersusMatchScreensTest : public EngineTest {
protected:
    VersusMatchScreensTest() {
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        // A fatal ASSERT cannot be used in a constructor, so a failed load is only recorded here
        // and the body goes on.
        EXPECT_TRUE(Scenes::LoadNow("MainMenu"));
        // The backend's client, which the start-up scene makes.
        Spawn(R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "VersusMatchDataManager": {}}})");
        RunFrames(2);
    }

    static GUI3DPopupManager& Popups() { return *GUI3DPopupManager::Instance(); }

    /// Shows the screen as its transition would, and lets it settle.
    void Show(std::string_view screen) {
        GUI3DManager::Instance()->Activate(screen, true, true);
        RunSeconds(1.0);
    }

    // Waits a second after closing, so that the next popup a test looks at is not the one just
    // dismissed.
    void ClosePopup() {
        Popups().CloseCurrentPopup(GUI3DPopupResult::Yes, true);
        RunSeconds(1.0);
    }

    // Builds a match that "anna" sent to the current player: her side is raced, in 61 seconds with
    // 2 retries, while the receiver's time and retries keep their defaults. Tests change the
    // returned record to get other cases.
    static std::shared_ptr<VersusMatchData> Received(std::string id) {
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = std::move(id);
        match->VersusId = "versus_easy_none";
        match->SenderId = "anna";
        match->ReceiverId = GamePlayer::FacebookPlayerId();
        match->CreationDate = DateUtil::ConvertToInt32(DateTime::UtcNow());
        match->SenderEndTimeMs = 61000;
        match->SenderRetries = 2;
        GhostAvatarDescription look;
        look.characterId = 2;
        look.snowboard = 4000;
        match->SetSenderDescription(look);
        // One default sample is enough. An empty path would leave the record without a
        // description.
        match->SetSenderPath({GhostRecordedPosition{}});
        return match;
    }

    BackendStandIn backend;
};

TEST_F(VersusMatchScreensTest, EveryControlOfTheFriendScreenSaysThatMatchesAreComing) {
    Show("Versus");
    auto* screen = FindComponent<VersusMultiplayerGUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->buttonRace->Object().ActiveSelf());
    for (GUI3DButton* control :
         {screen->friendSelector.Get(), screen->buttonEasy.Get(), screen->buttonNormal.Get(), screen->buttonHard.Get(),
          screen->buttonSnowboard.Get(), screen->buttonSnowmobile.Get(), screen->buttonJetpack.Get(),
          screen->comingSoon.Get()}) {
        ASSERT_NE(control, nullptr);
        // The click is raised on the control's own event, so the test depends neither on pointer
        // positions nor on what covers the control.
        control->ClickEvent.Raise(GUI3DOnClickEvent(control));
        RunSeconds(0.5);
        EXPECT_EQ(Popups().CurrentPopupName(), "Error") << control->Object().Name();
        const GUI3DPopup* popup = Popups().CurrentPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TextField->Text, "Races against friends are coming soon!") << control->Object().Name();
        ClosePopup();
    }
    // Hard and Jetpack were the last difficulty and vehicle pressed, so the untouched defaults
    // show that no click got through to the selection.
    EXPECT_EQ(screen->selectedVehicle, VehicleType::None);
    EXPECT_EQ(screen->selectedDifficulty, DifficultyType::Easy);
}

TEST_F(VersusMatchScreensTest, TheFinishedMatchShowsBothSidesAndHasTheBackendDropIt) {
    // The player is the sender in each row. A receiver time of 0 means no finish and is shown as
    // dashes; 59990 ms becomes 0:59.99. Equal times count as lost for the sender, so the second
    // row expects youLost.
    const struct {
        int senderMs;
        int receiverMs;
        bool senderWon;
        std::string friendTime;
    } matches[] = {
        {61200, 0, true, "-:--.--"},
        {60000, 60000, false, "1:00.00"},
        {60000, 59990, false, "0:59.99"},
    };
    for (const auto& finished : matches) {
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = "m1";
        match->SenderId = GamePlayer::FacebookPlayerId();
        match->ReceiverId = "cleo";
        match->SenderEndTimeMs = finished.senderMs;
        match->SenderRetries = 2;
        match->ReceiverEndTimeMs = finished.receiverMs;
        match->ReceiverRetries = 2;
        Popups().ShowPopup("VersusFinishedMatch", nullptr, {match});
        RunSeconds(1.0);
        const auto* popup = FindComponent<VersusFinishedMatchGUI>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->friendTime->Text, finished.friendTime);
        EXPECT_EQ(popup->friendTries->Text, "2 Attempts");
        EXPECT_EQ(popup->youWon->Object().ActiveSelf(), finished.senderWon) << finished.receiverMs;
        EXPECT_EQ(popup->youLost->Object().ActiveSelf(), !finished.senderWon) << finished.receiverMs;
        EXPECT_FALSE(popup->bragButton->Object().ActiveSelf());
        ClosePopup();
    }
    const std::vector<std::string> operations = backend.Operations();
    // Three matches shown and closed give three of these operations, even though they all carry
    // the id m1.
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "vmrf"), 3);
}

TEST_F(VersusMatchScreensTest, ThePendingListHoldsTheMatchesToAnswerAndAChoiceRacesOne) {
    Show("VersusPendingMatchesList");
    VersusPendingMatchesListGUI* list = VersusPendingMatchesListGUI::Instance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->noPendingMatchesText->Object().ActiveSelf());

    const std::shared_ptr<VersusMatchData> pending = Received("m1");
    pending->VersusId = "MatchSnowmobileHard";
    // The receiver has used as many retries as the sender's 2, so no attempt is left and this
    // match has nothing more to answer.
    const std::shared_ptr<VersusMatchData> spent = Received("m2");
    spent->ReceiverRetries = 2;
    VersusMatchListDataCache::GetMatchesList()->ReceivedMatches = {pending, spent};
    // The screen was opened while the list was empty, so it is told to build its tiles again after
    // the cache has been filled.
    list->ShowPendingMatches();
    RunFrames(2);
    EXPECT_FALSE(list->noPendingMatchesText->Object().ActiveSelf());
    EXPECT_EQ(list->pageSlider->PagesCount(), 1);
    // The senders' pictures come through the list's one downloader.
    const auto* tile = dynamic_cast<const VersusPendingMatchGUI*>(list->pageSlider->GetItemGuiObject(pending));
    ASSERT_NE(tile, nullptr);
    // Checked before the comparison, because two empty references would also be equal.
    ASSERT_TRUE(list->requestDispatcher);
    EXPECT_EQ(tile->friendDataLoader->requestDispatcher.Get(), list->requestDispatcher.Get());
    // The race's vehicle and difficulty.
    const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    EXPECT_EQ(tile->vehicleIcon->Skin, skins.GetSkinType("Mission_Icons", "Icon_Snowmobile"));
    EXPECT_EQ(tile->difficultyIcon->Skin, skins.GetSkinType("Difficulties", "Hard"));
    // Without this, the comparison of the vehicle icon would also hold if both sides were None.
    EXPECT_NE(tile->vehicleIcon->Skin, GUI3DSkinType::None);

    // The very same record is handed on, not a copy: the preferences must hold the pointer that
    // was chosen, together with the reply mode.
    list->OnMatchSelected(pending);
    EXPECT_EQ(LevelStartPreferences::MatchData(), pending);
    EXPECT_EQ(LevelStartPreferences::GetGameMode(), GameMode::VersusMultiplayerReplyMatch);
}

TEST_F(VersusMatchScreensTest, FriendsRunBackwardsThroughTheAlphabetAndPagesGetCentredBullets) {
    std::vector<VersusFriendData> friends = {{"1", "Anna"}, {"2", "Cleo"}, {"3", "bob"}};
    // Uses the ordering of VersusFriendData itself. Sorted backwards by plain character codes,
    // "bob" would come first, since lower case letters have the higher codes; here case must not
    // count.
    std::ranges::sort(friends);
    EXPECT_EQ(friends[0].name, "Cleo");
    EXPECT_EQ(friends[1].name, "bob") << "whatever its case";
    EXPECT_EQ(friends[2].name, "Anna");
    // Bullets are 50 apart and centred on 0. With four, the first stands one and a half gaps to
    // the left, at -75; a single one stands at 0.
    const struct {
        int count;
        std::vector<float> xs;
    } rows[] = {{5, {-100, -50, 0, 50, 100}}, {4, {-75, -25, 25, 75}}, {1, {0}}};
    for (const auto& row : rows) {
        for (int i = 0; i < row.count; ++i) {
            EXPECT_FLOAT_EQ(VersusPendingMatchesListPageCounter::BulletX(i, row.count, 50.0f), row.xs[i]) << row.count;
        }
    }
}

TEST_F(VersusMatchScreensTest, FailedPictureDownloadsRunTwoAtATimeAndSlowDownToALimit) {
    Show("VersusSelectFriend");
    VersusMultiplayerSelectFriendGUI* chooser = VersusMultiplayerSelectFriendGUI::Instance();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->inviteText->Text, "Invite your friends to join Vallundo!") << "nobody is logged in";
    // The stand-in answers only forms: each picture fails and is queued again.
    const std::string picture = backend.Address() + "/picture";
    for (int i = 0; i < 3; ++i) {
        chooser->AddRequest(picture);
    }
    // The peak is sampled after each of the 1800 frames, which also leave the delay time to grow
    // to its limit.
    int mostRunning = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        RunFrames();
        mostRunning = std::max(mostRunning, chooser->RunningRequests());
    }
    // Some request must have run, or the upper bound below would hold for a queue that never
    // started.
    EXPECT_GE(mostRunning, 1);
    EXPECT_LE(mostRunning, VersusMultiplayerSelectFriendGUI::MAX_CONCURRENT_REQUESTS);
    EXPECT_FLOAT_EQ(VersusMultiplayerSelectFriendGUI::TEXTURE_REQUEST_DELAY,
                    VersusMultiplayerSelectFriendGUI::LARGEST_REQUEST_DELAY);
    // The three requests share one address and still count as three: a failure puts its request
    // back, so queued and running together stay constant.
    EXPECT_EQ(chooser->QueuedRequests() + chooser->RunningRequests(), 3);
    chooser->ClearRequestQueue();
    EXPECT_EQ(chooser->QueuedRequests(), 0);
}

TEST_F(VersusMatchScreensTest, AFriendsTileShowsItsPlaceholderUntilHisPictureIsCached) {
    Show("VersusSelectFriend");
    VersusMultiplayerSelectFriendGUI* chooser = VersusMultiplayerSelectFriendGUI::Instance();
    ASSERT_NE(chooser, nullptr);
    // The host lies in the reserved invalid domain, so no download can deliver this picture and
    // only the cache entry made below can change the tile.
    const VersusFriendData anna{"1", "Anna", "https://pictures.invalid/anna", true};
    chooser->pageSlider->AddItem(anna);
    chooser->pageSlider->Refresh();
    RunFrames(2);
    auto* tile = dynamic_cast<VersusFriendItem*>(chooser->pageSlider->GetItemGuiObject(anna));
    ASSERT_NE(tile, nullptr);
    // Makes sure that the next comparison is not between two null textures.
    ASSERT_NE(tile->NoPictureTexture(), nullptr);
    EXPECT_EQ(tile->friendImage->ImageMaterial->MainTexture(), tile->NoPictureTexture());

    const auto picture = std::make_shared<Texture>(2, 2);
    // The cache is keyed by the friend's picture address. The tile must notice the new entry
    // within two frames, without a refresh of the slider.
    SocialTextureCacheManager::CacheTexture(anna.url, picture);
    RunFrames(2);
    EXPECT_EQ(tile->friendImage->ImageMaterial->MainTexture(), picture);
    chooser->ClearRequestQueue();
}

TEST_F(VersusMatchScreensTest, AScreenTemplateThatCannotBeReadIsLeftOutAndTheOthersAreMade) {
    WriteAsset("Run/Versus/Broken.json", R"({"name": "Broken", "components": {"NoSuchScreenPart": {}}})");
    // The unreadable template is named first, so the single child shows that the list is worked
    // through past the failure.
    const SceneObject& holder = Spawn(
        R"({"name": "Screens", "components": {"GUI3DScreensFromTemplates": {"screens": ["Run/Versus/Broken", "Run/Versus/VersusTryAgain"]}}})");
    EXPECT_EQ(holder.GetTransform().Children().size(), 1u);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Run/Versus/Broken"));
}

}  // namespace
}  // namespace vallundo
