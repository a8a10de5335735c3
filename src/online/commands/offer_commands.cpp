#include "online/commands/offer_commands.h"

#include "core/text/date_util.h"
#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

BackendCommand& DateSlot() {
    static BackendCommand slot(
        "CmdGetServerDate.GetDate",
        ReplyForm{.begin = "[date]", .end = "[/date]", .knowsErrors = false, .longParseText = false});
    return slot;
}

constexpr ReplyForm OFFER_FORM{.begin = "[do]", .end = "[/do]", .base64 = true};

BackendCommand& OfferSlot() {
    static BackendCommand slot("CmdGetOfferDO", OFFER_FORM);
    return slot;
}

BackendCommand& OfferByDateSlot() {
    static BackendCommand slot("CmdGetOfferByDateDO", OFFER_FORM);
    return slot;
}

const StateReset RESET([] {
    DateSlot().Reset();
    OfferSlot().Reset();
    OfferByDateSlot().Reset();
});

}  // namespace

void CmdGetServerDate::GetDate(CorvaluneRes cbfn) {
    DateSlot().Send({{"op", "gd"}}, std::move(cbfn));
}

void CmdGetServerDate::Update() {
    DateSlot().Update();
}

void CmdGetOfferDO::GetOffer(const std::string& token, CorvaluneRes cbfn) {
    OfferSlot().Send({{"op", "do"}, {"tk", token}}, std::move(cbfn));
}

void CmdGetOfferDO::Update() {
    OfferSlot().Update();
}

void CmdGetOfferByDateDO::GetOfferByDate(const std::string& token, DateTime date, CorvaluneRes cbfn) {
    OfferByDateSlot().SendSigned("dobd", token, {BackendFields::B64(DateUtil::ConvertToString(date))}, std::move(cbfn));
}

void CmdGetOfferByDateDO::Update() {
    OfferByDateSlot().Update();
}

}  // namespace vallundo
