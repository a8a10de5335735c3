#pragma once

#include <string>
#include <vector>

#include "core/gui3d_init.h"
#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

class GUI3DText;

/// A tab of a tab control: a button that shows its Content only while it is the active one, with an active look and
/// label colours of its own.
class GUI3DTab : public GUI3DInteractiveObject {
public:
    Ref<GUI3DObject> Content;            ///< Shown only while the tab is active.
    Color ColorSelected = Color::WHITE;  ///< Of the tab's material while active.
    bool ActiveStatusAtStart = false;
    Ref<GUI3DText> Text;
    Ref<GUI3DText> Shadow;
    Color TextColor = Color::WHITE;
    Color ShadowTextColor = Color::BLACK;
    Color TextSelected = Color::WHITE;
    Color ShadowTextSelected = Color::BLACK;
    std::string TabActiveStartTexture;
    std::string TabActiveCenterTexture;
    std::string TabActiveEndTexture;
    Vec2 StartSegActiveTextureOffset;
    Vec2 StartSegActiveTextureAtlasSize;
    Vec2 ActiveCenterTextureOffset;
    Vec2 ActiveCenterTextureAtlasSize;
    Vec2 EndSegActiveTextureOffset;
    Vec2 EndSegActiveTextureAtlasSize;
    HandlerList<const GUI3DOnTabChangeEvent&> TabChangeEvent;

    void Describe(Fields& fields) override;

    bool TabActive() const { return tabActive; }
    /// True raises TabChangeEvent, also on an active tab; then the look follows.
    void SetTabActive(bool active);
    /// Without an event, as the control sets its other tabs.
    void SetInactive();
    void RefreshLook();

    void OnClick(Vec3 position) override;

protected:
    void OnCreated() override;

private:
    GUI3DOnTabChangeEvent onTabChangeEvent{this};
    bool tabActive = false;
    std::vector<Vec2> activeUV;
    std::vector<Vec2> normalUV;
};

/// Groups the tabs below it: activating one hides the others' contents and raises TabControlChangeEvent.
class GUI3DTabControl : public GUI3DObject, public IGUI3DInit {
public:
    HandlerList<const GUI3DOnTabControlChangeEvent&> TabControlChangeEvent;

    void Describe(Fields& fields) override;

    GUI3DTab* ActiveTab() const { return activeTab.Get(); }
    /// The last tab of that object name becomes active; the tabs of other names inactive.
    void SwitchToTab(std::string_view name);
    virtual void OnTabControlChange(GUI3DTab& tab);
    const std::vector<Ref<GUI3DTab>>& Tabs() const { return tabs; }

    /// Hides the contents of the tabs that do not start active, also while the screen is hidden.
    void GUI3DInit() override;
    void GUI3DDestroy() override {}

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    /// The tabs of the active objects below, once: at set-up or at the first activation.
    void GatherTabs();
    void OnTabChanged(const GUI3DOnTabChangeEvent& event);
    /// Makes `chosen` active and raises the control's event; nothing for none.
    void Activate(GUI3DTab* chosen);

    std::vector<Ref<GUI3DTab>> tabs;
    bool tabsGathered = false;
    Ref<GUI3DTab> activeTab;
    GUI3DOnTabControlChangeEvent onTabChangeEvent{this};
};

}  // namespace vallundo
