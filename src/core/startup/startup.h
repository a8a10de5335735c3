#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace vallundo {

/// The entry scene. On Android it takes over the previous build's save game, once; then it loads "Startup".
class StartupAndroid final : public Component {
public:
    /// The text of the last "GameData_" entry in the previous build's preference file; empty when there is none.
    static std::string ReadPreviousSave();

private:
    void OnCreated() override;
};

/// Sets the program up and loads the player's settings.
class Startup final : public Component {
private:
    void OnCreated() override;
};

}  // namespace vallundo
