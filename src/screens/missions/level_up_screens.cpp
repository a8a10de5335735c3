/*
 * Shows what a new level brings and leads the player back to the counting or onward. SetReward on
 * the bonus screen or on the difficulty screen both grants the reward and prepares its display, so
 * it has to run once for each reward. The difficulty screen then plays as a chain of
 * transition-end events, from the marker's pop to its move to the unlocking of the icon. The
 * missions title and the go-back component both read the completed missions still held by
 * MissionsManager: that number picks the title's text and decides whether a tap returns to the
 * counting or saves and goes on.
 */
#include "screens/missions/level_up_screens.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "character/accessory_manager.h"
#include "character/char_builder.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_text.h"
#include "run/missions/missions_manager.h"
#include "run/progression/level_up_manager.h"
#include "screens/gear_preview.h"
#include "screens/missions/level_up_gui.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(LevelUpBonus);
REGISTER_COMPONENT(LevelUnlockGUI);
REGISTER_COMPONENT(LevelUpTitleText);
REGISTER_COMPONENT(MissionsDoneTitle);
REGISTER_COMPONENT(WaitAndGoBackGUI);

namespace {

// Does nothing when there is no sound manager, so both reward screens can call it unconditionally
// on activation.
void PlayLevelUp() {
    if (SoundManager::IsAvailable()) {
        SoundManager::PlayGui(SndIdInGame::SND_LEVEL_UP);
    }
}

}  // namespace

// LevelUpBonus

void LevelUpBonus::Reward::Describe(Fields& fields) {
    fields.Add("Type", Type);
    fields.Add("Item", Item);
    fields.Add("ItemMesh", ItemMesh);
}

void LevelUpBonus::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Items", Items);
    fields.Add("Name", Name);
    fields.Add("BonusCapText", BonusCapText);
    fields.Add("ModelContainer", ModelContainer);
}

// Starts with every slot hidden; SetReward later turns on the one that fits the reward.
void LevelUpBonus::Initialize() {
    for (Reward& slot : Items) {
        if (slot.Item) {
            slot.Item->SetVisible(false);
        }
        if (slot.ItemMesh) {
            slot.ItemMesh->Object().SetActive(false);
        }
    }
}

void LevelUpBonus::OnActivated() {
    Instance();
    PlayLevelUp();
}

// The gear model is made anew for each reward, so it goes when the screen closes. Clearing the
// reference lets ShowGearModel start from an empty one next time.
void LevelUpBonus::OnDeactivated() {
    if (model) {
        vallundo::Destroy(model.Get());
    }
    model = nullptr;
}

// Grants the reward and then shows it in the slot whose Type matches. Granting comes before the
// slot lookup, so a reward that no slot can show still reaches the inventory.
void LevelUpBonus::SetReward(const RewardsManager::Reward& reward) {
    Instance();
    RewardsManager::AddRewardToInventory(reward);
    // Only a BonusCap reward fills this text. Without the clearing, an "x3" from an earlier reward
    // would stay beside the next one.
    if (BonusCapText) {
        BonusCapText->SetText("");
    }
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
        Reward& slot = Items[i];
        if (slot.Type == reward.Type) {
            chosen = i;
            // The matching slot is not touched here; the switch below turns it on in the way its
            // kind needs. All the other slots are hidden, whatever they showed before.
            continue;
        }
        if (slot.Item) {
            slot.Item->SetVisible(false);
        }
        if (slot.ItemMesh) {
            slot.ItemMesh->Object().SetActive(false);
        }
    }
    if (chosen < 0) {
        return;  // no slot shows this kind: the screen keeps its last name rather than name what it cannot show
    }
    Reward& slot = Items[chosen];
    switch (reward.Type) {
        case RewardsManager::RewardType::ShopItem:
            ShowShopItem(slot, reward);
            break;
        case RewardsManager::RewardType::BonusCap:
            if (slot.Item) {
                // The slot is used again for later rewards, so the size left by the previous
                // picture is cleared before the new material is set. ShowShopItem does the same.
                slot.Item->ObjectSize = {};
                slot.Item->RefreshMaterial(GUI3DGlobalParameters::Instance().GetSkinType("Objects", "BonusCap_Icon"));
                slot.Item->SetVisible(true);
            }
            if (BonusCapText) {
                BonusCapText->SetText("x" + std::to_string(reward.Count));
            }
            break;
        case RewardsManager::RewardType::UnlockDiffLevel:
            // The difficulty unlock is shown by LevelUnlockGUI. Returning instead of breaking also
            // leaves Name untouched.
            return;
        case RewardsManager::RewardType::Scarf:
            // A scarf is shown only as a model; a slot without one shows nothing and names nothing.
            if (!slot.ItemMesh) {
                return;
            }
            GearPreview::ShowScarf(*slot.ItemMesh, reward.ItemId);
            break;
        default:
            if (slot.ItemMesh) {
                slot.ItemMesh->Object().SetActive(true);
            }
            break;
    }
    if (Name) {
        Name->SetText(reward.Name());
    }
}

