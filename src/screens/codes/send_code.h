#pragma once

#include <cstdint>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class CheatConsoleServer;
class CheatConsoleWheel;
class GUI3DButton;
class ItemInfo;

/// The gift-code screen's send button: it reads the four wheels, asks the server for the code's reward and grants it
/// once on this device. Each refused or failed try makes the next one wait a second longer before it asks.
class SendCode final : public Component {
public:
    static constexpr std::string_view SHEET = "CheatConsole";
    static constexpr std::string_view BAD_TEXT = "!BAD_TEXT!";
    static constexpr std::string_view ALREADY_USED_ANSWER = "The cheat code was already used";
    static constexpr std::string_view PREFERENCE_PREFIX = "CHEAT-";  ///< + the code's id: 1 once granted here.

    Ref<CheatConsoleWheel> wheel1;
    Ref<CheatConsoleWheel> wheel2;
    Ref<CheatConsoleWheel> wheel3;
    Ref<CheatConsoleWheel> wheel4;
    Ref<GUI3DButton> button;                     ///< The one on this object when not set.
    Ref<CheatConsoleServer> cheatConsoleServer;  ///< The program's when not set.
    int retryCount = 0;                          ///< Seconds that the next try waits before it asks.
    std::string currentCode;

    void Describe(Fields& fields) override;

    /// The sheet's text, or BAD_TEXT.
    static std::string Text(std::string_view key);

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);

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
