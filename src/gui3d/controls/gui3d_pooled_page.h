/*
 * Shows a run of data items as a grid of tiles borrowed from a pool while the page is visible. The
 * slider adds items, sets the page's visibility and then calls Refresh, which borrows, places and
 * draws tiles or hands them back. Activation is a separate state: OnActivePage tells the tiles and
 * starts a countdown that Tick ends with RefreshAssets, unless the slider calls that sooner. These
 * notifications reach tiles only on a visible page, so they belong after the Refresh that borrows
 * the tiles and before the page is hidden.
 */
#pragma once

#include <any>
#include <vector>

#include "core/pools/pool.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {

// Declared ahead because the tile and the page hold pointers to the slider, whose own header
// includes this one.
template <class T, class PageType>
class GUI3DPooledPageSlider;

/// The base of a tile of a pooled page slider: it lives on each object of the slider's pool and shows one data item
/// while its page holds it. Subclasses draw in Refresh and load pictures in OnRefreshAssets.
template <class T, class PageType>
class GUI3DPooledPageSliderItem : public GUI3DObject {
public:
    using Slider = GUI3DPooledPageSlider<T, PageType>;

    T Item{};
    // Null until Create has run, so hooks that run earlier can't rely on it.
    Slider* PageSlider = nullptr;
    std::vector<std::any> OptionalParams;

    // The page calls this on each visible Refresh, just before the tile's own Refresh, so a tile
    // that showed another item earlier has its new data before it draws.
    virtual void Create(const T& item, const std::vector<std::any>& optionalParams, Slider* slider) {
        Item = item;
        OptionalParams = optionalParams;
        PageSlider = slider;
    }
    virtual void Refresh() {}
    virtual void ActivePage() { OnActivePage(); }
    virtual void RefreshAssets() { OnRefreshAssets(); }
    virtual void InactivePage() { OnInactivePage(); }
    virtual void OnActivePage() {}
    virtual void OnInactivePage() {}
    virtual void OnRefreshAssets() {}
};

/// One page of a pooled page slider: an invisible element with a slot per data item. While visible it borrows a
/// pooled tile per slot, lays them out in a centred grid that fills row by row from the top left, and lets them draw;
/// hidden, it gives them back.
template <class T, class PageType>
class GUI3DPooledPage : public GUI3DObject {
public:
    using Slider = GUI3DPooledPageSlider<T, PageType>;
    using Tile = GUI3DPooledPageSliderItem<T, PageType>;

    /// Seconds from the page's activation to its tiles' asset refresh.
    static constexpr float TimerToActivate = 0.5f;

    /// A slot: the item, and the tile that shows it while the page holds one.
    struct Item {
        T item{};
        Ref<PoolSceneObject> poolObject;
        std::vector<std::any> optionalParams;
        // Stays empty when the pool object carries no Tile component; poolObject is then still
        // held, and GiveBack returns it.
        Ref<Tile> guiObject;
    };

    int Id = 0;  ///< The page's order in its slider.
    Vec2 SpaceBetweenItems{5.0f, 0.0f};
    int ItemsCountPerWidth = 3;
    int ItemsCountPerHeight = 2;

    void Describe(Fields& fields) override {
        GUI3DObject::Describe(fields);
        fields.Add("Id", Id);
        fields.Add("SpaceBetweenItems", SpaceBetweenItems);
        fields.Add("ItemsCountPerWidth", ItemsCountPerWidth);
        fields.Add("ItemsCountPerHeight", ItemsCountPerHeight);
    }

    void SetPool(Pool* newPool) { pool = newPool; }
    void SetPageSlider(Slider* slider) { pageSlider = slider; }

    void AddItem(const T& item, const std::vector<std::any>& optionalParams) {
        // The slot starts without a tile; the next Refresh of the visible page borrows one.
        objects.push_back({item, {}, optionalParams, {}});
    }

