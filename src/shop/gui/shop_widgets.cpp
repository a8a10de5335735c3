/*
 * Keeps the shop's small displays and buttons in step with the save, the shop and the page slider.
 * Money and page events lead to a refresh that reads the current values again instead of trusting
 * the event's own data, except for the money counter, which shows the amount it is handed. The
 * page turning button listens to no slider event and polls the slider from LateTick instead. Where
 * a component subscribes on activation, a listening flag keeps a second activation from
 * subscribing twice and tells deactivation whether there is something to remove.
 */
#include "shop/gui/shop_widgets.h"

#include <cmath>

#include "core/save/game_data.h"
#include "core/text/string_util.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/gui/shop_page_slider.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(AvailableItems);
REGISTER_COMPONENT(PageCounter);
REGISTER_COMPONENT(TurnPageButton);
REGISTER_COMPONENT(PlayerSkullies);
REGISTER_COMPONENT(TagOnButton);

namespace {

// The test in Tick is a strict one, so the sixth frame at rest is the one that ends the bounce.
constexpr int FRAMES_AT_REST = 5;  ///< Frames in a row at rest that end a bounce.
constexpr float BOUNCE_START_SCALE = 1.25f;
constexpr int TURN_BUTTON_REFRESH_FRAMES = 10;

// Without a GUI manager the time step is 0, so the badge's timer stands still and no bounce
// begins.
float GuiDeltaTime() {
    return GUI3DManager::IsInitialized() ? GUI3DManager::Instance()->DeltaTime() : 0.0f;
}

}  // namespace

void AvailableItems::Describe(Fields& fields) {
    fields.Add("Type", Type);
    fields.Add("Tag", Tag);
    fields.Add("Text", Text);
    fields.Add("TimeInterval", TimeInterval);
    fields.Add("MaxScaleSpeed", MaxScaleSpeed);
    fields.Add("MaxAcceleration", MaxAcceleration);
    fields.Add("BounceFactor", BounceFactor);
    fields.Add("Bounce", Bounce);
}

// 9 gives "9", 10 gives "+": the badge never needs room for a second digit.
std::string AvailableItems::CountText(int count) {
    return count > MOST_SHOWN ? std::string("+") : std::to_string(count);
}

// The badge listens from creation to destruction and not just while active, so money that changes
// while it is hidden still updates its count.
void AvailableItems::OnCreated() {
    if (GameData* save = GameData::Instance()) {
        save->PlayerSoftCashChangeEvent.Add({this, &AvailableItems::OnCashChanged});
        save->PlayerHardCashChangeEvent.Add({this, &AvailableItems::OnCashChanged});
    }
}

void AvailableItems::OnDestroyed() {
    if (GameData* save = GameData::Instance()) {
        save->PlayerSoftCashChangeEvent.Remove({this, &AvailableItems::OnCashChanged});
        save->PlayerHardCashChangeEvent.Remove({this, &AvailableItems::OnCashChanged});
    }
}

// Tick starts in its moving phase here. On a fresh badge the speed is 0, so the scale is held at
// 1, six frames at rest pass, and only then does the wait of TimeInterval begin.
void AvailableItems::OnActivated() {
    effectEnabled = true;
    Refresh();
}

void AvailableItems::OnCashChanged(int /*amount*/) {
    Refresh();
}

// Without a shop or a save the badge keeps its last count and look. Otherwise the shop counts what
// is affordable for Type and Tag, and the count decides both the text and the visibility of the
// badge.
void AvailableItems::Refresh() {
    if (!Shop::IsAvailable() || GameData::Instance() == nullptr) {
        return;
    }
    const Shop* shop = Shop::Instance();
    count = shop->CanPurchaseItemsCount(Type, Tag, true, true);
    if (Text) {
        Text->SetText(count > 0 ? CountText(count) : std::string());
    }
    // Inactive children are included, so a part that is switched on later already has the right
    // visibility.
    for (GUI3DObject* element : GetComponentsInChildren<GUI3DObject>(Search::IncludeInactive)) {
        element->SetVisible(count > 0);
    }
    if (Text) {
        Text->SetVisible(count > 0);
    }
}

