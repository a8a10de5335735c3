// The developer forms of the challenges: the backend's list, an editor for one challenge, and a selector that starts
// the game with a chosen challenge. They draw with --developer only.
#include "challenges/developer/pimo_mob_forms.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "avatar/action_code.h"
#include "challenges/developer/pimo_mob_config_utils.h"
#include "challenges/gui/mob_gui.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "challenges/pimo_mob_manager.h"
#include "core/entity_types.h"
#include "core/text/date_util.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_atlas.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_skin.h"
#include "items/item_type.h"
#include "run/missions/mission.h"
#include "run/missions/mission_in_game.h"

namespace vallundo {
namespace {

/// The window as the forms see it, in pixels: it may be any size.
float ScreenWidth() {
    return static_cast<float>(Screen::Width());
}

float ScreenHeight() {
    return static_cast<float>(Screen::Height());
}
constexpr float MESSAGE_HEIGHT = 32.0f;
constexpr float LABEL_WIDTH = 260.0f;
constexpr float FIELD_WIDTH = 200.0f;
constexpr float STEP_BUTTON_WIDTH = 20.0f;
constexpr float DROP_DOWN_WIDTH = 250.0f;
constexpr float DROP_DOWN_ROW = 30.0f;
// The highest int, so a row without an upper bound of its own is never clamped down.
constexpr int NO_LIMIT = std::numeric_limits<int>::max();
/// Where the challenge list stands: down the left, as tall as the window.
Rect ListArea() {
    return {10.0f, 10.0f, PimoMobConfigList::PANEL_WIDTH, ScreenHeight() - 20.0f};
}

int NowSeconds() {
    return DateUtil::ConvertToInt32(DateTime::UtcNow());
}

std::string DateText(int seconds) {
    // The text holds the day only, so the time of day in the seconds is lost when a challenge goes
    // through the form and back. Day 7 of month 3 starts the text with 07/03.
    const DateTime date = DateUtil::ConvertToDateTime(seconds);
    return fmt::format("{:02}/{:02}/{:04}", date.Day(), date.Month(), date.Year());
}

/// The enumeration's names, for a drop-down.
template <NamedEnum E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (const EnumName<E>& entry : EnumNameTable(E{})) {
        // The names are copied into strings of their own because the drop-down keeps them for as
        // long as it is open, long after this draw has ended.
        names.emplace_back(entry.Name);
    }
    return names;
}

/// A label and a whole number with "<" and ">" beside it.
void NumberRow(std::string_view label, int& value, int lowest = 0, int highest = NO_LIMIT, int step = 1) {
    const Rect row = Overlay::NextRow();
    Overlay::Label({row.x, row.y, LABEL_WIDTH, row.height}, label);
    // The text is made anew from the value in each draw, so typing that is not a number leaves the
    // value as it was. An emptied field becomes 0, or the nearest value that the bounds allow.
    std::string text = std::to_string(value);
    if (Overlay::TextField({row.x + LABEL_WIDTH, row.y, FIELD_WIDTH, row.height}, text)) {
        value = PimoMobChallengeForm::NumberFromText(text, value, lowest, highest);
    }
    const float buttons = row.x + LABEL_WIDTH + FIELD_WIDTH;
    if (Overlay::Button({buttons, row.y, STEP_BUTTON_WIDTH, row.height}, "<")) {
        // Both buttons work in 64 bits, because a step past the end of int would overflow before
        // the clamp could act. Stepping 500 down by 1000 gives -500, which a lowest bound of 0
        // lifts to 0; adding 1000 at the highest int gives the highest int again.
        value = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} - step, lowest, highest));
    }
    if (Overlay::Button({buttons + STEP_BUTTON_WIDTH, row.y, STEP_BUTTON_WIDTH, row.height}, ">")) {
        value = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + step, lowest, highest));
    }
}

void TextRow(std::string_view label, std::string& value) {
    const Rect row = Overlay::NextRow();
    Overlay::Label({row.x, row.y, LABEL_WIDTH, row.height}, label);
    Overlay::TextField({row.x + LABEL_WIDTH, row.y, row.width - LABEL_WIDTH, row.height}, value);
}

void SwitchRow(std::string_view label, bool& value) {
    const Rect row = Overlay::NextRow();
    Overlay::Label({row.x, row.y, LABEL_WIDTH, row.height}, label);
    // The button shows the value as it is now, not the one that a click would bring.
    if (Overlay::Button({row.x + LABEL_WIDTH, row.y, FIELD_WIDTH, row.height}, value ? "TRUE" : "FALSE")) {
        value = !value;
    }
}

/// The picture of a skin, from its atlas; nothing for a skin that is not there.
void DrawSkin(Rect rect, std::string_view group, std::string_view id) {
    if (group.empty() || id.empty()) {
        return;
    }
    GUI3DGlobalParameters& skins = GUI3DGlobalParameters::Instance();
    const GUI3DSkin* skin = skins.GetSkin(group, id);
    if (skin == nullptr) {
        return;
    }
    // A skin names its texture but not its atlas, so the atlases are searched in order and the
    // first that lists the texture is used. If that one has no usable picture, nothing is drawn
    // and the later ones are not tried.
    for (const std::string& name : skins.AtlasNames) {
        GUI3DAtlas* atlas = skins.GetAtlas(name);
        if (atlas == nullptr || !atlas->TexCoords.contains(skin->TextureName)) {
            continue;
        }
        atlas->LoadTexture();
        if (atlas->Texture == nullptr || atlas->Texture->Width() <= 0 || atlas->Texture->Height() <= 0) {
            return;
        }
        const auto [offset, size] = atlas->GetUV(skin->TextureName);
        const auto width = static_cast<float>(atlas->Texture->Width());
        const auto height = static_cast<float>(atlas->Texture->Height());
        // Offsets in the atlas count from the top while the picture's source counts from the
        // bottom, hence the flip. In an atlas 256 high, a skin at y 64 with height 32 starts at 1
        // - 96 / 256 = 0.625 and is 0.125 high. The size check above keeps the divisors above
        // zero.
        Overlay::Picture(rect, atlas->Texture,
                         {offset.x / width, 1.0f - (offset.y + size.y) / height, size.x / width, size.y / height});
        return;
    }
}

/// An answer to the editor, dropped once the form that holds it is destroyed.
template <class Callback, class Closure>
Callback OwnedBy(const Component* owner, Closure closure) {
    // Without an owner nothing drops the answer, so whatever the closure points to must then
    // outlive the request.
    return owner != nullptr ? Callback(owner, std::move(closure)) : Callback(std::move(closure));
}

