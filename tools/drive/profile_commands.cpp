// The commands that set up the player's profile and the date.

#include "core/config_params.h"
#include "core/save/player_account.h"
#include "drive/commands.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

/// Runs the change on the save game and saves it.
Action ChangeProfile(std::function<void(GameData&)> change) {
    return [change](Driver&) {
        if (PlayerAccount::Instance() == nullptr) {
            // Before the game's first frame nothing has loaded it yet.
            PlayerAccount::GameData()->Load();
        }
        change(*PlayerAccount::GameData());
        PlayerAccount::GameData()->Save();
        if (Shop::IsAvailable()) {
            Shop::Instance()->RefreshItems();
        }
        return Status();
    };
}

Action ParseProfile(Arguments& arguments) {
    const std::string field = arguments.OneOf({"cash", "bucks", "level", "stars", "highscore", "mission", "earning"});
    return ChangeProfile([field, value = arguments.Integer()](GameData& data) {
        if (field == "cash") {
            data.SetPlayerSoftCash(value);
        } else if (field == "bucks") {
            data.SetPlayerHardCash(value);
        } else if (field == "highscore") {
            data.Highscore = value;
        } else if (field == "stars") {
            data.CurrentXP = value;
        } else if (field == "earning") {
            // Skullies from a reward that was started but not paid before the game closed.
            data.PendingEarning = value;
            data.PendingEarningHardCash = false;
        } else if (field == "mission") {
            // New in the first slot; the next scene's missions take it up.
            data.SetActiveMissionProgress(0, MissionProgress{.id = value});
        } else {
            data.SetLevel(value);
        }
    });
}

Action ParseOwn(Arguments& arguments) {
    const int id = arguments.Integer();
    const int upgrades = arguments.Integer();
    const int count = arguments.Integer();
    return ChangeProfile([=](GameData& data) { data.PurchaseItem(id, upgrades, count); });
}

/// As the shop's equip button does: the item is worn from the next rider made on.
Action ParseEquip(Arguments& arguments) {
    const int id = arguments.Integer();
    return [id](Driver&) {
        Shop::Instance()->Equip(id);
        return Status();
    };
}

Action ParsePreference(Arguments& arguments) {
    const std::string key = arguments.Word();
    return [key, value = arguments.Integer()](Driver&) {
        StoredPrefs::SetInt(key, value);
        return Status();
    };
}

/// As the options' quality choice does: stored, and the scene's quality reloaded.
Action ParseQuality(Arguments& arguments) {
    const std::string name = arguments.OneOf({"Low", "Med", "High"});
    const ConfigParams::Quality quality = name == "Low"   ? ConfigParams::Quality::Low
                                          : name == "Med" ? ConfigParams::Quality::Med
                                                          : ConfigParams::Quality::High;
    return [quality](Driver&) {
        ConfigParams::Instance()->SetQualitySettings(quality);
        return Status();
    };
}

Action ParseDate(Arguments& arguments) {
    const std::string text = arguments.Word();
    const std::optional<DateTime> date = DateTime::Parse(text);
    if (!date) {
        arguments.Reject(Fail("'{}' is no date such as 2026-12-31 or \"2026-12-31 23:59:59\"", text));
    }
    return [date](Driver&) {
        Calendar::Set(*date);
        return Status();
    };
}

Action ParseSkipHours(Arguments& arguments) {
    return [hours = arguments.Number()](Driver&) {
        Calendar::Advance(TimeSpan::FromHours(hours));
        return Status();
    };
}

Action ParseNetwork(Arguments& arguments) {
    return [on = arguments.Switch()](Driver&) {
        Network::SetConnected(on);
        return Status();
    };
}

/// The backend's address, which the network needs to count as reachable; "-" for none.
Action ParseBackend(Arguments& arguments) {
    std::string address = arguments.Word();
    if (address == "-") {
        address.clear();
    }
    return [address](Driver&) {
        Settings::Set(Settings::BACKEND_ADDRESS, address);
        return Status();
    };
}

/// Any of assets/settings.json's settings, as a settings.json in the data folder would change it.
Action ParseSetting(Arguments& arguments) {
    const std::string name = arguments.Word();
    std::string value = arguments.Word();
    if (value == "-") {
        value.clear();
    }
    return [name, value](Driver&) {
        Settings::Set(name, value);
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"profile",
     "cash|bucks|level|stars|highscore|mission|earning N: change the save game; a mission by its id, new, in slot 1; "
     "an "
     "earning in skullies, unpaid",
     ParseProfile},
    {"own", "ITEM-ID UPGRADES COUNT: put a shop item into the save game", ParseOwn},
    {"equip", "ITEM-ID: wear an owned shop item, as the shop's equip button does", ParseEquip},
    {"preference", "KEY N: store a preference; counters such as PlaysCount are read at start-up", ParsePreference},
    {"quality", "Low|Med|High: the quality setting, as the options set it", ParseQuality},
    {"date", "DATE: set the calendar", ParseDate},
    {"skip-hours", "N: move the calendar on, and no other clock", ParseSkipHours},
    {"network", "on|off: plug or pull the cable", ParseNetwork},
    {"backend", "ADDRESS|-: set the backend's address, without which the network is unreachable", ParseBackend},
    {"setting", "NAME TEXT|-: change a setting of assets/settings.json, or empty it", ParseSetting},
});

/// "ID:UPGRADES:COUNT" of each owned item, in the save's order, joined by commas.
Json OwnedItems() {
    std::string items;
    for (const ItemData& item : PlayerAccount::GameData()->PurchasedItems) {
        items += fmt::format("{}{}:{}:{}", items.empty() ? "" : ",", item.Id, item.Upgrade, item.Count);
    }
    return Json(items);
}

const bool FIELDS_ADDED = AddStateFields({
    {"cash", [] { return Json(PlayerAccount::GameData()->PlayerSoftCash()); }},
    {"bucks", [] { return Json(PlayerAccount::GameData()->PlayerHardCash()); }},
    {"level", [] { return Json(PlayerAccount::GameData()->Level()); }},
    {"highscore", [] { return Json(PlayerAccount::GameData()->Highscore); }},
    {"items", OwnedItems},
});

}  // namespace
}  // namespace vallundo
