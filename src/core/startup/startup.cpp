/*
 * Does the start-up work from the creation hooks of two components. One, on Android alone, copies
 * an old save from an XML preference file into the stored preferences before it asks for the next
 * scene. The other sets frame rate, screen and memory, then loads the settings. A stored flag
 * keeps the copy from being made twice.
 */
#include "core/startup/startup.h"

#include "core/config_params.h"
#include "core/memory_utils.h"
#include "core/stored_prefs_wrapper.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/data/xml.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"

namespace vallundo {
namespace {

constexpr std::string_view shoudlMigrateKey = "shouldMigrateGameData";
constexpr int FRAMES_PER_SECOND = 60;
constexpr int STARTUP_RESERVE_MEGABYTES = 7;

void MigrateOnce() {
    // A missing flag reads as 1, so the first launch migrates.
    const bool shouldMigrate = StoredPrefsWrapper::GetInt(shoudlMigrateKey, 1) == 1;
    Log::Info("shouldMigrateGameData: {}", StringUtil::ToString(shouldMigrate));
    if (!shouldMigrate) {
        return;
    }
    // An empty result leaves a save already stored under this key as it is.
    if (const std::string previousSave = StartupAndroid::ReadPreviousSave(); !previousSave.empty()) {
        StoredPrefsWrapper::SetString("GameData", previousSave);
    }
    // Written even when no save was found or the file did not parse, so the attempt is not
    // repeated at the next launch.
    StoredPrefsWrapper::SetInt(shoudlMigrateKey, 0);
}

}  // namespace

REGISTER_COMPONENT(StartupAndroid);
REGISTER_COMPONENT(Startup);

std::string StartupAndroid::ReadPreviousSave() {
    const std::string& path = Settings::Get("migrationFile");
    Log::Info("Parsing XML: {}", path);
    if (!FileExists(path)) {
        return {};
    }
    const Result<std::string> text = ReadFile(path);
    // A read error is carried over into the parse result, so the one check below covers both
    // failures.
    const Result<XmlElement> root = text ? XmlElement::Parse(*text) : text.Error();
    if (!root) {
        Log::Warning("{} is not migrated: {}", path, root.Error().Message);
        return {};
    }
    std::string_view lastGameData;
    std::string gameDataContent;
    for (const XmlElement* entry : root->FindAll("string")) {
        const std::string_view name = entry->FindAttribute("name").value_or("");
        if (name.starts_with("GameData_")) {
            lastGameData = name;
            // A later match overwrites an earlier one: with GameData_1 and then GameData_2 in the
            // file, the second's text is returned, even if it is empty.
            gameDataContent = entry->Text;
            Log::Info("Attribute: {}", name);
            // The save's text is the player's: the log names its length, not what it holds.
            Log::Info("Data: {}", StringUtil::Masked(gameDataContent));
        }
    }
    Log::Info("Last Game Data: {}", lastGameData);
    Log::Info("Last Game Data Content: {}", StringUtil::Masked(gameDataContent));
    Log::Info("End parsing");
    return gameDataContent;
}

void StartupAndroid::OnCreated() {
    if (Application::CurrentPlatform() == Platform::Android) {
        MigrateOnce();
    }
    Scenes::Load("Startup");
}

void Startup::OnCreated() {
    Application::SetTargetFrameRate(FRAMES_PER_SECOND);
    Application::SetKeepScreenAwake(true);
    MemoryUtils::Preallocate(STARTUP_RESERVE_MEGABYTES);
    ConfigParams::Instance()->LoadSettings();
}

}  // namespace vallundo
