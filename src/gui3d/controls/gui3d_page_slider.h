#pragma once

#include <algorithm>
#include <vector>

#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

/// A page of a plain page slider: the tiles are its children, laid out in a centred grid that fills row by row from
/// the top left.
class GUI3DPage : public GUI3DObject {
public:
    int Id = 0;  ///< The page's order in its slider.
    Vec2 SpaceBetweenItems{5.0f, 0.0f};
    int ItemsCountPerWidth = 3;
    int ItemsCountPerHeight = 2;

    void Describe(Fields& fields) override;

    /// Takes the elements whose parent is the page as its tiles and lays them out.
    void Refresh();
    /// Adopts the tile, keeping its world position; it is laid out at the next Refresh.
    void AddGUIObject(GUI3DObject& tile);
    /// Gives a tile of its own back to the slider.
    void RemoveGUIObject(GUI3DObject& tile);
    std::vector<Ref<GUI3DObject>> GetItems() const { return objects; }
    bool IsFull() const { return ObjectsCount() >= ItemsCountPerWidth * ItemsCountPerHeight; }
    bool IsEmpty() const { return objects.empty(); }
    int ObjectsCount() const { return static_cast<int>(objects.size()); }

private:
    std::vector<Ref<GUI3DObject>> objects;
};

/// A strip of pages of ready-made tiles that the player drags sideways. A release turns to the neighbour when the
/// drag went DragUntilTurnPage far; the strip then eases to the page's rest. Tiles stay on their pages; pages are
/// only shown and hidden.
class GUI3DPageSlider : public GUI3DInteractiveObject {
public:
    using OnPageChange = Handler<const GUI3DOnPageChange&>;
    using OnPageSliderRefresh = Handler<const GUI3DOnPageSliderRefresh&>;

    HandlerList<const GUI3DOnPageChange&> PageChangeEvent;
    HandlerList<const GUI3DOnPageSliderRefresh&> RefreshEvent;
    float EaseSpeed = 3000.0f;  ///< Units per second per page of remaining distance.
    float Scaling = 0.0f;       ///< How much the current page shrinks while the strip is away from its rest.
    float SpaceBetweenPages = 1024.0f;
    float DragUntilTurnPage = 60.0f;
    int ItemsCountPerWidth = 3;
    int ItemsCountPerHeight = 2;
    Vec2 SpaceBetweenItems{5.0f, 0.0f};
    bool AllowSlideWhenOnePage = true;

    void Describe(Fields& fields) override;

    void AddItem(GUI3DObject& tile);
    void RemoveItem(GUI3DObject& tile);
    void ReplaceItem(GUI3DObject& tile, GUI3DObject& newTile);
    /// Places again the tiles whose Tag is empty or one of the ";"-separated tags; the others wait hidden.
    void SetFilter(std::string_view filter);

    int CurrentPage() const { return currentPage; }
    void SetCurrentPage(int value);
    int PagesCount() const { return static_cast<int>(pages.size()); }
    bool IsFirstPage() const { return pages.empty() || currentPage == 0; }
    bool IsLastPage() const { return pages.empty() || currentPage + 1 == PagesCount(); }
    void Refresh() { Refresh(false); }
    void Refresh(bool force);
    void ResetVisibility();
    void FixPosition();

    bool IsClickable() const override { return false; }
    void OnDrag(Vec3 relativePosition) override;
    void OnRelease() override;
    void OnCancelDrag() override;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

private:
    void Place(GUI3DObject& tile);
    void MakePage();
    GUI3DPage* PageAt(int index) const;
    static void Show(GUI3DPage* page, bool show);
    float Rest() const { return -static_cast<float>(currentPage) * SpaceBetweenPages; }
    void PlaceNode();

    std::vector<Ref<GUI3DPage>> pages;
    std::vector<Ref<GUI3DObject>> items;
    GUI3DOnPageChange pageChangeEvent{this};
    GUI3DOnPageSliderRefresh refreshEvent{this};
    Vec3 position;
    Vec3 originalPosition;
    float currentSpeed = 0.0f;
    int currentPage = 0;
    int currentAddPage = 0;
    bool dragging = false;
    bool refresh = false;
    bool resetVisibility = false;
};

/// The drag and the ease that the page sliders share.
namespace GUI3DPageMotion {

/// How far the slider's content moves sideways for a unit of drag: 1 unless its layout is stretched across.
float HorizontalFactor(const GUI3DObject& slider);
/// Moves x one frame towards rest, faster the further it is, and keeps that speed in `speed`. True once x, at whole
/// units, has reached or passed rest; x then stands on it.
bool EaseTowards(float& x, float rest, float easeSpeed, float spaceBetweenPages, float& speed);

}  // namespace GUI3DPageMotion

/// Sorts pages[first..last] (last -1: to the end) by Id, smallest first; pages of equal Id keep their order.
template <class Page>
void OrderPagesById(std::vector<Ref<Page>>& pages, int first = 0, int last = -1) {
    const int end = last < 0 ? static_cast<int>(pages.size()) : std::min(last + 1, static_cast<int>(pages.size()));
    if (first < 0 || first >= end) {
        return;
    }
    std::stable_sort(pages.begin() + first, pages.begin() + end,
                     [](const Ref<Page>& a, const Ref<Page>& b) { return (a ? a->Id : 0) < (b ? b->Id : 0); });
}

}  // namespace vallundo
