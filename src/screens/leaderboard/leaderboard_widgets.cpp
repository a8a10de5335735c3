/*
 * Drives the small controls of the leaderboard screen: page arrows, page bullets, the reset
 * countdown, a loading icon and a retry button. Arrows and bullets work on a page slider and keep
 * no current page of their own. An arrow polls the slider every tick and sets the new page on
 * release, while the bullets follow the slider's refresh and page change events. Listeners added
 * on creation are removed on destruction, and those added on activation are removed on
 * deactivation.
 */
#include "screens/leaderboard/leaderboard_widgets.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_text.h"
#include "online/startup/startup_info.h"
#include "online/startup_info_manager.h"
#include "screens/leaderboard/leaderboard_gui.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

constexpr float FLIP_SPEED = 6.0f;  ///< Radians per second of the coin's turn.

}  // namespace

REGISTER_COMPONENT(LeaderboardPageButton);
REGISTER_COMPONENT(LeaderboardPageCounter);
REGISTER_COMPONENT(LeaderboardResetText);
REGISTER_COMPONENT(ProcessingIcon);
REGISTER_COMPONENT(RetryGetScoresButton);

void LeaderboardPageButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("Turn", Turn);
    fields.Add("PageSlider", PageSlider);
}

void LeaderboardPageButton::OnActivated() {
    ReleaseBehaviour::OnActivated();
    Refresh(true);
}

void LeaderboardPageButton::Tick() {
    Refresh(false);
}

// Hides the arrow through its renderer and event check and leaves the object itself active, so
// that Tick goes on polling and can bring the arrow back. On the first of three pages a Next arrow
// shows and a Prev arrow does not. Without a button, a renderer or a slider nothing is touched.
void LeaderboardPageButton::Refresh(bool force) {
    if (!button || button->GetRenderer() == nullptr || !PageSlider) {
        return;
    }
    const bool atEnd = Turn == TurnPage::Next ? PageSlider->IsLastPage() : PageSlider->IsFirstPage();
    const bool show = !PageSlider->IsDraggingStrip() && !atEnd;
    // Each is checked against what it is now, so that a button switched back on by someone else goes off again.
    if (force || button->CheckEvents != show) {
        button->CheckEvents = show;
    }
    MeshRenderer* renderer = button->GetRenderer();
    if (force || renderer->Enabled() != show) {
        renderer->SetEnabled(show);
    }
}

// Steps from the slider's current page: from page 1, Next asks for 2 and Prev for 0. The queue is
// cleared before the new page is set, so that no move queued earlier follows it. The step relies
// on Refresh having switched the arrow off at the end in its direction.
void LeaderboardPageButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (!PageSlider) {
        return;
    }
    PageSlider->ClearQueue();
    const int step = Turn == TurnPage::Next ? 1 : -1;
    PageSlider->SetCurrentPage(PageSlider->CurrentPage() + step);
}

void LeaderboardPageCounter::Describe(Fields& fields) {
    fields.Add("PageSlider", PageSlider);
    fields.Add("SpaceBetweenBullets", SpaceBetweenBullets);
    fields.Add("ShowWhenOnePage", ShowWhenOnePage);
}

// Spreads the bullets evenly around x = 0. With a spacing of 50, five bullets start at -50 * 2 =
// -100 and end at 100 with one in the middle, while four start at -(200 - 50) / 2 = -75 and give
// -75, -25, 25, 75. A count of 0 gives an empty list.
std::vector<float> LeaderboardPageCounter::BulletPositions(int count, float spacing) {
    const float first = count % 2 == 1 ? -spacing * std::floor(static_cast<float>(count) / 2.0f)
                                       : -(spacing * static_cast<float>(count) - spacing) / 2.0f;
    std::vector<float> positions;
    for (int index = 0; index < count; ++index) {
        positions.push_back(first + spacing * static_cast<float>(index));
    }
    return positions;
}

void LeaderboardPageCounter::OnCreated() {
    const GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    currentPageSkin = skins.GetSkinType(SKIN_GROUP, CURRENT_PAGE_SKIN);
    otherPageSkin = skins.GetSkinType(SKIN_GROUP, OTHER_PAGE_SKIN);
    // Held until OnDestroyed and not just while active, because a change in the number of pages
    // has to replace the bullets even when it comes while the counter is inactive.
    if (PageSlider) {
        PageSlider->RefreshEvent.Add({this, &LeaderboardPageCounter::OnSliderRefresh});
    }
}

void LeaderboardPageCounter::OnDestroyed() {
    if (PageSlider) {
        PageSlider->RefreshEvent.Remove({this, &LeaderboardPageCounter::OnSliderRefresh});
    }
}

void LeaderboardPageCounter::OnFirstFrame() {
    Refresh();
}

void LeaderboardPageCounter::OnActivated() {
    if (Shop::IsAvailable()) {
        Shop::Instance()->AddRefreshEventListener({this, &LeaderboardPageCounter::Refresh});
    }
    if (PageSlider) {
        PageSlider->PageChangeEvent.Add({this, &LeaderboardPageCounter::OnPageChange});
    }
    // Page changes are heard only while active, so this catches up with one made in between.
    Refresh();
}

void LeaderboardPageCounter::OnDeactivated() {
    if (Shop::IsInitialized()) {
        Shop::Instance()->RemoveRefreshEventListener({this, &LeaderboardPageCounter::Refresh});
    }
    if (PageSlider) {
        PageSlider->PageChangeEvent.Remove({this, &LeaderboardPageCounter::OnPageChange});
    }
}

