/*
 * Spreads tiles over pages set side by side and slides the whole strip so that the current page
 * comes to rest at zero. Place fills the pages one after another and sets the refresh and
 * resetVisibility flags, and Tick later does the slower work of dropping empty pages, ordering the
 * rest and hiding those out of view. The items list remembers each added tile whether or not it is
 * on a page, which lets RemoveItem and SetFilter refill the pages from it. The exact place of the
 * strip is kept in position; the node gets a rounded copy while it is dragged or eased.
 */
#include "gui3d/controls/gui3d_page_slider.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_layout.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DPage);
REGISTER_COMPONENT(GUI3DPageSlider);

namespace {

Vec3 Round(Vec3 v) {
    return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
}

}  // namespace

void GUI3DPage::Describe(Fields& fields) {
    GUI3DObject::Describe(fields);
    fields.Add("Id", Id);
    fields.Add("SpaceBetweenItems", SpaceBetweenItems);
    fields.Add("ItemsCountPerWidth", ItemsCountPerWidth);
    fields.Add("ItemsCountPerHeight", ItemsCountPerHeight);
}

void GUI3DPage::Refresh() {
    objects.clear();
    for (GUI3DObject* element : GetComponentsInChildren<GUI3DObject>(Search::IncludeInactive)) {
        // The search also returns the page itself and elements nested inside tiles; only direct
        // children are tiles. Inactive ones are included because tiles can be hidden.
        if (element != this && element->Object().Parent() == &Object()) {
            objects.emplace_back(element);
        }
    }
    // At least one column and one row, so the division and remainder below never meet zero.
    const int columns = std::max(1, ItemsCountPerWidth);
    const int rows = std::max(1, ItemsCountPerHeight);
    for (std::size_t index = 0; index < objects.size(); ++index) {
        Transform& tile = objects[index]->GetTransform();
        const Vec3 scale = tile.LocalScale();
        const float w = objects[index]->ObjectSize.x * scale.x + SpaceBetweenItems.x;
        const float h = objects[index]->ObjectSize.y * scale.y + SpaceBetweenItems.y;
        const int column = static_cast<int>(index) % columns;
        const int row = static_cast<int>(index) / columns;
        // The step comes from each tile's own size, so the grid is even only when the tiles are
        // alike. With 3 columns, 2 rows, w = 105 and h = 100, index 4 falls in column 1, row 1 and
        // lands at (0, -50). The depth is kept as it was.
        tile.SetLocalPosition({w * static_cast<float>(column) - w * static_cast<float>(columns - 1) / 2.0f,
                               h * static_cast<float>(rows - 1) / 2.0f - h * static_cast<float>(row),
                               tile.LocalPosition().z});
    }
}

void GUI3DPage::AddGUIObject(GUI3DObject& tile) {
    tile.GetTransform().SetParent(&GetTransform(), KeepPose::World);
    // This replaces the tile's own scale; Place and ReplaceItem set the wanted one again after the
    // call.
    tile.GetTransform().SetLocalScale(GetTransform().LocalScale());
    tile.AutoAdjustScale = AutoAdjustScale;
    objects.emplace_back(&tile);
}

void GUI3DPage::RemoveGUIObject(GUI3DObject& tile) {
    // A tile that belongs elsewhere is left alone, so its parent is not changed by mistake. The
    // remaining tiles keep their places until the next Refresh.
    if (tile.Object().Parent() != &Object()) {
        return;
    }
    tile.GetTransform().SetParent(GetTransform().Parent(), KeepPose::World);
    std::erase_if(objects, [&tile](const Ref<GUI3DObject>& element) { return element.Get() == &tile; });
}

void GUI3DPageSlider::Describe(Fields& fields) {
    GUI3DInteractiveObject::Describe(fields);
    fields.Add("EaseSpeed", EaseSpeed);
    fields.Add("Scaling", Scaling);
    fields.Add("SpaceBetweenPages", SpaceBetweenPages);
    fields.Add("DragUntilTurnPage", DragUntilTurnPage);
    fields.Add("ItemsCountPerWidth", ItemsCountPerWidth);
    fields.Add("ItemsCountPerHeight", ItemsCountPerHeight);
    fields.Add("SpaceBetweenItems", SpaceBetweenItems);
    fields.Add("AllowSlideWhenOnePage", AllowSlideWhenOnePage);
}

