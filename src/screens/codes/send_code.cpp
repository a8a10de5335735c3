/*
 * Carries a dialled code from the button's release to a granted reward. OnRelease stores the code
 * and schedules getCheat, whose answer arrives in getCheatRes; that either refuses it or grants
 * the goods, records the code as spent and shows the result. currentCode is read again at each of
 * these stages, so it must stay unchanged until the answer has been handled. Two records stop a
 * second grant: the recent list, asked before the server, and the stored preference, asked after
 * it.
 */
#include "screens/codes/send_code.h"

#include <array>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/save/save_limits.h"
#include "core/stored_prefs_wrapper.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_popup_manager.h"
#include "online/cheat_console_server.h"
#include "screens/codes/cheat_local_history.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

constexpr std::string_view CONNECTING = "Connecting";
constexpr std::string_view RESPONSE_FAIL = "CheatResponseFail";
constexpr std::string_view RESPONSE_OK = "CheatResponseOK";

// These ids are granted by upgradeItem, which gives nothing to a player who already has the item.
bool IsUpgrade(int id) {
    switch (id) {
        case Shop::JETPACK_FUEL_ID:
        case Shop::SNOWBALL_FUEL_ID:
        case Shop::SNOWMOBILE_FUEL_ID:
        case Shop::WARP_ID:
        case Shop::MAGNET_ID:
        case Shop::TREASURE_ID:
        case Shop::LUCK_ID:
            return true;
        default:
            return false;
    }
}

// These ids are granted by count, with no test for what the player already owns.
bool IsConsumablePack(int id) {
    switch (id) {
        case Shop::SHIELD_ID:
        case Shop::EARLY_START_ID:
        case Shop::SAFETY_SPRING_ID:
        case Shop::CLOVER_ID:
            return true;
        default:
            return false;
    }
}

/// The largest count of that reward that a code may give.
int MostOf(int id) {
    switch (id) {
        case Shop::CUSTOM_BUCKS_ID:
            return SaveLimits::MOST_BUCKS;
        case Shop::CUSTOM_SKULLIES_ID:
            return SaveLimits::MOST_SKULLIES;
        default:
            return SaveLimits::MOST_OF_AN_ITEM;
    }
}

// The first value goes in before "{1}" is looked for, so a "{1}" inside that value would be
// replaced as well. With "3" and "Shield", "{0} x {1}" becomes "3 x Shield".
std::string Filled(std::string_view text, std::string_view first, std::string_view second = {}) {
    return ReplaceAll(ReplaceAll(text, "{0}", first), "{1}", second);
}

void PlayGrantSound() {
    SoundManager::PlayGui(SndIdMenu::SND_MENU_PURCHASE);
}

/// Adds up to the most that the save holds, and saves at once: the code is spent for good as soon as it is granted.
void GrantCash(bool bucks, int count) {
    PlayGrantSound();
    GameData* save = PlayerAccount::GameData();
    if (save == nullptr) {
        return;
    }
    if (bucks) {
        save->AddPlayerHardCash(count);
    } else {
        save->AddPlayerSoftCash(count);
    }
    save->Save();
}

GUI3DPopupManager* Popups() {
    return GUI3DPopupManager::Instance();
}

// Without a popup manager the message is dropped and the caller carries on, so a grant does not
// depend on its popup.
void ShowPopup(std::string_view popup, std::string text, GUI3DSkinType icon = GUI3DSkinType::None) {
    if (GUI3DPopupManager* popups = Popups()) {
        GUI3DPopupManager::PopupQueue request;
        request.PopupType = popup;
        request.Text = std::move(text);
        request.Icon = icon;
        popups->ShowPopup(request);
    }
}

/// The item's high-resolution picture, made ready for the popup; its normal one while there is none.
GUI3DSkinType PreparedIcon(const ItemInfo& item) {
    if (!GUI3DGlobalParameters::IsAvailable()) {
        return GUI3DSkinType::None;
    }
    GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
    const GUI3DSkinType low = globals.GetSkinType(item.PictureGroup, item.PictureName);
    const GUI3DSkinType high = globals.GetSkinType(item.HdPictureGroup, item.HdPictureName);
    if (high == GUI3DSkinType::None) {
        return low;
    }
    // Loading comes before the return, as the caller hands the skin straight to a popup; the low
    // one is passed along with it.
    globals.LoadHDMaterial(high, low, true);
    return high;
}

}  // namespace

REGISTER_COMPONENT(SendCode);

std::string SendCode::Text(std::string_view key) {
    return std::string(GUI3DLocalization::Instance().GetText(SHEET, key, BAD_TEXT));
}

void SendCode::OnCreated() {
    GUI3DLocalization::Instance().Load(SHEET);
}

// Coming back to the screen clears the wait that earlier refusals built up.
void SendCode::OnActivated() {
    CheatCodeButton::OnActivated();
    retryCount = 0;
}

