#include <filesystem>

#include "app/launch.h"
#include "drive/driver.h"
#include "drive/introduction_commands.h"
#include "drive/script.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/platform/date_time.h"
#include "engine/platform/stored_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "engine/sound/sound.h"

namespace vallundo {
namespace {

namespace fs = std::filesystem;

struct DriveOptions {
    EngineOptions Launch;
    std::string ScriptFile;
    std::string SoundFile;  ///< Empty for no recording.
    int Seed = 1;
    bool NoRender = false;
    bool Verbose = false;
};

/// A new folder that is removed again with all that is in it.
class ScratchFolder {
public:
    ScratchFolder() {
        if (mkdtemp(path.data()) == nullptr) {
            Log::Fatal(fmt::format("The folder {} cannot be made.", path));
        }
    }

    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }

    const std::string& Path() const { return path; }

private:
    std::string path = fs::temp_directory_path() / "vallundo-drive-XXXXXX";
};

int sceneSeed = 1;

/// Every scene starts from the same draws of the random source, at the same second of the calendar's minute and on a
/// whole second of real and game time with a physics step due, whatever ran before it, so that a menu that draws
/// more, runs longer or takes a frame more to load does not change the run that follows: the track is seeded from the
/// calendar, and the ride goes by the clocks and the steps. The clocks only ever move on, up to a minute or a second.
void StartTheNextSceneAlike() {
    Random() = RandomSource(sceneSeed);
    Time::AlignToWholeSecond();
    constexpr std::int64_t MINUTE = 60 * TimeSpan::TICKS_PER_SECOND;
    constexpr std::int64_t MILLISECOND = TimeSpan::TICKS_PER_SECOND / 1000;
    const std::int64_t now = DateTime::Now().Ticks();
    const std::int64_t nextMinute = (now / MINUTE + 1) * MINUTE;
    const std::int64_t pinned = nextMinute + (sceneSeed % 60'000) * MILLISECOND;
    Calendar::Advance(TimeSpan(pinned - now));
}

std::string Description() {
    std::string text = "Runs the game off screen, on a simulated clock, from a script of one command a line:\n";
    for (const Command& command : AllCommands()) {
        text += fmt::format("  {}{}{}\n", command.Name, command.Usage.starts_with(':') ? "" : " ", command.Usage);
    }
    return text + "  include FILE: take in another script\n";
}

Status Drive(DriveOptions options) {
    const bool fromInput = options.ScriptFile == "-";
    const Result<Script> script = fromInput ? Script() : Script::Read(options.ScriptFile);
    if (!script) {
        return script.Error();
    }
    const ScratchFolder scratch;
    if (options.Launch.DataFolder.empty()) {
        options.Launch.DataFolder = scratch.Path();
    }
    options.Launch.Display.Offscreen = true;
    options.Launch.Render = !options.NoRender;
    Log::SetPrintedLevel(options.Verbose ? LogLevel::Info : LogLevel::Warning);

    const Result<std::unique_ptr<Engine>> engine = Engine::Start(options.Launch);
    if (!engine) {
        return engine.Error();
    }
    const bool records = !options.SoundFile.empty();
    if (Status status = records ? Sound::StartRecording() : Status(); !status) {
        return status;
    }
    Resources::AddTestAssets();
    const ScratchFolder standIns;
    LeaveFilmsOutUnlessAsked(standIns.Path());
    if (options.Launch.DataFolder == scratch.Path()) {
        // A fresh profile has done the tutorial, unless a script asks for it with "preference TutorialDone 0".
        StoredPrefs::SetInt("TutorialDone", 1);
    }
    sceneSeed = options.Seed;
    StartTheNextSceneAlike();
    Scenes::Switching().Add(&StartTheNextSceneAlike);
    Driver driver(**engine);
    Scenes::Load(ENTRY_SCENE);
    const Status ran = fromInput ? Script::RunStandardInput(driver) : script->Run(driver);
    // A failed script's recording is kept too: it may show what went wrong.
    const Status saved = records ? Sound::SaveRecording(options.SoundFile) : Status();
    return ran ? saved : ran;
}

}  // namespace
}  // namespace vallundo

int main(int argc, char** argv) {
    using namespace vallundo;
    DriveOptions options;
    const std::vector<Flag> flags{
        {"--seed", "The same seed and script give the same states (default 1)", &options.Seed},
        {"--no-render", "Run without a GL context", &options.NoRender},
        {"--sound", "Record all that is heard to this WAV file", &options.SoundFile},
        {"--verbose", "Print the whole log, not only warnings and errors", &options.Verbose},
        {"script", "The script's file, or - for standard input", &options.ScriptFile},
    };
    if (const std::optional<int> exitCode = ParseCommandLine(argc, argv, Description(), options.Launch, flags)) {
        return *exitCode;
    }
    const Status status = Drive(options);
    return status ? EXIT_SUCCESS : ReportFailure(status.Error());
}