/// Asks for the whole list, with a message until it comes; an empty list on failure.
void AskForList(const Component& owner, PimoMobNotificationMsg& message, PimoMobConfigList& list) {
    message.ShowMessage("Updating...");
    // The answer holds message and list by reference, so both must be members of the owner or live
    // at least as long. Passing the owner along is what stops a late answer from writing into a
    // destroyed form.
    PimoMobManager::GetChallengeList(PimoMobLanguage::DEFAULT, true, true, true,
                                     {&owner, [&message, &list](bool result, std::shared_ptr<PimoMobDataList> got) {
                                          // The list is set on failure as well, which empties it,
                                          // so rows from an earlier request do not stay on show as
                                          // if they were current.
                                          list.SetList(result ? got : nullptr);
                                          message.ClearMessage();
                                      }});
}

}  // namespace

REGISTER_COMPONENT(PimoMobMainForm);
REGISTER_COMPONENT(PimoMobChallengeTestSelectorForm);

// The notification message.

void PimoMobNotificationMsg::ShowMessage(std::string text, float seconds, Color tint) {
    // A new message replaces the one on show and restarts its time. There is no queue, so when two
    // requests overlap, the first answer to clear the message clears it for both.
    msg = std::move(text);
    msgTime = seconds;
    accumTime = 0.0f;
    color = tint;
    showMsg = true;
}

// The overlay has no skins or label styles: the message is a fixed-width label centred by hand.
void PimoMobNotificationMsg::Draw(bool modal) {
    if (!showMsg) {
        return;
    }
    // Counted in real time and only while drawing, so a message does not age in frames where its
    // form is not drawn.
    accumTime += Time::RealDeltaTime();
    // A time of zero means that the message stays until ClearMessage is called. With 3 seconds it
    // goes at the first draw after more than 3 have added up.
    if (msgTime > 0.0f && accumTime > msgTime) {
        showMsg = false;
        return;
    }
    // Only a message without a time limit takes the whole window, which keeps the form beneath
    // from being used while an answer is awaited. A timed one, such as an error, goes to the strip
    // along the bottom and leaves the form usable.
    if (msgTime == 0.0f && modal) {
        Overlay::ModalWindow({0.0f, 0.0f, ScreenWidth(), ScreenHeight()}, "Message", [this] {
            Overlay::Label({ScreenWidth() / 2.0f - 200.0f, ScreenHeight() / 2.0f, 400.0f, Overlay::ROW_HEIGHT}, msg,
                           color);
        });
        return;
    }
    Overlay::Label({0.0f, ScreenHeight() - MESSAGE_HEIGHT, ScreenWidth(), MESSAGE_HEIGHT}, msg, color);
}

// The list.

void PimoMobConfigList::SetList(const std::shared_ptr<PimoMobDataList>& list) {
    // The vector is copied but the challenges in it are shared with the answer. A null list
    // empties the table.
    mobDatas = list != nullptr ? *list : std::vector<std::shared_ptr<PimoMobData>>();
    // Both vectors must keep the same length, since drawing and Checked use one index for the two.
    // All ticks are lost here, so a refresh also clears the selection.
    mobDataChecked.assign(mobDatas.size(), false);
}

std::string PimoMobConfigList::ShortDate(int seconds) {
    const DateTime date = DateUtil::ConvertToDateTime(seconds);
    return fmt::format("{:02}/{:02}/{:02}", date.Day(), date.Month(), date.Year());
}

std::vector<std::shared_ptr<PimoMobData>> PimoMobConfigList::Checked() const {
    // Keeps the order of the list and hands out the listed objects themselves, so a change to one
    // shows in the table too.
    std::vector<std::shared_ptr<PimoMobData>> checked;
    for (std::size_t i = 0; i < mobDatas.size(); ++i) {
        if (mobDataChecked[i]) {
            checked.push_back(mobDatas[i]);
        }
    }
    return checked;
}

PimoMobStateSwitch PimoMobConfigList::Draw(bool editable) {
    PimoMobStateSwitch result = PimoMobStateSwitch::NONE;
    const float columns[] = {120.0f, 160.0f, 120.0f, 100.0f, 100.0f, 180.0f, 80.0f};
    const std::string_view headers[] = {"ID", "TITLE", "SUBTITLE", "OBJECTIVE", "CURRENT", "DURATION", "STATE"};
    // The 30 pixels make room for the tick boxes, and headers and cells both start from here so
    // that they stay in line. The columns add up to 860, which puts the row's button at 890 in an
    // editable list.
    const float left = editable ? 30.0f : 0.0f;
    Rect header = Overlay::NextRow();
    float x = left;
    for (std::size_t column = 0; column < std::size(columns); ++column) {
        Overlay::Label({x, header.y, columns[column], header.height}, headers[column]);
        x += columns[column];
    }
    // The content is as tall as all the rows together, while the view shows 400 pixels of it. That
    // height must agree with the row reserved after the loop.
    Overlay::BeginScrollView({0.0f, header.YMax(), PANEL_WIDTH, 400.0f},
                             {PANEL_WIDTH - 20.0f, Overlay::ROW_HEIGHT * static_cast<float>(mobDatas.size())});
    for (std::size_t i = 0; i < mobDatas.size(); ++i) {
        const PimoMobData& mob = *mobDatas[i];
        const Rect row = Overlay::NextRow();
        if (editable) {
            // A vector of bool has no real bool to refer to, so the tick goes through a local
            // variable and is written back.
            bool checked = mobDataChecked[i];
            Overlay::Toggle({row.x, row.y, 24.0f, row.height}, checked, "");
            mobDataChecked[i] = checked;
        }
        std::string cells[] = {std::to_string(mob.ChallengeId),
                               mob.DefTitle,
                               mob.DefSubtitle,
                               std::to_string(mob.QualifObjective),
                               std::to_string(mob.QualifCurrent),
                               ShortDate(mob.StartDate) + " - " + ShortDate(mob.EndDate()),
                               ToString(mob.State)};
        x = left;
        for (std::size_t column = 0; column < std::size(columns); ++column) {
            Overlay::Label({x, row.y, columns[column], row.height}, cells[column]);
            x += columns[column];
        }
        if (Overlay::Button({x, row.y, 40.0f, row.height}, "...")) {
            // The result can only say that a challenge was picked; which one is left in
            // selectedChallenge for the caller to read. The pointer keeps that challenge alive
            // even after a refresh has replaced the list.
            selectedChallenge = mobDatas[i];
            result = PimoMobStateSwitch::SHOW_CHALLENGE;
        }
    }
    Overlay::EndScrollView();
    // The confirmation page and the test selector stop here: they get the rows and their buttons
    // but no ticks and no commands.
    if (!editable) {
        return result;
    }
    const std::size_t checked = Checked().size();
    // Reserves the height that the scroll view took, so that the buttons land below it and not on
    // top of its rows.
    Overlay::NextRow(400.0f);
    if (Overlay::Button(Overlay::NextRow(), "Add New")) {
        result = PimoMobStateSwitch::ADD_NEW;
    }
    if (Overlay::Button(Overlay::NextRow(), "Add New After Last")) {
        result = PimoMobStateSwitch::ADD_NEW_AFTER_LAST;
    }
    // Clicked or not, the button must be drawn, so the call comes before the count. With the order
    // reversed the button would vanish, and the rows below would move up, whenever the number of
    // ticks did not fit. Cloning needs exactly one tick; removing and saving need at least one.
    if (Overlay::Button(Overlay::NextRow(), "Add New After Last (Clone Selected)") && checked == 1) {
        result = PimoMobStateSwitch::ADD_NEW_AFTER_LAST_CLONE_SELECTED;
    }
    if (Overlay::Button(Overlay::NextRow(), "Remove Selected") && checked > 0) {
        result = PimoMobStateSwitch::REMOVE_SELECTED;
    }
    if (Overlay::Button(Overlay::NextRow(), "Save Selected To File") && checked > 0) {
        result = PimoMobStateSwitch::SAVE_SELECTED_TO_FILE;
    }
    if (Overlay::Button(Overlay::NextRow(), "Add From File")) {
        result = PimoMobStateSwitch::ADD_FROM_FILE;
    }
    return result;
}

