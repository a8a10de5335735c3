/*
 * Passes one date request at a time to CmdGetServerDate and turns its text into a DateTime for the
 * stored callback, with Tick polling the command while waitingServerDate is set.
 */
#include "online/offers/server_date.h"

#include <utility>

#include "engine/base/log.h"
#include "online/commands/offer_commands.h"
#include "online/daily_offer_info.h"

namespace vallundo {

REGISTER_COMPONENT(ServerDate);

void ServerDate::Initialize() {
    KeepAcrossLoads(Object());
}

void ServerDate::GetServerDate(ServerDateBackEndRes onGetServerDate) {
    ServerDate* self = IsAvailable() ? Instance() : nullptr;
    if (self == nullptr) {
        Log::Warning("ServerDate. There is no instance to ask the date.");
        onGetServerDate(DateTime::Min());
        return;
    }
    self->cb = std::move(onGetServerDate);
    self->waitingServerDate = true;
    CmdGetServerDate::GetDate({self, &ServerDate::OnDate});
}

void ServerDate::Tick() {
    if (waitingServerDate) {
        CmdGetServerDate::Update();
    }
}

void ServerDate::OnDate(bool result, const std::string& text) {
    // A failed request and a text that is not a day both become the minimum date.
    const DateTime date = result ? DailyOfferInfo::ParseDay(text).value_or(DateTime::Min()) : DateTime::Min();
    // Taken out first, so that cb is set afterwards only if the callback asked again.
    const ServerDateBackEndRes answer = std::exchange(cb, nullptr);
    answer(date);
    // A callback that asked again is waiting anew.
    waitingServerDate = static_cast<bool>(cb);
}

}  // namespace vallundo