GUI3DPage* GUI3DPageSlider::PageAt(int index) const {
    // Null outside the strip, so callers can ask for the neighbours of the first or last page
    // without checking the index.
    return index >= 0 && index < PagesCount() ? pages[static_cast<std::size_t>(index)].Get() : nullptr;
}

void GUI3DPageSlider::Show(GUI3DPage* page, bool show) {
    if (page != nullptr) {
        page->SetVisible(show);
    }
}

void GUI3DPageSlider::MakePage() {
    GUI3DPage* page = vallundo::GUI3D::CreateObject<GUI3DPage>();
    const int count = PagesCount();
    SceneObject& object = page->Object();
    object.SetName("Page" + std::to_string(count + 1));
    object.GetTransform().SetParent(&GetTransform(), KeepPose::Local);
    object.SetLayer(Object().Layer());
    page->AutoAdjustScale = AutoAdjustScale;
    object.GetTransform().SetLocalScale(Vec3(1.0f));
    // With two pages present and the default spacing, the new one is "Page3", with Id 2, at x =
    // 2048. The Id equals the index, so ordering by Id keeps new pages in the order they were
    // made.
    object.GetTransform().SetLocalPosition({std::nearbyint(static_cast<float>(count) * SpaceBetweenPages), 0, 0});
    page->Id = count;
    page->ItemsCountPerWidth = ItemsCountPerWidth;
    page->ItemsCountPerHeight = ItemsCountPerHeight;
    page->SpaceBetweenItems = SpaceBetweenItems;
    pages.emplace_back(page);
}

// Puts a tile on the page being filled without touching items, so the refills in RemoveItem and
// SetFilter can call it while they walk that list.
void GUI3DPageSlider::Place(GUI3DObject& tile) {
    if (pages.empty() || currentAddPage >= PagesCount() || PageAt(currentAddPage) == nullptr ||
        PageAt(currentAddPage)->IsFull()) {
        MakePage();
    }
    GUI3DPage* page = PageAt(currentAddPage);
    if (page == nullptr) {
        return;
    }
    tile.SetVisible(true);
    tile.GetTransform().SetPosition(Vec3());
    // AddGUIObject overwrites the scale, so it is saved here and restored afterwards.
    const Vec3 scale = tile.GetTransform().LocalScale();
    page->AddGUIObject(tile);
    tile.GetTransform().SetLocalScale(scale);
    // The depth must be set before the page's Refresh, which moves the tile to its grid cell but
    // keeps its z.
    tile.GetTransform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    page->Refresh();
    if (GUI3DPanel* panel = GetPanel()) {
        panel->AddGUI3DObject(tile);
    }
    if (page->IsFull()) {
        ++currentAddPage;
    }
    refresh = true;
    resetVisibility = true;
}

void GUI3DPageSlider::AddItem(GUI3DObject& tile) {
    Place(tile);
    items.emplace_back(&tile);
}

void GUI3DPageSlider::RemoveItem(GUI3DObject& tile) {
    // Read while the tile is still on its page, since moving it to another parent with the world
    // pose kept can change the local scale. The other tiles get this same scale when they are
    // placed again, so the tiles are expected to share one.
    Vec3 scale = tile.GetTransform().LocalScale();
    if (auto* page = tile.Object().Parent() != nullptr ? tile.Object().Parent()->GetComponent<GUI3DPage>() : nullptr) {
        page->RemoveGUIObject(tile);
    }
    if (GUI3DPanel* panel = GetPanel()) {
        panel->RemoveGUI3DObject(tile);
    }
    std::erase_if(items, [&tile](const Ref<GUI3DObject>& element) { return element.Get() == &tile; });
    tile.GetTransform().SetParent(nullptr, KeepPose::World);
    tile.SetVisible(false);
    resetVisibility = true;
    // All the other tiles leave their pages and are placed again from the first page, which closes
    // the gap. With seven tiles on pages of six, removing the second one moves the seventh to the
    // first page and leaves the second page empty, for Refresh to destroy.
    for (const Ref<GUI3DObject>& other : items) {
        if (other && other->Object().Parent() != nullptr) {
            if (auto* page = other->Object().Parent()->GetComponent<GUI3DPage>()) {
                page->RemoveGUIObject(*other);
                page->Refresh();
            }
        }
    }
    currentAddPage = 0;
    for (const Ref<GUI3DObject>& other : items) {
        if (other) {
            other->GetTransform().SetLocalScale(scale);
            Place(*other);
        }
    }
}