// The editor.

int PimoMobChallengeForm::NumberFromText(const std::string& text, int current, int lowest, int highest) {
    // Empty text counts as 0 and text that does not parse keeps the current value. With bounds 0
    // and 3600, typing 5000 gives 3600, and clearing the field gives 0.
    const int taken = text.empty() ? 0 : ParseInt(text).value_or(current);
    return std::clamp(taken, lowest, highest);
}

void PimoMobChallengeForm::ClearForm() {
    form = Fields();
    // An id of -1 stands for a challenge that the backend has not numbered yet: reading from the
    // server is refused for it, and adding replaces it.
    form.id = -1;
    form.startDate = DateText(NowSeconds());
}

void PimoMobChallengeForm::NewChallenge() {
    ClearForm();
    // Set apart from the id, since it decides which buttons the editor offers: adding for a new
    // challenge, updating and reading for one that exists.
    newChallenge = true;
}

void PimoMobChallengeForm::EditChallenge(int challengeId) {
    newChallenge = false;
    // Only the id changes at once; the other fields keep their previous contents until the answer
    // arrives. With an id of -1 no request is made and they stay as they are.
    form.id = challengeId;
    ReadFromServer();
}

void PimoMobChallengeForm::NewChallengeAfterLast(const std::vector<std::shared_ptr<PimoMobData>>& list,
                                                 const std::shared_ptr<PimoMobData>& clone) {
    // Has to come before the clone is copied in, because it clears the whole form.
    NewChallenge();
    if (clone != nullptr) {
        UpdateFormFromMobData(*clone);
        // The clone's progress, id and state must not carry over: the copy starts at zero,
        // unnumbered and open.
        form.current = 0;
        form.id = -1;
        form.state = "OPEN";
    }
    const PimoMobData* last = nullptr;
    for (const std::shared_ptr<PimoMobData>& mob : list) {
        // The latest end decides, not the place in the list, and of two that end together the
        // first is kept.
        if (last == nullptr || mob->EndDate() > last->EndDate()) {
            last = mob.get();
        }
    }
    if (last != nullptr) {
        // The new challenge starts on the day the last one ends. Its length also comes from the
        // last one and replaces the clone's: with a clone of 7 days and a last challenge of 3, the
        // form shows 3.
        form.startDate = DateText(last->EndDate());
        form.durationDays = last->ChallengeDurationInDays;
    }
}

