/*
 * Presents prizes and drives the challenge popups. RewardGUI turns a reward into a caption with a
 * mesh, an icon or a gear model, and the challenge overloads convert their data and pass it on to
 * the same ShowReward. FinishedMobsManager waits in the main menu for a finished challenge and
 * opens its popup; that popup fetches the reward again, shows it through RewardGUI and adds it to
 * the inventory on closing. The other popups announce a new challenge or rewrite a countdown when
 * its key changes.
 */
#include "screens/menu/reward_gui.h"

#include <any>

#include <fmt/format.h>

#include "challenges/pimo_mob_manager.h"
#include "core/startup/host_adapters.h"
#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/startup/startup_info.h"
#include "online/startup_info_manager.h"
#include "screens/gear_preview.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

constexpr std::string_view MAIN_MENU_STATE = "MainMenu";
constexpr std::string_view REWARDS_SHEET = "Rewards";

void SwitchOff(const Ref<SceneObject>& node) {
    if (node) {
        node->SetActive(false);
    }
}

/// Switches the node on when it is set; tells whether it was.
bool SwitchOn(const Ref<SceneObject>& node) {
    if (node) {
        node->SetActive(true);
    }
    return static_cast<bool>(node);
}

bool SocialLoggedIn() {
    // The hook decides when one is set; otherwise SocialUtils is asked.
    return FinishedMobsManager::socialLoggedIn != nullptr ? FinishedMobsManager::socialLoggedIn()
                                                          : SocialUtils::IsSocialLoggedIn();
}

}  // namespace

REGISTER_COMPONENT(RewardGUI);
REGISTER_COMPONENT(FinishedMobsManager);
REGISTER_COMPONENT(MobFinishedPopup);
REGISTER_COMPONENT(NewMobAvailablePopup);
REGISTER_COMPONENT(MobQualifiedPopup);
REGISTER_COMPONENT(NextMobInPopup);

// The reward panel.

void RewardGUI::Describe(Fields& fields) {
    fields.Add("RewardDescription", RewardDescription);
    fields.Add("RewardBucks", RewardBucks);
    fields.Add("RewardSkullies", RewardSkullies);
    fields.Add("ShieldMesh", ShieldMesh);
    fields.Add("CloverMesh", CloverMesh);
    fields.Add("SafetySpringMesh", SafetySpringMesh);
    fields.Add("ResurrectMesh", ResurrectMesh);
    fields.Add("ScarfMesh", ScarfMesh);
    fields.Add("EarlyStartMesh", EarlyStartMesh);
    fields.Add("ModelContainer", ModelContainer);
    fields.Add("ItemIcon", ItemIcon);
}

// Covers the nodes and the icon that the scene supplies. The gear model is made at run time and is
// destroyed in OnDeactivated instead.
void RewardGUI::HideAll() {
    for (const Ref<SceneObject>* node : {&RewardBucks, &RewardSkullies, &ShieldMesh, &EarlyStartMesh, &ResurrectMesh,
                                         &SafetySpringMesh, &CloverMesh, &ScarfMesh}) {
        SwitchOff(*node);
    }
    if (ItemIcon) {
        ItemIcon->SetVisible(false);
    }
}

void RewardGUI::SetCaption(std::string_view caption) {
    if (RewardDescription) {
        RewardDescription->SetText(caption);
    }
}

