// A developer form that reads, writes and removes any user's cloud record through WebDataStore, with no throttle and
// no look-up of the user name. It shows with --developer.

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/render/overlay.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "online/data_store/web_data_store.h"

namespace vallundo {
namespace {

constexpr float BOX_WIDTH = 300.0f;
constexpr float BOX_HEIGHT = 380.0f;
constexpr float BUTTON_WIDTH = 280.0f;
constexpr float BUTTON_HEIGHT = 60.0f;
constexpr float WAITING_HEIGHT = 22.0f;
constexpr float WAITING_ABOVE_BOTTOM = 32.0f;

}  // namespace

class WebDataStoreTester final : public Component {
public:
    float boxPosX = 310.0f;
    float boxPosY = 0.0f;

    void Describe(Fields& fields) override {
        Component::Describe(fields);
        fields.Add("boxPosX", boxPosX);
        fields.Add("boxPosY", boxPosY);
    }

    void DrawDebugOverlay() override {
        Overlay::BeginArea({boxPosX, boxPosY, BOX_WIDTH, BOX_HEIGHT});
        Overlay::Box({0.0f, 0.0f, BOX_WIDTH, BOX_HEIGHT}, "Web Data Store");
        Overlay::NextRow();
        Overlay::Label(Overlay::NextRow(), "Username");
        Overlay::TextField(Overlay::NextRow(), username);
        Overlay::Label(Overlay::NextRow(), "Data");
        Overlay::TextField(Overlay::NextRow(), data);
        Overlay::Label(Overlay::NextRow(), fmt::format("Operation time: {:.2f} seconds", operationTime));
        DrawButtons();
        Overlay::EndArea();
        if (waiting) {
            const float width = static_cast<float>(Screen::Width());
            const float top = static_cast<float>(Screen::Height()) - WAITING_ABOVE_BOTTOM - WAITING_HEIGHT;
            Overlay::Box({0.0f, top, width, WAITING_HEIGHT}, "Waiting...");
        }
    }

private:
    void DrawButtons() {
        WebDataStore* store = WebDataStore::IsAvailable() ? WebDataStore::Instance() : nullptr;
        if (RowButton("Read Data") && store != nullptr) {
            Begin();
            data.clear();
            store->ReadData(username, {this, &WebDataStoreTester::OnRead});
        }
        if (RowButton("Write Data") && store != nullptr) {
            Begin();
            store->WriteData(username, data, {this, &WebDataStoreTester::OnWrite});
        }
        if (RowButton("Remove All Data") && store != nullptr) {
            Begin();
            store->RemoveData(username, {this, &WebDataStoreTester::OnRemove});
        }
    }

    static bool RowButton(std::string_view text) {
        const Rect row = Overlay::NextRow(BUTTON_HEIGHT);
        return Overlay::Button({row.x, row.y, BUTTON_WIDTH, BUTTON_HEIGHT}, text);
    }

    void Begin() {
        startTime = Time::RealTime();
        waiting = true;
    }

    void End() {
        waiting = false;
        operationTime = Time::RealTime() - startTime;
    }

    void OnRead(bool result, const std::string& text) {
        End();
        data = result ? text : "<error>";
    }

    void OnWrite(bool result, const std::string& /*text*/) {
        End();
        if (!result) {
            data = "<error>";
        }
    }

    void OnRemove(bool /*result*/, const std::string& /*text*/) { End(); }

    std::string username;
    std::string data;
    bool waiting = false;
    float startTime = 0.0f;
    float operationTime = 0.0f;
};

REGISTER_COMPONENT(WebDataStoreTester);

}  // namespace vallundo
