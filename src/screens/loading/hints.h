#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/xml.h"
#include "engine/math/rotation.h"
#include "engine/scene/component.h"

namespace vallundo {

class GUI3DObject;
class GUI3DText;

/// One loading hint, with the level of player it is meant for and its picture.
struct HintInfo {
    std::string Text;
    int Level = 0;
    std::string PictureGroup;
    std::string PictureName;

    Status Read(const XmlElement& element);
};

/// The loading hints of the language, by level.
class HintsManager {
public:
    static HintsManager& Instance();
    /// Reads the list again, for another language or for tests.
    void Load();

    /// From the lowest level at or above the asked one; past every level, any hint.
    std::shared_ptr<const HintInfo> GetRandomHint(int level) const;
    /// id -1 draws at random.
    std::shared_ptr<const HintInfo> GetHintByLevel(int level, int id) const;
    std::shared_ptr<const HintInfo> GetHintById(int id) const;
    int HintCount() const { return static_cast<int>(hints.size()); }

private:
    std::vector<std::shared_ptr<HintInfo>> hints;
    /// Levels in the order of their first hint.
    std::vector<std::pair<int, std::vector<std::shared_ptr<HintInfo>>>> hintsPerLevel;
    int maxLevel = 0;
};

/// The hint panel of a loading screen.
class Hints final : public Component {
public:
    int ForceShowLevel = -1;
    int ForceShowId = -1;
    Ref<GUI3DObject> Icon;
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;
    bool ShowHints() const { return true; }
    /// The next hint of the list.
    void Refresh();

private:
    void OnFirstFrame() override;
    void Show(const std::shared_ptr<const HintInfo>& shown);

    std::shared_ptr<const HintInfo> hint;
    int testId = 0;
};

/// A spinner that steps Rotation degrees every Timer seconds.
class LoadingIndicator final : public Component {
public:
    float Timer = 0.05f;
    float Rotation = 22.5f;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void Tick() override;

    Quat localRotation;
    Quat rot;
    float timer = 0.0f;
};

}  // namespace vallundo
