#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace vallundo {

class GUI3DObject;
class GUI3DProgressBar;
class GUI3DText;
class GUI3DTransition;
class Mission;

/// One mission drawn: its name, its icon on a background of its difficulty, a bar and "3/10" of its progress, a
/// completed mark and a tag mark. Bound with UpdateMission; it redraws only what changed.
class MissionGUI : public Component {
public:
    static constexpr std::string_view ICON_BACKGROUND_EASY_SKIN = "Background_Easy";
    static constexpr std::string_view ICON_BACKGROUND_NORMAL_SKIN = "Background_Normal";
    static constexpr std::string_view ICON_BACKGROUND_HARD_SKIN = "Background_Hard";
    static constexpr std::string_view ICON_BACKGROUND_HARD_NIGHTMARE = "Background_Nightmare";

    Ref<GUI3DObject> Icon;
    Ref<GUI3DObject> IconBackground;  ///< Optional.
    Ref<GUI3DText> missionDescriptionText;
    Ref<GUI3DText> progressText;
    Ref<GUI3DProgressBar> progressBar;
    Ref<GUI3DObject> missionCompleteIcon;
    Ref<GUI3DTransition> missionCompleteIconTransition;  ///< Optional; animates the completed mark.
    Ref<GUI3DObject> taggedMissionIcon;                  ///< Optional.

    void Describe(Fields& fields) override;

    /// Null unbinds and hides everything.
    void UpdateMission(Mission* mission);
    void UpdateName();
    void UpdateIcon();
    void UpdateTaggedMissionIcon();
    void UpdateProgress();
    /// Shows an icon at the size of its picture, in that skin of "Mission_Icons" when there is one; the skin is
    /// put on again even when unchanged, so that an authored size gives way.
    static void ShowInSkinSize(GUI3DObject& element, std::string_view skin);
    Mission* CurrentMission() const { return currentMission; }

protected:
    void OnCreated() override;
    void Tick() override;
    void ShowCompletedMark(bool completed);
    /// Hides the name, progress text, bar, icon and completed mark; the background and the tag mark are left.
    void HideMission();

    Mission* currentMission = nullptr;
    int lastProgress = -1;
    int lastDifficulty = -1;
    int lastIteration = -1;
};

/// Keeps one MissionGUI on one of the three active slots, on the pause and mission screens.
class MissionActiveGUI final : public MissionGUI {
public:
    int activeMissionIndex = 0;

    void Describe(Fields& fields) override;

private:
    void Tick() override;
};

/// The HUD's banner that announces missions as they progress or complete during a run, one at a time.
class MissionInGameGUI final : public MissionGUI {
public:
    Ref<GUI3DTransition> transition;  ///< Brings the banner in; its own timer takes it out again.

    void Describe(Fields& fields) override;

    void EnqueueMission(Mission& mission);
    void ShowNextMissionInQueue();
    void Show();
    bool IsShowing() const;
    const std::vector<Mission*>& Queue() const { return missionsQueue; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Subscribe();
    void OnDestroyed() override;
    void Tick() override;
    void OnMissionProgress(Mission& mission);
    void OnMissionCompleted(Mission& mission, bool isSkip);

    std::vector<Mission*> missionsQueue;
};

}  // namespace vallundo
