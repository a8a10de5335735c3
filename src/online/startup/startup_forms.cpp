// A form that sends the challenges-only start-up query by hand. It shows with --developer.

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/platform/data_folder.h"
#include "engine/render/overlay.h"
#include "engine/scene/scene_object.h"
#include "online/online_form.h"
#include "online/startup/startup_info.h"
#include "online/startup/startup_query.h"

namespace vallundo {

class StartupCommandTester final : public OnlineForm {
public:
    StartupCommandTester() : OnlineForm(0.0f, 190.0f) {}

    void DrawDebugOverlay() override {
        BeginBox(SIZE, "Send MultiCommand");
        if (Overlay::Button(Overlay::NextRow(), "Sartup Query")) {
            // The bar stays up once the query has gone out: it says that the form was used.
            StartOperation();
            StartupQuery::SendStartupInfo(DataFolder::DeviceId(), std::string(TEST_PLAYER), LANGUAGE,
                                          StartupQuery::CMD_PIMO_MOBS, &OnStartupQueryRes);
        }
        EndBox(false);
    }

private:
    static constexpr Vec2 SIZE{300.0f, 180.0f};
    static constexpr std::string_view TEST_PLAYER = "0000";
    static constexpr std::string_view LANGUAGE = "en";

    static void OnStartupQueryRes(bool result, std::shared_ptr<const StartupInfo> info) {
        // The answer may hold the player's save: only its length goes to the log.
        Log::Info("onStartupQueryRes. res: {} info: {}", StringUtil::ToString(result),
                  info ? StringUtil::Masked(info->json) : std::string("null"));
    }
};

REGISTER_COMPONENT(StartupCommandTester);

}  // namespace vallundo
