/*
 * Switches between tabs and their contents. A click marks a tab active and raises its
 * TabChangeEvent; the control, subscribed while it is active itself, answers by hiding the other
 * tabs' contents, setting those tabs inactive and showing the chosen content. The tab then redraws
 * its look from its own flag. The control gathers its tabs once, and its Tick picks the starting
 * tab while no active one is recorded.
 */
#include "gui3d/controls/gui3d_tab.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_skin.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DTab);
REGISTER_COMPONENT(GUI3DTabControl);

namespace {

/// The text's own material, when it has one to colour.
void Colour(const Ref<GUI3DText>& text, Color color) {
    if (!text) {
        return;
    }
    const MeshRenderer* renderer = text->GetComponent<MeshRenderer>();
    const std::shared_ptr<Material> material = renderer != nullptr ? renderer->SharedMaterial(0) : nullptr;
    if (material) {
        material->SetMainColor(color);
    }
}

// Colours each material of the element, where the label colouring above takes material 0 alone.
void ColourElement(const GUI3DObject& element, Color color) {
    if (const MeshRenderer* renderer = element.GetRenderer()) {
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
            if (material) {
                material->SetMainColor(color);
            }
        }
    }
}

}  // namespace

void GUI3DTab::Describe(Fields& fields) {
    GUI3DInteractiveObject::Describe(fields);
    fields.Add("Content", Content);
    fields.Add("ColorSelected", ColorSelected);
    fields.Add("ActiveStatusAtStart", ActiveStatusAtStart);
    fields.Add("Text", Text);
    fields.Add("Shadow", Shadow);
    fields.Add("TextColor", TextColor);
    fields.Add("ShadowTextColor", ShadowTextColor);
    fields.Add("TextSelected", TextSelected);
    fields.Add("ShadowTextSelected", ShadowTextSelected);
    fields.Add("TabActiveStartTexture", TabActiveStartTexture);
    fields.Add("TabActiveCenterTexture", TabActiveCenterTexture);
    fields.Add("TabActiveEndTexture", TabActiveEndTexture);
    fields.Add("StartSegActiveTextureOffset", StartSegActiveTextureOffset);
    fields.Add("StartSegActiveTextureAtlasSize", StartSegActiveTextureAtlasSize);
    fields.Add("ActiveCenterTextureOffset", ActiveCenterTextureOffset);
    fields.Add("ActiveCenterTextureAtlasSize", ActiveCenterTextureAtlasSize);
    fields.Add("EndSegActiveTextureOffset", EndSegActiveTextureOffset);
    fields.Add("EndSegActiveTextureAtlasSize", EndSegActiveTextureAtlasSize);
}

void GUI3DTab::OnCreated() {
    GUI3DInteractiveObject::OnCreated();
    if (Skin != GUI3DSkinType::None) {
        // The skin's textures replace the tab's own names and must be in place before the active
        // UVs are built from them below.
        if (const GUI3DSkin* skin = GUI3DGlobalParameters::Instance().GetSkin(Skin)) {
            TabActiveStartTexture = skin->TabActiveStartTexture;
            TabActiveCenterTexture = skin->TabActiveCenterTexture;
            TabActiveEndTexture = skin->TabActiveEndTexture;
        }
    }
    if (GetMesh() != nullptr) {
        // Copied while the mesh still has its normal look; RefreshLook needs this copy to go back
        // from the active one.
        normalUV = GetMesh()->Uvs();
    }
    activeUV = BuildLookUVs(*this,
                            {TabActiveStartTexture, TabActiveCenterTexture, TabActiveEndTexture,
                             StartSegActiveTextureOffset, StartSegActiveTextureAtlasSize, ActiveCenterTextureOffset,
                             ActiveCenterTextureAtlasSize, EndSegActiveTextureOffset, EndSegActiveTextureAtlasSize},
                            GUI3DEndCopy::None);
}

void GUI3DTab::SetTabActive(bool active) {
    // The flag is set before the event and the look is drawn after it, so the look follows
    // whatever the handlers left in `tabActive`. Passing false raises nothing and leaves Content
    // as it is.
    tabActive = active;
    if (active && !TabChangeEvent.IsEmpty()) {
        onTabChangeEvent.Target = this;
        onTabChangeEvent.Active = true;
        TabChangeEvent.Raise(onTabChangeEvent);
    }
    RefreshLook();
}

void GUI3DTab::SetInactive() {
    tabActive = false;
    RefreshLook();
}

void GUI3DTab::RefreshLook() {
    // Without a mesh the label colours stay as they are too.
    if (GetMesh() == nullptr) {
        return;
    }
    if (tabActive) {
        Colour(Text, TextSelected);
        Colour(Shadow, ShadowTextSelected);
        ApplyUVs(activeUV);
        currentUV = activeUV;
        ColourElement(*this, ColorSelected);
    } else {
        Colour(Text, TextColor);
        Colour(Shadow, ShadowTextColor);
        ApplyUVs(normalUV);
        currentUV = normalUV;
        ColourElement(*this, color);
    }
}

