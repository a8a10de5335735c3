// A preferences file as the data folder holds it, read at the start with its copy beside it: every value the file
// holds is asked for as each kind, and a file that is no object is kept aside, never lost.
#include <unistd.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/data/json.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/stored_prefs.h"
#include "engine/resources/resources.h"

namespace {

namespace fs = std::filesystem;

/// Made once, with the shipped settings found beside it.
const std::string& Folder() {
    static const std::string folder = [] {
        if (!vallundo::Resources::UseInstalledAssets()) {
            __builtin_trap();
        }
        std::string pattern = fs::temp_directory_path() / "preferences-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            __builtin_trap();
        }
        return pattern;
    }();
    return folder;
}

void AskForEverything(const vallundo::Json& values) {
    for (const auto& [key, value] : values.Members()) {
        (void)vallundo::StoredPrefs::GetInt(key);
        (void)vallundo::StoredPrefs::GetFloat(key);
        (void)vallundo::StoredPrefs::GetString(key);
    }
}

void RemoveKeptFiles() {
    for (const fs::directory_entry& file : fs::directory_iterator(Folder())) {
        if (file.path().filename().string().starts_with("damaged-")) {
            fs::remove(file.path());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = fs::path(Folder()) / vallundo::StoredPrefs::FILE_NAME;
    if (!vallundo::ReplaceFile(file, text)) {
        __builtin_trap();
    }
    fs::remove(fs::path(Folder()) / vallundo::StoredPrefs::COPY_NAME);
    if (const vallundo::Status started = vallundo::PlatformServices::Start(Folder(), ""); !started) {
        vallundo::Log::Error("{}", started.Error().Message);
        __builtin_trap();  // the game starts, whatever the file holds
    }
    const vallundo::Result<vallundo::Json> values = vallundo::Json::Parse(text);
    const bool readable = values && values->IsObject();
    if (readable) {
        AskForEverything(*values);
    } else if (vallundo::DataFolder::HeldBecause().empty()) {
        __builtin_trap();  // a damaged file without its copy stops every write
    }
    vallundo::PlatformServices::Stop();
    if (const auto left = vallundo::ReadFile(file); !readable && (!left || *left != text)) {
        __builtin_trap();  // what could not be read is left as it was
    }
    RemoveKeptFiles();
    return 0;
}
