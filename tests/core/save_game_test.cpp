/*
 * Takes the saved game through its whole life: writing, restarting, damage, recovery, syncing with
 * a cloud store and erasing. Most tests change the player's data, restart the program through its
 * own start-up scenes and compare what comes back. Damage is done directly to the files in the
 * data folder, where the preferences and the device id each have a second copy. Cloud tests use a
 * double that holds its answers until told to give them, so a test can act while a sync is under
 * way. A separate decoder checks the stored format without using the game's code.
 */
#include <openssl/evp.h>
#include <zlib.h>

#include "core/config_params.h"
#include "core/crypto/xor_encryption.h"
#include "core/save/player_account.h"
#include "core/save/save_codec.h"
#include "core/save/sync_manager.h"
#include "core/startup/loader.h"
#include "engine/data/base64.h"
#include "engine/data/gzip.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/scenes.h"
#include "online/mirtel_data_store.h"
#include "support/cloud_store_double.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int SHIELD = 7;

/// Reads a stored save with none of the game's code, from the description in docs/saves.md.
std::string DecodeIndependently(const std::string& text, const std::string& saveKey, const std::string& deviceId) {
    const std::string_view symbols = "qT7mZc2KxR9vLb0WfH5nYd3JuP8sGa1EoN6iXe4CwQ_kVg-BtMzAhUlDrSjFyOpI";
    std::string key;
    for (std::size_t i = 0; i < saveKey.size(); ++i) {
        // Each byte of the key gives two symbols. It is mixed with the device id, the id's length
        // is added, and the two halves of the result each pick a group of four symbols; the
        // position in the key picks one of the four. For example, a first value of 75 is 4 * 16 +
        // 11 and gives the symbols at 4 * 4 + 0 = 16 and 11 * 4 + 1 = 45. The value must stay
        // below 256 to remain inside the table.
        const std::size_t value = deviceId.size() + (saveKey[i] ^ deviceId[i % deviceId.size()]);
        key += symbols[(value >> 4) * 4 + key.size() % 4];
        key += symbols[(value & 15) * 4 + key.size() % 4];
    }
    std::vector<unsigned char> bytes(text.size());
    // EVP_DecodeBlock counts padding as zero bytes, so the result may be up to two bytes too long.
    // That does no harm, because inflating stops at the end of the gzip stream.
    bytes.resize(EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size())));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= key[i % key.size()];
    }
    std::vector<unsigned char> json(8192);
    z_stream stream{.next_in = bytes.data(), .avail_in = static_cast<uInt>(bytes.size())};
    stream.next_out = json.data();
    stream.avail_out = static_cast<uInt>(json.size());
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    inflateInit2(&stream, MAX_WBITS + 16);
    // Everything is inflated in one call, so a save longer than the 8192 bytes of the buffer fails
    // here; the buffer must grow with the format.
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    inflateEnd(&stream);
    return {json.begin(), json.begin() + stream.total_out};
}

std::string SaveTextWithKey(std::string_view json, std::string_view key) {
    // These are the steps of the decoder in reverse. The key is used as given, which lets a test
    // seal a save with a wrong one.
    return EncodeBase64(XOREncryption::Encrypt(*Gzip(AsBytes(json)), key));
}

class SaveGameTest : public EngineTest {
protected:
    SaveGameTest() {
        // The menu that the start-up scenes lead to is replaced by a small one whose enabler turns
        // syncing on. It has to be written before StartGame runs.
        WriteAsset("Scenes/MainMenu.json",
                   R"({"objects": [{"name": "Menu", "components": {"GD_SyncEnabler": {"EnableAlways": true}}}]})");
    }

    static GameData& Data() { return *PlayerAccount::GameData(); }

    /// Through the game's own start-up scenes.
    void StartGame() {
        Scenes::Load("Entry");
        RunSeconds(1.5);
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_EQ(Scenes::CurrentName(), "MainMenu");
    }

    void RestartGame() {
        Restart();
        StartGame();
    }

    static std::shared_ptr<CloudStoreDouble> GoOnline() {
        // The address makes the game count as online, while the double takes the place of the
        // store that would use it. The tests call this after a start or restart, since it changes
        // the data of the game then running.
        Settings::Set(Settings::BACKEND_ADDRESS, "http://127.0.0.1:1/");
        const auto cloud = std::make_shared<CloudStoreDouble>();
        Data().Cloud().SetStore(cloud);
        return cloud;
    }

    static Status Apply(std::string_view record) { return DeserializeGameData(*Json::Parse(record), Data()); }
};

