/*
 * Fills the loading screens with hints, a spinner, the player's level, missions and blinking eyes,
 * and can move on to another scene. The hint list is loaded once for the locale and grouped by
 * level; a panel picks from it on its first frame and lets go of a volatile picture when
 * deactivated. The level and mission views only raise a flag on activation and draw in the next
 * tick. The spinner and the eyes each run on a countdown of their own.
 */
#include "screens/loading/hints.h"

#include <utility>
#include "core/config_params.h"
#include "core/save/game_data.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scenes.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "run/missions/missions_manager.h"
#include "run/progression/level_up_manager.h"
#include "screens/missions/mission_gui.h"
#include "shop/catalog/items_loader.h"

namespace vallundo {

REGISTER_COMPONENT(Hints);
REGISTER_COMPONENT(LoadingIndicator);
REGISTER_COMPONENT(HintsDebugButton);
REGISTER_COMPONENT(LevelStatus);
REGISTER_COMPONENT(LoadingMissionsGUI);
REGISTER_COMPONENT(EyesBlinking);
REGISTER_COMPONENT(LoadScene);

Status HintInfo::Read(const XmlElement& element) {
    AttributeReader reader(element);
    reader.Read("text", Text);
    reader.Read("level", Level);
    reader.Read("picture_group", PictureGroup);
    reader.Read("picture_name", PictureName);
    return reader.Check();
}

// The list is loaded inside the initialiser of the static, so it is read once, on the first call,
// and is complete before anyone gets the manager. The object is never deleted and so stays usable
// while other statics are destroyed at exit.
HintsManager& HintsManager::Instance() {
    static HintsManager* manager = [] {
        auto* made = new HintsManager();
        made->Load();
        return made;
    }();
    return *manager;
}

// Both the groups and maxLevel start afresh, so a second call does not add to the first. The
// groups share their hints with the flat list, and a panel that still holds an old hint keeps it
// alive through its own pointer. Without config parameters the locale is "Global", which reads
// "Hints/Global/hints".
void HintsManager::Load() {
    const std::string locale = KX_ConfigParams::Instance() != nullptr ? KX_ConfigParams::Instance()->locale : "Global";
    hints = ItemsLoader::Load<HintInfo>("Hints/" + locale + "/hints");
    hintsPerLevel.clear();
    maxLevel = 0;
    for (const std::shared_ptr<HintInfo>& hint : hints) {
        maxLevel = std::max(maxLevel, hint->Level);
        auto level = std::find_if(hintsPerLevel.begin(), hintsPerLevel.end(),
                                  [&](const auto& entry) { return entry.first == hint->Level; });
        if (level == hintsPerLevel.end()) {
            hintsPerLevel.push_back({hint->Level, {}});
            // push_back may move the groups in memory, so the iterator is taken again before use.
            level = std::prev(hintsPerLevel.end());
        }
        level->second.push_back(hint);
    }
}

// With hints for levels 1, 5 and 10, a player at level 3 gets one from level 5, and a player at
// level 12 gets one from the whole list, since no group reaches that far.
std::shared_ptr<const HintInfo> HintsManager::GetRandomHint(int level) const {
    if (hints.empty()) {
        return nullptr;
    }
    if (maxLevel >= level) {
        return GetHintByLevel(level, -1);
    }
    return hints[Random().Range(0, static_cast<int>(hints.size()))];
}

// The groups are not sorted by level, so the loop goes on after a match and lets a lower level
// that still qualifies replace it. With groups 10, 3, 5 and level 4 asked, 10 is taken first, 3 is
// too low, and 5 then replaces 10. An id must exist in the group itself: id 2 passes over a level
// 5 with two hints and stays with a level 10 that has three. Null comes back when no group fits.
std::shared_ptr<const HintInfo> HintsManager::GetHintByLevel(int level, int id) const {
    std::shared_ptr<const HintInfo> found;
    int taken = 0;
    for (const auto& [hintLevel, list] : hintsPerLevel) {
        if (hintLevel < level || (taken != 0 && hintLevel >= taken) || list.empty()) {
            continue;
        }
        // An id past this level's list takes nothing from it.
        if (id >= static_cast<int>(list.size()) || id < -1) {
            continue;
        }
        found = list[id == -1 ? Random().Range(0, static_cast<int>(list.size())) : id];
        taken = hintLevel;
    }
    return found;
}

std::shared_ptr<const HintInfo> HintsManager::GetHintById(int id) const {
    if (id < 0 || id >= static_cast<int>(hints.size())) {
        return nullptr;
    }
    return hints[id];
}

void Hints::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("id", id);
    fields.Add("OverrideHint", OverrideHint);
    fields.Add("ForceShowLevel", ForceShowLevel);
    fields.Add("ForceShowId", ForceShowId);
    fields.Add("Icon", Icon);
    fields.Add("AverageExcludeScenes", AverageExcludeScenes);
    fields.Add("GoodExcludeScenes", GoodExcludeScenes);
    fields.Add("text", text);
}