// Gear is shown as a model, any other item as a picture. With no shop, an unknown id or a slot
// without Item, nothing is drawn, but SetReward still writes the reward's name. Gear needs
// slot.Item too, since that check comes first.
void LevelUpBonus::ShowShopItem(const Reward& slot, const RewardsManager::Reward& reward) {
    const std::shared_ptr<ItemInfo> item = Shop::IsAvailable() ? Shop::Instance()->GetItem(reward.ItemId) : nullptr;
    if (!item || !slot.Item) {
        return;
    }
    if (const auto* gear = dynamic_cast<const GearInfo*>(item.get())) {
        ShowGearModel(*gear, reward);
        return;
    }
    const GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    GUI3DSkinType picture = parameters.GetSkinType(item->HdPictureGroup, item->HdPictureName);
    // An item without a large picture shows its small one rather than nothing.
    if (picture == GUI3DSkinType::None) {
        picture = parameters.GetSkinType(item->PictureGroup, item->PictureName);
    }
    slot.Item->ObjectSize = {};
    slot.Item->RefreshMaterial(picture);
    slot.Item->SetVisible(true);
}

void LevelUpBonus::ShowGearModel(const GearInfo& gear, const RewardsManager::Reward& reward) {
    // A second reward can arrive before the screen is deactivated; the earlier model is removed
    // here so that two never stand in the container together.
    if (model) {
        vallundo::Destroy(model.Get());
    }
    SceneObject* made = GearPreview::Make(gear);
    model = made;
    if (made == nullptr) {
        return;
    }
    for (Renderer* renderer : made->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        // IconPos goes on the renderers, while scale and rotation go on the root below. The offset
        // is therefore scaled and turned with the root: for a renderer directly under it, an
        // offset of 2 with a scale of 0.5 ends 1 unit from the root.
        renderer->GetTransform().SetLocalPosition(reward.IconPos);
    }
    // The gear's own behaviour belongs on a rider; on the screen it only shows.
    for (Component* component : made->Components()) {
        if (dynamic_cast<Renderer*>(component) == nullptr) {
            vallundo::Destroy(component);
            break;
        }
    }
    Transform& transform = made->GetTransform();
    if (ModelContainer) {
        transform.SetParent(ModelContainer.Get(), KeepPose::Local);
    }
    // Set after the parenting, as these values are local to the container.
    transform.SetLocalScale(reward.IconScale);
    transform.SetLocalRotation(reward.Rotation);
    transform.SetLocalPosition({});
}

// LevelUnlockGUI

void LevelUnlockGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MarkerPopupTransition", MarkerPopupTransition);
    fields.Add("MarkerMoveTransition", MarkerMoveTransition);
    fields.Add("DiffObjects", DiffObjects);
    fields.Add("DiffPos", DiffPos);
    fields.Add("Particles", Particles);
    fields.Add("Testing", Testing);
    fields.Add("TestLevel", TestLevel);
    fields.Add("TestUnlockedLevel", TestUnlockedLevel);
}

// Fills both skin tables by difficulty index, so index 2 gives "Hard_Mode_Enabled" and
// "Hard_Mode_Disabled". DiffObjects, DiffPos and Particles are read with the same index and must
// keep this order.
void LevelUnlockGUI::Initialize() {
    static constexpr std::array<std::string_view, DIFFICULTIES> NAMES = {"Easy", "Normal", "Hard", "Nightmare"};
    const GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    for (int i = 0; i < DIFFICULTIES; ++i) {
        skins[i] = parameters.GetSkinType("Objects", std::string(NAMES[i]) + "_Mode_Enabled");
        disabledSkins[i] = parameters.GetSkinType("Objects", std::string(NAMES[i]) + "_Mode_Disabled");
    }
}

