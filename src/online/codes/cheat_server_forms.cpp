// Forms that drive the code server by hand. They show with --developer.

#include "online/codes/cheat_server_forms.h"

#include <fmt/format.h>

#include <array>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/overlay.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "online/cheat_console_server.h"
#include "online/online_form.h"

namespace vallundo {
namespace {

constexpr float FIELDS_TOP = 440.0f;
// One left edge for each typed field, in the order of the texts array in DrawDebugOverlay. The
// loop there counts by this array, so the two must keep the same length.
constexpr std::array<float, 4> FIELD_LEFTS = {230.0f, 370.0f, 510.0f, 680.0f};
constexpr Vec2 FIELD_SIZE{80.0f, 22.0f};
constexpr int TEST_USE_COUNT = 5;
constexpr Rect BUTTONS_AREA{10.0f, 10.0f, 200.0f, 120.0f};

// The form that Instance() hands out: the latest one created, until that one is destroyed.
Ref<CheatConsoleServerTest> instance;

// Gives null while there is no server, so callers check the result before they send.
CheatConsoleServer* Server() {
    return CheatConsoleServer::IsAvailable() ? CheatConsoleServer::Instance() : nullptr;
}

/// The whole text as an int, or 0 after logging that it is none.
int FieldNumber(std::string_view name, std::string_view text) {
    const std::optional<int> number = ParseInt(text);
    if (!number) {
        Log::Warning("{} is not a number: {}", name, text);
    }
    // A bad number does not hold the write back. If the item count is typed as "12x", a warning is
    // logged and 0 is sent.
    return number.value_or(0);
}

void LogLines(bool result, const std::string& resStr, const std::vector<std::string>& cheats) {
    // On failure resStr holds the error text and the list is not looked at.
    if (!result) {
        Log::Info("ListCheats returned the error: {}", resStr);
        return;
    }
    for (std::size_t line = 0; line < cheats.size(); ++line) {
        Log::Info("line: {} val: {}", line, cheats[line]);
    }
}

void LogResult(bool result, const std::string& resStr) {
    Log::Info("res: {} resStr: {}", StringUtil::ToString(result), resStr);
}

}  // namespace

REGISTER_COMPONENT(CheatConsoleServerTest);

void CheatConsoleServerTest::Describe(Fields& fields) {
    Component::Describe(fields);
    // Only the test code is added here. The four reward texts start from their defaults and are
    // edited in the overlay.
    fields.Add("testCode", testCode);
}

CheatConsoleServerTest* CheatConsoleServerTest::Instance() {
    return instance.Get();
}

void CheatConsoleServerTest::OnCreated() {
    instance = this;
}

void CheatConsoleServerTest::OnDestroyed() {
    // A form that has been replaced must not clear its successor. If A is created, then B, and A
    // is destroyed last, the instance still points to B.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void CheatConsoleServerTest::DrawDebugOverlay() {
    CheatConsoleServer* server = Server();
    Overlay::BeginArea(BUTTONS_AREA);
    // The button stands on the left of the && so that it is drawn and takes its row even without a
    // server. With the null check first, the rows below would move up.
    if (Overlay::Button(Overlay::NextRow(), "Get Cheat") && server != nullptr) {
        // The lambda captures nothing, so the answer does not depend on this form still being
        // there when it comes.
        server->GetCheat(testCode, [](bool result, const std::string& resStr, int id, int count, std::int64_t cheatId) {
            Log::Info("res: {} resStr: {} itemId: {} itemCount: {} cheatId: {}", StringUtil::ToString(result), resStr,
                      id, count, cheatId);
        });
    }
    if (Overlay::Button(Overlay::NextRow(), "List Cheats") && server != nullptr) {
        server->ListCheats(&LogLines);
    }
    if (Overlay::Button(Overlay::NextRow(), "Write Cheat") && server != nullptr) {
        // Writes fixed values: item 0, count 1, TEST_USE_COUNT uses and version 1. The four typed
        // fields play no part in it.
        server->WriteCheat(testCode, 0, 1, TEST_USE_COUNT, 1, &LogResult);
    }
    if (Overlay::Button(Overlay::NextRow(), "Delete All") && server != nullptr) {
        server->DeleteAllCheats(&LogResult);
    }
    Overlay::EndArea();
    // Pointers to the members let one loop draw the four fields and edit the texts in place.
    std::string* texts[] = {&itemId, &itemCount, &itemUseCount, &version};
    for (std::size_t field = 0; field < FIELD_LEFTS.size(); ++field) {
        Overlay::TextField({FIELD_LEFTS[field], FIELDS_TOP, FIELD_SIZE.x, FIELD_SIZE.y}, *texts[field]);
    }
}

/// A form for one code at a time: read its reward, or write it with the typed reward.
class CheatServerTester final : public OnlineForm {
public:
    CheatServerTester() : OnlineForm(620.0f, 0.0f) {}

