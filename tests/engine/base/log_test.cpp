/*
 * Sends lines to the log and compares its three outlets: the file, the terminal and the listener
 * behind LoggedText(). The printed level limits the terminal alone, so the same line can be
 * missing there and present in the other two. File output lasts from WriteToFile() to
 * StopWritingToFile(), and a failed start leaves the rest working.
 */
#include "engine/base/log.h"

#include <fstream>
#include <sstream>

#include "support/engine_test.h"

namespace vallundo {
namespace {

using LogTest = EngineTest;

std::string ContentOf(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(LogTest, TheFileTakesEveryLineWhileTheTerminalKeepsOnlyWarningsAndErrors) {
    const std::filesystem::path path = TempFolder() / "game.log";
    {
        // The inner block closes this stream before the log opens the same path, so the old line
        // is really on disk when it has to be replaced.
        std::ofstream old(path);
        old << "a line of the start before\n";
    }
    ASSERT_TRUE(Log::WriteToFile(path.string()));
    Log::SetPrintedLevel(LogLevel::Warning);
    // Capture starts after the level is set and ends before it is changed again, so it holds just
    // the two lines between.
    testing::internal::CaptureStderr();
    Log::Info("Group: {} - Type: {}", "Mission_Icons", "Background_Easy");
    Log::Warning("A slow start");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::SetPrintedLevel(LogLevel::Error);

    // Written line by line: readable before the file is closed.
    const std::string file = ContentOf(path);
    EXPECT_THAT(file, testing::HasSubstr("[info] Group: Mission_Icons - Type: Background_Easy"));
    EXPECT_THAT(file, testing::HasSubstr("[warning] A slow start"));
    EXPECT_THAT(file, testing::Not(testing::HasSubstr("a line of the start before")));
    EXPECT_THAT(terminal, testing::HasSubstr("A slow start"));
    EXPECT_THAT(terminal, testing::Not(testing::HasSubstr("Mission_Icons")));
    // The listener, on which the drive tool fails a script, still hears every level.
    EXPECT_THAT(LoggedText(), testing::HasSubstr("Mission_Icons"));

    Log::StopWritingToFile();
    Log::Info("After the file");
    EXPECT_THAT(ContentOf(path), testing::Not(testing::HasSubstr("After the file")));
}

TEST_F(LogTest, AFileThatCannotBeWrittenIsToldAndLeavesTheLogAsItWas) {
    // A folder where the file should be.
    EXPECT_FALSE(Log::WriteToFile(TempFolder().string()));
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("The log cannot be written"));
    Log::Info("Still logged");
    EXPECT_THAT(LoggedText(), testing::HasSubstr("Still logged"));
}

}  // namespace
}  // namespace vallundo