void GUI3DPageSlider::ReplaceItem(GUI3DObject& tile, GUI3DObject& newTile) {
    auto* page = tile.Object().Parent() != nullptr ? tile.Object().Parent()->GetComponent<GUI3DPage>() : nullptr;
    if (page != nullptr) {
        newTile.GetTransform().SetPosition(Vec3());
        page->AddGUIObject(newTile);
        // Both tiles are children of the same page here, so the local place and scale carry over
        // directly. The old tile must therefore leave the page only after they are copied.
        newTile.GetTransform().SetLocalPosition(tile.GetTransform().LocalPosition());
        newTile.GetTransform().SetLocalScale(tile.GetTransform().LocalScale());
        page->RemoveGUIObject(tile);
    }
    if (GUI3DPanel* panel = GetPanel()) {
        panel->AddGUI3DObject(newTile);
        panel->RemoveGUI3DObject(tile);
    }
    std::erase_if(items, [&tile](const Ref<GUI3DObject>& element) { return element.Get() == &tile; });
    items.emplace_back(&newTile);
    newTile.SetVisible(true);
    tile.GetTransform().SetParent(nullptr, KeepPose::World);
    tile.SetVisible(false);
    resetVisibility = true;
    if (GUI3DPanel* panel = GetPanel()) {
        panel->ForceRefresh();
    }
}

void GUI3DPageSlider::SetFilter(std::string_view filter) {
    // Must come before the tiles are taken off, because SetCurrentPage refuses an empty page.
    SetCurrentPage(0);
    currentAddPage = 0;
    std::vector<std::string> tags;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = filter.find(';', start);
        // "a;b" gives the tags "a" and "b". Blanks are not trimmed, so "a; b" gives "a" and " b".
        tags.emplace_back(filter.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) {
            break;
        }
        start = cut + 1;
    }
    // Every tile is taken off before the first is placed again, so that the pages fill from empty.
    // Tiles that do not match stay in items, and a later filter can bring them back.
    for (const Ref<GUI3DObject>& tile : items) {
        if (!tile) {
            continue;
        }
        if (GUI3DPanel* panel = GetPanel()) {
            panel->RemoveGUI3DObject(*tile);
        }
        if (tile->Object().Parent() != nullptr) {
            if (auto* page = tile->Object().Parent()->GetComponent<GUI3DPage>()) {
                page->RemoveGUIObject(*tile);
            }
        }
        tile->SetVisible(false);
    }
    for (const Ref<GUI3DObject>& tile : items) {
        if (tile && (tile->Tag.empty() || std::find(tags.begin(), tags.end(), tile->Tag) != tags.end())) {
            Place(*tile);
        }
    }
    FixPosition();
}

void GUI3DPageSlider::SetCurrentPage(int value) {
    const int count = PagesCount();
    // Refused requests raise no event. OnRelease relies on this at both ends of the strip, where
    // it may ask for page -1 or for one past the last.
    if (count == 0 || value < 0 || value == currentPage || value >= count || PageAt(value) == nullptr ||
        PageAt(value)->IsEmpty()) {
        return;
    }
    // The old page and its neighbours are hidden before the new ones are shown, since the two
    // groups can overlap: going from page 2 to 3 hides 1 to 3, then shows 2 to 4. The other order
    // would hide the new page.
    for (int index = currentPage - 1; index <= currentPage + 1; ++index) {
        Show(PageAt(index), false);
    }
    for (int index = value - 1; index <= value + 1; ++index) {
        Show(PageAt(index), true);
    }
    // Stored before the event is raised, so handlers that ask for CurrentPage get the new one. The
    // strip itself is not moved here; Tick eases it over.
    currentPage = value;
    pageChangeEvent.Target = this;
    pageChangeEvent.PageNum = value;
    pageChangeEvent.Page = PageAt(value);
    PageChangeEvent.Raise(pageChangeEvent);
}

