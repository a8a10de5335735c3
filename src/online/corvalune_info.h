#pragma once

#include <string>

#include "core/singleton.h"

namespace vallundo {

/// Where the backend is and how long it may take. It lives for the whole program, from the start-up scene on.
class CorvaluneInfo final : public ComponentSingleton<CorvaluneInfo> {
public:
    static constexpr const char* RESERR_BEGIN = "[err]";
    static constexpr const char* RESERR_END = "[/err]";
    static constexpr float DEFAULT_TIMEOUT = 10.0f;  ///< Seconds.

    float timeout = DEFAULT_TIMEOUT;  ///< Seconds of real time that every command may wait for its answer.
    bool showDebugMessages = false;   ///< Commands log their requests and answers, secrets masked.
    bool useSandboxEnv = false;       ///< Every request goes to the "sandboxAddress" setting.

    void Describe(Fields& fields) override;

    /// The address that every request is posted to: the "backendAddress" setting, empty when offline. Every build
    /// posts to that one setting: a device takes the Android address and there is no editor, so a choice of
    /// addresses by platform would have nothing to choose.
    std::string GetURL() const;

    /// The instance's time-out, or the default when there is none.
    static float Timeout();
    static bool ShowDebugMessages();

private:
    void Initialize() override;
};

}  // namespace vallundo
