/*
 * Puts the saved preferences, the device id and the settings file through restarts, crashes,
 * damaged files and closed folders, and checks what survives. A test changes values through
 * StoredPrefs and then looks at the files themselves with OnDisk, or plants content with Overwrite
 * and starts the services again. Preferences live in two files, a first one and a copy, each
 * written by way of a draft ending in .new. What would harm the test process itself, such as a
 * kill or the loss of root rights, happens in a child, whose exit status brings back the answer.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

namespace fs = std::filesystem;

using testing::HasSubstr;
using testing::Not;

class StorageTest : public EngineTest {
protected:
    // An absent or unreadable file reads as empty text, so a check for "" also passes when the
    // file is gone.
    std::string OnDisk(std::string_view name) const {
        const Result<std::string> text = ReadFile(DataPath() / name);
        return text ? *text : "";
    }

    void Overwrite(std::string_view name, std::string_view content) const {
        ASSERT_TRUE(ReplaceFile(DataPath() / name, content));
    }

    /// Starts the services anew and answers their complaint, if any.
    std::string StartAgain(const std::string& settingsFile = "") const {
        PlatformServices::Stop();
        const Status status = PlatformServices::Start(DataPath(), settingsFile);
        return status ? "" : status.Error().Message;
    }

    static void LimitFileSize(rlim_t bytes) {
        // Sets the soft and the hard limit alike, so a process without root rights cannot raise it
        // again. Use it in a child only.
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
};

TEST_F(StorageTest, ValuesKeepTheirKindAcrossARestartAndTheDeviceIdOutlastsThem) {
    StoredPrefs::SetInt("int", std::numeric_limits<int>::min());
    StoredPrefs::SetFloat("whole", 1.0f);
    StoredPrefs::SetFloat("tenth", 0.1f);
    StoredPrefs::SetString("text", "a \"line\"\n// é");
    const std::string id = DataFolder::DeviceId();
    Restart();
    EXPECT_EQ(StoredPrefs::GetInt("int"), std::numeric_limits<int>::min());
    EXPECT_EQ(StoredPrefs::GetFloat("whole"), 1.0f);
    // A whole number saved as a float must stay a float. Asked for as an int it is of the wrong
    // kind, so the default 7 comes back.
    EXPECT_EQ(StoredPrefs::GetInt("whole", 7), 7);
    EXPECT_EQ(StoredPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(StoredPrefs::GetString("text"), "a \"line\"\n// é");

    StoredPrefs::DeleteAll();
    // With its file emptied, the id must come from the copy, and deleting the preferences must not
    // touch it.
    Overwrite("device-id", "");
    // Opened wide only now, so that the check below shows that a start narrows them again.
    fs::permissions(DataPath() / "device-id", fs::perms::all);
    fs::permissions(DataPath() / "device-id.copy", fs::perms::all);
    Restart();
    EXPECT_FALSE(StoredPrefs::HasKey("int"));
    EXPECT_EQ(DataFolder::DeviceId(), id);
    for (const std::string_view name : {std::string_view("device-id"), std::string_view("device-id.copy"),
                                        StoredPrefs::FILE_NAME, StoredPrefs::COPY_NAME}) {
        EXPECT_EQ(fs::status(DataPath() / name).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << name << " is for its owner alone";
    }
}

TEST_F(StorageTest, PreferencesSaveThemselvesSoonAfterAChangeAndAtASceneLoad) {
    StoredPrefs::SetInt("first", 1);
    // With the game's time stopped, the save has to go by real time.
    Time::SetTimeScale(0.0f);
    RunSeconds(1.1);
    EXPECT_THAT(OnDisk(StoredPrefs::FILE_NAME), HasSubstr("first"));

    WriteAsset("Scenes/Bare.json", R"({"objects": []})");
    // The test runs no frames between this change and the load, so the timed save cannot account
    // for it.
    StoredPrefs::SetInt("second", 2);
    ASSERT_TRUE(Scenes::LoadNow("Bare"));
    EXPECT_THAT(OnDisk(StoredPrefs::FILE_NAME), HasSubstr("second"));
}

TEST_F(StorageTest, AProcessKilledInMidWriteLeavesTheLastGoodValues) {
    StoredPrefs::SetInt("cash", 100);
    StoredPrefs::Save();
    const int ending = RunInChild([] {
        // The system raises this signal at the very moment that the file has grown to the limit.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        LimitFileSize(1000);
        StoredPrefs::SetInt("cash", 200);
        // The ballast makes the draft far larger than 1000 bytes, so the write is cut off in the
        // middle. SIGKILL cannot be caught, so nothing gets to tidy up.
        StoredPrefs::SetString("ballast", std::string(50'000, 'x'));
        StoredPrefs::Save();
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(ending) && WTERMSIG(ending) == SIGKILL);
    // The draft is left at its cut length, which shows that the process died while writing it.
    ASSERT_EQ(OnDisk("preferences.json.new").size(), 1000u);

    Restart();
    EXPECT_EQ(StoredPrefs::GetInt("cash"), 100);
    // An abandoned draft is not damage, so the restart gives no warning.
    EXPECT_EQ(LoggedWarnings(), "");
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileAndIsTriedAgain) {
    StoredPrefs::SetInt("cash", 100);
    StoredPrefs::Save();
    // A folder that holds something is the one draft that a write cannot clear away.
    for (const std::string_view name : {"preferences.json.new", "preferences.copy.json.new"}) {
        fs::create_directories(DataPath() / name / "held");
    }
    StoredPrefs::SetInt("cash", 200);
    StoredPrefs::Save();
    // Both drafts are blocked, so neither file takes the new value. Had one of them been written,
    // LastWriteFailed would be false.
    EXPECT_THAT(TakeErrors(), HasSubstr("preferences.json cannot be written"));
    EXPECT_TRUE(StoredPrefs::LastWriteFailed());
    EXPECT_THAT(OnDisk(StoredPrefs::FILE_NAME), HasSubstr("100"));
    EXPECT_THAT(OnDisk(StoredPrefs::COPY_NAME), HasSubstr("100"));

    for (const std::string_view name : {"preferences.json.new", "preferences.copy.json.new"}) {
        fs::remove_all(DataPath() / name);
    }
    // Nothing changes here and Save is not called: the retry has to come from the frame loop.
    RunSeconds(6.0);
    EXPECT_THAT(OnDisk(StoredPrefs::FILE_NAME), HasSubstr("200"));
    EXPECT_FALSE(StoredPrefs::LastWriteFailed());
}

TEST_F(StorageTest, WhatStandsInTheWayOfADraftIsClearedAndNeverOpened) {
    // A FIFO opened for writing would hold the write until someone read it.
    const fs::path draft = DataPath() / "preferences.json.new";
    const auto fifo = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
    const auto folder = [](const fs::path& path) { fs::create_directory(path); };
    // Writing through this link would lose the draft, as /dev/zero discards what it is given.
    const auto link = [](const fs::path& path) { fs::create_symlink("/dev/zero", path); };
    const auto stale = [](const fs::path& path) { std::ofstream(path) << "half a draft"; };
    int cash = 1000;
    for (const auto& obstacle :
         std::initializer_list<std::function<void(const fs::path&)>>{fifo, folder, link, stale}) {
        obstacle(draft);
        // Each obstacle gets its own number, 1001 to 1004, so an earlier save cannot satisfy the
        // check.
        StoredPrefs::SetInt("cash", ++cash);
        StoredPrefs::Save();
        EXPECT_FALSE(StoredPrefs::LastWriteFailed()) << "obstacle " << cash;
        EXPECT_THAT(OnDisk(StoredPrefs::FILE_NAME), HasSubstr(std::to_string(cash))) << "obstacle " << cash;
        // symlink_status looks at the link itself, where a plain exists would follow it to its
        // target.
        EXPECT_FALSE(fs::exists(fs::symlink_status(draft))) << "obstacle " << cash;
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(StorageTest, AFirstFileThatCannotBeReplacedLeavesTheCopyToKeepTheProgress) {
    StoredPrefs::SetInt("cash", 100);
    StoredPrefs::Save();
    // A folder with something in it takes the first file's place, and a file cannot be renamed
    // over that.
    fs::remove(DataPath() / StoredPrefs::FILE_NAME);
    fs::create_directories(DataPath() / StoredPrefs::FILE_NAME / "held");
    Restart();
    EXPECT_EQ(StoredPrefs::GetInt("cash"), 100);
    StoredPrefs::SetInt("cash", 200);
    StoredPrefs::Save();
    // One written file is enough to keep the progress, so this does not count as a failed write.
    // OneFileUnwritten tells of the other.
    EXPECT_FALSE(StoredPrefs::LastWriteFailed());
    EXPECT_THAT(StoredPrefs::OneFileUnwritten(), HasSubstr("preferences.json cannot be written"));
    EXPECT_THAT(OnDisk(StoredPrefs::COPY_NAME), HasSubstr("200"));
    EXPECT_TRUE(fs::exists(DataPath() / StoredPrefs::FILE_NAME / "held")) << "what stands there is not the game's";

    Restart();
    EXPECT_EQ(StoredPrefs::GetInt("cash"), 200);
    // Once the way is clear, the next change writes both again.
    fs::remove_all(DataPath() / StoredPrefs::FILE_NAME);
    StoredPrefs::SetInt("cash", 300);
    StoredPrefs::Save();
    EXPECT_EQ(StoredPrefs::OneFileUnwritten(), "");
    EXPECT_THAT(OnDisk(StoredPrefs::FILE_NAME), HasSubstr("300"));
}

TEST_F(StorageTest, AFileCutShortIsKeptAsideAndItsCopyStandsIn) {
    StoredPrefs::SetInt("cash", 100);
    StoredPrefs::Save();
    const std::string stump = OnDisk(StoredPrefs::FILE_NAME).substr(0, 9);
    Overwrite(StoredPrefs::FILE_NAME, stump);
    Restart();
    EXPECT_EQ(StoredPrefs::GetInt("cash"), 100);
    EXPECT_THAT(LoggedWarnings(), HasSubstr("damaged-preferences-1.txt"));

    // With both damaged, or one damaged and the other gone, the game starts afresh and writes nothing.
    StoredPrefs::Save();
    for (const std::string_view copy : {"junk", ""}) {
        // This is well-formed JSON, yet a list, and that counts as damage too.
        Overwrite(StoredPrefs::FILE_NAME, "[1]");
        if (copy.empty()) {
            fs::remove(DataPath() / StoredPrefs::COPY_NAME);
        } else {
            Overwrite(StoredPrefs::COPY_NAME, copy);
        }
        Restart();
        EXPECT_FALSE(StoredPrefs::HasKey("cash"));
        EXPECT_THAT(DataFolder::HeldBecause(), HasSubstr("preferences.json is damaged"));
        StoredPrefs::SetInt("cash", 5);
        StoredPrefs::Save();
        // Both files must stay as they were. When the copy has been removed, OnDisk gives "" and
        // so matches as well.
        EXPECT_EQ(OnDisk(StoredPrefs::FILE_NAME), "[1]");
        EXPECT_EQ(OnDisk(StoredPrefs::COPY_NAME), copy);
        EXPECT_FALSE(fs::exists(DataPath() / "damaged-preferences-2.txt"));
    }
}

TEST_F(StorageTest, ASecondCopyOfTheGameIsTurnedAwayFromTheFolder) {
    // The services of this process go on holding the folder while the child tries to start. The
    // lambda's true becomes exit status 1, so 1 is the good answer here, unlike the 0 of the tests
    // below.
    const int ending = RunInChild([this] { return StartAgain().find("already running") != std::string::npos; });
    EXPECT_TRUE(WIFEXITED(ending) && WEXITSTATUS(ending) == 1);
}

TEST_F(StorageTest, AFolderThatCannotBeWrittenIsPlayedFromAndLeftAsItWas) {
    StoredPrefs::SetInt("cash", 100);
    StoredPrefs::Save();
    LockDataFolder();
    const std::string saved = OnDisk(StoredPrefs::FILE_NAME);
    const int ending = RunInChild([this] {
        // Root passes over permission bits, so the child gives up its rights before it starts the
        // services. Each failing step returns a number of its own, which the parent prints.
        if (!DropRoot()) {
            return 10;
        }
        if (!PlatformServices::Start(DataPath(), "")) {
            return 11;
        }
        if (DataFolder::IsWritable() || StoredPrefs::GetInt("cash") != 100) {
            return 12;
        }
        StoredPrefs::SetInt("cash", 200);
        StoredPrefs::Save();
        PlatformServices::Stop();
        // A folder known to be closed is reported as a warning. The Save above must not add an
        // error to it.
        const bool toldAndQuiet = LoggedWarnings().find("saves nothing") != std::string::npos && TakeErrors().empty();
        return toldAndQuiet ? 0 : 13;
    });
    UnlockDataFolder();
    EXPECT_TRUE(WIFEXITED(ending) && WEXITSTATUS(ending) == 0) << "the child's answer: " << WEXITSTATUS(ending);
    EXPECT_EQ(OnDisk(StoredPrefs::FILE_NAME), saved);
    EXPECT_EQ(StartAgain(), "");
    EXPECT_EQ(StoredPrefs::GetInt("cash"), 100);
}

TEST_F(StorageTest, AFolderWhoseFilesCannotBeReadIsNotTakenForAnEmptyOne) {
    StoredPrefs::SetInt("cash", 100);
    StoredPrefs::Save();
    // The services must let go of the folder, or the child's start would be turned away as a
    // second copy of the game.
    PlatformServices::Stop();
    constexpr fs::perms ENTER = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Mode 0711 lets another user pass through to the data folder without listing this one.
    fs::permissions(TempFolder(), fs::perms::owner_all | ENTER);
    // Another user's folder, as its owner or anyone else meets it: one that cannot be entered, and one whose files
    // cannot be opened.
    struct Case {
        fs::perms folder;
        fs::perms files;
        std::string_view told;
    };
    const std::array cases{
        Case{fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_read | fs::perms::owner_write,
             "The saved game cannot be read: the folder is closed to this user"},
        Case{fs::perms::owner_all | ENTER, fs::perms::none, "device-id cannot be read"},
    };
    for (const Case& each : cases) {
        // The files come first, since a closed folder would keep an owner without root rights from
        // reaching them. Afterwards the folder is opened first for the same reason.
        for (const fs::directory_entry& file : fs::directory_iterator(DataPath())) {
            fs::permissions(file.path(), each.files);
        }
        fs::permissions(DataPath(), each.folder);
        const int ending = RunInChild([this, &each] {
            // The start itself must succeed, so that the game can be played although it saves
            // nothing.
            if (!DropRoot() || !PlatformServices::Start(DataPath(), "")) {
                return 10;
            }
            if (DataFolder::HeldBecause().find(each.told) == std::string::npos) {
                return 11;
            }
            // The key is missing just as it would be in an empty folder. HeldBecause is what tells
            // the two apart.
            if (DataFolder::IsWritable() || StoredPrefs::HasKey("cash")) {
                return 12;
            }
            StoredPrefs::SetInt("cash", 200);
            // Stopping with a change pending must not write either, which the parent checks by
            // reading 100 again.
            PlatformServices::Stop();
            return 0;
        });
        fs::permissions(DataPath(), fs::perms::owner_all);
        for (const fs::directory_entry& file : fs::directory_iterator(DataPath())) {
            fs::permissions(file.path(), fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_TRUE(WIFEXITED(ending) && WEXITSTATUS(ending) == 0)
            << each.told << ": the child's answer: " << WEXITSTATUS(ending);
        EXPECT_EQ(StartAgain(), "");
        EXPECT_EQ(StoredPrefs::GetInt("cash"), 100) << each.told;
        PlatformServices::Stop();
    }
    EXPECT_EQ(StartAgain(), "");
}

TEST_F(StorageTest, ASettingsFileChangesOnlyWhatItNamesAndAFaultNamesItsPlace) {
    const std::string shippedKey = Settings::Get("saveKey");
    Overwrite("settings.json", R"({"backendAddress": "https://example.invalid/x"})");
    ASSERT_EQ(StartAgain(), "");
    EXPECT_EQ(Settings::Get("backendAddress"), "https://example.invalid/x");
    EXPECT_EQ(Settings::Get("saveKey"), shippedKey);

    const std::pair<std::string_view, std::string_view> faults[] = {
        {"{\n\"saveKey\" 1}", "line 2"},
        {"[]", "one object"},
        {R"({"saveKee": "x"})", "\"saveKee\""},
        {R"({"saveKey": 5})", "\"saveKey\" must be a text"},
        {R"({"backendAddress": "file:///etc"})", "\"backendAddress\" must start with http"},
    };
    for (const auto& [content, place] : faults) {
        Overwrite("settings.json", content);
        EXPECT_THAT(StartAgain(), AllOf(HasSubstr("settings.json: "), HasSubstr(place)));
    }
    // A start without any settings file is fine, as other tests here show, but one that is asked
    // for by name must exist.
    EXPECT_THAT(StartAgain("nowhere.json"), HasSubstr("nowhere.json cannot be read"));
}

TEST_F(StorageTest, OnlyWebAddressesAreOpened) {
    // The log is the witness: "Opening" must appear for a web address and not for a local path.
    PlatformServices::OpenUrl("file:///bin/sh");
    EXPECT_THAT(LoggedText(), Not(HasSubstr("Opening")));
    PlatformServices::OpenUrl("https://example.invalid/");
    EXPECT_THAT(LoggedText(), HasSubstr("Opening https://example.invalid/"));
}

}  // namespace
}  // namespace vallundo