// Two phases take turns: a wait of TimeInterval seconds, then a movement in which the scale is
// thrown up, pulled back by MaxAcceleration and bounced off 1 until it rests.
void AvailableItems::Tick() {
    if (!Bounce) {
        return;
    }
    const float dt = GuiDeltaTime();
    Transform& transform = GetTransform();
    if (!effectEnabled) {
        timer += dt;
        if (timer < TimeInterval) {
            return;
        }
        timer = 0.0f;
        scale = {BOUNCE_START_SCALE, BOUNCE_START_SCALE, 1.0f};
        difference = Vec3(1.0f) - scale;
        speed = {MaxScaleSpeed * factor, MaxScaleSpeed * factor, 0.0f};
        // The drawn scale stays at 1 in this frame; the jump shows in the next one. With a step of
        // 0.02 s the speed then falls from 15 to 14 and the scale goes from 1.25 to 1.53.
        transform.SetLocalScale(Vec3(1.0f));
        effectEnabled = true;
        return;
    }
    speed.x -= MaxAcceleration * dt;
    speed.y -= MaxAcceleration * dt;
    scale += speed * dt * factor;
    difference = Vec3(1.0f) - scale;
    // A scale of 1 is the floor. A fall at -10 comes back as a rise at 2 with BounceFactor 0.2, so
    // each bounce is lower than the one before.
    if (scale.x < 1.0f || scale.y < 1.0f) {
        speed *= -BounceFactor;
        scale = Vec3(1.0f);
        difference = Vec3();
    }
    transform.SetLocalScale(scale);
    // The exact comparison with 0 works because the floor above sets the difference to exactly
    // zero. A frame that is still above the floor starts the count again.
    samePositionFrames = glm::dot(difference, difference) == 0.0f ? samePositionFrames + 1 : 0;
    if (samePositionFrames > FRAMES_AT_REST) {
        effectEnabled = false;
        samePositionFrames = 0;
    }
}

void PageCounter::Describe(Fields& fields) {
    fields.Add("PageSlider", PageSlider);
    fields.Add("SpaceBetweenBullets", SpaceBetweenBullets);
    fields.Add("ShowWhenOnePage", ShowWhenOnePage);
}

// An odd row has a bullet on 0, an even one has a gap there. With a space of 50, three bullets
// stand at -50, 0 and 50, and four at -75, -25, 25 and 75.
float PageCounter::BulletX(int index, int count, float space) {
    const float first = count % 2 == 1 ? -std::floor(static_cast<float>(count) / 2.0f) * space
                                       : -(space * static_cast<float>(count) - space) / 2.0f;
    return first + static_cast<float>(index) * space;
}

void PageCounter::OnCreated() {
    if (GUI3DGlobalParameters::IsAvailable()) {
        const GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
        currentPageSkin = globals.GetSkinType(SKIN_GROUP, CURRENT_PAGE_SKIN);
        otherPageSkin = globals.GetSkinType(SKIN_GROUP, OTHER_PAGE_SKIN);
    }
    if (PageSlider) {
        PageSlider->RefreshEvent.Add({this, &PageCounter::OnSliderRefresh});
    }
}

void PageCounter::OnFirstFrame() {
    Refresh();
}

void PageCounter::OnActivated() {
    Refresh();
    if (PageSlider && !listening) {
        PageSlider->PageChangeEvent.Add({this, &PageCounter::OnPageChange});
        Shop::Instance()->AddRefreshEventListener({this, &PageCounter::Refresh});
        listening = true;
    }
}

// The flag is cleared even when the slider or the shop is already gone, so that the next
// activation subscribes anew.
void PageCounter::OnDeactivated() {
    if (PageSlider && listening) {
        PageSlider->PageChangeEvent.Remove({this, &PageCounter::OnPageChange});
    }
    if (listening && Shop::IsAvailable()) {
        Shop::Instance()->RemoveRefreshEventListener({this, &PageCounter::Refresh});
    }
    listening = false;
}

// Bullets are built only when there are none, and otherwise just repainted. A change from 3 pages
// to 5 is therefore taken up by OnSliderRefresh, which clears the row before it calls this.
void PageCounter::Refresh() {
    if (!PageSlider) {
        return;
    }
    const int count = PageSlider->PagesCount();
    if (count < 2 && !ShowWhenOnePage) {
        // Bullets made for more pages than the list has now would stay lit for pages that are gone.
        DestroyBullets();
        return;
    }
    if (pages.empty() && count > 0) {
        for (int index = 0; index < count; ++index) {
            GUI3DObject* bullet = GUI3D::CreateObject<GUI3DObject>();
            SceneObject& object = bullet->Object();
            object.SetName("Page" + std::to_string(index + 1));
            object.SetLayer(Object().Layer());
            object.GetTransform().SetParent(&GetTransform(), KeepPose::Local);
            object.GetTransform().SetLocalPosition({BulletX(index, count, SpaceBetweenBullets), 0.0f, 0.0f});
            bullet->CreateOwnMesh = true;
            // Every bullet starts unlit; the loop below then lights the one of the current page.
            bullet->Skin = otherPageSkin;
            bullet->CreateMesh();
            pages.emplace_back(bullet);
        }
        lastPagesCount = count;
    }
    const int current = PageSlider->CurrentPage();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        GUI3DObject* bullet = pages[index].Get();
        // A bullet destroyed elsewhere is skipped but keeps its place, so the index of the others
        // still matches their page.
        if (bullet == nullptr) {
            continue;
        }
        const GUI3DSkinType wanted = static_cast<int>(index) == current ? currentPageSkin : otherPageSkin;
        // A skin that was not found leaves the bullet as it is.
        if (bullet->Skin != wanted && wanted != GUI3DSkinType::None) {
            bullet->RefreshMaterial(wanted);
        }
    }
}

