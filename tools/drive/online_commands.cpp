// The commands and fields of the backend's client.

#include <fmt/format.h>

#include "drive/commands.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "online/commands/backend_command.h"
#include "online/startup_info_manager.h"
#include "shop/offers/sales_manager.h"
#if VALLUNDO_DRIVE_STAND_IN
#include "drive/stand_in.h"
#include "support/backend_stand_in.h"
#endif

namespace vallundo {
namespace {

/// Before the first wait, so that the start-up reads it: the kept start-up answer as stored, damaged or not.
Action ParseStartupCache(Arguments& arguments) {
    return [text = arguments.Word()](Driver&) {
        StoredPrefs::SetString(StartupInfoManager::CACHE_KEY, text);
        return Status();
    };
}

/// The day's offer, as the backend sends it, from today on: days, percent off and item id (-1 for all).
Action ParseSale(Arguments& arguments) {
    const int days = static_cast<int>(arguments.Number());
    const int percent = static_cast<int>(arguments.Number());
    const int itemId = static_cast<int>(arguments.Number());
    return [days, percent, itemId](Driver&) -> Status {
        const DateTime today = DateTime::Today();
        const std::string text =
            fmt::format("{:04}{:02}{:02};{};{};{}", today.Year(), today.Month(), today.Day(), days, percent, itemId);
        const std::optional<DailyOfferInfo> offer = DailyOfferInfo::Parse(text);
        if (!offer) {
            return Fail("'{}' is no daily offer.", text);
        }
        SalesManager::Instance()->SetDailyOffer(*offer);
        return Status();
    };
}

Json SaleField() {
    if (!SalesManager::IsAvailable() || !SalesManager::Instance()->CurrentSale()) {
        return Json(0);
    }
    return Json(SalesManager::Instance()->CurrentSale()->discount);
}

#if VALLUNDO_DRIVE_STAND_IN
std::unique_ptr<BackendStandIn> standIn;

const std::map<std::string, BackendStandIn::Mode, std::less<>> MODES = {
    {"answer", BackendStandIn::Mode::Answer},     {"stall", BackendStandIn::Mode::Stall},
    {"cut", BackendStandIn::Mode::Cut},           {"garble", BackendStandIn::Mode::Garble},
    {"fail", BackendStandIn::Mode::Fail},         {"huge", BackendStandIn::Mode::Huge},
    {"unclosed", BackendStandIn::Mode::Unclosed},
};

/// Starts the tests' stand-in backend on loopback and points the game at it; a mode changes how it answers.
Action ParseStandIn(Arguments& arguments) {
    const std::string mode = arguments.OneOf({"answer", "stall", "cut", "garble", "fail", "huge", "unclosed"});
    return [mode](Driver&) -> Status {
        if (standIn == nullptr) {
            standIn = std::make_unique<BackendStandIn>();
            if (standIn->Address().empty()) {
                return Fail("The stand-in backend cannot open a port.");
            }
            Settings::Set(Settings::BACKEND_ADDRESS, standIn->Address());
        }
        standIn->SetMode(MODES.find(mode)->second);
        return Status();
    };
}

Json StandInOperations() {
    if (standIn == nullptr) {
        return Json();
    }
    return Json(fmt::format("{}", fmt::join(standIn->Operations(), ",")));
}
#endif

}  // namespace

#if VALLUNDO_DRIVE_STAND_IN
BackendStandIn* DriveStandIn() {
    return standIn.get();
}
#endif

namespace {

const bool COMMANDS_ADDED = AddCommands({
    {"startupcache", "TEXT: store the kept start-up answer as it stands, before the first wait", ParseStartupCache},
        {"sale", "DAYS PERCENT ITEM: make the day's offer, from today, on one item or on all (-1)", ParseSale},
#if VALLUNDO_DRIVE_STAND_IN
        {"standin", "answer|stall|cut|garble|fail|huge|unclosed: start the stand-in backend and use it, answering so",
         ParseStandIn},
#endif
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
        // The day's sale in percent; 0 without one.
        {"sale", SaleField},
#if VALLUNDO_DRIVE_STAND_IN
        // The operations that the stand-in backend received, in order, joined by ",".
        {"standin_ops", StandInOperations},
#endif
});

}  // namespace
}  // namespace vallundo