TEST_F(SaveGameTest, ProgressSurvivesARestartAndAnIndependentDecoderReadsIt) {
    StartGame();
    Data().SetLevel(12);
    Data().SetActiveMissionsCount(2);
    Data().SetActiveMissionProgress(1, {.id = 4, .progress = 30, .difficulty = 2, .iteration = 1, .percent = 0.5f});
    Data().SetMissionComplete(9);
    Data().AddOrUpdateCompletedMob(5, 1000, true);
    Data().LastDailyReward = *DateTime::Make(2026, 1, 4, 8, 30);
    Data().IncrementPlayedMultiplayerMatchesCount();
    Data().AddPlayerSoftCash(1234);
    Data().AddPlayerHardCash(56);
    Data().PurchaseItem(SHIELD, 1, 3);
    // The whole record is kept as text, so a field that gets lost is noticed even if nothing below
    // names it.
    const Json before = SerializeGameData(Data());
    // A field added to or dropped from the record must be reflected here.
    EXPECT_EQ(before.Members().size(), 26u);

    RestartGame();
    EXPECT_EQ(SerializeGameData(Data()).ToText(), before.ToText());
    EXPECT_EQ(Data().PlayerSoftCash(), 1234);
    EXPECT_EQ(Data().GetItemCount(SHIELD), 3);
    EXPECT_EQ(Data().Level(), 12);
    EXPECT_EQ(Data().GetActiveMissionsProgress(1)->progress, 30);

    const Json stored = *Json::Parse(*ReadFile(DataPath() / "preferences.json"));
    const std::string json =
        DecodeIndependently(stored["GameData"].AsString(), "Pq7Rm#Vt42xw61nb3c5dk0e)#!Z)#%)#@$WQOPMnfz",
                            *ReadFile(DataPath() / "device-id"));
    for (const std::string_view piece :
         {R"("PlayerSoftCash":1234)", R"("PlayerHardCash":56)", R"("Level":12)", R"("CompletedMissions":[9])",
          R"("PurchasedItems":[{"id":7,"upgrades":1,"count":3,"ConsumableActionCount":3}])",
          R"({"id":4,"difficulty":2,"iteration":1,"progress":30,"percent":0.5})",
          R"("LastDailyReward":"2026-01-04 08:30:00")"}) {
        EXPECT_THAT(json, HasSubstr(piece));
    }
}

/// Damaged texts of a save game of 500 skullies.
std::vector<std::string> DamagedSaves(GameData& data) {
    const std::string good = *data.EncodeToBase64();
    std::string garbled = good;
    garbled.replace(good.size() / 2, 8, "AAAAAAAA");
    return {
        good.substr(0, good.size() / 8 * 4),
        garbled,
        "not base64 at all!",
        SaveTextWithKey(SerializeGameData(data).ToText(), "another device's key"),
        *EncodeSaveText(data, Json::Array(), SaveCopy::LOCAL),
    };
}

TEST_F(SaveGameTest, ADamagedSaveIsReadFromTheCopyAndKeptAsideBeforeItIsReplaced) {
    StartGame();
    Data().SetPlayerSoftCash(500);
    Data().Save();
    StoredPrefs::Save();
    // The texts are made before the first restart, while the data still holds the 500.
    const std::vector<std::string> damaged = DamagedSaves(Data());
    const fs::path first = DataPath() / StoredPrefs::FILE_NAME;
    // There is one turn more than there are damaged texts; the last one removes the entry
    // altogether, which must also lead to the copy but leaves nothing to keep aside.
    for (std::size_t i = 0; i <= damaged.size(); ++i) {
        Json preferences = *Json::Parse(*ReadFile(first));
        if (i < damaged.size()) {
            preferences.Set("GameData", damaged[i]);
        } else {
            preferences.Remove("GameData");
        }
        ASSERT_TRUE(ReplaceFile(first, preferences.ToText()));
        RestartGame();
        EXPECT_EQ(Data().PlayerSoftCash(), 500) << i;
        EXPECT_EQ(DataFolder::HeldBecause(), "");
        EXPECT_THAT(LoggedWarnings(), HasSubstr("it is read from preferences.copy.json"));
        if (i < damaged.size()) {
            // Files set aside earlier are not overwritten, so the number rises with each damaged
            // text, from 1 to 5.
            const std::string kept = DataFolder::PathOf(fmt::format("damaged-save-{}.txt", i + 1));
            ASSERT_TRUE(FileExists(kept));
            EXPECT_EQ(*ReadFile(kept), damaged[i]);
        }
        // The damaged entry in the first file has been replaced by the save now in use.
        EXPECT_EQ(Json::Parse(*ReadFile(first))->Find("GameData")->AsString(), StoredPrefs::GetString("GameData"));
    }
}

