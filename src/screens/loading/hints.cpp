#include "screens/loading/hints.h"

#include "core/config_params.h"
#include "core/save/game_data.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "shop/catalog/items_loader.h"

namespace vallundo {

REGISTER_COMPONENT(Hints);
REGISTER_COMPONENT(LoadingIndicator);

Status HintInfo::Read(const XmlElement& element) {
    AttributeReader reader(element);
    reader.Read("text", Text);
    reader.Read("level", Level);
    reader.Read("picture_group", PictureGroup);
    reader.Read("picture_name", PictureName);
    return reader.Check();
}

HintsManager& HintsManager::Instance() {
    static HintsManager* manager = [] {
        auto* made = new HintsManager();
        made->Load();
        return made;
    }();
    return *manager;
}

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
            level = std::prev(hintsPerLevel.end());
        }
        level->second.push_back(hint);
    }
}

std::shared_ptr<const HintInfo> HintsManager::GetRandomHint(int level) const {
    if (hints.empty()) {
        return nullptr;
    }
    if (maxLevel >= level) {
        return GetHintByLevel(level, -1);
    }
    return hints[Random().Range(0, static_cast<int>(hints.size()))];
}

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
    fields.Add("ForceShowLevel", ForceShowLevel);
    fields.Add("ForceShowId", ForceShowId);
    fields.Add("Icon", Icon);
    fields.Add("text", text);
}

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
    hint = shown;
}

void LoadingIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Timer", Timer);
    fields.Add("Rotation", Rotation);
}

void LoadingIndicator::OnCreated() {
    localRotation = GetTransform().LocalRotation();
    rot = AngleAxis(Rotation, Vec3(0.0f, -1.0f, 0.0f));
    timer = Timer;
}

void LoadingIndicator::Tick() {
    timer -= Time::RealDeltaTime();
    if (timer > 0.0f) {
        return;
    }
    localRotation = localRotation * rot;
    timer += Timer;
    GetTransform().SetLocalRotation(localRotation);
}

}  // namespace vallundo
