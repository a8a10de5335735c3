/*
 * Puts the save notice through write and read trouble made with real files in the data folder.
 * Each test spoils some of those files, lets frames run so that the trouble comes up, then reads
 * the notice and SaveNotice::CurrentTrouble. The trouble is either a folder standing where a file
 * should be, or a locked data folder met by a child process that has given up root. What was
 * already told outlives a single notice, so spawning a second one shows whether the same trouble
 * is told twice.
 */
#include <sys/wait.h>

#include <filesystem>

#include "engine/platform/platform_services.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/templates.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_text.h"
#include "screens/save_notice.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class SaveNoticeTest : public EngineTest {
protected:
    // Written first, since a test that gives up root can no longer write assets.
    SaveNoticeTest() {
        WriteAsset("Notice.json",
                   R"({"name": "Notice", "components": {"SaveNotice": {"text": "Text", "title": "Title"}},
            "children": [{"name": "Text", "components": {"GUI3DText": {"DynamicText": true}}},
                         {"name": "Title", "components": {"GUI3DText": {"DynamicText": true}}}]})");
    }

    /// A fresh notice, as the next scene brings.
    SaveNotice& SpawnNotice() {
        SceneObject& root = Instantiate(**Templates::Load("Notice"));
        RunFrames(2);
        return *root.GetComponent<SaveNotice>();
    }

    // The fallback "missing" lets a test tell an absent text from a present one; comparing two
    // absent texts would pass unnoticed.
    static std::string TextFor(std::string_view id) {
        return std::string(GUI3DLocalization::Instance().GetText("Popups", id, "missing"));
    }

    /// A folder where each of the preferences files should be: every write of them fails until they go.
    void BlockThePreferences() const {
        // Both names have to be blocked: with only one gone the progress still lands in the other
        // file, which counts as OneFileOnly and not as a failed save.
        for (const std::string_view name : {StoredPrefs::FILE_NAME, StoredPrefs::COPY_NAME}) {
            BlockFile(name);
        }
    }

    void UnblockThePreferences() const {
        for (const std::string_view name : {StoredPrefs::FILE_NAME, StoredPrefs::COPY_NAME}) {
            std::filesystem::remove_all(DataPath() / name);
        }
    }

    void BlockFile(std::string_view name) const {
        // The file has to go before a folder can take its name. A name that is already blocked
        // makes this throw, since a plain remove cannot delete a folder with something in it.
        std::filesystem::remove(DataPath() / name);
        std::filesystem::create_directories(DataPath() / name / "in-the-way");
    }
};

TEST_F(SaveNoticeTest, AWriteThatFailsIsToldOnceUntilSavingWorksAgain) {
    SaveNotice& quiet = SpawnNotice();
    StoredPrefs::SetInt("cash", 10);
    // Save is not called: the two seconds give the write time to happen by itself.
    RunSeconds(2.0);
    EXPECT_FALSE(quiet.Showing()) << "the save is written";

    BlockThePreferences();
    StoredPrefs::SetInt("cash", 20);
    RunSeconds(2.0);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("not saved"));
    ASSERT_TRUE(quiet.Showing());
    EXPECT_EQ(quiet.text->Text, TextFor("SaveFailed"));
    EXPECT_NE(TextFor("SaveFailed"), "missing");
    EXPECT_FALSE(SpawnNotice().Showing()) << "the next screen does not tell it again";
    RunSeconds(quiet.showSeconds);
    EXPECT_FALSE(quiet.Showing()) << "it goes after a while";

    UnblockThePreferences();
    // Nothing new is set here, so only a retry of the value 20 can clear the failure. That success
    // is what makes the next failure a new one.
    RunSeconds(6.0);
    EXPECT_FALSE(StoredPrefs::LastWriteFailed()) << "the retry worked";
    BlockThePreferences();
    StoredPrefs::SetInt("cash", 30);
    RunSeconds(2.0);
    TakeErrors();
    EXPECT_TRUE(quiet.Showing()) << "a new failure is news";
    UnblockThePreferences();
}