TEST_F(SaveGameTest, ASaveThatNoCopyOpensIsLeftAsItIsAndNothingIsSaved) {
    StartGame();
    Data().SetPlayerSoftCash(500);
    StoredPrefs::Save();
    for (const std::string& text : DamagedSaves(Data())) {
        Json preferences = Json::Object();
        preferences.Set("GameData", text);
        const std::string before = preferences.ToText();
        for (const std::string_view file : {StoredPrefs::FILE_NAME, StoredPrefs::COPY_NAME}) {
            // Both files get the same text, so there is no sound copy to turn to.
            ASSERT_TRUE(ReplaceFile(DataPath() / file, before));
        }
        RestartGame();
        EXPECT_EQ(Data().PlayerSoftCash(), 0);
        EXPECT_THAT(DataFolder::HeldBecause(), HasSubstr("The saved game in preferences.json does not open"));
        // This change would normally lead to a save. The two seconds and the restart give it the
        // chance, and the file must still come out unchanged.
        Data().AddPlayerHardCash(1);
        RunSeconds(2.0);
        Restart();
        EXPECT_EQ(*ReadFile(DataPath() / StoredPrefs::FILE_NAME), before);
        EXPECT_EQ(StoredPrefs::GetString("GameData"), text);
        // Setting a save aside goes with replacing it, and nothing is replaced here.
        EXPECT_FALSE(FileExists(DataFolder::PathOf("damaged-save-1.txt")));
    }
}

TEST_F(SaveGameTest, ADamagedDeviceIdIsToldFromItsCopyByTheSaveThatItOpens) {
    StartGame();
    Data().SetPlayerSoftCash(500);
    Data().Save();
    StoredPrefs::Save();
    const std::string id = DataFolder::DeviceId();
    std::string flipped = id;
    // One changed bit leaves an id of the right length that looks as good as the true one. Since
    // the save's key is made from the id, trying to open the save tells them apart.
    flipped[3] ^= 2;
    for (const std::string_view file : {DataFolder::DEVICE_ID_NAME, DataFolder::DEVICE_ID_COPY_NAME}) {
        for (const std::string& damage : {flipped, id.substr(0, id.size() / 2), std::string("\x01\x02")}) {
            ASSERT_TRUE(ReplaceFile(DataFolder::PathOf(file), damage));
            RestartGame();
            EXPECT_EQ(Data().PlayerSoftCash(), 500) << file << " " << damage;
            // Whichever file was damaged, both hold the true id again after the start, so the next
            // round begins from a whole pair.
            EXPECT_EQ(*ReadFile(DataPath() / DataFolder::DEVICE_ID_NAME), id);
            EXPECT_EQ(*ReadFile(DataPath() / DataFolder::DEVICE_ID_COPY_NAME), id);
        }
    }

    // Neither file holds an id: nothing can open the save, and nothing is written.
    ASSERT_TRUE(ReplaceFile(DataPath() / DataFolder::DEVICE_ID_NAME, ""));
    ASSERT_TRUE(ReplaceFile(DataPath() / DataFolder::DEVICE_ID_COPY_NAME, "\x01"));
    RestartGame();
    EXPECT_THAT(DataFolder::HeldBecause(), HasSubstr("device-id is damaged, and the saved game needs it"));
    Restart();
    // A new id written here would make a different key, and the save could not be opened even if
    // the old id were put back elsewhere.
    EXPECT_EQ(*ReadFile(DataPath() / DataFolder::DEVICE_ID_NAME), "");
}

