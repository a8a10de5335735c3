// The stand-in backend as a program, for pointing a developer's game at it:
//   vallundo-backend [PORT] [answer|stall|cut|garble|fail|huge|unclosed]
// then {"backendAddress": "<the printed address>"} in a settings file given to the game with --settings.
// It runs until its standard input ends; each line typed there changes the mode.
#include <fmt/format.h>

#include <iostream>
#include <map>
#include <string>

#include "engine/base/text.h"
#include "support/backend_stand_in.h"

namespace {

using Mode = vallundo::BackendStandIn::Mode;

const std::map<std::string, Mode, std::less<>> MODES = {
    {"answer", Mode::Answer}, {"stall", Mode::Stall}, {"cut", Mode::Cut},           {"garble", Mode::Garble},
    {"fail", Mode::Fail},     {"huge", Mode::Huge},   {"unclosed", Mode::Unclosed},
};

bool SetMode(vallundo::BackendStandIn& backend, std::string_view name) {
    const auto mode = MODES.find(name);
    if (mode == MODES.end()) {
        fmt::print(stderr, "No mode '{}'.\n", name);
        return false;
    }
    backend.SetMode(mode->second);
    fmt::print("Mode: {}\n", name);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int port = argc > 1 ? vallundo::ParseInt(argv[1]).value_or(-1) : 0;
    if (port < 0) {
        fmt::print(stderr, "usage: vallundo-backend [PORT] [MODE]\n");
        return 2;
    }
    vallundo::BackendStandIn backend(port);
    if (backend.Address().empty()) {
        fmt::print(stderr, "Port {} cannot be opened.\n", port);
        return 1;
    }
    if (argc > 2 && !SetMode(backend, argv[2])) {
        return 2;
    }
    fmt::print("Listening at {}\n", backend.Address());
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        SetMode(backend, vallundo::Trim(line));
    }
    return 0;
}
