// The opening film of a normal run: whether a drive shows it, and where it has got to.

#include "drive/introduction_commands.h"

#include <filesystem>
#include <fstream>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/resources/resources.h"
#include "run/introduction_manager.h"

namespace vallundo {
namespace {

namespace fs = std::filesystem;

/// An object that is never switched on, in the place of the film's template.
constexpr std::string_view EMPTY_FILM = R"({"name": "Introduction", "active": false})";

fs::path standIn;

Action ParseFilm(Arguments& arguments) {
    return [on = arguments.Switch()](Driver&) -> Status {
        std::error_code error;
        if (on) {
            fs::remove(standIn, error);
            return Status();
        }
        std::ofstream(standIn) << EMPTY_FILM;
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"film", "on|off: before the first run, give the runs their opening film, or leave it out (the default)",
     ParseFilm},
});

const bool FIELDS_ADDED = AddStateFields({
    // "playing", "ending" while it fades to the run, then "over"; "none" in a run without it.
    {"film",
     [] {
         if (!IntroductionManager::IsAvailable()) {
             return Json("none");
         }
         const IntroductionManager& film = *IntroductionManager::Instance();
         return Json(!film.IsIntroductionActive() ? "over" : film.IsSkipped() ? "ending" : "playing");
     }},
    // The film's two loops: the wind of the fall and Zaruvi's beat.
    {"film_loops",
     [] {
         return Json(SoundManager::IsPlayingFx(SndIdInGame::SND_VEHICLE_BIRD_LOOP) ||
                     SoundManager::IsPlayingFx(SndIdInGame::SND_REAPER_CLOSE));
     }},
});

}  // namespace

void LeaveFilmsOutUnlessAsked(const std::string& folder) {
    std::error_code error;
    fs::create_directories(fs::path(folder) / "Run", error);
    standIn = fs::path(folder) / "Run" / "Introduction.json";
    std::ofstream(standIn) << EMPTY_FILM;
    Resources::AddRoot(folder);
}

}  // namespace vallundo