std::shared_ptr<PimoMobData> PimoMobChallengeForm::UpdateMobDataFromForm() const {
    using Utils = PimoMobConfigUtils;
    auto mob = std::make_shared<PimoMobData>();
    // The id is taken as it stands, so -1 goes into the result for a challenge that has not been
    // added yet. Validated builds such an object just to have it checked.
    mob->ChallengeId = form.id;
    mob->QualifObjective = form.objective;
    mob->QualifCurrent = form.current;
    // A cleared date means now. Otherwise the text is read day first, the way DateText writes it
    // and the field's label asks for it.
    mob->StartDate =
        form.startDate.empty() ? NowSeconds() : DateUtil::ConvertToInt32(DateUtil::ConvertToDateTime(form.startDate));
    mob->ChallengeDurationInDays = form.durationDays;
    // Enumerations are kept in the form as text and resolved here by their start, so a shortened
    // name is enough. Text that begins no name, or more than one, gives the fallback, which
    // differs from field to field.
    mob->RewardType = Utils::GetClosestNonAmbiguousEnum(form.rewardType, PimoMobRewardType::NONE);
    mob->RewardItemId = form.rewardItemId;
    mob->RewardItemCount = form.rewardItemCount;
    // Unclear text closes the challenge instead of opening it by accident. Extra letters do no
    // harm when a name remains: OPENED is cut from the end until OPEN matches.
    mob->State = Utils::GetClosestNonAmbiguousEnum(form.state, PimoMobChallengeState::CLOSED);
    mob->DefTitle = form.title;
    mob->DefSubtitle = form.subtitle;
    mob->DefDescription = form.description;
    mob->IconGroup = form.iconGroup;
    mob->IconId = form.iconId;

    PimoMobRequirements& rules = mob->Requirements;
    rules.TrackType = Utils::GetClosestNonAmbiguousEnum(form.trackType, PimoMobTrackType::FLATLAND);
    rules.TrackLevel = Utils::GetClosestNonAmbiguousEnum(form.trackLevel, PimoMobTrackLevel::NIGHTMARE);
    rules.Vehicle = Utils::GetClosestNonAmbiguousEnum(form.vehicle, PimoMobVehicleType::NONE);
    rules.VehicleShopItemId = form.vehicleShopItemId;
    rules.WeatherId = Utils::GetClosestNonAmbiguousEnum(form.weather, PimoMobWeatherType::NONE);
    rules.WeatherLevel = form.weatherLevel;
    rules.MaxTime = form.maxTime;
    rules.MaxDistance = form.maxDistance;
    rules.MaxDeaths = form.maxDeaths;
    rules.BombType = Utils::GetClosestNonAmbiguousEnum(form.bombType, PimoMobBombType::NONE);
    rules.BombDuration = form.bombDuration;
    rules.DisablePenguin = form.noPenguin;
    rules.DisableBombPenguin = form.noBombPenguin;
    rules.DisableSpearEskimo = form.noSpearEskimo;
    rules.DisableNpcSingleEskimo = form.noNpcEskimo;
    rules.DisableNpcDoubleEskimo = form.noNpcEskimoDouble;
    rules.DisableNpcEskimoCarrier = form.noNpcEskimoCarrier;
    rules.DisableNpcEskimoBombs = form.noNpcEskimoBombs;
    rules.DisableAllTraps = form.noTraps;
    rules.VehicleIndestructible = form.noVehicleDamage;

    PimoMobMission& mission = mob->Mission;
    // The mission keeps its enumerations as plain numbers, so these are resolved from text and
    // then cast; UpdateFormFromMobData casts them back the other way.
    mission.MissionType = static_cast<int>(Utils::GetClosestNonAmbiguousEnum(form.missionType, MissionType::None));
    mission.MissionAmount = form.missionAmount;
    mission.MissionAmountProgress = form.missionAmountProgress;
    mission.MissionIconType =
        static_cast<int>(Utils::GetClosestNonAmbiguousEnum(form.missionIcon, MissionIconType::None));
    mission.MissionSingleEvent = form.missionSingleEvent;
    mission.MissionSingleLife = form.missionSingleLife;
    const ActionCode state = Utils::GetClosestNonAmbiguousEnum(form.missionAvatarState, ActionCode::NONE);
    // The mission marks the lack of a required state with an empty string, while the form shows
    // NONE. The other direction turns the empty string back into NONE, and the two must change
    // together.
    mission.MissionAvatarState = state == ActionCode::NONE ? std::string() : std::string(NameOf(state));
    mission.MissionUsingVehicleId = form.missionUsingVehicle;
    mission.MissionItemId = form.missionItemId;
    mission.MissionItemTag = form.missionItemTag;
    mission.MissionItemType = static_cast<int>(Utils::GetClosestNonAmbiguousEnum(form.missionItemType, ItemType::None));
    mission.MissionNpcType = static_cast<int>(Utils::GetClosestNonAmbiguousEnum(form.missionNpcType, NpcType::None));
    mission.MissionAdrenalineMultiplier = form.missionAdrenalineMultiplier;
    return mob;
}

void PimoMobChallengeForm::UpdateFormFromMobData(const PimoMobData& mob) {
    // This is the mirror of UpdateMobDataFromForm: a field added to one has to be added to the
    // other, or reading a challenge and saving it again would reset that field. newChallenge is
    // left alone, so a clone still counts as new.
    form.id = mob.ChallengeId;
    form.objective = mob.QualifObjective;
    form.current = mob.QualifCurrent;
    form.startDate = DateText(mob.StartDate);
    form.durationDays = mob.ChallengeDurationInDays;
    form.rewardType = ToString(mob.RewardType);
    form.rewardItemId = mob.RewardItemId;
    form.rewardItemCount = mob.RewardItemCount;
    form.state = ToString(mob.State);
    form.title = mob.DefTitle;
    form.subtitle = mob.DefSubtitle;
    form.description = mob.DefDescription;
    form.iconGroup = mob.IconGroup;
    form.iconId = mob.IconId;
    const PimoMobRequirements& rules = mob.Requirements;
    form.trackType = ToString(rules.TrackType);
    form.trackLevel = ToString(rules.TrackLevel);
    form.vehicle = ToString(rules.Vehicle);
    form.vehicleShopItemId = rules.VehicleShopItemId;
    form.weather = ToString(rules.WeatherId);
    form.weatherLevel = rules.WeatherLevel;
    form.maxTime = rules.MaxTime;
    form.maxDistance = rules.MaxDistance;
    form.maxDeaths = rules.MaxDeaths;
    form.bombType = ToString(rules.BombType);
    form.bombDuration = rules.BombDuration;
    form.noPenguin = rules.DisablePenguin;
    form.noBombPenguin = rules.DisableBombPenguin;
    form.noSpearEskimo = rules.DisableSpearEskimo;
    form.noNpcEskimo = rules.DisableNpcSingleEskimo;
    form.noNpcEskimoDouble = rules.DisableNpcDoubleEskimo;
    form.noNpcEskimoCarrier = rules.DisableNpcEskimoCarrier;
    form.noNpcEskimoBombs = rules.DisableNpcEskimoBombs;
    form.noTraps = rules.DisableAllTraps;
    form.noVehicleDamage = rules.VehicleIndestructible;
    const PimoMobMission& mission = mob.Mission;
    form.missionType = ToString(static_cast<MissionType>(mission.MissionType));
    form.missionAmount = mission.MissionAmount;
    form.missionAmountProgress = mission.MissionAmountProgress;
    form.missionIcon = ToString(static_cast<MissionIconType>(mission.MissionIconType));
    form.missionSingleEvent = mission.MissionSingleEvent;
    form.missionSingleLife = mission.MissionSingleLife;
    form.missionAvatarState = mission.MissionAvatarState.empty() ? "NONE" : mission.MissionAvatarState;
    form.missionUsingVehicle = mission.MissionUsingVehicleId;
    form.missionItemId = mission.MissionItemId;
    form.missionItemTag = mission.MissionItemTag;
    form.missionItemType = ToString(static_cast<ItemType>(mission.MissionItemType));
    form.missionNpcType = ToString(static_cast<NpcType>(mission.MissionNpcType));
    form.missionAdrenalineMultiplier = mission.MissionAdrenalineMultiplier;
}

bool PimoMobChallengeForm::Validated() {
    std::string error;
    // Checks a throwaway object built from the form, the same way as the one that is sent later,
    // so what is checked is what the texts resolve to and not the texts themselves.
    if (UpdateMobDataFromForm()->Validate(error)) {
        return true;
    }
    // Checking works without a message box, but the calls to the server use notMsg directly, so it
    // must be set before they are made.
    if (notMsg != nullptr) {
        notMsg->ShowError("Error: " + error, 5.0f);
    }
    return false;
}