void GUI3DTab::OnClick(Vec3 position) {
    GUI3DInteractiveObject::OnClick(position);
    // A click on the tab that is already active ends here, so the control is not told of a change
    // again.
    if (!tabActive) {
        SetTabActive(true);
    }
}

void GUI3DTabControl::Describe(Fields& fields) {
    GUI3DObject::Describe(fields);
}

void GUI3DTabControl::GatherTabs() {
    if (tabsGathered) {
        return;
    }
    // Set even when the search finds nothing: a tab that is inactive at this moment, or added
    // later, does not join the list.
    tabsGathered = true;
    for (GUI3DTab* tab : GetComponentsInChildren<GUI3DTab>(Search::ActiveOnly)) {
        tabs.emplace_back(tab);
    }
}

void GUI3DTabControl::GUI3DInit() {
    // Set-up and activation may come in either order, so both gather; the later call returns at
    // once.
    GatherTabs();
    for (const Ref<GUI3DTab>& tab : tabs) {
        if (tab && !tab->ActiveStatusAtStart && tab->Content) {
            tab->Content->SetVisible(false);
        }
    }
}

void GUI3DTabControl::OnActivated() {
    GUI3DObject::OnActivated();
    GatherTabs();
    for (const Ref<GUI3DTab>& tab : tabs) {
        if (tab) {
            tab->TabChangeEvent.Add({this, &GUI3DTabControl::OnTabChanged});
        }
    }
}

void GUI3DTabControl::OnDeactivated() {
    GUI3DObject::OnDeactivated();
    // Forgetting the active tab makes Tick choose the starting tab again after the next
    // activation, so a tab picked by a click does not outlast the control's deactivation.
    activeTab = nullptr;
    for (const Ref<GUI3DTab>& tab : tabs) {
        if (tab) {
            tab->TabChangeEvent.Remove({this, &GUI3DTabControl::OnTabChanged});
        }
    }
}

void GUI3DTabControl::OnTabControlChange(GUI3DTab& tab) {
    if (TabControlChangeEvent.IsEmpty()) {
        return;
    }
    onTabChangeEvent.Target = this;
    onTabChangeEvent.ActiveTab = &tab;
    TabControlChangeEvent.Raise(onTabChangeEvent);
}

void GUI3DTabControl::OnTabChanged(const GUI3DOnTabChangeEvent& event) {
    auto* changed = dynamic_cast<GUI3DTab*>(event.Target.Get());
    if (changed == nullptr) {
        return;
    }
    // Handlers run before `activeTab` changes and before the other contents are hidden. They have
    // to take the new tab from the event, as ActiveTab() can still return the previous one.
    OnTabControlChange(*changed);
    for (const Ref<GUI3DTab>& tab : tabs) {
        if (!tab || tab.Get() == changed) {
            continue;
        }
        if (tab->Content) {
            tab->Content->Object().SetActive(false);
        }
        tab->SetInactive();
    }
    activeTab = changed;
    if (changed->Content) {
        changed->Content->Object().SetActive(true);
    }
}

void GUI3DTabControl::Activate(GUI3DTab* chosen) {
    if (chosen != nullptr) {
        // `activeTab` is not set here but in OnTabChanged, which the tab's event reaches while the
        // control is subscribed.
        chosen->SetTabActive(true);
        OnTabControlChange(*chosen);
    }
}

void GUI3DTabControl::SwitchToTab(std::string_view name) {
    if (!tabsGathered) {
        return;
    }
    GUI3DTab* chosen = nullptr;
    for (const Ref<GUI3DTab>& tab : tabs) {
        if (!tab) {
            continue;
        }
        // When no tab has the name, `chosen` stays null: the tabs take their inactive look, while
        // `activeTab` and the contents remain as they were.
        if (tab->Object().Name() != name) {
            tab->SetInactive();
        } else {
            chosen = tab.Get();
        }
    }
    Activate(chosen);
}

void GUI3DTabControl::Tick() {
    // Once a tab is recorded as active, the rest is skipped until a deactivation clears it.
    if (activeTab || !tabsGathered) {
        return;
    }
    GUI3DTab* chosen = nullptr;
    for (const Ref<GUI3DTab>& tab : tabs) {
        // Of several tabs marked to start active, the first in the list wins; the loop below sets
        // the others inactive.
        if (tab && tab->ActiveStatusAtStart) {
            chosen = tab.Get();
            break;
        }
    }
    for (const Ref<GUI3DTab>& tab : tabs) {
        if (tab && tab.Get() != chosen) {
            tab->SetInactive();
        }
    }
    Activate(chosen);
}

}  // namespace vallundo