// ForceShowId decides first: at -1 the hint is drawn at random for the player's level, and
// ForceShowLevel is not looked at. With an id alone, it is an index into the whole list; with both
// set, it is an index into that level's hints. Without a save the player counts as level 0.
void Hints::OnFirstFrame() {
    hint = nullptr;
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
    if (!text) {
        return;
    }
    const GameData* save = GameData::Instance();
    const int level = save != nullptr ? save->Level() : 0;
    const HintsManager& manager = HintsManager::Instance();
    if (ForceShowId == -1) {
        Show(manager.GetRandomHint(level));
    } else if (ForceShowLevel == -1) {
        Show(manager.GetHintById(ForceShowId));
    } else {
        Show(manager.GetHintByLevel(ForceShowLevel, ForceShowId));
    }
}

void Hints::OnDeactivated() {
    if (!GUI3DGlobalParameters::IsAvailable() || !hint) {
        return;
    }
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    const GUI3DSkin* skin = registry.GetSkin(hint->PictureGroup, hint->PictureName);
    // Other skins may be in use elsewhere, so only a volatile one has its texture cleared.
    if (skin == nullptr || !skin->IsVolatile) {
        return;
    }
    // The hint's picture is loaded for this panel alone; the icon lets go of it with the count.
    registry.ClearVolatileTexture(skin);
    if (Icon) {
        Icon->Skin = GUI3DSkinType::None;
    }
}

// testId starts at 0 whatever hint the panel opened with. Past the last hint GetHintById gives
// null, and Show then leaves the panel as it is.
void Hints::Refresh() {
    Show(HintsManager::Instance().GetHintById(testId++));
}

void Hints::Show(const std::shared_ptr<const HintInfo>& shown) {
    if (!shown || !text) {
        return;
    }
    text->SetText(shown->Text);
    if (Icon) {
        Icon->ObjectSize = Vec2(0.0f, 0.0f);
        Icon->RefreshMaterial(GUI3DGlobalParameters::Instance().GetSkinType(shown->PictureGroup, shown->PictureName));
    }
    // Remembered for OnDeactivated, which finds the picture to let go of by the hint's group and
    // name.
    hint = shown;
}

void LoadingIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Timer", Timer);
    fields.Add("Rotation", Rotation);
}

// The turn of one step is computed once, so a change of Rotation after creation has no effect,
// while Timer is read again at every step. With the defaults, 22.5 degrees every 0.05 seconds
// makes 16 steps and 0.8 seconds for a full turn.
void LoadingIndicator::OnCreated() {
    localRotation = GetTransform().LocalRotation();
    rot = AngleAxis(Rotation, Vec3(0.0f, -1.0f, 0.0f));
    timer = Timer;
}

void LoadingIndicator::Tick() {
    timer -= Time::DeltaTime();
    if (timer > 0.0f) {
        return;
    }
    localRotation = localRotation * rot;
    // Added and not assigned, so that the overshoot counts towards the next step: a timer at -0.02
    // goes to 0.03 instead of 0.05. A tick makes one step at most, and after a long frame the
    // following ticks catch up.
    timer += Timer;
    GetTransform().SetLocalRotation(localRotation);
}

// HintsDebugButton

void HintsDebugButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("Hint", Hint);
}

void HintsDebugButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (Hint) {
        Hint->Refresh();
    }
}

// LevelStatus

void LevelStatus::LevelBar::Describe(Fields& fields) {
    fields.Add("LevelBarPanel", LevelBarPanel);
    fields.Add("LevelTextPanel", LevelTextPanel);
    fields.Add("Stars", Stars);
    fields.Add("DisabledStars", DisabledStars);
    fields.Add("Level", Level);
}

void LevelStatus::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Missions", Missions);
    fields.Add("LevelBars", LevelBars);
}

void LevelStatus::OnActivated() {
    firstUpdate = true;
}

void LevelStatus::Tick() {
    // The exchange reads the flag and clears it in one go, so Refresh runs in the first tick after
    // each activation and not again until the next one.
    if (std::exchange(firstUpdate, false)) {
        Refresh();
    }
}

namespace {

// Used by both LevelStatus and LoadingMissionsGUI. It stops at the shorter of slots and views, and
// a slot without a mission leaves its view as it was.
void UpdateMissions(const std::vector<Ref<MissionGUI>>& views) {
    if (!MissionsManager::IsAvailable()) {
        return;
    }
    const MissionsManager& missions = *MissionsManager::Instance();
    for (int slot = 0; slot < missions.GetActiveMissionsSlotsCount() && slot < static_cast<int>(views.size()); ++slot) {
        if (Mission* mission = missions.GetActiveMission(slot); mission != nullptr && views[slot]) {
            views[slot]->UpdateMission(mission);
        }
    }
}

}  // namespace

