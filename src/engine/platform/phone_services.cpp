/*
 * Owns the current advertising service and game services; Install destroys the one it replaces, so
 * no reference from Current may outlive it, and null must not be installed.
 */
#include "engine/platform/phone_services.h"

#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

struct Services {
    std::unique_ptr<Advertising> advertising = std::make_unique<Advertising>();
    std::unique_ptr<GameServices> gameServices = std::make_unique<GameServices>();
};

Services services;
// Assigning {} builds both desktop forms anew.
const StateReset RESET([] { services = {}; });

}  // namespace

Advertising& Advertising::Current() {
    return *services.advertising;
}

void Advertising::Install(std::unique_ptr<Advertising> service) {
    services.advertising = std::move(service);
}

GameServices& GameServices::Current() {
    return *services.gameServices;
}

void GameServices::Install(std::unique_ptr<GameServices> service) {
    services.gameServices = std::move(service);
}

}  // namespace vallundo