void RewardGUI::ShowReward(RewardsManager::RewardType type, int itemId, int count) {
    using Type = RewardsManager::RewardType;
    // The panel can be used for one prize after another, so the last one's picture is cleared
    // before the new one is switched on.
    HideAll();
    // The sheet words the captions as the rest of the game does; the built-in ones stand in where it has none.
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    if (!texts.IsLoaded(REWARDS_SHEET)) {
        texts.Load(REWARDS_SHEET);
    }
    // Counts set their thousands apart, as every count of the game does ("1,000 skullies").
    const auto counted = [count, &texts](std::string_view id, std::string_view fallback) {
        // With a count of 2500 and the fallback "{0} Gems!" this gives "2,500 Gems!". A text from
        // the sheet needs the same "{0}" mark, or the count does not appear.
        return ReplaceAll(texts.GetText(REWARDS_SHEET, id, fallback), "{0}", StringUtil::FormatNumbers(count));
    };
    switch (type) {
        case Type::Virezure:
            SwitchOn(RewardSkullies);
            SetCaption(counted("Virezure", "{0} Virezure!"));
            break;
        case Type::Bucks:
            SwitchOn(RewardBucks);
            SetCaption(counted("Bucks", "{0} Gems!"));
            break;
        case Type::Shield:
            SwitchOn(ShieldMesh);
            SetCaption(counted("Shield", "{0} Shields!"));
            break;
        case Type::NOT_USED_Resurrect:
            SwitchOn(ResurrectMesh);
            SetCaption(counted("Resurrect", "{0} Resurrects!"));
            break;
        case Type::SafetySpring:
            SwitchOn(SafetySpringMesh);
            SetCaption(counted("SafetySpring", "{0} Safety Springs!"));
            break;
        case Type::Clover:
            SwitchOn(CloverMesh);
            SetCaption(counted("Clover", "{0} Clovers!"));
            break;
        case Type::EarlyStart:
            SwitchOn(EarlyStartMesh);
            SetCaption(counted("EarlyStart", "{0} Early Starts!"));
            break;
        case Type::ShopItem:
            ShowShopItem(itemId);
            break;
        case Type::Scarf:
            // The scarf's caption depends on its mesh, unlike those above: with no mesh set, the
            // caption is left as it was. An item the shop does not know gives an empty caption.
            if (SwitchOn(ScarfMesh)) {
                GearPreview::ShowScarf(ScarfMesh->GetTransform(), itemId);
                const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(itemId);
                SetCaption(item != nullptr ? item->Name : std::string());
            }
            break;
        case Type::None:
        case Type::ExtraLife:
        case Type::BonusCap:
        case Type::UnlockDiffLevel:
            // These kinds have no picture here, and the empty caption keeps the previous prize's
            // words from staying on the panel.
            SetCaption("");
            break;
    }
}

void RewardGUI::ShowShopItem(int itemId) {
    const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(itemId);
    // An id unknown to the shop leaves the panel empty: HideAll has already run, and the caption
    // is cleared here.
    if (item == nullptr) {
        SetCaption("");
        return;
    }
    SetCaption(item->Name);
    // The item's actual class decides: gear is shown as a model, anything else as its flat
    // picture.
    if (const auto* gear = dynamic_cast<const GearInfo*>(item.get())) {
        ShowGearModel(*gear);
        return;
    }
    if (ItemIcon) {
        // Cleared before the new material is set, so the previous picture's size is not kept.
        ItemIcon->ObjectSize = Vec2(0.0f);
        ItemIcon->RefreshMaterial(GUI3DGlobalParameters::Instance().GetSkinType(item->PictureGroup, item->PictureName));
        ItemIcon->SetVisible(true);
    }
}