TEST_F(SaveNoticeTest, AFileThatCannotBeReplacedIsNamedWhileTheOtherKeepsTheProgress) {
    SaveNotice& notice = SpawnNotice();
    BlockFile(StoredPrefs::FILE_NAME);
    StoredPrefs::SetInt("cash", 20);
    RunSeconds(2.0);
    ASSERT_TRUE(notice.Showing());
    EXPECT_EQ(SaveNotice::CurrentTrouble(), SaveTrouble::OneFileOnly);
    EXPECT_THAT(notice.text->Text, testing::StartsWith("preferences.json cannot be written"));
    EXPECT_THAT(notice.text->Text, testing::HasSubstr("saved in its other file"));
    EXPECT_EQ(notice.title->Text, TextFor("SaveOneFileOnlyTitle")) << "it is saved, in one file";
    EXPECT_NE(TextFor("SaveOneFileOnlyTitle"), TextFor("SaveNoticeTitle"));
    // As one of the two files took the value, the notice is the only sign of trouble and no error
    // is logged.
    EXPECT_EQ(TakeErrors(), "");

    std::filesystem::remove_all(DataPath() / StoredPrefs::FILE_NAME);
    // A changed value gives the preferences something to write, and that write finds both places
    // free.
    StoredPrefs::SetInt("cash", 30);
    RunSeconds(2.0);
    EXPECT_EQ(SaveNotice::CurrentTrouble(), SaveTrouble::None) << "both are written again";
}

TEST_F(SaveNoticeTest, AFolderThatCannotBeWrittenIsToldAtTheStart) {
    StoredPrefs::Save();
    LockDataFolder();
    // Giving up root cannot be taken back, so it is done in a child process. The child answers
    // with its exit code: 10 when the setup fails, 11 when the notice or its text is wrong, 12
    // when the notice stays too long or is told again, 0 when all is well.
    const int ending = RunInChild([this] {
        if (!DropRoot() || !PlatformServices::Start(DataPath(), "")) {
            return 10;
        }
        SaveNotice& first = SpawnNotice();
        const std::string& told = first.text->Text;
        if (!first.Showing() || told.find("cannot be written") == std::string::npos ||
            told.find(DataPath().string()) == std::string::npos) {
            return 11;
        }
        RunSeconds(first.showSeconds + 1.0f);
        return first.Showing() || SpawnNotice().Showing() ? 12 : 0;
    });
    UnlockDataFolder();
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first; a child
    // killed by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(ending) && WEXITSTATUS(ending) == 0) << "the child's answer: " << WEXITSTATUS(ending);
    Restart();
    EXPECT_EQ(SaveNotice::CurrentTrouble(), SaveTrouble::None);
}

TEST_F(SaveNoticeTest, AFileThatCannotBeReadIsNamedWithTheWayOut) {
    // The copy is spoiled along with the file, so there is no readable one to fall back on. Both
    // are in place before Restart, so that the new start meets them.
    for (const std::string_view file : {"device-id", "device-id.copy"}) {
        std::filesystem::remove(DataPath() / file);
        std::filesystem::create_directory(DataPath() / file);
    }
    Restart();
    SaveNotice& notice = SpawnNotice();
    ASSERT_TRUE(notice.Showing());
    EXPECT_EQ(SaveNotice::CurrentTrouble(), SaveTrouble::Unreadable);
    EXPECT_THAT(notice.text->Text, testing::StartsWith("device-id cannot be read: it is not a file"));
    EXPECT_THAT(notice.text->Text, testing::HasSubstr("nothing is saved and your files stay as they are"));
    EXPECT_THAT(notice.text->Text, testing::HasSubstr(DataPath().string()));
}

}  // namespace
}  // namespace vallundo
