/*
 * Spreads a flat list of data items over pages and moves the strip that carries them. Adding or
 * removing items changes the page contents at once but only flags the rest; Tick then runs
 * Refresh, which rebuilds the page list, and ResetVisibility, which shows the current page. A drag
 * shifts the position directly, a release may change the current page, and Tick eases the strip to
 * that page's rest, where Arrive activates it. The strip moves left as the page number grows, so
 * page n rests at -n * SpaceBetweenPages.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/gui3d_init.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_page_slider.h"
#include "gui3d/controls/gui3d_pooled_page.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_layout.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

/// A list of data items shown as pages of tiles, side by side along x, SpaceBetweenPages apart. The player drags the
/// strip; a release turns to the neighbour when the drag went DragUntilTurnPage far, and the strip eases to the
/// page's rest. Only the current page, and while the strip moves the neighbour coming into view, hold tiles, which
/// come from a pool: a long list needs tiles for about two pages.
///
/// T needs == and a three-way compare (or <). PageType derives from GUI3DPooledPage<T, PageType>.
template <class T, class PageType>
class GUI3DPooledPageSlider : public GUI3DInteractiveObject, public IGUI3DInit {
public:
    using Page = GUI3DPooledPage<T, PageType>;
    using Tile = GUI3DPooledPageSliderItem<T, PageType>;

    /// One added data item, placed on a page or not.
    struct Item {
        T Data{};
        std::optional<std::string> Tag;  ///< None passes only while no tag filter is set; empty always passes.
        std::vector<std::any> Params;
        // Empty while a filter keeps the item off the pages.
        Ref<PageType> Page;
    };

    /// Units per second per page of remaining distance.
    static constexpr float EaseSpeed = 7000.0f;

    using OnPageChange = Handler<const GUI3DOnPageChange&>;
    using OnPageSliderRefresh = Handler<const GUI3DOnPageSliderRefresh&>;

    HandlerList<const GUI3DOnPageChange&> PageChangeEvent;
    HandlerList<const GUI3DOnPageSliderRefresh&> RefreshEvent;
    // With 0.2 and the strip half a page from its rest, the current page is drawn at 0.9 of its
    // size.
    float Scaling = 0.0f;  ///< How much the current page shrinks while the strip is away from its rest.
    float SpaceBetweenPages = 1024.0f;
    float DragUntilTurnPage = 60.0f;  ///< Layout units from the rest beyond which a release turns the page.
    // This and the next two settings are copied to a page when it is made; a later change does not
    // reach existing pages.
    int ItemsCountPerWidth = 3;
    int ItemsCountPerHeight = 2;
    Vec2 SpaceBetweenItems{5.0f, 0.0f};
    // When false, OnDrag ignores the movement while there are fewer than two pages.
    bool AllowSlideWhenOnePage = true;
    Ref<Pool> GUI3DObjectsPool;
    std::string PoolName;  ///< For the PoolManager, when GUI3DObjectsPool is not set.

    void Describe(Fields& fields) override {
        GUI3DInteractiveObject::Describe(fields);
        fields.Add("Scaling", Scaling);
        fields.Add("SpaceBetweenPages", SpaceBetweenPages);
        fields.Add("DragUntilTurnPage", DragUntilTurnPage);
        fields.Add("ItemsCountPerWidth", ItemsCountPerWidth);
        fields.Add("ItemsCountPerHeight", ItemsCountPerHeight);
        fields.Add("SpaceBetweenItems", SpaceBetweenItems);
        fields.Add("AllowSlideWhenOnePage", AllowSlideWhenOnePage);
        fields.Add("GUI3DObjectsPool", GUI3DObjectsPool);
        fields.Add("PoolName", PoolName);
    }

    // Set-up and hooks.

    void GUI3DInit() override {
        Draggeable = true;
        ResolvePool();
    }
    void GUI3DDestroy() override {}
    virtual void OnPreRefresh() {}
    virtual void OnRefresh() {}
    /// False keeps the item in the list without placing it.
    virtual bool CustomFilterVisibility(const T& /*item*/) { return true; }

    /// Pressed and dragged, never clicked: the strip has no click of its own, its tiles have theirs, as on the page
    /// sliders.
    bool IsClickable() const override { return false; }

    // Items.

    void AddItem(const T& item) { AddItem(item, std::nullopt, {}); }
    void AddItem(const T& item, std::vector<std::any> params) { AddItem(item, std::string(), std::move(params)); }
    void AddItem(const T& item, std::string_view tag) { AddItem(item, std::string(tag), {}); }
    void AddItem(const T& item, std::optional<std::string> tag, std::vector<std::any> params) {
        items.push_back({item, std::move(tag), std::move(params), {}});
        // Takes a reference into the list, which holds because Place adds nothing to it.
        Place(items.back());
    }

    // Takes the item out, then empties the pages and fills them again from page 0, so no gap stays
    // in the middle. With six items to a page, removing one of 13 leaves two full pages and an
    // empty third, which the next Refresh destroys.
    void RemoveItem(const T& item) {
        Item* record = FindItem(item);
        if (record == nullptr) {
            return;
        }
        if (record->Page) {
            record->Page->RemoveItem(record->Data);
        }
        // Turns the record's address into an index. The pointer must not be used for this item
        // after the erase.
        items.erase(items.begin() + (record - items.data()));
        resetVisibility = true;
        for (Item& other : items) {
            if (other.Page) {
                other.Page->RemoveItem(other.Data);
                other.Page = nullptr;
            }
        }
        // Filling restarts at the first page; left as it was, it would append behind the pages
        // just emptied.
        currentAddPage = 0;
        for (Item& other : items) {
            if (PassesFilters(other)) {
                Place(other);
            }
        }
    }

    // Puts the new item on the old one's page, in the last slot there, without moving items
    // between pages. In the list it goes to the end, so the next full refill places it last.
    void ReplaceItem(const T& oldItem, const T& newItem, std::optional<std::string> tag = std::string(),
                     std::vector<std::any> params = {}) {
        Item* record = FindItem(oldItem);
        if (record == nullptr) {
            return;
        }
        // An item that was never placed has no page to take the new one.
        Ref<PageType> page = record->Page;
        if (page) {
            // Freeing the slot first keeps the page within its capacity.
            page->RemoveItem(record->Data);
            page->AddItem(newItem, params);
        }
        items.erase(items.begin() + (record - items.data()));
        // The parameters are moved only now, after the page has taken its copy.
        items.push_back({newItem, std::move(tag), std::move(params), page});
        resetVisibility = true;
    }
    /// With no tag at all: the new item then shows only while no tag filter is set.
    void ReplaceItem(const T& oldItem, const T& newItem, std::vector<std::any> params) {
        ReplaceItem(oldItem, newItem, std::nullopt, std::move(params));
    }

    void Clear() {
        for (Item& record : items) {
            if (record.Page) {
                record.Page->RemoveItem(record.Data);
            }
        }
        // After the loop above, which needs the records to find what to remove from the pages.
        items.clear();
        currentPage = 0;
        currentAddPage = 0;
        resetVisibility = true;
        // The strip goes back to the first page with it, or the refilled list would stand off screen.
        FixPosition();
        Refresh(false);
    }

    // Returns the first match. The pointer goes into the list and is good only until items are
    // added or removed.
    Item* FindItem(const T& item) {
        for (Item& record : items) {
            if (Compare(record.Data, item) == 0) {
                return &record;
            }
        }
        return nullptr;
    }

    // Gives -1 both for an unknown item and for one that is on no page.
    int GetItemPageNumber(const T& item) const {
        for (const Item& record : items) {
            if (record.Data == item) {
                return record.Page ? record.Page->Id : -1;
            }
        }
        return -1;
    }

    /// The item's slot on its page while the page shows it; -1 otherwise.
    int GetItemIndexOnPage(const T& item) const {
        for (const Item& record : items) {
            if (record.Data == item) {
                return record.Page ? record.Page->GetItemIndex(item) : -1;
            }
        }
        return -1;
    }

    Tile* GetItemGuiObject(const T& item) const {
        for (const Item& record : items) {
            if (record.Data == item) {
                return record.Page ? record.Page->GetItemGuiObject(item) : nullptr;
            }
        }
        return nullptr;
    }

    // Does nothing visible unless the item's page currently holds a tile for it.
    void RefreshItem(const T& item) {
        if (Item* record = FindItem(item); record != nullptr && record->Page) {
            record->Page->RefreshItem(item);
        }
    }

    /// Items carrying one of the ";"-separated tags, and those with the empty tag, pass.
    void SetFilter(std::string_view filter) {
        // From here on a tag filter is set, so items without a tag no longer pass.
        tags = std::vector<std::string>();
        std::size_t start = 0;
        while (true) {
            const std::size_t cut = filter.find(';', start);
            // Pieces are taken as they stand, blanks included: "a;b" gives "a" and "b", while "a;
            // b" gives "a" and " b".
            tags->emplace_back(
                filter.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
            if (cut == std::string_view::npos) {
                break;
            }
            start = cut + 1;
        }
        RefreshItemsList();
    }

    // Rebuilds the pages from the list under the current filters. The pages are cleared before the
    // records are placed again, and visibility comes last because the forced Refresh recycles the
    // tiles and may destroy pages.
    void RefreshItemsList() {
        SetCurrentPage(0);
        currentAddPage = 0;
        if (items.empty()) {
            Log::Info("No items...");
        } else {
            for (const Ref<PageType>& page : pages) {
                if (page) {
                    page->Clear();
                }
            }
            for (Item& record : items) {
                record.Page = nullptr;
                if (PassesFilters(record)) {
                    Place(record);
                }
            }
        }
        FixPosition();
        Refresh(true);
        ResetVisibility();
    }

    // Pages.

    int CurrentPage() const { return currentPage; }
    // Ignores a page that is out of range, empty or already current. It swaps the visible pages
    // and raises the event but moves nothing: Tick eases the strip, and Arrive activates the new
    // page.
    void SetCurrentPage(int value) {
        const int count = PagesCount();
        if (count == 0 || value < 0 || value == currentPage || value >= count || PageAt(value) == nullptr ||
            PageAt(value)->IsEmpty()) {
            return;
        }
        // Told before it is hidden, while it still has tiles to pass the notice on to.
        if (PageType* current = PageAt(currentPage)) {
            current->OnInactivePage();
        }
        // Returns the tiles of the old page and its neighbours before the new pair borrows.
        for (int index = currentPage - 1; index <= currentPage + 1; ++index) {
            Hide(PageAt(index));
        }
        if (value > currentPage) {
            // The page next to the target, on the side the strip comes from, stays in view during
            // the ease. Turning from page 2 to 3 hides 1 to 3, then shows 2 and 3.
            Show(PageAt(value - 1));
        } else if (value != count - 1) {
            Show(PageAt(value + 1));
        }
        Show(PageAt(value));
        // Set before the event is raised, so a handler that asks for CurrentPage gets the new one.
        currentPage = value;
        pageChangeEvent.Target = this;
        pageChangeEvent.PageNum = value;
        pageChangeEvent.Page = PageAt(value);
        PageChangeEvent.Raise(pageChangeEvent);
        // Lets Tick start the ease.
        refreshItems = true;
    }
    int PagesCount() const { return static_cast<int>(pages.size()); }
    bool IsFirstPage() const { return pages.empty() || currentPage == 0; }
    bool IsLastPage() const { return pages.empty() || currentPage + 1 == PagesCount(); }
    bool IsDraggingStrip() const { return dragging; }

    void Refresh() { Refresh(false); }
    // With nothing pending, the pages just redraw and keep their tiles. A forced or pending
    // refresh recycles the tiles, destroys empty pages and collects the rest from the children
    // again. Callers follow it with ResetVisibility when the current page has to be activated
    // again.
    void Refresh(bool force) {
        OnPreRefresh();
        const bool dirty = refresh;
        bool gather = force || dirty || pages.empty();
        if (!pages.empty()) {
            if (!force && !dirty) {
                for (const Ref<PageType>& page : pages) {
                    if (page) {
                        page->Refresh();
                    }
                }
            } else {
                for (const Ref<PageType>& page : pages) {
                    if (page) {
                        // Before the recycling, so that the tiles still hear that their page goes
                        // inactive.
                        page->OnInactivePage();
                        page->RecycleGUIObjects();
                    }
                }
                // A lone page survives even when empty, ready for the next item.
                if (pages.size() >= 2) {
                    for (const Ref<PageType>& page : pages) {
                        if (page && page->IsEmpty()) {
                            // Has to be gone before the children are searched below, or the empty
                            // page would be collected again.
                            DestroyImmediate(&page->Object());
                        }
                    }
                    // Makes a forced rebuild raise RefreshEvent too, though no change was pending.
                    refresh = true;
                }
            }
        }
        if (gather) {
            pages.clear();
            // Inactive ones are included because OnDeactivated switches off the current page's
            // object.
            for (PageType* page : GetComponentsInChildren<PageType>(Search::IncludeInactive)) {
                page->Refresh();
                pages.emplace_back(page);
            }
        }
        if (refresh) {
            refreshEvent.Target = this;
            RefreshEvent.Raise(refreshEvent);
        }
        refresh = false;
        if (!pages.empty()) {
            // The index in this list stands for the page's place on the strip, so the search order
            // must not decide it.
            OrderPagesById(pages);
            ObjectSize = {2.0f * static_cast<float>(pages.size()) * SpaceBetweenPages, 768.0f};
        }
        // Removals may have taken the last page away.
        currentPage = std::clamp(currentPage, 0, std::max(0, PagesCount() - 1));
        OnRefresh();
    }

    // Hides all pages but the current one, lines them up by index and activates the current one.
    // The others return their tiles first, so the current page can borrow them from the pool.
    void ResetVisibility() {
        resetVisibility = false;
        if (pages.empty()) {
            return;
        }
        for (int index = 0; index < PagesCount(); ++index) {
            PageType* page = PageAt(index);
            if (page == nullptr) {
                continue;
            }
            if (index != currentPage) {
                // Precedes the hiding, since a hidden page does not pass this on to its tiles.
                page->OnInactivePage();
                page->SetVisible(false);
                page->Refresh();
            }
            page->GetTransform().SetLocalPosition({static_cast<float>(index) * SpaceBetweenPages, 0.0f, 0.0f});
        }
        if (PageType* current = PageAt(currentPage)) {
            current->SetVisible(true);
            // Borrows the tiles that OnActivePage then notifies; the other way round there might
            // be none to tell.
            current->Refresh();
            current->OnActivePage();
        }
    }

    // Jumps to the current page's rest without easing and brings the stored position into line
    // with the transform. For page 2 at a spacing of 1024, x becomes -2048.
    void FixPosition() {
        const Vec3 place = GetTransform().LocalPosition();
        position = {Rest(), place.y, place.z};
        GetTransform().SetLocalPosition(position);
    }

    // Input.

    void OnDrag(Vec3 relativePosition) override {
        if (!AllowSlideWhenOnePage && PagesCount() < 2) {
            return;
        }
        const float factor = GUI3DPageMotion::HorizontalFactor(*this);
        if (!dragging) {
            // Taken at the first movement of a drag; the later ones are measured against it to
            // tell the direction.
            originalPosition = position;
        }
        const float before = GetTransform().LocalPosition().x;
        position.x += relativePosition.x / factor;
        position.z += relativePosition.z;
        GUI3DInteractiveObject::OnDrag({relativePosition.x / factor - before, 0.0f, relativePosition.z});
        Place();
        // The strip has moved right, so the previous page comes into view. The opposite neighbour
        // is hidden first, which returns its tiles before new ones are borrowed.
        if (position.x > originalPosition.x) {
            Hide(PageAt(currentPage + 1));
            Show(PageAt(currentPage - 1));
        } else if (position.x < originalPosition.x) {
            Hide(PageAt(currentPage - 1));
            Show(PageAt(currentPage + 1));
        }
        dragging = true;
        SetDragging(true);
    }

    void OnRelease() override {
        GUI3DInteractiveObject::OnRelease();
        if (dragging) {
            // On page 2 with a spacing of 1024, releasing at x = -2110 gives |2110 - 2048| = 62.
            // That reaches the default 60, and as -2110 lies left of the rest, page 3 is next.
            const float distance = std::abs(std::abs(position.x) - static_cast<float>(currentPage) * SpaceBetweenPages);
            if (distance >= DragUntilTurnPage) {
                // At either end the neighbour does not exist and SetCurrentPage ignores the
                // request; the strip then eases back to where it was.
                SetCurrentPage(position.x > Rest() ? currentPage - 1 : currentPage + 1);
            }
        }
        // Set whether or not the page turned, since a short drag must ease back too.
        refreshItems = true;
        dragging = false;
        SetDragging(false);
    }

    void OnCancelDrag() override {
        GUI3DInteractiveObject::OnCancelDrag();
        position = originalPosition;
        dragging = false;
    }

protected:
    void OnActivated() override {
        GUI3DInteractiveObject::OnActivated();
        // Has no effect if the first page is already current, missing or empty.
        SetCurrentPage(0);
        Refresh(false);
        ResetVisibility();
        // After Refresh, which may lower the current page number that the rest is computed from.
        FixPosition();
        position = GetTransform().LocalPosition();
    }

    void OnDeactivated() override {
        GUI3DInteractiveObject::OnDeactivated();
        if (pages.empty()) {
            return;
        }
        if (PageType* current = PageAt(currentPage)) {
            // Comes before the recycling below, so the tiles are told while the page still holds
            // them.
            current->OnInactivePage();
            current->Object().SetActive(false);
        }
        for (const Ref<PageType>& page : pages) {
            if (page) {
                // Returns the borrowed tiles to the pool for as long as the slider is inactive;
                // OnActivated borrows again.
                page->RecycleGUIObjects();
            }
        }
    }

    void Tick() override {
        // Changes made since the last tick are handled in one rebuild, however many items were
        // added. The list is settled before ResetVisibility walks it.
        if (refresh) {
            Refresh(false);
        }
        if (resetVisibility) {
            ResetVisibility();
        }
        PageType* current = PageAt(currentPage);
        if (current == nullptr) {
            return;
        }
        const float rest = Rest();
        // Uses the unrounded position, so the scale changes smoothly. At the rest the difference
        // is 0 and the factor 1.
        const float shrink = 1.0f - Scaling * std::abs((rest - position.x) / SpaceBetweenPages);
        current->GetTransform().SetLocalScale({shrink, shrink, 1.0f});
        const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
        // The ease waits while the player drags or a popup is open, and goes on afterwards because
        // refreshItems stays set.
        if (dragging || !refreshItems || (popups != nullptr && popups->CurrentPopup() != nullptr)) {
            return;
        }
        // The product itself, not the rest: on later pages the ease runs on while one is pending.
        if (GetTransform().LocalPosition().x == static_cast<float>(currentPage) * SpaceBetweenPages) {
            return;
        }
        // A true result is taken as the end of the ease.
        if (GUI3DPageMotion::EaseTowards(position.x, rest, EaseSpeed, SpaceBetweenPages, currentSpeed)) {
            Arrive();
            return;
        }
        Place();
    }

private:
    // Ends a page turn: sets the exact rest, returns the neighbours' tiles and activates the
    // current page.
    void Arrive() {
        position.x = Rest();
        Hide(PageAt(currentPage - 1));
        Hide(PageAt(currentPage + 1));
        if (PageType* current = PageAt(currentPage)) {
            current->OnActivePage();
            // Loads the assets at once and cancels the countdown that OnActivePage may just have
            // started.
            current->RefreshAssets();
        }
        // Stops the ease until the next release or page change.
        refreshItems = false;
        Place();
    }

    static int Compare(const T& a, const T& b) {
        if constexpr (requires { a.compare(b); }) {
            return a.compare(b);
        } else {
            return a < b ? -1 : b < a ? 1 : 0;
        }
    }

    // Negative because pages lie to the right of the strip's origin, so the strip must move left
    // to show a later one.
    float Rest() const { return -static_cast<float>(currentPage) * SpaceBetweenPages; }

    PageType* PageAt(int index) const {
        return index >= 0 && index < PagesCount() ? pages[static_cast<std::size_t>(index)].Get() : nullptr;
    }

    // Refresh must follow the change of visibility, as it is what returns the tiles; Show relies
    // on it in the same way to borrow them.
    static void Hide(PageType* page) {
        if (page != nullptr && page->IsVisible()) {
            page->SetVisible(false);
            page->Refresh();
        }
    }

    static void Show(PageType* page) {
        if (page != nullptr && !page->IsVisible()) {
            page->SetVisible(true);
            page->Refresh();
        }
    }

    // The transform gets whole units while position keeps its fraction, so slow drags are not
    // lost: two steps of 0.3 add up to 0.6, which rounds to 1.
    void Place() {
        GetTransform().SetLocalPosition(
            {std::nearbyint(position.x), std::nearbyint(position.y), std::nearbyint(position.z)});
    }

    // A pool that is already set wins over PoolName. MakePage calls this again in case the
    // PoolManager was not available at GUI3DInit.
    void ResolvePool() {
        if (!GUI3DObjectsPool && !PoolName.empty() && PoolManager::IsAvailable()) {
            GUI3DObjectsPool = PoolManager::Instance()->GetPool(PoolName);
        }
    }

    // The hook decides first, then the tags. Under the filter "a;b" an item tagged "b" passes,
    // while one tagged "c" or without a tag does not.
    bool PassesFilters(const Item& record) {
        if (!CustomFilterVisibility(record.Data)) {
            return false;
        }
        if (!tags || (record.Tag && record.Tag->empty())) {
            return true;
        }
        return record.Tag && std::find(tags->begin(), tags->end(), *record.Tag) != tags->end();
    }

    void Place(Item& record) {
        // Asked here as well because AddItem comes straight to this method, without PassesFilters.
        if (!CustomFilterVisibility(record.Data)) {
            return;
        }
        // With six slots to a page, the sixth item moves currentAddPage from 0 to 1; the seventh
        // finds no page 1 yet and has it made.
        const bool needsPage = pages.empty() || currentAddPage >= PagesCount() || PageAt(currentAddPage) == nullptr ||
                               PageAt(currentAddPage)->IsFull();
        if (needsPage) {
            MakePage();
        }
        PageType* page = PageAt(currentAddPage);
        if (page == nullptr) {
            return;
        }
        page->AddItem(record.Data, record.Params);
        record.Page = page;
        if (page->IsFull()) {
            ++currentAddPage;
        }
        // Nothing is drawn here; both flags leave that to the next Tick.
        refresh = true;
        resetVisibility = true;
    }

    // Appends an empty page at the end of the strip. Its capacity has to be set before the first
    // item arrives, because IsFull is computed from it.
    void MakePage() {
        ResolvePool();
        PageType* page = vallundo::GUI3D::CreateObject<PageType>();
        page->SetPageSlider(this);
        // The page receives its pool only here; a pool assigned to the slider later does not reach
        // it.
        page->SetPool(GUI3DObjectsPool.Get());
        const int count = PagesCount();
        SceneObject& object = page->Object();
        object.SetName("Page" + std::to_string(count + 1));
        object.GetTransform().SetParent(&GetTransform(), KeepPose::Local);
        object.SetLayer(Object().Layer());
        page->AutoAdjustScale = AutoAdjustScale;
        object.GetTransform().SetLocalScale(Vec3(1.0f));
        object.GetTransform().SetLocalPosition(
            {std::nearbyint(static_cast<float>(count) * SpaceBetweenPages), 0.0f, 0.0f});
        // Counts from 0, while the object's name counts from 1. Refresh sorts the collected pages
        // by this number.
        page->Id = count;
        page->ItemsCountPerWidth = ItemsCountPerWidth;
        page->ItemsCountPerHeight = ItemsCountPerHeight;
        page->SpaceBetweenItems = SpaceBetweenItems;
        pages.emplace_back(page);
    }

    std::vector<Ref<PageType>> pages;
    // In order of adding, which is also the order in which a refill places the items.
    std::vector<Item> items;
    // No value means no tag filter.
    std::optional<std::vector<std::string>> tags;
    GUI3DOnPageChange pageChangeEvent{this};
    GUI3DOnPageSliderRefresh refreshEvent{this};
    // The strip's unrounded position; the transform holds the rounded one.
    Vec3 position;
    Vec3 originalPosition;
    float currentSpeed = 0.0f;
    int currentPage = 0;
    // Index of the page that takes the next item; it equals the page count when a new page is due.
    int currentAddPage = 0;
    // True while the strip still has to ease to its rest.
    bool refreshItems = false;
    bool dragging = false;
    // The set of pages or their contents changed; the next Refresh rebuilds the page list.
    bool refresh = false;
    bool resetVisibility = false;
};

}  // namespace vallundo
