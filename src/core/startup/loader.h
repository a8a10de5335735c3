#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

struct SceneLoad;

/// Makes every scene switch after start-up: fades a loading scene in, drops the old scene's event listeners, loads the
/// target in the background and fades that in. It outlasts the scenes.
class Loader final : public Component {
public:
    static constexpr std::string_view MAIN_MENU = "MainMenu";
    static constexpr std::string_view IN_GAME = "InGame";

    /// Ignored when there is no loader.
    static void LoadLevel(std::string_view level);

    /// The target that is being loaded or was loaded last, and the one before it. Empty when there is no loader.
    static std::string GetLevel();
    static std::string GetLastLevel();
    static std::string_view GetMainMenuLevelName() { return MAIN_MENU; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

    void WaitToFade();
    void OnFadeDone();
    void Arrive();

    std::string load;
    std::string lastLoadedLevel;
    std::shared_ptr<const SceneLoad> oper;
    bool loading = false;
    bool fading = false;
    /// Ticks spent waiting to fade: a switch lets one frame pass, then fades, and starts the count again.
    int count = 0;
};

namespace SceneUtils {

bool IsCurrentSceneInGame();

}  // namespace SceneUtils

}  // namespace vallundo
