// A developer form that reads, writes and removes any user's cloud record through WebDataStore, with no throttle and
// no look-up of the user name. It shows with --developer.

#include "engine/render/overlay.h"
#include "online/data_store/web_data_store.h"
#include "online/online_form.h"

namespace vallundo {

class WebDataStoreTester final : public OnlineForm {
public:
    WebDataStoreTester() : OnlineForm(310.0f, 0.0f) {}

    void DrawDebugOverlay() override {
        BeginBox(SIZE, "Web Data Store");
        Overlay::Label(Overlay::NextRow(), "Username");
        Overlay::TextField(Overlay::NextRow(), username);
        Overlay::Label(Overlay::NextRow(), "Data");
        Overlay::TextField(Overlay::NextRow(), data);
        DrawButtons();
        EndBox();
    }

private:
    static constexpr Vec2 SIZE{300.0f, 380.0f};
    static constexpr float BUTTON_HEIGHT = 60.0f;

    void DrawButtons() {
        // Looked up again on each draw. Without a store the buttons are still drawn, because
        // Button is evaluated before the null check, but a press does nothing.
        WebDataStore* store = WebDataStore::IsAvailable() ? WebDataStore::Instance() : nullptr;
        if (Overlay::Button(Overlay::NextRow(BUTTON_HEIGHT), "Read Data") && store != nullptr) {
            // Comes before the request, as the store can refuse inside the call, and
            // FinishOperation has to run after StartOperation.
            StartOperation();
            // Old text is dropped so that it can't be mistaken for the record about to arrive.
            data.clear();
            store->ReadData(username, {this, &WebDataStoreTester::OnRead});
        }
        if (Overlay::Button(Overlay::NextRow(BUTTON_HEIGHT), "Write Data") && store != nullptr) {
            StartOperation();
            store->WriteData(username, data, {this, &WebDataStoreTester::OnWrite});
        }
        if (Overlay::Button(Overlay::NextRow(BUTTON_HEIGHT), "Remove All Data") && store != nullptr) {
            StartOperation();
            store->RemoveData(username, {this, &WebDataStoreTester::OnRemove});
        }
    }

    void OnRead(bool result, const std::string& text) {
        FinishOperation();
        // The input field doubles as the output, so a record that was read can be edited and
        // written back. An empty field after a read means an empty answer, not a failure.
        data = result ? text : "<error>";
    }

    void OnWrite(bool result, const std::string& /*text*/) {
        FinishOperation();
        if (!result) {
            data = "<error>";
        }
    }

    // Either outcome just ends the operation; the data field keeps its text.
    void OnRemove(bool /*result*/, const std::string& /*text*/) { FinishOperation(); }

    std::string username;
    std::string data;
};

REGISTER_COMPONENT(WebDataStoreTester);

}  // namespace vallundo