void LeaderboardPageCounter::OnSliderRefresh(const GUI3DOnPageSliderRefresh&) {
    RefreshItems();
}

void LeaderboardPageCounter::OnPageChange(const GUI3DOnPageChange&) {
    Refresh();
}

// Throws the bullets away only when the number of pages differs from the one they were made for;
// Refresh then finds the list empty and makes new ones. Going from 3 pages to 1 with
// ShowWhenOnePage off leaves no bullets, as Refresh returns before making them.
void LeaderboardPageCounter::RefreshItems() {
    if (!pages.empty() && PageSlider && PageSlider->PagesCount() != lastPagesCount) {
        for (const Ref<GUI3DObject>& bullet : pages) {
            if (bullet) {
                vallundo::Destroy(&bullet->Object());
            }
        }
        pages.clear();
    }
    Refresh();
}

void LeaderboardPageCounter::Refresh() {
    if (!PageSlider || (!ShowWhenOnePage && PageSlider->PagesCount() < 2)) {
        return;
    }
    if (pages.empty()) {
        MakeBullets();
    }
    for (std::size_t index = 0; index < pages.size(); ++index) {
        GUI3DObject* bullet = pages[index].Get();
        // A bullet destroyed elsewhere keeps its place in the list, so the index of the others
        // still equals their page.
        if (bullet == nullptr) {
            continue;
        }
        const GUI3DSkinType skin =
            static_cast<int>(index) == PageSlider->CurrentPage() ? currentPageSkin : otherPageSkin;
        // The material is refreshed only on a change of skin, so a page turn touches just the
        // bullet left and the bullet reached.
        if (bullet->Skin != skin) {
            bullet->RefreshMaterial(skin);
        }
    }
}

// Expects a slider, which Refresh has checked. Every bullet starts with the skin of the other
// pages, and the loop in Refresh lights the current one right after.
void LeaderboardPageCounter::MakeBullets() {
    const int count = PageSlider->PagesCount();
    if (count < 1) {
        return;
    }
    lastPagesCount = count;
    for (const float x : BulletPositions(count, SpaceBetweenBullets)) {
        GUI3DObject* bullet = GUI3DFactory::CreateGUI3DObject(&GetTransform(), SKIN_GROUP, OTHER_PAGE_SKIN);
        Transform& place = bullet->GetTransform();
        const Vec3 kept = place.LocalPosition();
        place.SetLocalPosition({x, kept.y, kept.z});
        pages.emplace_back(bullet);
    }
}

// Picks singular or plural for each number and leaves out the days when there are none: 0 and 5
// give "5 hours" after the prefix, 1 and 0 give "1 day 0 hours", 0 and 0 give "0 hours".
std::string LeaderboardResetText::Format(std::string_view prefix, int days, int hours) {
    if (days == 1) {
        return hours == 1 ? fmt::format("{} 1 day 1 hour", prefix) : fmt::format("{} 1 day {} hours", prefix, hours);
    }
    if (days == 0) {
        return hours == 1 ? fmt::format("{} 1 hour", prefix) : fmt::format("{} {} hours", prefix, hours);
    }
    return hours == 1 ? fmt::format("{} {} days {} hour", prefix, days, hours)
                      : fmt::format("{} {} days {} hours", prefix, days, hours);
}

void LeaderboardResetText::OnFirstFrame() {
    const std::shared_ptr<const StartupInfo> info = StartupInfoManager::GetStartupInfo();
    // TimeSpan::Min() stands for an unknown time, so missing startup info blanks the text instead
    // of showing a wrong countdown.
    UpdateText(info != nullptr ? info->timeLeftToResetLeaderboards : TimeSpan::Min());
}

void LeaderboardResetText::UpdateText(TimeSpan left) {
    GUI3DText* text = GetComponent<GUI3DText>();
    if (text == nullptr) {
        return;
    }
    if (left == TimeSpan::Min()) {
        text->SetText("");
        return;
    }
    GUI3DLocalization& sheets = GUI3DLocalization::Instance();
    sheets.Load(SHEET);
    text->SetText(Format(sheets.GetText(SHEET, 0, "Bad Text"), left.Days(), left.Hours()));
}

void ProcessingIcon::OnFirstFrame() {
    scaleX = GetTransform().LocalScale().x;
}

// Scales from the width kept on the first frame, because the current x is overwritten here every
// tick and would shrink if it were multiplied again. The sine takes x through 0 to -scaleX and
// back, which mirrors the icon for half of each turn; at 6 radians per second a turn takes about
// 1.05 seconds.
void ProcessingIcon::Tick() {
    const Vec3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale({scaleX * std::sin(FLIP_SPEED * Time::GameTime()), scale.y, scale.z});
}

void RetryGetScoresButton::Describe(Fields& fields) {
    fields.Add("button", button);
}

// A button set in the fields wins over the one on this object. It has to be found before
// OnActivated, which adds the release listener only if there is one.
void RetryGetScoresButton::OnCreated() {
    if (!button) {
        button = GetComponent<GUI3DButton>();
    }
    Object().SetActive(false);
}

void RetryGetScoresButton::OnActivated() {
    if (button) {
        button->ReleaseEvent.Add({this, &RetryGetScoresButton::OnRelease});
    }
}

void RetryGetScoresButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &RetryGetScoresButton::OnRelease});
    }
}

void RetryGetScoresButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (LeaderboardGUI::IsAvailable()) {
        LeaderboardGUI::Instance()->LoadLeaderboard();
    }
}

}  // namespace vallundo
