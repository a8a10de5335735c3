#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/xml.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3DButton;
class GUI3DObject;
class GUI3DText;
class GUI3DTransition;
class MissionGUI;
class Renderer;

/// One loading hint, with the level of player it is meant for and its picture.
struct HintInfo {
    std::string Text;
    int Level = 0;
    std::string PictureGroup;
    std::string PictureName;

    Status Read(const XmlElement& element);
};

/// The loading hints of the language, by level.
class HintsManager {
public:
    static HintsManager& Instance();
    /// Reads the list again, for another language or for tests.
    void Load();

    /// From the lowest level at or above the asked one; past every level, any hint.
    std::shared_ptr<const HintInfo> GetRandomHint(int level) const;
    /// id -1 draws at random.
    std::shared_ptr<const HintInfo> GetHintByLevel(int level, int id) const;
    std::shared_ptr<const HintInfo> GetHintById(int id) const;
    int HintCount() const { return static_cast<int>(hints.size()); }

private:
    std::vector<std::shared_ptr<HintInfo>> hints;
    /// Levels in the order of their first hint.
    std::vector<std::pair<int, std::vector<std::shared_ptr<HintInfo>>>> hintsPerLevel;
    int maxLevel = 0;
};

/// The hint panel of a loading screen.
class Hints final : public Component {
public:
    int id = 0;
    bool OverrideHint = true;
    int ForceShowLevel = -1;
    int ForceShowId = -1;
    Ref<GUI3DObject> Icon;
    std::vector<std::string> AverageExcludeScenes;
    std::vector<std::string> GoodExcludeScenes;
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;
    bool ShowHints() const { return true; }
    /// The next hint of the list.
    void Refresh();

private:
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void Show(const std::shared_ptr<const HintInfo>& shown);

    std::shared_ptr<const HintInfo> hint;
    int testId = 0;
};

/// A spinner that steps Rotation degrees every Timer seconds.
class LoadingIndicator final : public Component {
public:
    float Timer = 0.05f;
    float Rotation = 22.5f;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void Tick() override;

    Quat localRotation;
    Quat rot;
    float timer = 0.0f;
};

/// Steps its hints panel through the file, one hint a release.
class HintsDebugButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    Ref<Hints> Hint;

    void Describe(Fields& fields) override;

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// The player's level with its stars, on the bar that holds as many stars as the level asks, and the missions.
class LevelStatus final : public Component {
public:
    struct LevelBar {
        Ref<GUI3DTransition> LevelBarPanel;
        Ref<GUI3DTransition> LevelTextPanel;
        std::vector<Ref<GUI3DObject>> Stars;
        std::vector<Ref<GUI3DObject>> DisabledStars;
        Ref<GUI3DText> Level;

        void Describe(Fields& fields);
    };

    std::vector<Ref<MissionGUI>> Missions;
    std::vector<LevelBar> LevelBars;

    void Describe(Fields& fields) override;
    /// The bar in use; -1 before the first refresh, or when no bar fits.
    int CurrentLevelBar() const { return currentLevelBar; }

private:
    void OnActivated() override;
    void Tick() override;
    void Refresh();

    int currentLevelBar = -1;
    bool firstUpdate = false;
};

/// The active missions, drawn once a showing.
class LoadingMissionsGUI final : public Component {
public:
    std::vector<Ref<MissionGUI>> Missions;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    bool firstUpdate = false;
};

/// A face that blinks now and then: open eyes for a random while, closed eyes for a moment.
class EyesBlinking final : public Component {
public:
    float OpenEyesMinTimer = 0.5f;
    float OpenEyesMaxTimer = 2.0f;
    float ClosedEyesTimer = 0.1f;
    Ref<Renderer> OpenEyes;
    Ref<Renderer> ClosedEyes;

    void Describe(Fields& fields) override;
    bool EyesOpen() const { return openedState; }

private:
    void OnCreated() override;
    void Tick() override;
    void ShowEyes(bool open);

    float timeToBlink = 0.0f;
    bool openedState = true;
    RandomSource blinks{0xB1};
};

/// Moves on to another scene as soon as its own scene has begun.
class LoadScene final : public Component {
public:
    std::string sceneToLoad = "Startup";

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
};

}  // namespace vallundo
