// The commands and fields of the backend's client.

#include "drive/commands.h"
#include "engine/platform/stored_prefs.h"
#include "online/commands/backend_command.h"
#include "online/startup_info_manager.h"

namespace vallundo {
namespace {

/// Before the first wait, so that the start-up reads it: the kept start-up answer as stored, damaged or not.
Action ParseStartupCache(Arguments& arguments) {
    return [text = arguments.Word()](Driver&) {
        StoredPrefs::SetString(StartupInfoManager::CACHE_KEY, text);
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"startupcache", "TEXT: store the kept start-up answer as it stands, before the first wait", ParseStartupCache},
});

const bool FIELDS_ADDED = AddStateFields({
    {"backend_sends", [] { return Json(BackendCommand::SentCount()); }},
    // "none" until the start-up has decided; then "held" with an answer, fresh or kept, and "empty" without.
    {"startup",
     [] {
         if (!StartupInfoManager::IsStartupInfoAvailable()) {
             return Json("none");
         }
         return Json(StartupInfoManager::GetStartupInfo() != nullptr ? "held" : "empty");
     }},
});

}  // namespace
}  // namespace vallundo
