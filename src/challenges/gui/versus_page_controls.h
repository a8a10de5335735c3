/*
 * Turns the pages of a pooled page slider and shows which page is current. Both templates ask the
 * slider for its page state instead of keeping a page number of their own. The button compares
 * that state on each tick and writes to the GUI when it changes, while the counter redraws on
 * events from the slider and the shop. Bullets are built at the first refresh that needs them and
 * thrown away when the slider reports a different number of pages.
 */
#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "shop/shop.h"

namespace vallundo {

enum class VersusTurnPage { Next = 0, Prev = 1 };
ENUM_NAMES(VersusTurnPage, {Next, "Next"}, {Prev, "Prev"});

/// A button that turns a match or friend list a page on or back: dark on the end it turns towards and while the list
/// is dragged. Slider is the list's pooled page slider.
template <class Slider>
class VersusPageButton : public Component {
public:
    using TurnPage = VersusTurnPage;

    // Picks both the step taken on release and the end of the list at which the button goes dark.
    TurnPage Turn = TurnPage::Next;
    Ref<Slider> PageSlider;

    void Describe(Fields& fields) override {
        fields.Add("Turn", Turn);
        fields.Add("PageSlider", PageSlider);
    }

    void Refresh() { Refresh(false); }

    /// Writes the state when it changed, or always when forced.
    void Refresh(bool force) {
        // Without a button or a slider the last state stands.
        if (!button || !PageSlider) {
            return;
        }
        // Pages count from zero, so a Prev button is at its end on page 0.
        const bool atEnd = Turn == TurnPage::Prev ? PageSlider->CurrentPage() <= 0 : PageSlider->IsLastPage();
        const bool usable = !PageSlider->IsDraggingStrip() && !atEnd;
        // Tick comes through here each frame, so an unchanged state leaves the button and its
        // renderer untouched.
        if (usable == enabled && !force) {
            return;
        }
        enabled = usable;
        button->CheckEvents = usable;
        if (MeshRenderer* look = button->GetRenderer()) {
            look->SetEnabled(usable);
        }
    }

    bool IsEnabled() const { return enabled; }

protected:
    void OnActivated() override {
        if (!button) {
            button = this->template GetComponent<GUI3DButton>();
        }
        if (button) {
            button->ReleaseEvent.Add({this, &VersusPageButton::OnRelease});
        }
        // Forced, because `enabled` starts as true without having been written to the button, and
        // the list may have moved while this was inactive.
        Refresh(true);
    }

    void OnDeactivated() override {
        if (button) {
            button->ReleaseEvent.Remove({this, &VersusPageButton::OnRelease});
        }
    }

    void Tick() override { Refresh(false); }

    /// Before the page turns.
    virtual void BeforeTurn() {}

private:
    void OnRelease(const GUI3DOnReleaseEvent&) {
        if (!PageSlider || !enabled) {
            return;
        }
        // Runs while the old page is still current, so an override can drop work queued for that
        // page before the new page queues its own.
        BeforeTurn();
        PageSlider->SetCurrentPage(PageSlider->CurrentPage() + (Turn == TurnPage::Next ? 1 : -1));
    }

    Ref<GUI3DButton> button;
    bool enabled = true;
};

/// One bullet per page of a match or friend list, the current page's lit, in a row centred on the counter.
template <class Slider>
class VersusPageCounter : public Component {
public:
    static constexpr std::string_view SKIN_GROUP = "Objects";
    static constexpr std::string_view CURRENT_PAGE_SKIN = "Current_Page";
    static constexpr std::string_view OTHER_PAGE_SKIN = "Other_Page";

    Ref<Slider> PageSlider;
    float SpaceBetweenBullets = 50.0f;  ///< Layout units between two bullets' centres.
    // When false, a list with fewer than two pages gets no bullets.
    bool ShowWhenOnePage = false;

    void Describe(Fields& fields) override {
        fields.Add("PageSlider", PageSlider);
        fields.Add("SpaceBetweenBullets", SpaceBetweenBullets);
        fields.Add("ShowWhenOnePage", ShowWhenOnePage);
    }

    /// Where bullet `index` of `count` stands along x.
    static float BulletX(int index, int count, float space) {
        // The row is symmetric around x = 0. With a space of 50, five bullets start at -50 * 2 =
        // -100 and the third stands at 0; four start at -(200 - 50) / 2 = -75 and run -75, -25,
        // 25, 75.
        const float first = count % 2 == 1 ? -space * std::floor(static_cast<float>(count) / 2.0f)
                                           : -(space * static_cast<float>(count) - space) / 2.0f;
        return first + static_cast<float>(index) * space;
    }