void GUI3DPageSlider::Refresh(bool force) {
    bool lostPage = false;
    if (!pages.empty() && (force || refresh)) {
        for (const Ref<GUI3DPage>& page : pages) {
            if (page && page->IsEmpty()) {
                // Destroyed at once, so that the search below no longer finds the page.
                DestroyImmediate(&page->Object());
                lostPage = true;
            }
        }
        // A forced call that finds no empty page leaves the flag as it was, so force alone neither
        // rebuilds the list nor raises RefreshEvent.
        refresh = refresh || lostPage;
    }
    if (refresh || pages.empty()) {
        pages.clear();
        for (GUI3DPage* page : GetComponentsInChildren<GUI3DPage>(Search::IncludeInactive)) {
            pages.emplace_back(page);
            page->Refresh();
        }
    }
    if (refresh) {
        refreshEvent.Target = this;
        RefreshEvent.Raise(refreshEvent);
    }
    refresh = false;
    if (!pages.empty()) {
        OrderPagesById(pages);
        ObjectSize.x = 2.0f * static_cast<float>(pages.size()) * SpaceBetweenPages;
    }
    // Removals may have taken the last page away.
    currentPage = std::clamp(currentPage, 0, std::max(0, PagesCount() - 1));
}

void GUI3DPageSlider::ResetVisibility() {
    resetVisibility = false;
    for (int index = 0; index < PagesCount(); ++index) {
        if (GUI3DPage* page = PageAt(index)) {
            page->SetVisible(index == currentPage);
            // Pages are placed by index, not by Id, which closes the gap of a destroyed page: if
            // Ids 0 and 2 remain, the page with Id 2 moves from 2048 to 1024 at the default
            // spacing.
            page->GetTransform().SetLocalPosition({static_cast<float>(index) * SpaceBetweenPages, 0.0f, 0.0f});
        }
    }
}

void GUI3DPageSlider::FixPosition() {
    const Vec3 place = GetTransform().LocalPosition();
    // Jumps straight to the rest of the current page, setting both the exact position and the node
    // so that no ease follows.
    position = {Rest(), place.y, place.z};
    GetTransform().SetLocalPosition(position);
}

void GUI3DPageSlider::PlaceNode() {
    // Only the node is rounded. The fraction stays in position, so that slow moves of less than a
    // unit a frame still add up.
    GetTransform().SetLocalPosition(Round(position));
}

void GUI3DPageSlider::OnCreated() {
    GUI3DInteractiveObject::OnCreated();
    Draggeable = true;
}

void GUI3DPageSlider::OnActivated() {
    GUI3DInteractiveObject::OnActivated();
    // Refresh comes first because it settles the page order and clamps currentPage, which the next
    // two calls build on.
    Refresh(false);
    ResetVisibility();
    FixPosition();
    position = GetTransform().LocalPosition();
}

void GUI3DPageSlider::Tick() {
    if (refresh) {
        Refresh(false);
    }
    if (resetVisibility) {
        ResetVisibility();
    }
    GUI3DPage* current = PageAt(currentPage);
    if (current == nullptr) {
        return;
    }
    const float rest = Rest();
    // With Scaling 0.2 and the strip half a page from its rest, the scale is 1 - 0.2 * 0.5 = 0.9;
    // at rest it is 1. SpaceBetweenPages must not be zero, here or in EaseTowards.
    const float shrink = 1.0f - Scaling * std::abs((rest - position.x) / SpaceBetweenPages);
    current->GetTransform().SetLocalScale({shrink, shrink, 1.0f});
    if (dragging || GetTransform().LocalPosition().x == static_cast<float>(currentPage) * SpaceBetweenPages) {
        return;
    }
    // The neighbours stay visible while the strip moves and are hidden once it arrives.
    if (GUI3DPageMotion::EaseTowards(position.x, rest, EaseSpeed, SpaceBetweenPages, currentSpeed)) {
        for (GUI3DPage* neighbour : {PageAt(currentPage - 1), PageAt(currentPage + 1)}) {
            if (neighbour != nullptr && neighbour->Object().ActiveSelf()) {
                neighbour->SetVisible(false);
            }
        }
    }
    PlaceNode();
}