TEST_F(SaveGameTest, AnOddRecordLoadsAsFarAsItMakesSense) {
    Data().AddPlayerSoftCash(5);
    Data().AddOrUpdateCompletedMob(1, 0, false);
    Data().SetMissionComplete(1);
    ASSERT_TRUE(Apply(R"({"Level": 75, "PendingEarningHardCash": 2, "CompletedMissions": [2, 1],
        "PurchasedItems": [{"id": -1}, {"count": 1}, {"id": 3}], "MaxMultiplayerMatchesPerDay": 9,
        "LastPlayedMultiplayerMatchesCountResetDate": "soon", "PlayedMultiplayerMatchesCount": 4})"));
    // The level is cut to the highest, 50, and a number where a flag belongs reads as false.
    EXPECT_EQ(Data().Level(), 50);
    EXPECT_FALSE(Data().PendingEarningHardCash);
    // Cash that the record does not mention keeps its value, while its noted change is cleared.
    // The list of mobs, also not mentioned, is emptied instead.
    EXPECT_EQ(Data().PlayerSoftCash(), 5);
    EXPECT_EQ(Data().SoftCashAction.Cash, 0);
    EXPECT_THAT(Data().CompletedMissions, ElementsAre(1, 2));
    EXPECT_TRUE(Data().CompletedMobs.empty());
    // Of the three entries, those with a negative id or none are dropped.
    EXPECT_EQ(Data().PurchasedItems.size(), 1u);
    // The date cannot be read, so the 4 matches played no longer count and all 9 are available.
    EXPECT_EQ(Data().AvailableMultiplayerMatchesCount(), 9);

    EXPECT_FALSE(Apply(R"({"PlayerHardCash": 8, "CurrentXP": "lots", "BonusCap": 4})"));
    // Reading stops at the bad field without undoing what came before it: the cash is already 8,
    // while the bonus cap keeps its 2.
    EXPECT_EQ(Data().PlayerHardCash(), 8);
    EXPECT_EQ(Data().BonusCap, 2);

    // A null in a save reads as 0: such a profile loads.
    EXPECT_TRUE(Apply(R"({"PlayerHardCash": null, "CompletedMissions": [null, 4]})"));
    EXPECT_EQ(Data().PlayerHardCash(), 0);
}