    // Removes the first slot that compares equal; further duplicates stay. Later slots move up by
    // one, so their tiles change cells at the next Refresh.
    void RemoveItem(const T& item) {
        for (auto slot = objects.begin(); slot != objects.end(); ++slot) {
            if (Compare(slot->item, item) == 0) {
                // Must come before the erase, which would drop the slot's references without
                // recycling the tile.
                GiveBack(*slot);
                objects.erase(slot);
                return;
            }
        }
    }

    void Clear() {
        RecycleGUIObjects();
        objects.clear();
    }

    std::vector<T> GetItems() const {
        std::vector<T> items;
        for (const Item& slot : objects) {
            items.push_back(slot.item);
        }
        return items;
    }

    // Finds a slot by == and counts it only while it holds a tile, so an item on a hidden page
    // gives -1 although it is stored there.
    int GetItemIndex(const T& item) const {
        for (std::size_t index = 0; index < objects.size(); ++index) {
            if (objects[index].item == item && objects[index].guiObject) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    Tile* GetItemGuiObject(const T& item) const {
        const int index = GetItemIndex(item);
        return index >= 0 ? objects[static_cast<std::size_t>(index)].guiObject.Get() : nullptr;
    }

    // Redraws the tile without calling Create, so the tile draws from the copy of the item it
    // received at the last page Refresh.
    void RefreshItem(const T& item) {
        for (Item& slot : objects) {
            if (Compare(slot.item, item) == 0 && slot.guiObject) {
                slot.guiObject->Refresh();
                return;
            }
        }
    }

    // Three by two gives a capacity of six: the page is full from its sixth item on.
    bool IsFull() const { return ObjectsCount() >= ItemsCountPerWidth * ItemsCountPerHeight; }
    bool IsEmpty() const { return objects.empty(); }
    int ObjectsCount() const { return static_cast<int>(objects.size()); }

    /// Borrows a tile for every slot that has none.
    void CreateGUIObjects() {
        if (!pool) {
            return;
        }
        for (Item& slot : objects) {
            // Keeps repeated calls from borrowing a second tile for the same slot.
            if (slot.poolObject) {
                continue;
            }
            PoolSceneObject* borrowed = pool->Create();
            // With no tile to be had, the slot stays blank and is tried again at the next Refresh.
            if (borrowed == nullptr) {
                continue;
            }
            slot.poolObject = borrowed;
            slot.guiObject = borrowed->template GetComponent<Tile>();
            if (!slot.guiObject) {
                continue;
            }
            SetParent(slot);
            if (GUI3DPanel* panel = GetPanel()) {
                panel->AddGUI3DObject(*slot.guiObject);
            }
        }
    }

    void RecycleGUIObjects() {
        for (Item& slot : objects) {
            GiveBack(slot);
        }
    }

    /// Makes the page the tile's parent, one unit in front of it, keeping the tile's own scale.
    void SetParent(Item& slot) {
        Transform& tile = slot.guiObject->GetTransform();
        // Read before the parent changes and written back afterwards, since attaching with the
        // world pose kept can rewrite the local scale.
        const Vec3 scale = tile.LocalScale();
        tile.SetPosition(Vec3());
        tile.SetParent(&GetTransform(), KeepPose::World);
        slot.guiObject->AutoAdjustScale = AutoAdjustScale;
        tile.SetLocalScale(scale);
        tile.SetLocalPosition({0.0f, 0.0f, -1.0f});
    }

    /// Hidden, it gives its tiles back; visible, it borrows, lays out and draws them.
    void Refresh() {
        if (!IsVisible()) {
            RecycleGUIObjects();
            return;
        }
        CreateGUIObjects();
        // At least one column and one row, because the column count is a divisor below.
        const int columns = std::max(1, ItemsCountPerWidth);
        const int rows = std::max(1, ItemsCountPerHeight);
        for (std::size_t index = 0; index < objects.size(); ++index) {
            Item& slot = objects[index];
            Tile* tile = slot.guiObject.Get();
            if (tile == nullptr) {
                continue;
            }
            tile->Create(slot.item, slot.optionalParams, pageSlider);
            Transform& transform = tile->GetTransform();
            const Vec3 scale = transform.LocalScale();
            const float w = tile->ObjectSize.x * scale.x + SpaceBetweenItems.x;
            const float h = tile->ObjectSize.y * scale.y + SpaceBetweenItems.y;
            const int column = static_cast<int>(index) % columns;
            const int row = static_cast<int>(index) / columns;
            // Centres the columns on x = 0. With tiles 100 wide at scale 1, a gap of 5 and three
            // columns, w is 105 and the columns stand at -105, 0 and 105.
            const float x = w * static_cast<float>(column) - w * static_cast<float>(columns - 1) / 2.0f;
            // Rows run downwards from the top. With h = 100 and two rows they stand at 50 and -50,
            // so index 4 of three columns lands in column 1, row 1, at y = -50. The grid is
            // centred for full rows; a part-filled page keeps its tiles at the top left.
            const float y = h * static_cast<float>(rows - 1) / 2.0f - h * static_cast<float>(row);
            transform.SetLocalPosition({x, y, transform.LocalPosition().z});
            tile->Refresh();
        }
    }

    // Tells the tiles and starts the countdown only on the change from inactive to active; a
    // repeated call does no more than force the panel to refresh.
    void OnActivePage() {
        if (!isActive) {
            if (IsVisible()) {
                for (Item& slot : objects) {
                    if (slot.guiObject) {
                        slot.guiObject->ActivePage();
                    }
                }
            }
            isActive = true;
            activateCurrentPage = true;
            timer = TimerToActivate;
        }
        if (GUI3DPanel* panel = GetPanel()) {
            panel->ForceRefresh();
        }
    }

    // Call it before hiding the page or recycling its tiles, or they miss the notice. It also
    // cancels a pending asset refresh.
    void OnInactivePage() {
        if (IsVisible()) {
            for (Item& slot : objects) {
                if (slot.guiObject) {
                    slot.guiObject->InactivePage();
                }
            }
        }
        isActive = false;
        activateCurrentPage = false;
    }

    // Ends the countdown as well, so a direct call replaces the delayed one instead of adding a
    // second.
    void RefreshAssets() {
        if (IsVisible()) {
            for (Item& slot : objects) {
                if (slot.guiObject) {
                    slot.guiObject->RefreshAssets();
                }
            }
        }
        timer = 0.0f;
        activateCurrentPage = false;
    }

    bool IsActivePage() const { return isActive; }

protected:
    void Tick() override {
        if (!activateCurrentPage) {
            return;
        }
        // An open popup pauses the countdown; it resumes with the time that was left.
        const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
        if (popups != nullptr && popups->CurrentPopup() != nullptr) {
            return;
        }
        timer -= GUI3DManager::IsInitialized() ? GUI3DManager::Instance()->DeltaTime() : 0.0f;
        if (timer <= 0.0f) {
            RefreshAssets();
        }
    }

private:
    // Three-way order of two items: the type's own compare if it has one, otherwise built from <,
    // where neither being less counts as equal.
    static int Compare(const T& a, const T& b) {
        if constexpr (requires { a.compare(b); }) {
            return a.compare(b);
        } else {
            return a < b ? -1 : b < a ? 1 : 0;
        }
    }

    // Takes the tile off the panel while the reference to it still exists, then recycles it.
    // Clearing both references lets CreateGUIObjects borrow anew, and makes a second call
    // harmless.
    void GiveBack(Item& slot) {
        if (slot.poolObject) {
            GUI3DPanel* panel = GetPanel();
            if (slot.guiObject && panel != nullptr) {
                panel->RemoveGUI3DObject(*slot.guiObject);
            }
            slot.poolObject->Recycle();
        }
        slot.poolObject = nullptr;
        slot.guiObject = nullptr;
    }

    Slider* pageSlider = nullptr;
    // The index in this list decides the grid cell.
    std::vector<Item> objects;
    Ref<Pool> pool;
    bool isActive = false;
    // True while the countdown to the asset refresh runs.
    bool activateCurrentPage = false;
    float timer = 0.0f;
};

}  // namespace vallundo
