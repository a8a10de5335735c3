/*
 * Brings the engine up on a temporary folder for each test, gathers its log, and takes it down
 * again. The constructor listens to the log first, then adds the assets and starts the services;
 * the destructor goes the other way and fails the test on errors left over. RunFrames drives the
 * simulated clock. LockDataFolder, RunInChild and DropRoot combine for tests of a folder that
 * refuses writes, with the rights given up in a child process so that the test keeps its own.
 */
#include "support/engine_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "character/char_helper.h"
#include "engine/platform/date_time.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/stored_prefs.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/templates.h"

namespace vallundo {
namespace {

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vallundo-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern is the folder's path
    // afterwards.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

}  // namespace

EngineTest::EngineTest() : EngineTest(true) {}

EngineTest::EngineTest(bool runSceneSeen) : tempFolder(MakeTempFolder()), dataFolder(tempFolder / "data") {
    Log::SetPrintedLevel(LogLevel::Error);
    // Set before the assets and services, so errors from starting them count against the test too.
    Log::SetListener([this](LogLevel level, std::string_view text) {
        const std::string line = std::string(text) + "\n";
        everything += line;
        warnings += level == LogLevel::Warning ? line : "";
        errors += level == LogLevel::Error ? line : "";
    });
    EXPECT_TRUE(Resources::UseInstalledAssets());
    Resources::AddTestAssets();
    Resources::AddRoot((tempFolder / "assets").string());
    StartServices();
    // A fresh profile's first run is the tutorial, which waits for taps: only the tests of the first play ask for it.
    StoredPrefs::SetInt("TutorialDone", 1);
    StoredPrefs::Save();
    if (runSceneSeen) {
        StandInForTheRunScene();
    }
}

void EngineTest::StandInForTheRunScene() {
    // The game's parts ride in the run scene, whose player helper comes to life before they look for the player. A
    // helper that has lived once lets a test without one answer "no player" without the missing-helper error.
    SceneObject& helper = CreateObject("CharHelper");
    helper.AddComponent<CharHelper>();
    DestroyImmediate(&helper);
}

// The services stop before the check, so errors logged while stopping also fail the test. The
// listener goes after it, since it holds `this`, and the folder last, when nothing uses it any
// more.
EngineTest::~EngineTest() {
    FrameLoop::Reset();
    PlatformServices::Stop();
    EXPECT_EQ(errors, "") << "The test left errors in the log.";
    Log::SetListener(nullptr);
    std::filesystem::remove_all(tempFolder);
}

void EngineTest::StartServices() {
    const Status status = PlatformServices::Start(DataPath(), "");
    EXPECT_TRUE(status) << status.Error().Message;
}

void EngineTest::Restart() {
    // Read before the engine goes down and put back once the services are up again, so the date
    // carries over.
    const DateTime now = DateTime::Now();
    FrameLoop::Reset();
    PlatformServices::Stop();
    StartServices();
    Calendar::Set(now);
}

void EngineTest::RestartAsAnotherInstall(std::string_view folderName) {
    // The earlier folder stays on disk, so passing "data" later returns to the first install.
    dataFolder = tempFolder / folderName;
    Restart();
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (const Status status = FrameLoop::Simulate(FRAME_SECONDS); !status) {
            // A failed frame does not end the loop; its logged error fails the test at the end
            // unless TakeErrors collects it.
            Log::Error("{}", status.Error().Message);
        }
        FrameLoop::EndFrame();
    }
}

void EngineTest::RunSeconds(double seconds) {
    // Rounds to whole frames: 0.5 seconds runs 30, 0.01 runs one, and 0.005 runs none.
    RunFrames(RoundToInt(seconds / FRAME_SECONDS));
}

void EngineTest::WriteAsset(std::string_view path, std::string_view content) {
    const std::filesystem::path file = tempFolder / "assets" / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << content;
}

SceneObject& EngineTest::Spawn(std::string_view json) {
    // A new name each time, so one object's template never overwrites another's.
    const std::string path = fmt::format("Spawned{}", ++spawnCount);
    WriteAsset(path + ".json", json);
    const Result<SceneObject*> original = Templates::Load(path);
    if (!original) {
        // GoogleTest turns this into the test's failure.
        throw std::runtime_error(original.Error().Message);
    }
    return Instantiate(**original);
}

int EngineTest::RunInChild(const std::function<int()>& body) {
    constexpr int THREW = 99;
    const pid_t child = fork();
    if (child == 0) {
        // Nothing may unwind into the test's own frames, which the parent runs on.
        try {
            // _exit skips destructors and exit handlers, so the child does not remove the
            // temporary folder that the parent still uses.
            _exit(body());
        } catch (const std::exception& error) {
            fmt::print(stderr, "The child threw: {}\n", error.what());
            _exit(THREW);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

void EngineTest::LockDataFolder() {
    // Stopped while the folder can still be written to.
    PlatformServices::Stop();
    namespace fs = std::filesystem;
    constexpr fs::perms READ = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms ENTER = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // mkdtemp gives access to the owner alone; others need the execute right here to reach the
    // data folder within.
    fs::permissions(TempFolder(), fs::perms::owner_all | ENTER);
    for (const fs::directory_entry& file : fs::directory_iterator(DataPath())) {
        fs::permissions(file.path(), READ);
    }
    fs::permissions(DataPath(), READ | ENTER);
}

void EngineTest::UnlockDataFolder() {
    // Gives the owner's rights back to the folder only. That is enough to delete the files in it,
    // though they stay read-only.
    std::filesystem::permissions(DataPath(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

bool EngineTest::DropRoot() {
    constexpr uid_t NOBODY = 65534;
    // The group must go first: once the user is no longer root, the process may not change it. A
    // process that is not root passes unchanged.
    return geteuid() != 0 || (setgid(NOBODY) == 0 && setuid(NOBODY) == 0);
}

std::string EngineTest::TakeErrors() {
    // Empties the store, so the destructor's check sees only errors logged after this call.
    return std::exchange(errors, "");
}

}  // namespace vallundo
