// Forms that ask for the server's date and a day's offer by hand. They show with --developer.

#include <fmt/format.h>

#include "core/text/date_util.h"
#include "engine/base/log.h"
#include "engine/render/overlay.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "online/form_timer.h"
#include "online/offers/daily_offer.h"
#include "online/offers/server_date.h"

namespace vallundo {
namespace {

constexpr float FORM_WIDTH = 300.0f;
constexpr float MARGIN = 10.0f;
constexpr float TITLE = 24.0f;

/// The box and the area inside it.
void BeginForm(float x, float y, float height, std::string_view title) {
    Overlay::Box({x, y, FORM_WIDTH, height}, title);
    Overlay::BeginArea({x + MARGIN, y + TITLE, FORM_WIDTH - 2 * MARGIN, height - TITLE});
}

void EndForm(const FormTimer& timer) {
    Overlay::Label(Overlay::NextRow(), fmt::format("Operation time: {:.2f} seconds", timer.OperationTime()));
    Overlay::EndArea();
    timer.DrawWaiting();
}

}  // namespace

class ServerDateTester final : public Component {
public:
    float boxPosX = 0.0f;
    float boxPosY = 0.0f;

    void Describe(Fields& fields) override {
        Component::Describe(fields);
        fields.Add("boxPosX", boxPosX);
        fields.Add("boxPosY", boxPosY);
    }

    void DrawDebugOverlay() override {
        BeginForm(boxPosX, boxPosY, HEIGHT, "Get Server Date");
        Overlay::Label(Overlay::NextRow(), fmt::format("Server Date: {}", serverDate));
        if (Overlay::Button(Overlay::NextRow(), "Get Server Date")) {
            timer.Start();
            ServerDate::GetServerDate({this, &ServerDateTester::OnDate});
        }
        EndForm(timer);
    }

private:
    static constexpr float HEIGHT = 180.0f;

    void OnDate(DateTime date) {
        timer.Finish();
        serverDate = date == DateTime::Min() ? std::string("<err>")
                                             : fmt::format("{}/{}/{}", date.Day(), date.Month(), date.Year());
    }

    std::string serverDate = "<no value>";
    FormTimer timer;
};

class DailyOfferTester final : public Component {
public:
    float boxPosX = 310.0f;
    float boxPosY = 390.0f;

    void Describe(Fields& fields) override {
        Component::Describe(fields);
        fields.Add("boxPosX", boxPosX);
        fields.Add("boxPosY", boxPosY);
    }

    void DrawDebugOverlay() override {
        BeginForm(boxPosX, boxPosY, HEIGHT, "Get Daily Offer");
        Overlay::Label(Overlay::NextRow(), fmt::format("Item: {}", item));
        Overlay::Label(Overlay::NextRow(), fmt::format("Discount: {}", discount));
        Overlay::Label(Overlay::NextRow(), fmt::format("Offer Len: {}", offerLength));
        if (Overlay::Button(Overlay::NextRow(), "Get Offer")) {
            GetOffer();
        }
        EndForm(timer);
    }

private:
    static constexpr float HEIGHT = 210.0f;

    void GetOffer() {
        item.clear();
        discount.clear();
        offerLength.clear();
        timer.Start();
        const DateTime saturday = DateUtil::GetNextDateOfDayOfWeek(DateTime::Now(), Weekday::Saturday);
        DailyOffer::GetOfferByDate(saturday, {this, &DailyOfferTester::OnOffer});
    }

    void OnOffer(bool result, const DailyOfferInfo& offer) {
        timer.Finish();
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
    FormTimer timer;
};

REGISTER_COMPONENT(ServerDateTester);
REGISTER_COMPONENT(DailyOfferTester);

}  // namespace vallundo