void PimoMobChallengeForm::AddToServer() {
    if (!Validated()) {
        return;
    }
    // Adding takes two requests: the first fetches the list to find a free id, the second sends
    // the challenge under it. The second starts inside the answer to the first, because the id is
    // not known before then.
    notMsg->ShowMessage("Adding to server (1/2)");
    PimoMobManager::GetChallengeList(
        PimoMobLanguage::DEFAULT, true, true, true,
        OwnedBy<PimoMobGetChallengeListRes>(owner, [this](bool result, std::shared_ptr<PimoMobDataList> list) {
            // The form is left as it was, id included, so the developer can press the button
            // again.
            if (!result || list == nullptr) {
                notMsg->ClearMessage();
                return;
            }
            // After the highest id that a challenge can have there is none: the add fails as the backend would.
            std::int64_t highest = 0;
            for (const std::shared_ptr<PimoMobData>& mob : *list) {
                // With ids 3 and 9 in the list the new one is 10; an empty list gives 1, since the
                // search starts from 0.
                highest = std::max<std::int64_t>(highest, mob->ChallengeId);
            }
            form.id = highest < std::numeric_limits<int>::max() ? static_cast<int>(highest + 1) : -1;
            if (form.id < 0) {
                notMsg->ClearMessage();
                return;
            }
            notMsg->ShowMessage("Adding to server (2/2)");
            // The data is built again here, after form.id was set, so that the new id is in what
            // is sent.
            PimoMobManager::Add(*UpdateMobDataFromForm(), [this](bool added, const std::string&) {
                if (added) {
                    // From now on the editor offers updating and reading, so a second press cannot
                    // add the same challenge under another id.
                    newChallenge = false;
                } else {
                    // The id was never taken, so the form goes back to being unnumbered and the
                    // next attempt looks for a free one afresh.
                    form.id = -1;
                }
                notMsg->ClearMessage();
            });
        }));
}

void PimoMobChallengeForm::UpdateOnServer() {
    if (!Validated()) {
        return;
    }
    notMsg->ShowMessage("Sending information to server...");
    // Sends through the same call as a new challenge, but with the id that the form already shows
    // and without fetching the list first. The answer only clears the message.
    PimoMobManager::Add(*UpdateMobDataFromForm(), [this](bool, const std::string&) { notMsg->ClearMessage(); });
}

void PimoMobChallengeForm::ReadFromServer() {
    if (form.id < 0) {
        return;
    }
    notMsg->ShowMessage("Reading information from server...");
    const auto onRead = [this](bool, std::shared_ptr<PimoMobData> mob) {
        // Cleared before the result is looked at: done afterwards, it would wipe out the notice
        // that the challenge was not found.
        notMsg->ClearMessage();
        if (mob != nullptr) {
            // Overwrites every field, so edits that were not sent are lost when a challenge is
            // read again.
            UpdateFormFromMobData(*mob);
            return;
        }
        notMsg->ShowMessage("Challenge Not Found", 3.0f);
        // Sets the id back to -1 as well, which hides the button for reading until an id is
        // entered.
        ClearForm();
    };
    PimoMobManager::GetChallenge(form.id, PimoMobLanguage::DEFAULT, true,
                                 OwnedBy<PimoMobGetChallengeRes>(owner, onRead));
}

void PimoMobChallengeForm::DrawDropDown() {
    if (!dropDownVisible) {
        return;
    }
    // The rows plus 20 pixels for the title, but never more than the window leaves: 5 names take
    // 170 pixels, while 40 would need 1220 and get 520 in a window 720 high, where the list
    // scrolls.
    const float height =
        std::min(DROP_DOWN_ROW * static_cast<float>(dropDownNames.size()) + 20.0f, ScreenHeight() - 200.0f);
    Overlay::ModalWindow({0.0f, 0.0f, ScreenWidth(), ScreenHeight()}, "", [this, height] {
        Overlay::BeginArea({(ScreenWidth() - DROP_DOWN_WIDTH) / 2.0f, 100.0f, DROP_DOWN_WIDTH, height});
        Overlay::Box({0.0f, 0.0f, DROP_DOWN_WIDTH, height}, showingDropDownForLabel);
        Overlay::BeginScrollView({0.0f, 20.0f, DROP_DOWN_WIDTH, height - 20.0f},
                                 {DROP_DOWN_WIDTH - 20.0f, DROP_DOWN_ROW * static_cast<float>(dropDownNames.size())});
        for (const std::string& name : dropDownNames) {
            // Compared with the full name that was on the button, so the current choice is marked
            // even when the form held just a shortened text.
            const std::string text = name == originalSelection ? "> " + name + " <" : name;
            // The choice is written through a pointer to one of the form's own strings. Clearing
            // the form assigns to those strings in place, so the pointer stays valid while the
            // list is open.
            if (Overlay::Button(Overlay::NextRow(DROP_DOWN_ROW), text)) {
                *dropDownSelection = name;
                dropDownVisible = false;
            }
        }
        Overlay::EndScrollView();
        Overlay::EndArea();
    });
}

