// Forms that a developer adds to a scene to send player reports by hand. They show with --developer.

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "online/developer/developer_form.h"
#include "online/reports/player_info_manager.h"

namespace vallundo {
namespace {

// Null while there is no manager, so each use is preceded by a test.
PlayerInfoManager* Reports() {
    return PlayerInfoManager::IsAvailable() ? PlayerInfoManager::Instance() : nullptr;
}

// Lets an optional parameter be passed as absent instead of as empty text.
std::optional<std::string> NoneWhenEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

/// Reports the device.
class AddDevInfoTester final : public DeveloperForm {
public:
    void DrawDebugOverlay() override {
        BeginBox(320.0f, 320.0f, "Dev Info");
        Field("Device Id", devId);
        Field("Platform Name", platformName);
        Field("Model Name", modelName);
        Field("SO Version", soVersion);
        // Button comes first in the test so that it is drawn whether or not there is a manager.
        // Without one, a press doesn't even raise the waiting bar.
        if (Button("Add Info") && Reports() != nullptr) {
            // Before the call, so that an answer given inside it would still end the wait.
            StartWaiting();
            Reports()->AddDevInfo(devId, platformName, modelName, soVersion, {this, &AddDevInfoTester::OnAnswer});
        }
        EndBox();
        DrawWaiting();
    }

private:
    void OnAnswer(bool ok, const std::string& error) { Answered(ok, error); }

    // All four texts are sent as typed, empty ones included; the form checks none of them.
    std::string devId;
    std::string platformName;
    std::string modelName;
    std::string soVersion;
};

/// Reports an item bought with skullies, or a pack of bucks.
class PlayerInfoBuyItemTester final : public DeveloperForm {
public:
    void DrawDebugOverlay() override {
        BeginBox(320.0f, 280.0f, "Buy Item and Virtual Currency");
        Field("Dev Id", devId);
        // One field serves both kinds of id, and the button pressed decides how it is used. The
        // price is shared in the same way: 4.99 suits Buy Virtual Currency, while Buy Item wants a
        // whole number.
        Field("Item Id / Virtual Currency Id", itemId);
        Field("Price", price);
        if (Button("Buy Item")) {
            BuyItem();
        }
        if (Button("Buy Virtual Currency")) {
            BuyCurrency();
        }
        EndBox();
        DrawWaiting();
    }

private:
    void BuyItem() {
        const std::optional<int> item = ParseInt(itemId);
        const std::optional<int> skullies = ParseInt(price);
        // The checks stand before StartWaiting, so a refused press leaves no bar behind and the
        // previous result stays in place.
        if (!item || !skullies || Reports() == nullptr) {
            Log::Warning("PlayerInfoBuyItemTester. The item id and the price must be whole numbers.");
            return;
        }
        StartWaiting();
        Reports()->AddItemBuyInfo(devId, *item, *skullies, {this, &PlayerInfoBuyItemTester::OnAnswer});
    }

    void BuyCurrency() {
        const std::optional<int> item = ParseInt(itemId);
        // Read as a float, unlike the price of an item, because a pack's price may have a
        // fraction.
        const std::optional<float> cost = ParseFloat(price);
        if (!item || !cost || Reports() == nullptr) {
            Log::Warning("PlayerInfoBuyItemTester. The id must be a whole number and the price a number.");
            return;
        }
        StartWaiting();
        Reports()->AddVirtualCurrencyBuyInfo(devId, *item, *cost, {this, &PlayerInfoBuyItemTester::OnAnswer});
    }

    // Both kinds of purchase answer here, and the result text doesn't say which one it belongs to.
    void OnAnswer(bool ok, const std::string& error) { Answered(ok, error); }

    std::string devId;
    std::string itemId;
    std::string price;
};

/// Sends a named player variable with up to three values.
class PlayerInfoInsertVarTester final : public DeveloperForm {
public:
    void DrawDebugOverlay() override {
        BeginBox(320.0f, 360.0f, "Insert or Update Variable");
        Field("Dev Id", devId);
        Field("Var Name", varName);
        Field("Param 1", param1);
        Field("Param 2", param2);
        Field("Param 3", param3);
        // Both buttons are drawn before either result is tested. Calling them inside the || would
        // skip the second button on the frame in which the first is pressed.
        const bool insert = Button("Insert Var");
        const bool update = Button("Update Var");
        if ((insert || update) && Reports() != nullptr) {
            StartWaiting();
            const CorvaluneRes answer{this, &PlayerInfoInsertVarTester::OnAnswer};
            if (insert) {
                // The first value is passed even when empty; only the second and third can be
                // absent. With "a" in Param 1 and the others empty, the call gets "a" and two
                // absent values.
                Reports()->InsertVar(devId, varName, param1, NoneWhenEmpty(param2), NoneWhenEmpty(param3), answer);
            } else {
                Reports()->UpdateVar(devId, varName, param1, NoneWhenEmpty(param2), NoneWhenEmpty(param3), answer);
            }
        }
        EndBox();
        DrawWaiting();
    }

private:
    void OnAnswer(bool ok, const std::string& error) { Answered(ok, error); }

    std::string devId;
    std::string varName;
    std::string param1;
    std::string param2;
    std::string param3;
};

/// The social profile's fields. Its button sends nothing: the profile comes from the social login.
class PlayerInfoTester final : public DeveloperForm {
public:
    void DrawDebugOverlay() override {
        BeginBox(320.0f, 460.0f, "Player Info");
        Field("Player Id", playerId);
        Field("Player Name", playerName);
        Field("Player UserName", playerUserName);
        Field("Is Male? (true or false)", isMale);
        Field("Birthdate (DDMMYYYY)", birthdate);
        Field("e-Mail", email);
        Field("Location", location);
        Field("Location Id", locId);
        if (Button("Add Info")) {
            StartWaiting();
        }
        EndBox();
        DrawWaiting();
    }

private:
    // Each field is plain text, the birthdate and the true-or-false one included, and nothing here
    // parses them.
    std::string playerId;
    std::string playerName;
    std::string playerUserName;
    std::string isMale;
    std::string birthdate;
    std::string email;
    std::string location;
    std::string locId;
};

/// Starts and ends a play session.
class PlayerSessionTester final : public DeveloperForm {
public:
    void DrawDebugOverlay() override {
        BeginBox(320.0f, 220.0f, "Player Info");
        Field("Device Id", devId);
        if (Button("Session Start") && Reports() != nullptr) {
            StartWaiting();
            // The answer ends the wait through OnAnswer, which this form uses for the start of a
            // session only.
            Reports()->PlayerSessionStart(devId, {this, &PlayerSessionTester::OnAnswer});
        }
        if (Button("Session End") && Reports() != nullptr) {
            // No answer comes, so the form goes on waiting.
            StartWaiting();
            // Takes no device id, so the field above has no effect on which session ends.
            Reports()->PlayerSessionEnd();
        }
        EndBox();
        DrawWaiting();
    }

private:
    void OnAnswer(bool ok, const std::string& error) { Answered(ok, error); }

    std::string devId;
};

REGISTER_COMPONENT(AddDevInfoTester);
REGISTER_COMPONENT(PlayerInfoBuyItemTester);
REGISTER_COMPONENT(PlayerInfoInsertVarTester);
REGISTER_COMPONENT(PlayerInfoTester);
REGISTER_COMPONENT(PlayerSessionTester);

}  // namespace vallundo
