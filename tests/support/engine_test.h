#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace vallundo {

/// A fresh engine with no window for each test, on the game's assets and a simulated clock. An error in the log
/// fails the test unless TakeErrors has collected it.
class EngineTest : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    EngineTest();
    /// With `runSceneSeen` false, no player helper has come to life before the test: a lookup of the player logs
    /// that the scene lacks its helper.
    explicit EngineTest(bool runSceneSeen);
    ~EngineTest() override;

    /// As a new start of the program, on the same data folder and at the same date.
    void Restart();
    /// As a start of another install of the program, with a data folder of its own, at the same date.
    void RestartAsAnotherInstall(std::string_view folderName);

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);

    /// Lays a file over the game's assets for this test. The path has its extension.
    void WriteAsset(std::string_view path, std::string_view content);
    /// Instantiates an object written as in a template file.
    SceneObject& Spawn(std::string_view json);

    /// Runs the body in a process of its own, which never comes back into the test, and answers how it ended, as
    /// waitpid tells it. A body that throws exits with 99.
    static int RunInChild(const std::function<int()>& body);
    /// Stops the services and leaves the data folder and its files readable by anyone and written by no one but
    /// root. A child that has given up root with DropRoot then finds the folder as a player would.
    void LockDataFolder();
    void UnlockDataFolder();
    /// Makes the process nobody when it is root, whom no folder refuses. False when that fails.
    static bool DropRoot();

    /// The errors logged since the last call, one a line.
    std::string TakeErrors();
    const std::string& LoggedWarnings() const { return warnings; }
    /// Every line of every level.
    const std::string& LoggedText() const { return everything; }

    /// New for each test and removed at the end.
    const std::filesystem::path& TempFolder() const { return tempFolder; }
    /// The player's data folder, inside the temporary one.
    const std::filesystem::path& DataPath() const { return dataFolder; }

private:
    void StartServices();
    void StandInForTheRunScene();

    std::filesystem::path tempFolder;
    std::filesystem::path dataFolder;
    std::string errors;
    std::string warnings;
    std::string everything;
    int spawnCount = 0;
};

}  // namespace vallundo