PimoMobStateSwitch PimoMobChallengeForm::Draw() {
    using Utils = PimoMobConfigUtils;
    PimoMobStateSwitch result = PimoMobStateSwitch::NONE;
    // One list serves all the rows. A click only records which string to change, its names and its
    // label; the list itself is drawn by DrawDropDown at the end and stays open over later frames.
    const auto dropDown = [this](std::string_view label, std::string& value, std::vector<std::string> names,
                                 const std::string& shown) {
        const Rect row = Overlay::NextRow();
        Overlay::Label({row.x, row.y, LABEL_WIDTH, row.height}, label);
        // The button shows the name that the text resolves to, or the text itself when it is
        // unclear, so a bad value from the server is visible instead of being hidden behind the
        // fallback.
        if (Overlay::Button({row.x + LABEL_WIDTH, row.y, FIELD_WIDTH, row.height}, shown)) {
            showingDropDownForLabel = std::string(label);
            dropDownNames = std::move(names);
            dropDownSelection = &value;
            originalSelection = shown;
            dropDownVisible = true;
        }
    };
    // The content height is fixed at 1700 and does not follow the rows, so it has to be raised
    // when added rows no longer fit.
    Overlay::BeginScrollView({10.0f, 10.0f, PANEL_WIDTH, ScreenHeight() - 60.0f}, {PANEL_WIDTH_INTERNAL1, 1700.0f});
    // The id may go below zero, unlike the other numbers, so that the -1 of an unnumbered
    // challenge can be typed or stepped to.
    NumberRow("Id:", form.id, std::numeric_limits<int>::min());
    const Rect iconRow = Overlay::NextRow();
    Overlay::Label({iconRow.x, iconRow.y, LABEL_WIDTH, iconRow.height}, "Challenge Icon:");
    if (Overlay::Button({iconRow.x + LABEL_WIDTH, iconRow.y, 2.0f * FIELD_WIDTH, iconRow.height},
                        form.iconGroup + "/" + form.iconId)) {
        // Stays set until the picker's own button clears it; the picker is drawn from
        // DrawSkinPicker in each frame until then.
        editingSkin = true;
    }
    const Rect iconPicture = Overlay::NextRow(76.0f);
    DrawSkin({iconPicture.x + LABEL_WIDTH, iconPicture.y, 76.0f, 76.0f}, form.iconGroup, form.iconId);
    NumberRow("Objective (Required / Current):", form.objective, 0, NO_LIMIT, 1000);
    NumberRow("/", form.current);
    dropDown("Reward Type:", form.rewardType, NamesOf<PimoMobRewardType>(),
             Utils::GetClosestNonAmbiguousEnumName<PimoMobRewardType>(form.rewardType));
    TextRow("Reward Item Id:", form.rewardItemId);
    NumberRow("Item Count", form.rewardItemCount);
    TextRow("Title:", form.title);
    TextRow("Subtitle:", form.subtitle);
    Overlay::Label(Overlay::NextRow(), "Description:");
    Overlay::TextArea(Overlay::NextRow(60.0f), form.description);
    TextRow("Start Date (DD/MM/YYYY):", form.startDate);
    NumberRow("Duration (days):", form.durationDays);
    dropDown("State:", form.state, NamesOf<PimoMobChallengeState>(),
             Utils::GetClosestNonAmbiguousEnumName<PimoMobChallengeState>(form.state));

    Overlay::Box(Overlay::NextRow(), "Requirements");
    dropDown("Track Type:", form.trackType, NamesOf<PimoMobTrackType>(),
             Utils::GetClosestNonAmbiguousEnumName<PimoMobTrackType>(form.trackType));
    dropDown("Track Level:", form.trackLevel, NamesOf<PimoMobTrackLevel>(),
             Utils::GetClosestNonAmbiguousEnumName<PimoMobTrackLevel>(form.trackLevel));
    dropDown("Req. Vehicle:", form.vehicle, NamesOf<PimoMobVehicleType>(),
             Utils::GetClosestNonAmbiguousEnumName<PimoMobVehicleType>(form.vehicle));
    TextRow("Req. Vehicle Shop Item Id:", form.vehicleShopItemId);
    dropDown("Req. Weather Id:", form.weather, NamesOf<PimoMobWeatherType>(),
             Utils::GetClosestNonAmbiguousEnumName<PimoMobWeatherType>(form.weather));
    // The bounds hold for typing and stepping only. A value read from the server is shown as it
    // came until someone edits it.
    NumberRow("Req. Weather Lvl:", form.weatherLevel, 0, 4);
    NumberRow("Req. Max Time:", form.maxTime, 0, 3600, 10);
    NumberRow("Req. Max Distance:", form.maxDistance, 0, NO_LIMIT, 500);
    NumberRow("Req. Max Deaths:", form.maxDeaths);
    dropDown("Bomb Type:", form.bombType, NamesOf<PimoMobBombType>(),
             Utils::GetClosestNonAmbiguousEnumName<PimoMobBombType>(form.bombType));
    NumberRow("Bomb Duration:", form.bombDuration);
    SwitchRow("No Penguin:", form.noPenguin);
    SwitchRow("No BombPenguin:", form.noBombPenguin);
    SwitchRow("No Spear Eskimo:", form.noSpearEskimo);
    SwitchRow("No NPC Eskimo:", form.noNpcEskimo);
    SwitchRow("No NPC Eskimo Double:", form.noNpcEskimoDouble);
    SwitchRow("No NPC Eskimo Carrier:", form.noNpcEskimoCarrier);
    SwitchRow("No NPC Eskimo Bombs:", form.noNpcEskimoBombs);
    SwitchRow("No Traps:", form.noTraps);
    SwitchRow("No Vehicle Damage:", form.noVehicleDamage);

    Overlay::Box(Overlay::NextRow(), "Mission");
    dropDown("Mission type:", form.missionType, NamesOf<MissionType>(),
             Utils::GetClosestNonAmbiguousEnumName<MissionType>(form.missionType));
    NumberRow("Mission Amount:", form.missionAmount);
    NumberRow("Mission Amount Progress:", form.missionAmountProgress);
    dropDown("Mission Icon:", form.missionIcon, NamesOf<MissionIconType>(),
             Utils::GetClosestNonAmbiguousEnumName<MissionIconType>(form.missionIcon));
    const Rect missionPicture = Overlay::NextRow(40.0f);
    // The picture follows the resolved icon, so an unclear text shows whatever belongs to None.
    DrawSkin({missionPicture.x + LABEL_WIDTH, missionPicture.y, 40.0f, 40.0f}, "Mission_Icons",
             MissionIconFactory::GetSkinId(Utils::GetClosestNonAmbiguousEnum(form.missionIcon, MissionIconType::None)));
    SwitchRow("Mission Single Event:", form.missionSingleEvent);
    SwitchRow("Mission Single Life:", form.missionSingleLife);
    dropDown("Mission Avatar State:", form.missionAvatarState, NamesOf<ActionCode>(),
             Utils::GetClosestNonAmbiguousEnumName<ActionCode>(form.missionAvatarState));
    TextRow("Mission Using Vehicle:", form.missionUsingVehicle);
    TextRow("Mission Item Id:", form.missionItemId);
    TextRow("Mission Item Tag:", form.missionItemTag);
    dropDown("Mission Item Type:", form.missionItemType, NamesOf<ItemType>(),
             Utils::GetClosestNonAmbiguousEnumName<ItemType>(form.missionItemType));
    dropDown("Mission Npc Type:", form.missionNpcType, NamesOf<NpcType>(),
             Utils::GetClosestNonAmbiguousEnumName<NpcType>(form.missionNpcType));
    NumberRow("Mission Adrenaline Multiplier:", form.missionAdrenalineMultiplier);

    if (newChallenge) {
        if (Overlay::Button(Overlay::NextRow(), "Add to Server")) {
            AddToServer();
        }
    } else {
        if (Overlay::Button(Overlay::NextRow(), "Update on Server")) {
            UpdateOnServer();
        }
        // The id is tested first, so the button is not drawn at all for a form without a usable
        // id.
        if (form.id >= 0 && Overlay::Button(Overlay::NextRow(), "Read from Server")) {
            ReadFromServer();
        }
    }
    if (Overlay::Button(Overlay::NextRow(), "Close")) {
        // Closing sends nothing. The main form answers this by fetching the list again, and edits
        // that were not sent are dropped once another challenge is opened.
        result = PimoMobStateSwitch::SHOW_LIST;
    }
    Overlay::EndScrollView();
    // Both windows come after the scroll view has ended, so they are neither clipped by it nor
    // moved by its scrolling, and they lie above the rows. A click on a row therefore opens its
    // list in the same frame.
    DrawDropDown();
    DrawSkinPicker();
    return result;
}

