#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace vallundo {

/// A developer form that drives the code server by hand: get, list, write and delete. Its four text fields also give
/// the code screen's write button the reward of the codes that it makes. It shows with --developer.
class CheatConsoleServerTest final : public Component {
public:
    std::string testCode = "1234";  ///< The code that "Get Cheat" and "Write Cheat" use.
    std::string itemId = "0";
    std::string itemCount = "1";
    std::string itemUseCount = "1";
    std::string version = "1";

    void Describe(Fields& fields) override;
    void DrawDebugOverlay() override;

    /// The last one made, or null.
    static CheatConsoleServerTest* Instance();

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace vallundo
