#pragma once

#include "core/save/game_data.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

/// Owns the save game. At start-up it loads it, asks the backend what is new or syncs with the cloud, and then goes on
/// to the main menu; offline none of that waits.
class PlayerAccount final : public Component {
public:
    bool Disable = false;             ///< Skips loading, asking and syncing.
    bool ForceWriteOnServer = false;  ///< Overwrites the cloud copy at start-up.
    bool LoadMainMenu = true;
    int TestSoftCash = 0;  ///< A developer's start amount; 0 leaves the saved one.
    int TestHardCash = 0;

    void Describe(Fields& fields) override;

    static PlayerAccount* Instance();
    /// Never null, also without an account in the scene. EraseAll replaces it.
    static KX_GameData* GameData();

    /// Forgets all progress and every stored preference, here and in the cloud.
    static void EraseAll();

private:
    void OnCreated() override;
    void OnFirstFrame() override;

    void OnStartupInfo(bool answered);
    void OnSync(bool written);
    void OnNewDataArrivedFromBackend();
    void OnSyncNewData(bool written);
};

}  // namespace vallundo