TEST_F(SaveGameTest, CashStopsAtBothEndsAndItemsNoteTheirChanges) {
    Data().RestorePlayerSoftCash(40);
    Data().SetPlayerSoftCash(-10);
    EXPECT_EQ(Data().PlayerSoftCash(), 0);
    // The change noted is the one that took place, from 40 down to 0, not the 50 asked for.
    // Restoring the 40 beforehand noted nothing.
    EXPECT_EQ(Data().SoftCashAction.Cash, -40);
    Data().AddPlayerHardCash(2'000'000'000);
    // The two sums make 4,000,000,000, more than a 32-bit integer holds, so the limit must apply
    // before the addition can overflow.
    Data().AddPlayerHardCash(2'000'000'000);
    EXPECT_EQ(Data().PlayerHardCash(), SaveLimits::MOST_BUCKS);

    EXPECT_EQ(Data().ConsumeItem(SHIELD), 0);
    Data().PurchaseItem(SHIELD, 0, 0);
    EXPECT_TRUE(Data().ConsumableActions.empty());
    EXPECT_EQ(Data().ConsumeItem(SHIELD), 0);
    // Consuming an item that has no entry notes nothing. Once a purchase of zero has made an
    // entry, the count still stays at 0, but the use is noted as -1.
    EXPECT_EQ(Data().ConsumableActions[SHIELD].Count, -1);
}

TEST_F(SaveGameTest, MatchesCountForTwentyFourHours) {
    Data().IncrementPlayedMultiplayerMatchesCount();
    Calendar::Advance(TimeSpan::FromHours(23));
    Data().IncrementPlayedMultiplayerMatchesCount();
    EXPECT_EQ(Data().AvailableMultiplayerMatchesCount(), 3);
    Calendar::Advance(TimeSpan::FromHours(1));
    // The day runs from the first match. Had the second one, an hour ago, started it anew, both
    // would still count.
    EXPECT_EQ(Data().PlayedMultiplayerMatchesCount(), 0);
    Data().IncrementPlayedMultiplayerMatchesCount();
    EXPECT_EQ(Data().PlayedMultiplayerMatchesCount(), 1);
}

TEST_F(SaveGameTest, ChangesDuringARunAreSavedWhenItEndsOrTheProgramDoes) {
    StartGame();
    // Switching the manager off stands for a run in progress: changes stay in memory and the
    // stored text does not move.
    GD_SyncManager::Instance()->SetEnable(false);
    const std::string beforeRun = StoredPrefs::GetString("GameData");
    Data().AddPlayerHardCash(1);
    EXPECT_EQ(StoredPrefs::GetString("GameData"), beforeRun);
    // Coming back to the menu ends the run, and the change held back is saved then. Below,
    // quitting does the same without a visit to the menu.
    Scenes::Load("MainMenu");
    RunFrames();
    RestartGame();
    EXPECT_EQ(Data().PlayerHardCash(), 1);

    GD_SyncManager::Instance()->SetEnable(false);
    Data().AddPlayerHardCash(1);
    GD_SyncManager::Instance()->OnAppQuit();
    RestartGame();
    EXPECT_EQ(Data().PlayerHardCash(), 2);
}

TEST_F(SaveGameTest, TheManagerSyncsOnceAPeriodAndOutlivesADisplacedSync) {
    StartGame();
    const auto cloud = GoOnline();
    Data().AddPlayerSoftCash(1);
    EXPECT_EQ(cloud->Waiting(), 0u);
    for (int period = 1; period <= 2; ++period) {
        // One second more than five minutes, so the next change is due for a sync; the change
        // right after going online was not.
        RunSeconds(301.0);
        Data().AddPlayerSoftCash(1);
        Data().AddPlayerSoftCash(1);
        EXPECT_EQ(cloud->Waiting(), 1u);
        // The forced write displaces the sync that is waiting. The second round shows that the
        // manager does not go on waiting for the displaced one, and each round ends in a single
        // write.
        Data().ForceWriteToServer();
        cloud->AnswerAll();
        EXPECT_EQ(cloud->Writes, period);
    }
}

TEST_F(SaveGameTest, ThePeriodInForceIsAndroidsWhateverTheOtherPlatformsAsk) {
    struct Case {
        const char* settings;
        std::size_t syncsOfTwoChanges;
    };
    // A period of 0 lets the first change sync at once, and one of 5 minutes lets neither. The
    // second case sets the others to 0, so using any of them by mistake would start a sync.
    const Case cases[] = {
        {R"("SyncTimerInMinutes_Android": 0, "SyncTimerInMinutes_Rest": 5)", 1u},
        {R"("SyncTimerInMinutes_Android": 5, "SyncTimerInMinutes_Rest": 0, "SyncTimerInMinutes_IPhone": 0,
            "SyncTimerInMinutes_Kindle": 0)",
         0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Restart();
        Spawn(std::string(R"({"components": {"GD_SyncManager": {"Active": true, )") + c.settings + "}}}");
        // The manager is spawned without the start-up scenes, so it is connected to the event bus
        // by hand.
        GD_SyncManager::Instance()->AddEventListeners();
        const auto cloud = GoOnline();
        Data().AddPlayerSoftCash(1);
        // The first is under way when the second comes, so it starts no other.
        Data().AddPlayerSoftCash(1);
        EXPECT_EQ(cloud->Waiting(), c.syncsOfTwoChanges);
        cloud->AnswerAll();
    }
}

TEST_F(SaveGameTest, NewerCloudDataReloadsTheMenuOnlyWhileItShows) {
    WriteAsset("Scenes/InGame.json", R"({"objects": []})");
    for (const bool runStarts : {false, true}) {
        StartGame();
        const auto cloud = GoOnline();
        cloud->Text = "";
        Data().AddPlayerSoftCash(1);
        cloud->AnswerAll();
        ASSERT_NE(MirtelDataStore::Instance(), nullptr);
        // News from the backend starts a second sync, whose answer is held back. In the second
        // round the run begins before that answer arrives.
        MirtelDataStore::Instance()->onNewDataArrivedFromBackend();
        ASSERT_EQ(cloud->Waiting(), 1u);
        if (runStarts) {
            Loader::LoadLevel(Loader::IN_GAME);
            RunSeconds(3.0);
            ASSERT_EQ(Scenes::CurrentName(), "InGame");
        }
        cloud->AnswerAll();
        EXPECT_EQ(cloud->Writes, 1);
        // Newer data reloads the menu if it still shows, but must not pull the player out of a run
        // that has begun.
        EXPECT_EQ(Loader::GetLevel(), runStarts ? Loader::IN_GAME : Loader::MAIN_MENU);
        RunSeconds(3.0);
        EXPECT_EQ(Scenes::CurrentName(), runStarts ? "InGame" : "MainMenu");
        Restart();
    }
}

TEST_F(SaveGameTest, ErasingAbandonsARunningSyncAndTheNewGameStillSavesItself) {
    StartGame();
    const auto cloud = GoOnline();
    Data().AddPlayerSoftCash(500);
    ConfigParams::Instance()->IncrementPlaysCount();
    std::vector<bool> answers;
    Data().Sync([&answers](bool written) { answers.push_back(written); });
    // The address is cleared while the sync is still waiting, so the erased game goes on offline.
    Settings::Set(Settings::BACKEND_ADDRESS, "");

    PlayerAccount::EraseAll();
    cloud->AnswerAll();
    // The caller hears of the abandoned sync exactly once, as a failure, and the late answer from
    // the cloud neither reports again nor writes the old data.
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(cloud->Writes, 0);
    Data().AddPlayerHardCash(3);

    RestartGame();
    EXPECT_EQ(Data().PlayerSoftCash(), 0);
    // The cash added after erasing is there and the 500 are not, so the new game was saved in
    // place of the old one.
    EXPECT_EQ(Data().PlayerHardCash(), 3);
    EXPECT_EQ(ConfigParams::Instance()->PlaysCount, 0);
}

}  // namespace
}  // namespace vallundo