void PimoMobChallengeForm::DrawSkinPicker() {
    if (!editingSkin) {
        return;
    }
    // Many skins share a group, and the sets reduce them to one row each, in alphabetical order.
    std::set<std::string> groups;
    std::set<std::string> ids;
    for (const GUI3DSkin* skin : GUI3DGlobalParameters::Instance().GetSkins()) {
        groups.insert(skin->Group);
        // Only the skins of the chosen group are offered, so while no group is chosen the second
        // column holds just skins whose group is empty.
        if (skin->Group == form.iconGroup) {
            ids.insert(skin->SkinName);
        }
    }
    const Rect picker{(ScreenWidth() - 600.0f) / 2.0f, (ScreenHeight() - 500.0f) / 2.0f, 600.0f, 500.0f};
    Overlay::ModalWindow({0.0f, 0.0f, ScreenWidth(), ScreenHeight()}, "", [&] {
        Overlay::BeginArea(picker);
        Overlay::Box({0.0f, 0.0f, picker.width, picker.height}, "Challenge Icon");
        // Choices go straight into the form as they are clicked, so this only closes the picker
        // and undoes nothing.
        if (Overlay::Button({picker.width - 90.0f, 24.0f, 80.0f, Overlay::ROW_HEIGHT}, "CLOSE")) {
            editingSkin = false;
        }
        const auto column = [](Rect area, const std::set<std::string>& names, std::string& chosen) {
            Overlay::BeginScrollView(area,
                                     {area.width - 20.0f, Overlay::ROW_HEIGHT * static_cast<float>(names.size())});
            for (const std::string& name : names) {
                if (Overlay::Button(Overlay::NextRow(), name == chosen ? "> " + name + " <" : name)) {
                    chosen = name;
                }
            }
            Overlay::EndScrollView();
        };
        column({10.0f, 60.0f, 200.0f, 420.0f}, groups, form.iconGroup);
        // These ids were gathered before a click in the first column, so a new group's skins
        // appear one frame later. The old id stays in the form until another is picked, and the
        // preview is blank if the new group has no such skin.
        column({220.0f, 60.0f, 240.0f, 420.0f}, ids, form.iconId);
        DrawSkin({480.0f, 60.0f, 80.0f, 80.0f}, form.iconGroup, form.iconId);
        Overlay::EndArea();
    });
}

// The main form.

void PimoMobMainForm::OnCreated() {
    Instance = this;
    // The editor is a plain member and not a component: it borrows the message box, and its owner
    // is what lets late answers be dropped when this form goes. Both must be set before the first
    // draw.
    challengeEdit.notMsg = &notMsg;
    challengeEdit.owner = this;
    challengeEdit.form.startDate = DateText(NowSeconds());
}

void PimoMobMainForm::OnDestroyed() {
    // If a newer form has registered itself in the meantime, the destruction of the old one must
    // not unregister it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PimoMobMainForm::Refresh() {
    AskForList(*this, notMsg, configList);
}

Json PimoMobMainForm::SelectedAsJson() const {
    Json all = Json::Object();
    for (const std::shared_ptr<PimoMobData>& mob : configList.Checked()) {
        // Keyed by the id as text, with each challenge in its own serialized form.
        all.Set(std::to_string(mob->ChallengeId), mob->Serialize());
    }
    return all;
}

void PimoMobMainForm::Apply(PimoMobStateSwitch result) {
    switch (result) {
        case PimoMobStateSwitch::SHOW_CHALLENGE:
            // The editor reads the challenge again from the server instead of using the row, which
            // may be out of date. With nothing selected, -1 makes it skip the request.
            challengeEdit.EditChallenge(
                configList.selectedChallenge != nullptr ? configList.selectedChallenge->ChallengeId : -1);
            state = State::SHOW_CHALLENGE;
            break;
        case PimoMobStateSwitch::ADD_NEW:
            challengeEdit.NewChallenge();
            state = State::ADD_NEW;
            break;
        case PimoMobStateSwitch::ADD_NEW_AFTER_LAST:
            challengeEdit.NewChallengeAfterLast(configList.mobDatas, nullptr);
            state = State::ADD_NEW;
            break;
        case PimoMobStateSwitch::ADD_NEW_AFTER_LAST_CLONE_SELECTED: {
            const auto checked = configList.Checked();
            // The button lets this through only with exactly one tick, so the first is the one
            // meant; the test for empty covers a call that comes without a tick.
            challengeEdit.NewChallengeAfterLast(configList.mobDatas, checked.empty() ? nullptr : checked.front());
            state = State::ADD_NEW;
            break;
        }
        case PimoMobStateSwitch::REMOVE_SELECTED:
            // Nothing is removed yet: this leads to the page that asks for confirmation, and the
            // ticks are kept for it.
            state = State::REMOVE_SELECTED;
            break;
        case PimoMobStateSwitch::SAVE_SELECTED_TO_FILE:
            // No file format is defined for challenges: the JSON goes to the log.
            Log::Info("{}", SelectedAsJson().ToText());
            break;
        case PimoMobStateSwitch::SHOW_LIST:
            state = State::SHOW_LIST;
            // The list was last fetched before the editor opened, so it is fetched again to show
            // what was added or changed there.
            Refresh();
            break;
        case PimoMobStateSwitch::ADD_FROM_FILE:
        case PimoMobStateSwitch::NONE:
            break;
    }
}

