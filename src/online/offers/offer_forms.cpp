// Forms that ask for the server's date and a day's offer by hand. They show with --developer.

#include <fmt/format.h>

#include "core/text/date_util.h"
#include "engine/base/log.h"
#include "engine/render/overlay.h"
#include "engine/scene/scene_object.h"
#include "online/offers/daily_offer.h"
#include "online/offers/server_date.h"
#include "online/online_form.h"

namespace vallundo {

// Shows the server's date as text. The label is redrawn from serverDate, which OnDate changes when
// the answer arrives.
class ServerDateTester final : public OnlineForm {
public:
    ServerDateTester() : OnlineForm(0.0f, 0.0f) {}

    void DrawDebugOverlay() override {
        BeginBox(SIZE, "Get Server Date");
        Overlay::Label(Overlay::NextRow(), fmt::format("Server Date: {}", serverDate));
        if (Overlay::Button(Overlay::NextRow(), "Get Server Date")) {
            // Must come before the request: without a ServerDate instance the answer arrives
            // inside the call, and a later start would leave the form waiting.
            StartOperation();
            ServerDate::GetServerDate({this, &ServerDateTester::OnDate});
        }
        EndBox();
    }

private:
    static constexpr Vec2 SIZE{300.0f, 180.0f};

    void OnDate(DateTime date) {
        FinishOperation();
        // The minimum date is the failure mark; a real one is written day first, so 7 March 2024
        // reads 7/3/2024.
        serverDate = date == DateTime::Min() ? std::string("<err>")
                                             : fmt::format("{}/{}/{}", date.Day(), date.Month(), date.Year());
    }

    std::string serverDate = "<no value>";
};

// Asks for the offer of a coming Saturday, which exercises the by-date request, and shows its
// three numbers.
class DailyOfferTester final : public OnlineForm {
public:
    // With its 300 by 210 size the box spans 310 to 610 across and 390 to 600 down, clear of the
    // date form at the top left.
    DailyOfferTester() : OnlineForm(310.0f, 390.0f) {}

    void DrawDebugOverlay() override {
        BeginBox(SIZE, "Get Daily Offer");
        Overlay::Label(Overlay::NextRow(), fmt::format("Item: {}", item));
        Overlay::Label(Overlay::NextRow(), fmt::format("Discount: {}", discount));
        Overlay::Label(Overlay::NextRow(), fmt::format("Offer Len: {}", offerLength));
        if (Overlay::Button(Overlay::NextRow(), "Get Offer")) {
            GetOffer();
        }
        EndBox();
    }

private:
    static constexpr Vec2 SIZE{300.0f, 210.0f};

    void GetOffer() {
        // Blanks the previous result, since a failure writes only the item row and the other two
        // would otherwise still show old numbers.
        item.clear();
        discount.clear();
        offerLength.clear();
        // Started first for the same reason as in the date form: DailyOffer can refuse within the
        // call.
        StartOperation();
        const DateTime saturday = DateUtil::GetNextDateOfDayOfWeek(DateTime::Now(), Weekday::Saturday);
        DailyOffer::GetOfferByDate(saturday, {this, &DailyOfferTester::OnOffer});
    }

    void OnOffer(bool result, const DailyOfferInfo& offer) {
        FinishOperation();
        if (!result) {
            item = "<err>";
            return;
        }
        item = std::to_string(offer.itemId);
        discount = std::to_string(offer.discount);
        offerLength = std::to_string(offer.offerLength);
        Log::Info("item: {} offerLen: {} discount: {}", offer.itemId, offer.offerLength, offer.discount);
    }

    std::string item;
    std::string discount;
    std::string offerLength;
};

REGISTER_COMPONENT(ServerDateTester);
REGISTER_COMPONENT(DailyOfferTester);

}  // namespace vallundo
