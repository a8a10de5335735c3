/*
 * Starts the engine with its log in the data folder, asks for the entry scene and runs; a command
 * line that ends the program returns its own code, and later failures are shown to the player.
 */
#include "app/launch.h"
#include "engine/scene/scenes.h"

using namespace vallundo;

int main(int argc, char** argv) {
    EngineOptions options;
    if (const std::optional<int> exitCode = ParseCommandLine(argc, argv, "Vallundo: outride the reaper.", options)) {
        return *exitCode;
    }
    options.LogToDataFolder = true;
    const Result<std::unique_ptr<Engine>> engine = Engine::Start(options);
    if (!engine) {
        return ReportFailureToPlayer(engine.Error());
    }
    Scenes::Load(ENTRY_SCENE);
    const Status status = (*engine)->Run();
    return status ? EXIT_SUCCESS : ReportFailureToPlayer(status.Error());
}