void LevelStatus::Refresh() {
    if (LevelUpManager::IsAvailable()) {
        const LevelUpManager& levels = *LevelUpManager::Instance();
        const int level = levels.CurrentLevel();
        const int stars = LevelUpManager::GetXPCountForLevel(level);
        // The bar in use is put back before the search, so that it does not stay on screen beside
        // a new one when the level asks for another number of stars. If the same bar is chosen
        // again, it is switched on again below.
        if (currentLevelBar >= 0 && LevelBars[currentLevelBar].LevelBarPanel) {
            LevelBars[currentLevelBar].LevelBarPanel->StartOnActivate = false;
            LevelBars[currentLevelBar].LevelBarPanel->Reset();
        }
        for (int i = 0; i < static_cast<int>(LevelBars.size()); ++i) {
            // The number of stars a bar holds is what ties it to a level, and the first bar with
            // the right number wins.
            if (static_cast<int>(LevelBars[i].Stars.size()) == stars) {
                currentLevelBar = i;
                break;
            }
        }
        // No bar of that many stars: the one in use stays, and none is drawn when there is none.
        if (currentLevelBar >= 0) {
            LevelBar& bar = LevelBars[currentLevelBar];
            if (bar.LevelBarPanel) {
                bar.LevelBarPanel->StartOnActivate = true;
                bar.LevelBarPanel->Reset();
                bar.LevelBarPanel->StartIntroTransition();
            }
            if (bar.LevelTextPanel) {
                bar.LevelTextPanel->Reset();
                bar.LevelTextPanel->StartIntroTransition(true);
            }
            if (bar.Level) {
                bar.Level->Number = level;
                bar.Level->SetText(std::to_string(level));
            }
            const int earned = levels.CurrentXP();
            // Each place shows either its earned or its empty star: with 5 stars and 2 earned,
            // Stars 0 and 1 and DisabledStars 2 to 4 are visible. The size checks matter when the
            // bar kept from before has fewer stars than the level asks.
            for (int i = 0; i < stars; ++i) {
                if (i < static_cast<int>(bar.Stars.size()) && bar.Stars[i]) {
                    bar.Stars[i]->SetVisible(i < earned);
                }
                if (i < static_cast<int>(bar.DisabledStars.size()) && bar.DisabledStars[i]) {
                    bar.DisabledStars[i]->SetVisible(i >= earned);
                }
            }
        }
    }
    UpdateMissions(Missions);
}

// LoadingMissionsGUI

void LoadingMissionsGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Missions", Missions);
}

void LoadingMissionsGUI::OnActivated() {
    firstUpdate = true;
}

void LoadingMissionsGUI::Tick() {
    if (std::exchange(firstUpdate, false)) {
        UpdateMissions(Missions);
    }
}

// EyesBlinking

void EyesBlinking::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("OpenEyesMinTimer", OpenEyesMinTimer);
    fields.Add("OpenEyesMaxTimer", OpenEyesMaxTimer);
    fields.Add("ClosedEyesTimer", ClosedEyesTimer);
    fields.Add("OpenEyes", OpenEyes);
    fields.Add("ClosedEyes", ClosedEyes);
}

void EyesBlinking::OnCreated() {
    timeToBlink = blinks.Range(OpenEyesMinTimer, OpenEyesMaxTimer);
    ShowEyes(true);
}

// Sets both renderers from one value, so the open and closed eyes are never switched on together,
// and keeps openedState in step for Tick.
void EyesBlinking::ShowEyes(bool open) {
    openedState = open;
    if (OpenEyes) {
        OpenEyes->SetEnabled(open);
    }
    if (ClosedEyes) {
        ClosedEyes->SetEnabled(!open);
    }
}

// Swaps the eyes whenever the countdown runs out. Closed eyes last a fixed ClosedEyesTimer, and a
// new open time is drawn after every blink, which keeps the rhythm uneven. The countdown is set
// anew and not added to, so a late frame does not shorten the next phase.
void EyesBlinking::Tick() {
    timeToBlink -= Time::DeltaTime();
    if (timeToBlink > 0.0f) {
        return;
    }
    if (openedState) {
        ShowEyes(false);
        timeToBlink = ClosedEyesTimer;
    } else {
        ShowEyes(true);
        timeToBlink = blinks.Range(OpenEyesMinTimer, OpenEyesMaxTimer);
    }
}

// LoadScene

void LoadScene::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("sceneToLoad", sceneToLoad);
}

void LoadScene::OnFirstFrame() {
    Scenes::Load(sceneToLoad);
}

}  // namespace vallundo