void PimoMobMainForm::DrawTestButtons() {
    Overlay::Label(Overlay::NextRow(), "Test Buttons");
    if (Overlay::Button(Overlay::NextRow(), "Get Challenge Status")) {
        // All three buttons send the fixed number 1, whatever is ticked in the list, and their
        // answers go to the log alone.
        PimoMobManager::GetChallengeStatus(1, [](bool res, std::shared_ptr<PimoMobStatus> status) {
            Log::Info("onGetChallengeStatusRes. res: {} mobData: {}", StringUtil::ToString(res),
                      status != nullptr ? "a status" : "null");
        });
    }
    if (Overlay::Button(Overlay::NextRow(), "Player Update")) {
        PimoMobManager::PlayerUpdate(1, [](bool res, bool first) {
            Log::Info("onUpdateChallengeId. res: {} deviceWonChallengeFirstTime: {}", StringUtil::ToString(res),
                      StringUtil::ToString(first));
        });
    }
    if (Overlay::Button(Overlay::NextRow(), "Claim Prize")) {
        PimoMobManager::ClaimPrize(1, [](bool res, std::shared_ptr<PimoMobClaimPrize> claim) {
            // The answer may come without a claim, so each flag is read only after the null test
            // and is logged as false when there is none.
            Log::Info("onClaimPrizeRes. res: {} challengeIsValid: {} challengeIsFinished: {} canClaimPrize: {}",
                      StringUtil::ToString(res), StringUtil::ToString(claim != nullptr && claim->ChallengeIsValid),
                      StringUtil::ToString(claim != nullptr && claim->ChallengeIsFinished),
                      StringUtil::ToString(claim != nullptr && claim->CanClaimPrize));
        });
    }
}

void PimoMobMainForm::DrawDebugOverlay() {
    // The first request waits for the first draw, so a form that is never drawn asks the backend
    // for nothing. The exchange clears the flag in the same step, so this happens once.
    if (std::exchange(firstFrame, false)) {
        Refresh();
    }
    Overlay::BeginArea(ListArea());
    switch (state) {
        case State::SHOW_LIST:
            if (Overlay::Button(Overlay::NextRow(), "Refresh from Server")) {
                Refresh();
            }
            // A change of page takes effect in the next frame, because the switch has already
            // chosen this one. The test buttons are still drawn below.
            Apply(configList.Draw(true));
            DrawTestButtons();
            break;
        case State::SHOW_CHALLENGE:
        case State::ADD_NEW:
            // Both states draw the same editor; its own newChallenge flag tells them apart. After
            // a successful add the state is still ADD_NEW, yet the editor already offers updating.
            Apply(challengeEdit.Draw());
            break;
        case State::REMOVE_SELECTED:
            // The result is dropped on purpose here: the rows only show the list once more, and
            // their buttons must not lead away from the confirmation.
            configList.Draw(false);
            if (Overlay::Button(Overlay::NextRow(), "Confirm Remove Selected")) {
                std::vector<int> ids;
                for (const std::shared_ptr<PimoMobData>& mob : configList.Checked()) {
                    ids.push_back(mob->ChallengeId);
                }
                // The ticks can be gone by now if a new list arrived while this page was open, and
                // then no request is sent.
                if (!ids.empty()) {
                    notMsg.ShowMessage("Removing Challenges...");
                    PimoMobManager::RemoveChallanges(ids, [this](bool, const std::string&) {
                        notMsg.ClearMessage();
                        Log::Info("ClearMessage");
                        // The list is fetched again whether or not the removal worked, so the rows
                        // show what the backend really holds.
                        Refresh();
                    });
                }
                // The page changes at once, without waiting for the answer; until that comes, the
                // message covers the window.
                state = State::SHOW_LIST;
            }
            if (Overlay::Button(Overlay::NextRow(), "Cancel Remove Selected")) {
                state = State::SHOW_LIST;
            }
            break;
        case State::ADD_NEW_BATCH:
            // Entered only after a file load, which is not defined.
            state = State::SHOW_LIST;
            break;
    }
    Overlay::EndArea();
    // Drawn last and outside the area, so it lies above the form and uses coordinates of the whole
    // window.
    notMsg.Draw(true);
}

// The test selector.

void PimoMobChallengeTestSelectorForm::Describe(vallundo::Fields& fields) {
    fields.Add("testMobsBehavior", testMobsBehavior);
    fields.Add("levelToLoadAfterSelection", levelToLoadAfterSelection);
    fields.Add("sceneObjectsToDestroyAfterSelection", sceneObjectsToDestroyAfterSelection);
}

void PimoMobChallengeTestSelectorForm::Refresh() {
    AskForList(*this, notMsg, configList);
}

void PimoMobChallengeTestSelectorForm::Select(const std::shared_ptr<PimoMobData>& challenge) {
    // No scene holds a test keeper, and nothing would read the chosen challenge after the menu loads: the choice is
    // kept only where a scene links one.
    if (testMobsBehavior) {
        testMobsBehavior->testMobData = challenge;
    }
    // The chosen challenge is opened and made to start now, so that one that is closed, over or
    // yet to come can still be tried. This changes the listed object, which testMobData points to
    // as well, and sends nothing to the backend.
    challenge->State = PimoMobChallengeState::OPEN;
    challenge->StartDate = NowSeconds();
    for (const Ref<SceneObject>& object : sceneObjectsToDestroyAfterSelection) {
        // Entries of the list may be empty or already destroyed, and those are skipped.
        if (object) {
            vallundo::Destroy(object.Get());
        }
    }
    Scenes::Load(levelToLoadAfterSelection);
}

void PimoMobChallengeTestSelectorForm::DrawDebugOverlay() {
    if (std::exchange(firstFrame, false)) {
        Refresh();
    }
    Overlay::BeginArea(ListArea());
    if (Overlay::Button(Overlay::NextRow(), "Refresh from Server")) {
        Refresh();
    }
    // Here the row's button means to play the challenge, not to edit it. The list is drawn without
    // ticks and commands, so this is the only result besides NONE.
    if (configList.Draw(false) == PimoMobStateSwitch::SHOW_CHALLENGE && configList.selectedChallenge != nullptr) {
        Select(configList.selectedChallenge);
    }
    Overlay::EndArea();
    // Not modal, unlike in the main form: the message stays in the strip at the bottom and the
    // list can be used while a request runs.
    notMsg.Draw(false);
}

}  // namespace vallundo