void GUI3DPageSlider::OnDrag(Vec3 relativePosition) {
    if (!AllowSlideWhenOnePage && PagesCount() < 2) {
        return;
    }
    const float factor = GUI3DPageMotion::HorizontalFactor(*this);
    if (!dragging) {
        // Taken before the first move of a drag; OnCancelDrag goes back to it.
        originalPosition = position;
    }
    const float before = GetTransform().LocalPosition().x;
    // The drag is divided by the layout's stretch: at a factor of 2, a drag of 30 moves the strip
    // 15.
    position.x += relativePosition.x / factor;
    position.z += relativePosition.z;
    GUI3DInteractiveObject::OnDrag({relativePosition.x / factor - before, 0.0f, relativePosition.z});
    PlaceNode();
    for (GUI3DPage* neighbour : {PageAt(currentPage - 1), PageAt(currentPage + 1)}) {
        if (neighbour != nullptr && !neighbour->Object().ActiveSelf()) {
            neighbour->SetVisible(true);
        }
    }
    dragging = true;
    SetDragging(true);
}

void GUI3DPageSlider::OnRelease() {
    GUI3DInteractiveObject::OnRelease();
    if (dragging) {
        // On page 1 with the default settings the rest is -1024. A release at -1100 is 76 away,
        // past the 60 needed, and turns to page 2; at -980 it is only 44 away, so the page stays
        // and Tick eases the strip back.
        const float distance = std::abs(std::abs(position.x) - static_cast<float>(currentPage) * SpaceBetweenPages);
        if (distance >= DragUntilTurnPage) {
            SetCurrentPage(position.x > Rest() ? currentPage - 1 : currentPage + 1);
        }
    }
    dragging = false;
    SetDragging(false);
}

void GUI3DPageSlider::OnCancelDrag() {
    GUI3DInteractiveObject::OnCancelDrag();
    // The node follows in Tick. If the drag began in the middle of an ease, the strip carries on
    // easing from that point.
    position = originalPosition;
    dragging = false;
}

namespace GUI3DPageMotion {

float HorizontalFactor(const GUI3DObject& slider) {
    const GUI3DAdjustScale scale = slider.AutoAdjustScale;
    // A purely vertical stretch does not alter the width, so it counts as 1 like an unscaled
    // layout.
    if (scale == GUI3DAdjustScale::None || scale == GUI3DAdjustScale::StretchVertical ||
        GUI3DIsReferenceScreen(slider.ReferenceScreenWidth, slider.ReferenceScreenHeight)) {
        return 1.0f;
    }
    return GUI3DScaleFactors(scale, slider.ReferenceScreenWidth, slider.ReferenceScreenHeight).x;
}

bool EaseTowards(float& x, float rest, float easeSpeed, float spaceBetweenPages, float& speed) {
    const float before = x;
    // The speed shrinks with the distance left: with EaseSpeed 3000 and pages 1024 apart, a full
    // page away gives 3000 units per second and half a page 1500.
    speed = easeSpeed * (rest - before) / spaceBetweenPages;
    x += speed * GUI3DDeltaTime();
    const float roundedX = std::nearbyint(x);
    // The ever slower approach would hardly hit rest exactly, so the rounded value is tested: for
    // a rest of -1024, -1023.6 already counts as arrived. A long frame that overshoots is caught
    // by the same test and set back to rest.
    if ((before >= rest && roundedX <= rest) || (before < rest && roundedX >= rest)) {
        x = rest;
        return true;
    }
    return false;
}

}  // namespace GUI3DPageMotion

}  // namespace vallundo