    void DrawDebugOverlay() override {
        BeginBox(SIZE, "Cheat Server");
        LabelledField("Cheat Code", cheatCode);
        LabelledField("Item Id", itemId);
        LabelledField("Item Count", itemCount);
        LabelledField("Item Use Count", itemUseCount);
        LabelledField("Version", version);
        Overlay::Label(Overlay::NextRow(), fmt::format("Cheat Id: {}", cheatId));
        Overlay::Label(Overlay::NextRow(), fmt::format("Result: {}", result));
        EndBox();
        // The buttons below the operation time, in an area of their own at the same place in the box.
        BeginRows(boxPosX + BUTTONS_INDENT, boxPosY + BUTTONS_TOP, SIZE.x - 2 * BUTTONS_INDENT, BUTTONS_HEIGHT);
        if (Overlay::Button(Overlay::NextRow(BUTTON_HEIGHT), "Read Cheat")) {
            ReadCheat();
        }
        if (Overlay::Button(Overlay::NextRow(BUTTON_HEIGHT), "Write Cheat")) {
            WriteCheat();
        }
        Overlay::EndArea();
    }

private:
    static constexpr Vec2 SIZE{300.0f, 420.0f};
    static constexpr float BUTTON_HEIGHT = 60.0f;
    static constexpr float BUTTONS_INDENT = 10.0f;
    static constexpr float BUTTONS_TOP = 276.0f;  ///< Below the rows, from the top of the box.
    // Two rows of BUTTON_HEIGHT take 120 of the 136, which leaves 16 for gaps. The area ends at
    // 276 + 136 = 412, inside the box's height of 420, so a taller button or a third one needs a
    // larger box.
    static constexpr float BUTTONS_HEIGHT = 136.0f;
    static constexpr float LABEL_SHARE = 0.45f;  ///< Of a row's width.

    /// The label on the left of the row, the field on the right.
    static void LabelledField(std::string_view label, std::string& text) {
        const Rect row = Overlay::NextRow();
        // The field takes what the label leaves: in a row 200 wide the label gets 90 and the field
        // 110.
        const float labelWidth = row.width * LABEL_SHARE;
        Overlay::Label({row.x, row.y, labelWidth, row.height}, label);
        Overlay::TextField({row.x + labelWidth, row.y, row.width - labelWidth, row.height}, text);
    }

    void ReadCheat() {
        CheatConsoleServer* server = Server();
        // The reward is emptied before the server is looked up, so that the values of an earlier
        // code do not stand beside the new one, even if nothing can be sent or the read fails.
        itemId.clear();
        itemCount.clear();
        itemUseCount.clear();
        version.clear();
        result.clear();
        if (server == nullptr) {
            return;
        }
        StartOperation();
        server->GetCheat(cheatCode, {this, &CheatServerTester::OnRead});
    }

    void OnRead(bool ok, const std::string& resStr, int answeredItem, int answeredCount, std::int64_t answeredId) {
        FinishOperation();
        if (!ok) {
            result = "Error - " + resStr;
            return;
        }
        // The answer carries the item, its count and the id, but no use count or version. Those
        // two stay empty after a read and have to be typed before the code is written again.
        itemId = std::to_string(answeredItem);
        itemCount = std::to_string(answeredCount);
        cheatId = std::to_string(answeredId);
        result = "Ok";
    }

    void WriteCheat() {
        CheatConsoleServer* server = Server();
        // Only the result is cleared. The reward fields are the input of this operation and are
        // read below.
        result.clear();
        if (server == nullptr) {
            return;
        }
        StartOperation();
        // The typed texts are turned into numbers at this moment, so edits made while the write is
        // running do not change it.
        server->WriteCheat(cheatCode, FieldNumber("Item Id", itemId), FieldNumber("Item Count", itemCount),
                           FieldNumber("Item Use Count", itemUseCount), FieldNumber("Version", version),
                           {this, &CheatServerTester::OnWritten});
    }

    void OnWritten(bool ok, const std::string& resStr) {
        FinishOperation();
        Log::Info("Write Cheat res: {} resStr: {}", StringUtil::ToString(ok), resStr);
        // The form shows resStr only for a failure. The text of a success is found in the log line
        // above.
        result = ok ? std::string("Ok") : "Error - " + resStr;
    }

    std::string cheatCode;
    std::string itemId;
    std::string itemCount;
    std::string itemUseCount;
    std::string version;
    std::string cheatId;
    std::string result;
};

REGISTER_COMPONENT(CheatServerTester);

}  // namespace vallundo