// An index without a configured place gives a default Vec3, so a short DiffPos list does not read
// past its end.
Vec3 LevelUnlockGUI::Place(int index) const {
    return index >= 0 && index < static_cast<int>(DiffPos.size()) ? DiffPos[index] : Vec3();
}

void LevelUnlockGUI::UnlockLevel(int index) {
    if (index >= 0 && index < static_cast<int>(DiffObjects.size()) && DiffObjects[index]) {
        DiffObjects[index]->RefreshMaterial(skins[index]);
    }
}

void LevelUnlockGUI::LockLevel(int index) {
    if (index >= 0 && index < static_cast<int>(DiffObjects.size()) && DiffObjects[index]) {
        DiffObjects[index]->RefreshMaterial(disabledSkins[index]);
    }
}

// Draws the state before the unlock: icons up to currentLevel are enabled, later ones disabled,
// including the one about to open. It also hooks up the first step of the marker's chain.
void LevelUnlockGUI::Arrange() {
    for (int i = 0; i < DIFFICULTIES; ++i) {
        if (i > currentLevel) {
            LockLevel(i);
        } else {
            UnlockLevel(i);
        }
    }
    if (MarkerPopupTransition) {
        // Removing before adding keeps a single subscription when Arrange runs again before the
        // pop has ended.
        MarkerPopupTransition->TransitionEndEvent.Remove({this, &LevelUnlockGUI::OnPopTransitionEnd});
        MarkerPopupTransition->TransitionEndEvent.Add({this, &LevelUnlockGUI::OnPopTransitionEnd});
    }
    if (MarkerMoveTransition) {
        const Vec3 from = Place(currentLevel);
        const Vec3 to = Place(unlockedLevel);
        MarkerMoveTransition->SetValues(from.x, from.y, from.z, to.x, to.y, to.z);
    }
}

// Grants the unlock and sets the stage for the marker. A Difficulty with value 2 gives
// currentLevel 1 and unlockedLevel 2: icons 0 and 1 are enabled, and the marker will go from place
// 1 to place 2.
void LevelUnlockGUI::SetReward(const RewardsManager::Reward* reward) {
    Instance();
    if (reward == nullptr) {
        return;
    }
    RewardsManager::AddRewardToInventory(*reward);
    currentLevel = static_cast<int>(reward->Difficulty) - 1;
    unlockedLevel = static_cast<int>(reward->Difficulty);
    // The lowest difficulty has no step before it to start from, so value 0 gives -1 and nothing
    // is arranged. The reward has been granted by then all the same.
    if (currentLevel < 0 || currentLevel >= DIFFICULTIES - 1) {
        return;
    }
    Arrange();
}

void LevelUnlockGUI::OnActivated() {
    Instance();
    PlayLevelUp();
    // In testing, the levels come from the fields and nothing is granted; the pop is started here
    // by hand.
    if (Testing) {
        currentLevel = TestLevel;
        unlockedLevel = TestUnlockedLevel;
        Arrange();
        if (MarkerMoveTransition) {
            MarkerMoveTransition->Reset();
        }
        if (MarkerPopupTransition) {
            MarkerPopupTransition->StartIntroTransition(true);
        }
    }
}

// Leaving in mid-animation would otherwise keep a handler subscribed. OnPopTransitionEnd adds the
// move handler without removing it first, so this also prevents a double one on the next visit.
void LevelUnlockGUI::OnDeactivated() {
    if (MarkerPopupTransition) {
        MarkerPopupTransition->TransitionEndEvent.Remove({this, &LevelUnlockGUI::OnPopTransitionEnd});
    }
    if (MarkerMoveTransition) {
        MarkerMoveTransition->TransitionEndEvent.Remove({this, &LevelUnlockGUI::OnMoveTransitionEnd});
    }
}

// Second step of the chain. It unsubscribes itself first, so a later end of the same transition
// does not start the move again.
void LevelUnlockGUI::OnPopTransitionEnd(const GUI3DOnTransitionEndEvent&) {
    MarkerPopupTransition->TransitionEndEvent.Remove({this, &LevelUnlockGUI::OnPopTransitionEnd});
    if (!MarkerMoveTransition) {
        return;
    }
    MarkerMoveTransition->TransitionEndEvent.Add({this, &LevelUnlockGUI::OnMoveTransitionEnd});
    const Vec3 from = Place(currentLevel);
    const Vec3 to = Place(unlockedLevel);
    MarkerMoveTransition->SetValues(from.x, from.y, from.z, to.x, to.y, to.z);
    MarkerMoveTransition->StartIntroTransition(true);
}