    void Refresh() {
        if (!PageSlider || (!ShowWhenOnePage && PageSlider->PagesCount() < 2)) {
            return;
        }
        if (pages.empty()) {
            CreatePagesCounter();
        }
        for (std::size_t index = 0; index < pages.size(); ++index) {
            const bool current = static_cast<int>(index) == PageSlider->CurrentPage();
            const GUI3DSkinType skin = current ? currentPageSkin : otherPageSkin;
            // The material is refreshed for bullets whose skin changes; a page turn normally
            // touches two of them.
            if (pages[index] && pages[index]->Skin != skin) {
                pages[index]->RefreshMaterial(skin);
            }
        }
    }

    int BulletCount() const { return static_cast<int>(pages.size()); }
    const std::vector<Ref<GUI3DObject>>& Bullets() const { return pages; }

protected:
    void OnCreated() override {
        if (GUI3DGlobalParameters::IsAvailable()) {
            currentPageSkin = GUI3DGlobalParameters::Instance().GetSkinType(SKIN_GROUP, CURRENT_PAGE_SKIN);
            otherPageSkin = GUI3DGlobalParameters::Instance().GetSkinType(SKIN_GROUP, OTHER_PAGE_SKIN);
        }
        if (PageSlider) {
            // Added at creation and kept while inactive, so a list refilled in the meantime still
            // drops a row of the wrong length. The page and shop listeners last only from
            // activation to deactivation.
            PageSlider->RefreshEvent.Add({this, &VersusPageCounter::RefreshItems});
        }
    }

    void OnFirstFrame() override { Refresh(); }

    void OnActivated() override {
        Shop::Instance()->AddRefreshEventListener({this, &VersusPageCounter::Refresh});
        if (PageSlider) {
            PageSlider->PageChangeEvent.Add({this, &VersusPageCounter::OnPageChange});
        }
        // Catches up with page turns that went unheard while inactive.
        Refresh();
    }

    void OnDeactivated() override {
        // The shop may already be gone when the scene is torn down.
        if (Shop::IsAvailable()) {
            Shop::Instance()->RemoveRefreshEventListener({this, &VersusPageCounter::Refresh});
        }
        if (PageSlider) {
            PageSlider->PageChangeEvent.Remove({this, &VersusPageCounter::OnPageChange});
        }
    }

private:
    void CreatePagesCounter() {
        const int count = PageSlider ? PageSlider->PagesCount() : 0;
        if (count < 1 || !pages.empty()) {
            return;
        }
        // Compared in RefreshItems to tell whether the row still fits the list.
        lastPagesCount = count;
        for (int index = 0; index < count; ++index) {
            GUI3DObject* bullet = GUI3D::CreateObject<GUI3DObject>();
            SceneObject& object = bullet->Object();
            object.SetName("Page" + std::to_string(index + 1));
            object.SetLayer(this->Object().Layer());
            object.GetTransform().SetParent(&this->GetTransform(), KeepPose::Local);
            object.GetTransform().SetLocalPosition({BulletX(index, count, SpaceBetweenBullets), 0.0f, 0.0f});
            bullet->CreateOwnMesh = true;
            // Each bullet starts unlit; the loop in Refresh, which follows creation, lights the
            // current one.
            bullet->Skin = otherPageSkin;
            bullet->CreateMesh();
            pages.emplace_back(bullet);
        }
    }

    void RefreshItems(const GUI3DOnPageSliderRefresh&) {
        // Going from three pages to five destroys three bullets and Refresh builds five. Going
        // from three to one destroys them, and Refresh builds none unless ShowWhenOnePage is set.
        if (!pages.empty() && PageSlider && PageSlider->PagesCount() != lastPagesCount) {
            for (const Ref<GUI3DObject>& bullet : pages) {
                if (bullet) {
                    Destroy(&bullet->Object());
                }
            }
            // An empty vector is what makes Refresh build a new row.
            pages.clear();
        }
        Refresh();
    }

    void OnPageChange(const GUI3DOnPageChange&) { Refresh(); }

    std::vector<Ref<GUI3DObject>> pages;
    GUI3DSkinType currentPageSkin = GUI3DSkinType::None;
    GUI3DSkinType otherPageSkin = GUI3DSkinType::None;
    int lastPagesCount = 0;
};

}  // namespace vallundo