// The vector must end up empty, since that is what makes Refresh build a new row.
void PageCounter::DestroyBullets() {
    for (const Ref<GUI3DObject>& bullet : pages) {
        if (bullet) {
            Destroy(&bullet->Object());
        }
    }
    pages.clear();
}

void PageCounter::OnSliderRefresh(const GUI3DOnPageSliderRefresh& /*event*/) {
    if (PageSlider && PageSlider->PagesCount() != lastPagesCount) {
        DestroyBullets();
    }
    Refresh();
}

void PageCounter::OnPageChange(const GUI3DOnPageChange& /*event*/) {
    Refresh();
}

void TurnPageButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("Turn", Turn);
    fields.Add("PageSlider", PageSlider);
}

// The first LateTick after activation writes the button's state even if it seems unchanged.
void TurnPageButton::OnActivated() {
    ReleaseBehaviour::OnActivated();
    forceRefresh = true;
}

// The enabled flag can be some frames old, as it is polled. The forced refresh after the turn
// updates the button at once instead of at the next poll.
void TurnPageButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    if (!PageSlider || !enabled) {
        return;
    }
    const int step = Turn == TurnPage::Next ? 1 : -1;
    PageSlider->SetCurrentPage(PageSlider->CurrentPage() + step);
    Refresh(true);
}

// Every tenth frame is enough to notice a drag or a page turned by other means.
void TurnPageButton::LateTick() {
    ++frames;
    if (forceRefresh || frames % TURN_BUTTON_REFRESH_FRAMES == 0) {
        Refresh(forceRefresh);
        forceRefresh = false;
    }
}

void TurnPageButton::Refresh(bool force) {
    if (!PageSlider || !button) {
        return;
    }
    const bool atEnd = Turn == TurnPage::Next ? PageSlider->IsLastPage() : PageSlider->IsFirstPage();
    const bool usable = !PageSlider->IsDraggingStrip() && !atEnd;
    if (usable == enabled && !force) {
        return;
    }
    enabled = usable;
    // Only touch and drawing are switched off. The object itself stays active, so LateTick goes on
    // and can bring the button back.
    button->CheckEvents = usable;
    if (MeshRenderer* renderer = button->GetRenderer()) {
        renderer->SetEnabled(usable);
    }
}

bool TurnPageButton::IsUsable() const {
    return enabled;
}

void PlayerSkullies::Describe(Fields& fields) {
    fields.Add("Text", Text);
    fields.Add("Type", Type);
}

// Type picks both the amount and the event. It must not change while listening, or OnDeactivated
// would remove the listener from the other currency's event.
void PlayerSkullies::OnActivated() {
    GameData* save = GameData::Instance();
    if (save == nullptr) {
        return;
    }
    Show(Type == CashType::Soft ? save->PlayerSoftCash() : save->PlayerHardCash());
    if (!listening) {
        auto& event = Type == CashType::Soft ? save->PlayerSoftCashChangeEvent : save->PlayerHardCashChangeEvent;
        event.Add({this, &PlayerSkullies::Show});
        listening = true;
    }
}

void PlayerSkullies::OnDeactivated() {
    GameData* save = GameData::Instance();
    if (save != nullptr && listening) {
        auto& event = Type == CashType::Soft ? save->PlayerSoftCashChangeEvent : save->PlayerHardCashChangeEvent;
        event.Remove({this, &PlayerSkullies::Show});
    }
    listening = false;
}

void PlayerSkullies::Show(int amount) {
    if (Text) {
        Text->SetText(StringUtil::FormatNumbers(amount));
    }
}

void TagOnButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup("TaggedMission");
    }
}

}  // namespace vallundo