// Last step: the new difficulty lights up only once the marker has arrived.
void LevelUnlockGUI::OnMoveTransitionEnd(const GUI3DOnTransitionEndEvent&) {
    MarkerMoveTransition->TransitionEndEvent.Remove({this, &LevelUnlockGUI::OnMoveTransitionEnd});
    UnlockLevel(unlockedLevel);
    if (unlockedLevel >= 0 && unlockedLevel < static_cast<int>(Particles.size()) && Particles[unlockedLevel]) {
        Particles[unlockedLevel]->Play();
    }
}

// LevelUpTitleText

void LevelUpTitleText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
}

void LevelUpTitleText::OnCreated() {
    GUI3DLocalization::Instance().Load("LevelUp");
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
}

void LevelUpTitleText::OnActivated() {
    if (!text) {
        return;
    }
    const int level = LevelUpManager::IsAvailable() ? LevelUpManager::Instance()->CurrentLevel() : 0;
    // The number shown stops at 50: level 53 still reads 50. Without a level manager it is 0.
    text->SetText(std::string(GUI3DLocalization::Instance().GetText("LevelUp", "level", "!BAD_TEXT!")) + " " +
                  std::to_string(std::min(level, 50)));
}

// MissionsDoneTitle

namespace {

int MissionsDoneNow() {
    return MissionsManager::IsAvailable()
               ? static_cast<int>(MissionsManager::Instance()->GetActiveMissionsCompleted().size())
               : 0;
}

}  // namespace

void MissionsDoneTitle::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
    fields.Add("card", card);
    fields.Add("DoneText", DoneText);
    fields.Add("NextText", NextText);
}

void MissionsDoneTitle::OnCreated() {
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
}

// Remembers how many missions were done when the counting began, as the measure for Tick. If it
// were read again on the way back from a reward, with 2 of 3 left, the title would show DoneText a
// second time.
void MissionsDoneTitle::OnActivated() {
    // Back from a new level's screen the counting goes on where it was.
    const bool returning =
        card && card->State() != LevelUpGUI::States::Start && card->State() != LevelUpGUI::States::End;
    if (!returning) {
        doneAtStart = MissionsDoneNow();
    }
    Tick();
}

// Picks the text from the number still to be counted. Starting with 3, it shows DoneText at 3,
// nothing at 2 and 1, and NextText at 0. Starting with 0, it stays on DoneText.
void MissionsDoneTitle::Tick() {
    if (!text) {
        return;
    }
    const int done = MissionsDoneNow();
    if (done == 0 && doneAtStart > 0) {
        text->SetText(NextText);
    } else if (done < doneAtStart) {
        text->SetText("");
    } else {
        text->SetText(DoneText);
    }
}

// WaitAndGoBackGUI

void WaitAndGoBackGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Timer", Timer);
    fields.Add("BackTransition", BackTransition);
    fields.Add("NextTransition", NextTransition);
    fields.Add("ForceBackTransition", ForceBackTransition);
}

void WaitAndGoBackGUI::OnActivated() {
    timer = 0.0f;
    enableCheck = true;
}

// Waits for a tap, but accepts it only after Timer seconds on this screen. The input is read as
// held, so a finger already down when the time runs out counts at once.
void WaitAndGoBackGUI::Tick() {
    if (!enableCheck || !GUI3DManager::IsAvailable()) {
        return;
    }
    timer += GUI3DManager::Instance()->DeltaTime();
    const bool tapped = Input::IsHeld(MouseButton::Left) || GUI3DPadController::CheckPadFire();
    if (!tapped || timer < Timer) {
        return;
    }
    // One tap leads to one transition; the check is armed again on the next activation.
    enableCheck = false;
    const bool missionsLeft =
        MissionsManager::IsAvailable() && !MissionsManager::Instance()->GetActiveMissionsCompleted().empty();
    // Missions still to be counted lead back to the screen that counts them. Saving and clearing
    // the call stack happen only on the way onward, and ForceBackTransition goes back even when
    // none are left.
    if (ForceBackTransition || missionsLeft) {
        GUI3DManager::Instance()->ExecuteTransition(BackTransition);
        return;
    }
    if (LevelUpManager::IsAvailable()) {
        LevelUpManager::Instance()->Save();
    }
    GUI3DManager::Instance()->ClearCallStack();
    GUI3DManager::Instance()->ExecuteTransition(NextTransition);
}

}  // namespace vallundo
