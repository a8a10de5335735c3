#pragma once

#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "shop/gui/shop_gui.h"

namespace vallundo {

class GUI3DButton;
class Mission;
struct GUI3DOnReleaseEvent;
enum class GUI3DPopupResult;

/// The tag mark of a mission row: a click explains the mission in the popup "TaggedMission".
class MissionTagButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    int MissionId = 0;  ///< The slot of the row.

    void Describe(Fields& fields) override;

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Makes a tag mark pulse between MIN_SCALE and MAX_SCALE, on GUI time, so it beats on a paused screen too.
class MissionTagIconAnimation final : public Component {
public:
    static constexpr float ANIMATION_SPEED = 1.5f;  ///< Scale units a second.
    static constexpr float MIN_SCALE = 0.75f;
    static constexpr float MAX_SCALE = 1.1f;

private:
    void OnCreated() override;
    void Tick() override;

    Ref<Transform> trans;
    float scale = 1.0f;
    float scaleDirection = 1.0f;
};

/// The popup "TaggedMission": the mission's name and what its tag means. Confirming a shop mission during a run
/// takes the player to the shop's tab where it is done.
class MissionTagPopup final : public Component {
public:
    /// The tab and the item to show for a shop mission; Tab None for no shop at all.
    struct ShopPlace {
        ShopGUI::ShopTab Tab = ShopGUI::ShopTab::None;
        int ItemId = -1;
    };

    static ShopPlace ShopPlaceOf(const Mission& mission);

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnClose(GUI3DPopupResult result);
    void OnShopShown(bool success);

    Mission* mission = nullptr;
    ShopGUI::ShopTab shopTab = ShopGUI::ShopTab::None;
    int shopItemId = -1;
};

}  // namespace vallundo
