#pragma once

#include <cstdint>
#include <string>

#include "screens/codes/cheat_code_button.h"

namespace vallundo {

class ItemInfo;

/// The gift-code screen's send button: it reads the four wheels, asks the server for the code's reward and grants it
/// once on this device. Each refused or failed try makes the next one wait a second longer before it asks.
class SendCode final : public CheatCodeButton {
public:
    static constexpr std::string_view SHEET = "CheatConsole";
    static constexpr std::string_view BAD_TEXT = "!BAD_TEXT!";
    static constexpr std::string_view ALREADY_USED_ANSWER = "The cheat code was already used";
    static constexpr std::string_view PREFERENCE_PREFIX = "CHEAT-";  ///< + the code's id: 1 once granted here.

    int retryCount = 0;  ///< Seconds that the next try waits before it asks.
    std::string currentCode;

    /// The sheet's text, or BAD_TEXT.
    static std::string Text(std::string_view key);

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;

    void getCheat();
    void getCheatRes(bool result, const std::string& resStr, int itemId, int itemCount, std::int64_t cheatId);
    /// Each answers whether it granted anything.
    bool upgradeItem(int id);
    bool buyItem(int id);
    bool buyItemConsumable(int id, int count);

    /// The text for a granted reward, after granting it.
    std::string Grant(ItemInfo& item, int count);
    void Refuse(std::string_view key);
};

}  // namespace vallundo
