/*
 * Fetches a daily offer in two steps, a token first and then the offer itself. Start hands the
 * request to the single instance, TakeOver records what is wanted, and OnToken picks the offer
 * command from nextCmd. Tick polls the command named by curCmd, so that field must match the step
 * in progress. Both steps end in Answer, which reports to the one callback in cb.
 */
#include "online/offers/daily_offer.h"

#include <utility>

#include "engine/base/log.h"
#include "online/commands/offer_commands.h"
#include "online/commands/startup_commands.h"
#include "online/take_over.h"

namespace vallundo {
namespace {

constexpr float TOKEN_RETRY_SECONDS = 1.0f;

}  // namespace

REGISTER_COMPONENT(DailyOffer);

void DailyOffer::Initialize() {
    KeepAcrossLoads(Object());
}

void DailyOffer::GetOffer(DailyOfferBackEndRes ber) {
    // The minimum date only fills the parameter: OnToken reads queryDate just for
    // GET_OFFER_BY_DATE.
    Start(NextCmd::GET_OFFER, DateTime::Min(), std::move(ber));
}

void DailyOffer::GetOfferByDate(DateTime date, DailyOfferBackEndRes ber) {
    Start(NextCmd::GET_OFFER_BY_DATE, date, std::move(ber));
}

bool DailyOffer::CanQueryOffer() {
    return !CmdGetToken::IsWaiting();
}

void DailyOffer::Start(NextCmd next, DateTime date, DailyOfferBackEndRes ber) {
    DailyOffer* self = IsAvailable() ? Instance() : nullptr;
    if (self == nullptr) {
        Log::Warning("DailyOffer. Cannot ask for the offer now.");
        ber(false, DailyOfferInfo());
        return;
    }
    self->TakeOver(next, date, std::move(ber));
}

void DailyOffer::TakeOver(NextCmd next, DateTime date, DailyOfferBackEndRes ber) {
    // The new callback, kind and date are stored before anything else happens, so a token already
    // on its way serves the new request when OnToken reads them.
    const DailyOfferBackEndRes replaced = std::exchange(cb, std::move(ber));
    nextCmd = next;
    queryDate = date;
    // A step waiting to ask for a token again counts as a token on its way.
    const bool tokenComing = curCmd == CurCmd::GET_TOKEN || IsCallPending({this, &DailyOffer::GetToken});
    TakeOverRequest(curCmd, tokenComing, {this, &DailyOffer::GetToken},
                    [replaced] { replaced(false, DailyOfferInfo()); });
}

void DailyOffer::GetToken() {
    // The token command is shared with other features, so this step comes back later instead of
    // asking while it is in use.
    if (CmdGetToken::IsWaiting()) {
        CallLater(TOKEN_RETRY_SECONDS, {this, &DailyOffer::GetToken});
        return;
    }
    curCmd = CurCmd::GET_TOKEN;
    CmdGetToken::GetToken({this, &DailyOffer::OnToken});
}

void DailyOffer::Tick() {
    switch (curCmd) {
        case CurCmd::NONE:
            return;
        case CurCmd::GET_TOKEN:
            CmdGetToken::Update();
            return;
        case CurCmd::GET_OFFER:
            CmdGetOfferDO::Update();
            return;
        case CurCmd::GET_OFFER_BY_DATE:
            CmdGetOfferByDateDO::Update();
            return;
    }
}

void DailyOffer::OnToken(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    if (!result) {
        Answer(false, DailyOfferInfo());
        return;
    }
    token = text;
    if (nextCmd == NextCmd::GET_OFFER) {
        curCmd = CurCmd::GET_OFFER;
        CmdGetOfferDO::GetOffer(token, {this, &DailyOffer::OnOffer});
    } else {
        curCmd = CurCmd::GET_OFFER_BY_DATE;
        CmdGetOfferByDateDO::GetOfferByDate(token, queryDate, {this, &DailyOffer::OnOffer});
    }
}

void DailyOffer::OnOffer(bool result, const std::string& text) {
    curCmd = CurCmd::NONE;
    // A reply that cannot be parsed counts as a failure, just like a failed request: the caller
    // gets false and an empty offer.
    const std::optional<DailyOfferInfo> offer = result ? DailyOfferInfo::Parse(text) : std::nullopt;
    Answer(offer.has_value(), offer.value_or(DailyOfferInfo()));
}

void DailyOffer::Answer(bool result, const DailyOfferInfo& offer) {
    // Emptied before the call, so a callback that asks for another offer keeps the new callback it
    // has just stored.
    const DailyOfferBackEndRes answer = std::exchange(cb, nullptr);
    if (answer) {
        answer(result, offer);
    }
}

}  // namespace vallundo