namespace {

/// Where a kind of gear stands in the panel's model container, in the model's own metres.
struct GearPlace {
    std::string_view Tag;
    float Scale;
    Vec3 Position;
    Vec3 Rotation;
};

/// Destroys every component below but the renderers.
void RemoveBehaviours(Transform& node) {
    for (Component* component : node.Object().Components()) {
        // Transforms stay as well as renderers, because the walk through the children and the pose
        // set afterwards both need them.
        if (dynamic_cast<Renderer*>(component) == nullptr && dynamic_cast<Transform*>(component) == nullptr) {
            vallundo::Destroy(component);
        }
    }
    for (Transform* child : node.Children()) {
        RemoveBehaviours(*child);
    }
}

// Gear whose tag is not listed keeps the neutral pose from ShowGearModel: no offset, no rotation
// and scale 1.
constexpr GearPlace GEAR_PLACES[] = {
    {"Jetpack", 1.0f, {0.0f, 0.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
    {"Snowmobile", 0.5f, {0.0f, -0.2f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {"Snowboard", 0.8f, {-0.1f, 0.38f, -0.4f}, {25.0f, 0.0f, 40.0f}},
    {"Hat", 0.9f, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}},
};

}  // namespace

void RewardGUI::ShowGearModel(const GearInfo& gear) {
    SceneObject* made = GearPreview::Make(gear);
    // The item's name is already in the caption by now, so it stands alone when no model can be
    // made.
    if (made == nullptr) {
        return;
    }
    // Kept so that OnDeactivated can destroy the copy.
    model = made;
    // A prize on show does nothing: none of the gear's own behaviour stays on the copy.
    RemoveBehaviours(made->GetTransform());
    Transform& transform = made->GetTransform();
    if (ModelContainer) {
        transform.SetParent(&ModelContainer->GetTransform(), KeepPose::Local);
    }
    // The pose is written after the parenting, so it counts from the container, and it clears
    // whatever pose the model came with. The scale does not shrink the offset: the snowmobile is
    // drawn at half size but still sits 0.2 below the container's origin.
    transform.SetLocalPose({}, Quat{});
    transform.SetLocalScale(Vec3(1.0f));
    for (const GearPlace& place : GEAR_PLACES) {
        if (place.Tag == gear.Tag) {
            transform.SetLocalScale(Vec3(place.Scale));
            transform.SetLocalPosition(place.Position);
            transform.SetLocalEulerAngles(place.Rotation);
        }
    }
}

void RewardGUI::OnDeactivated() {
    if (model) {
        vallundo::Destroy(model.Get());
    }
    // Cleared so that a second deactivation does not destroy the model again.
    model = nullptr;
}

void RewardGUI::ShowReward(const RewardsManager::Reward& reward) {
    ShowReward(reward.Type, reward.ItemId, reward.Count);
}

RewardsManager::RewardType RewardGUI::ToRewardType(PimoMobRewardType type) {
    return RewardsManager::MobRewardType(type);
}

// Challenge data carries the item id as text: "17" gives 17, and text that is not a number gives
// 0.
int RewardGUI::ItemIdOf(const std::string& text) {
    return ParseInt(text).value_or(0);
}

void RewardGUI::ShowMobReward(PimoMobRewardType type, const std::string& itemId, int count) {
    const RewardsManager::RewardType reward = ToRewardType(type);
    // A type with no counterpart among the rewards leaves the panel untouched, whereas ShowReward
    // would have cleared it.
    if (reward == RewardsManager::RewardType::None) {
        return;
    }
    ShowReward(reward, ItemIdOf(itemId), count);
}

void RewardGUI::ShowMobReward(const PimoMobRewardData& reward) {
    ShowMobReward(reward.RewardType, reward.RewardItemId, reward.RewardItemCount);
}

void RewardGUI::ShowMobReward(const PimoMobData& challenge) {
    ShowMobReward(challenge.RewardType, challenge.RewardItemId, challenge.RewardItemCount);
}

// The finished challenges of the main menu.

void FinishedMobsManager::UpdateFinishedMobs() {
    PimoMobCompletedMobs::CheckFinishedMobsAgainstServer();
}

void FinishedMobsManager::Tick() {
    if (!PimoMobManager::IsAvailable()) {
        return;
    }
    // Comes before the checks below, so the comparison with the server goes on in each tick, even
    // without a login or after the popup has been shown.
    UpdateFinishedMobs();
    if (finishedMobsShown || !SocialLoggedIn()) {
        return;
    }
    PimoMobRewardData reward;
    // A negative id means that no finished challenge is waiting. The reward filled in here is not
    // used further; the popup fetches its own.
    if (PimoMobCompletedMobs::GetNextFinishedAndCompletedAndValidatedMob(reward) < 0) {
        return;
    }
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    // finishedMobsShown is still false on this return, so a popup in the way or another screen
    // only delays the announcement to a later tick.
    if (popups == nullptr || popups->IsShowingPopup() || GUI3DManager::SceneState() != MAIN_MENU_STATE) {
        return;
    }
    popups->ShowPopup("MobFinished");
    // From here on this component opens no further popup, even if more finished challenges are
    // waiting.
    finishedMobsShown = true;
}

// The popup of a finished challenge.

void MobFinishedPopup::Describe(Fields& fields) {
    fields.Add("mobReward", mobReward);
}

void MobFinishedPopup::OnActivated() {
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (popup) {
        popup->CloseEvent.Add({this, &MobFinishedPopup::OnClose});
    }
    // Only looks the challenge up; it stays in the list until OnClose removes it, so it is not
    // lost if the popup goes away without a close event.
    mobId = PimoMobCompletedMobs::GetNextFinishedAndCompletedAndValidatedMob(mobRewardData);
    if (mobId >= 0 && mobReward) {
        mobReward->ShowMobReward(mobRewardData);
    }
}

void MobFinishedPopup::OnDeactivated() {
    if (popup) {
        popup->CloseEvent.Remove({this, &MobFinishedPopup::OnClose});
    }
}

// The result is ignored, so the player gets the prize however the popup is closed. This depends on
// the id alone, so the prize is granted even when no reward panel was set to show it.
void MobFinishedPopup::OnClose(GUI3DPopupResult) {
    if (mobId < 0) {
        return;
    }
    RewardsManager::AddRewardToInventory(mobRewardData);
    PimoMobCompletedMobs::RemoveCompletedMob(mobId);
    // Marks the prize as handed over, so another close event cannot add it twice.
    mobId = -1;
}

// The popup of a new challenge.

void NewMobAvailablePopup::Describe(Fields& fields) {
    fields.Add("MobSubtitle", MobSubtitle);
    fields.Add("MobIcon", MobIcon);
}

void NewMobAvailablePopup::OnActivated() {
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (!popup || popup->Params.empty()) {
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing. The type must
    // match exactly, so the sender has to pass a shared_ptr to a non-const PimoMobData.
    const auto* challenge = std::any_cast<std::shared_ptr<PimoMobData>>(&popup->Params.front());
    if (challenge == nullptr || *challenge == nullptr) {
        return;
    }
    mobData = *challenge;
    // Noted before the text and the icon are dealt with, so the challenge counts as known even if
    // its icon is missing.
    PimoMobCompletedMobs::SetLastKnownMobId(mobData->ChallengeId);
    if (MobSubtitle) {
        MobSubtitle->SetText(mobData->DefSubtitle);
    }
    if (!MobIcon) {
        return;
    }
    if (mobData->IconId.empty() || mobData->IconGroup.empty() ||
        GUI3DGlobalParameters::Instance().GetSkin(mobData->IconGroup, mobData->IconId) == nullptr) {
        MobIcon->SetVisible(false);
        return;
    }
    MobIcon->ObjectSize = Vec2(0.0f);
    MobIcon->RefreshMaterial(mobData->IconGroup, mobData->IconId);
    const Vec3 size = MobIcon->GetObjectSize();
    // An icon without a size would divide by zero below, so it keeps the scale it has.
    if (size.x > 0.0f && size.y > 0.0f) {
        // The smaller ratio fits both sides and keeps the proportions, and the 1 stops small icons
        // from being enlarged. An icon twice as wide as the limit and exactly as high gets
        // min(0.5, 1, 1), so 0.5.
        const float scale = std::min({MAX_MOB_ICON_SIZE / size.x, MAX_MOB_ICON_SIZE / size.y, 1.0f});
        MobIcon->GetTransform().SetLocalScale(Vec3(scale, scale, 1.0f));
    }
    MobIcon->SetVisible(true);
}

// The countdowns.

std::string MobCountdownText(TimeSpan left) {
    // A time already past shows as zero instead of as negative parts.
    if (left < TimeSpan()) {
        return "00:00:00";
    }
    // Above one day only the whole days are told: 2 days and 5 hours give "2 day(s)". Below that,
    // 23 hours, 5 minutes and 9 seconds give "23:05:09".
    if (left.TotalDays() > 1.0) {
        return fmt::format("{} day(s)", left.Days());
    }
    return fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
}

void MobCountdownPopup::Describe(Fields& fields) {
    fields.Add("TimeLeft", TimeLeft);
}

void MobCountdownPopup::Show(TimeSpan left, int key) {
    // Popups call this in each tick, but the text is rebuilt only when the key differs from the
    // last one shown. A key therefore has to change whenever the text should.
    if (key == lastDiff) {
        return;
    }
    lastDiff = key;
    if (TimeLeft) {
        TimeLeft->SetText(MobCountdownText(left));
    }
}

void MobQualifiedPopup::Tick() {
    const std::shared_ptr<PimoMobData> mob = StartupInfoManager::CurrentMob();
    if (mob == nullptr) {
        return;
    }
    const TimeSpan left = mob->RemainingTime();
    // The key is the whole time left in seconds, so the text is renewed once a second.
    Show(left, static_cast<int>(left.WholeSeconds()));
}

void NextMobInPopup::Tick() {
    const std::shared_ptr<const StartupInfo> info = StartupInfoManager::GetStartupInfo();
    // The smallest date stands for no next challenge being set, and the text is then left alone.
    if (info == nullptr || info->nextMobDate == DateTime::Min()) {
        return;
    }
    // Measured against UTC, so the player's time zone does not shift the countdown. Once the date
    // has passed the span is negative and shows as "00:00:00".
    const TimeSpan left = info->nextMobDate - DateTime::UtcNow();
    Show(left, left.Seconds());
}

}  // namespace vallundo
