#pragma once

#include "engine/scene/component.h"

namespace vallundo {

class GUI3DButton;
class GUI3DText;
class Mission;
class MissionGUI;
struct GUI3DOnReleaseEvent;
enum class GUI3DPopupResult;

/// The skip button of a mission row: it opens the popup "SkipMission" for its slot's mission. Shown only for a
/// mission that is not done and that is not a shop mission, unless it is the skip mission itself.
class SkipMissionButton final : public Component {
public:
    int MissionIdx = 0;
    Ref<MissionGUI> missionGUI;  ///< The row; a MissionActiveGUI sets the slot.
    Ref<GUI3DButton> button;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
    void OnClose(GUI3DPopupResult result);
    void RefreshVisibility();

    Mission* mission = nullptr;
};

/// The popup "SkipMission": the mission and its price in skullies; confirming pays and completes it.
class SkipMissionPopup final : public Component {
public:
    /// Shop items whose prices are the skip prices: by the mission's difficulty, and for the skip mission itself.
    static constexpr int SKIP_PRICE_ITEMS[] = {206, 207, 208, 209};
    static constexpr int SKIP_MISSION_PRICE_ITEM = 210;

    Ref<MissionGUI> ActiveMissionGUI;  ///< The mission as the popup shows it.
    Ref<GUI3DText> Price;

    void Describe(Fields& fields) override;

    /// 0 is free; a difficulty outside the table keeps `previous`.
    static int SkipPrice(const Mission& mission, int previous);

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnClose(GUI3DPopupResult result);

    Mission* mission = nullptr;
    Ref<MissionGUI> rowGUI;
    Ref<GUI3DButton> skipButton;
    bool drawPending = false;
    int price = 0;
};

}  // namespace vallundo