void SendCode::OnRelease(const GUI3DOnReleaseEvent&) {
    currentCode = DialledCode();
    // A code found here is refused without raising retryCount, since no request was made.
    if (CheatLocalHistory::IsCodeInList(currentCode)) {
        ShowPopup(RESPONSE_FAIL, Text("CheatCodeAlreadyUsed"));
        return;
    }
    ShowPopup(CONNECTING, Text("Connecting"));
    // After three refusals in a row the request leaves 3 seconds after the release; the first try
    // has a delay of 0.
    CallLater(static_cast<float>(retryCount), {this, &SendCode::getCheat});
}

void SendCode::getCheat() {
    if (!cheatConsoleServer) {
        // A missing server goes through the same path as a failed answer, so the connecting popup
        // is closed and the next wait grows.
        getCheatRes(false, "No code server", 0, 0, 0);
        return;
    }
    cheatConsoleServer->GetCheat(currentCode, {this, &SendCode::getCheatRes});
}

// The checks run from the server's verdict to this device's record to the reward itself, and
// nothing is granted or stored until they have all passed.
void SendCode::getCheatRes(bool result, const std::string& resStr, int itemId, int itemCount, std::int64_t cheatId) {
    if (GUI3DPopupManager* popups = Popups()) {
        // The connecting popup has to go first: closing after a result was shown would close the
        // result instead.
        popups->CloseCurrentPopup(GUI3DPopupResult::Cancel);
    }
    if (!result) {
        Refuse(resStr.starts_with(ALREADY_USED_ANSWER) ? "CheatCodeAlreadyUsed" : "CouldntValidate");
        return;
    }
    // The key uses the server's id and not the dialled digits: id 57 is stored as "CHEAT-57".
    const std::string preference = std::string(PREFERENCE_PREFIX) + std::to_string(cheatId);
    if (StoredPrefsWrapper::HasKey(preference)) {
        Refuse("CheatCodeAlreadyUsed");
        return;
    }
    // A reward that the catalog lacks, or a count that no player can hold, is not one that this game can grant: the
    // code stays unspent here.
    const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(itemId);
    if (!item || !SaveLimits::Holdable(itemCount, MostOf(itemId))) {
        Log::Warning("SendCode. The reward of code {} is refused as damaged: item {} x{}", currentCode, itemId,
                     itemCount);
        Refuse("CouldntValidate");
        return;
    }
    retryCount = 0;
    const std::string text = Grant(*item, itemCount);
    // Set whatever text Grant returned, so a code for an item already owned is spent too.
    StoredPrefsWrapper::SetInt(preference, 1);
    // The popup tells the player what the code gave: the goods and the code spent reach the disk together before it
    // shows, so that a kill keeps both or neither.
    if (GameData* save = PlayerAccount::GameData()) {
        save->SaveNow();
    }
    CheatLocalHistory::AddCheat(currentCode);
    ShowPopup(RESPONSE_OK, text, PreparedIcon(*item));
}

// The count matters to consumables and cash alone; upgrades and other items are granted singly.
// Ids that fit none of the three tests fall through to buyItem.
std::string SendCode::Grant(ItemInfo& item, int count) {
    const std::string countText = std::to_string(count);
    if (IsUpgrade(item.Id)) {
        return Filled(Text(upgradeItem(item.Id) ? "Upgrade" : "AlreadyHaveUpgrade"), item.Name);
    }
    if (IsConsumablePack(item.Id)) {
        buyItemConsumable(item.Id, count);
        return Filled(Text("CunsumablePack"), countText, item.Name);
    }
    if (item.Id == Shop::CUSTOM_BUCKS_ID || item.Id == Shop::CUSTOM_SKULLIES_ID) {
        const bool bucks = item.Id == Shop::CUSTOM_BUCKS_ID;
        GrantCash(bucks, count);
        return Filled(Text(bucks ? "BucksPack" : "SkulliesPack"), countText);
    }
    return Filled(Text(buyItem(item.Id) ? "EnjoyItem" : "AlreadyHaveItem"), item.Name);
}

// The raised count delays the next request, not this message.
void SendCode::Refuse(std::string_view key) {
    ++retryCount;
    ShowPopup(RESPONSE_FAIL, Text(key));
}

bool SendCode::upgradeItem(int id) {
    Shop* shop = Shop::Instance();
    if (shop->HasPurchasedItem(id)) {
        return false;
    }
    shop->AddItemToInventory(id, true);
    PlayGrantSound();
    if (GameData* save = PlayerAccount::GameData()) {
        save->Save();
    }
    return true;
}

// Ownership is tested before the sound, so an item already owned stays silent and Grant picks the
// other text.
bool SendCode::buyItem(int id) {
    Shop* shop = Shop::Instance();
    if (shop->HasPurchasedItem(id)) {
        return false;
    }
    PlayGrantSound();
    if (!shop->AddItemToInventory(id, true)) {
        return true;
    }
    if (const std::shared_ptr<ItemInfo> item = shop->GetItem(id)) {
        // Equippable is tested first, so an item with both flags is equipped and not selected.
        if (item->Equippable) {
            shop->Equip(*item);
        } else if (item->Selectable) {
            shop->Select(*item);
        }
    }
    return true;
}

bool SendCode::buyItemConsumable(int id, int count) {
    PlayGrantSound();
    Shop::Instance()->AddItemToInventory(id, count, true);
    return true;
}

}  // namespace vallundo
