// A form that sends the challenges-only start-up query by hand. It shows with --developer.

#include <fmt/format.h>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/platform/data_folder.h"
#include "engine/render/overlay.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "online/form_timer.h"
#include "online/startup/startup_info.h"
#include "online/startup/startup_query.h"

namespace vallundo {

class StartupCommandTester final : public Component {
public:
    float boxPosX = 0.0f;
    float boxPosY = 190.0f;

    void Describe(Fields& fields) override {
        Component::Describe(fields);
        fields.Add("boxPosX", boxPosX);
        fields.Add("boxPosY", boxPosY);
    }

    void DrawDebugOverlay() override {
        Overlay::Box({boxPosX, boxPosY, WIDTH, HEIGHT}, "Send MultiCommand");
        Overlay::BeginArea({boxPosX + MARGIN, boxPosY + TITLE, WIDTH - 2 * MARGIN, HEIGHT - TITLE});
        if (Overlay::Button(Overlay::NextRow(), "Sartup Query")) {
            // The bar stays up once the query has gone out: it says that the form was used.
            timer.Start();
            StartupQuery::SendStartupInfo(DataFolder::DeviceId(), std::string(TEST_PLAYER), LANGUAGE,
                                          StartupQuery::CMD_PIMO_MOBS, &OnStartupQueryRes);
        }
        Overlay::EndArea();
        timer.DrawWaiting();
    }

private:
    static constexpr float WIDTH = 300.0f;
    static constexpr float HEIGHT = 180.0f;
    static constexpr float MARGIN = 10.0f;
    static constexpr float TITLE = 24.0f;
    static constexpr std::string_view TEST_PLAYER = "0000";
    static constexpr std::string_view LANGUAGE = "en";

    static void OnStartupQueryRes(bool result, std::shared_ptr<const StartupInfo> info) {
        // The answer may hold the player's save: only its length goes to the log.
        Log::Info("onStartupQueryRes. res: {} info: {}", StringUtil::ToString(result),
                  info ? StringUtil::Masked(info->json) : std::string("null"));
    }

    FormTimer timer;
};

REGISTER_COMPONENT(StartupCommandTester);

}  // namespace vallundo
