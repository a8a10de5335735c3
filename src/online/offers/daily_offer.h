#pragma once

#include "core/singleton.h"
#include "online/daily_offer_info.h"

namespace vallundo {

/// Success and the offer; on failure the empty offer.
using DailyOfferBackEndRes = Handler<bool, const DailyOfferInfo&>;

/// Asks the backend for the daily discount offer, the current one or that of a given day, after a fresh token.
class DailyOffer final : public ComponentSingleton<DailyOffer> {
public:
    enum class CurCmd { NONE, GET_TOKEN, GET_OFFER, GET_OFFER_BY_DATE };

    /// A request made while another runs takes it over: the later caller is answered, the earlier one hears false at
    /// once.
    static void GetOffer(DailyOfferBackEndRes ber);
    static void GetOfferByDate(DateTime date, DailyOfferBackEndRes ber);
    /// False while another feature holds the shared token command.
    static bool CanQueryOffer();

    CurCmd Current() const { return curCmd; }

private:
    enum class NextCmd { GET_OFFER, GET_OFFER_BY_DATE };

    void Initialize() override;
    void Tick() override;

    static void Start(NextCmd next, DateTime date, DailyOfferBackEndRes ber);
    void TakeOver(NextCmd next, DateTime date, DailyOfferBackEndRes ber);
    void GetToken();
    void OnToken(bool result, const std::string& text);
    void OnOffer(bool result, const std::string& text);
    /// Idle again, then the callback.
    void Answer(bool result, const DailyOfferInfo& offer);

    CurCmd curCmd = CurCmd::NONE;
    NextCmd nextCmd = NextCmd::GET_OFFER;
    std::string token;
    DateTime queryDate;
    DailyOfferBackEndRes cb;
};

}  // namespace vallundo
