// The program's sudden end, as a kill or a power cut brings it: at a chosen frame, or at a chosen change of a file,
// with nothing flushed, closed or saved on the way out. What the next start finds tells what the disk held.

#include <csignal>

#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/platform/files.h"

namespace vallundo {
namespace {

/// What is left before the end: frames, or changes of files.
int framesLeft = 0;
int changesLeft = 0;

void BeforeFrame() {
    if (framesLeft-- == 0) {
        std::raise(SIGKILL);
    }
}

void BeforeFileChange() {
    if (--changesLeft == 0) {
        std::raise(SIGKILL);
    }
}

Action ParseKillGame(Arguments& arguments) {
    const bool atFrame = arguments.OneOf({"frames", "file-change"}) == "frames";
    const int count = arguments.Integer();
    if (count < (atFrame ? 0 : 1)) {
        arguments.Reject(Fail("{} is too few", count));
    }
    return [atFrame, count](Driver& driver) {
        if (atFrame) {
            if (count == 0) {
                std::raise(SIGKILL);
            }
            framesLeft = count;
            driver.BeforeFrame.Add(&BeforeFrame);
        } else {
            changesLeft = count;
            SetBeforeFileChange(&BeforeFileChange);
        }
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"kill-game",
     "frames N|file-change N: kill the program once N more frames have run (0: now), or just before the Nth change "
     "of a file from now (making, writing, syncing, renaming or clearing a draft)",
     ParseKillGame},
});

}  // namespace
}  // namespace vallundo
