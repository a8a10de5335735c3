#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace vallundo {

class GUI3DObject;
class GUI3DText;
enum class Platform;

/// Shows its object only on square screens with Enable, or only on the others without.
class DisableOnSquareAspectRatio final : public Component {
public:
    bool Enable = false;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
};

/// Hides its text, else its picture, else its object, by the platform that the game runs on: with no platforms
/// listed it hides with Disable; a platform not listed hides with Disable; a listed one hides unless all three of
/// Disable, DisableIfNotOuya and showOnAmazonKindle are off.
class ShowOnlyOnPlatforms final : public Component {
public:
    std::vector<Platform> platforms;
    bool Disable = false;
    bool DisableOnOuya = true;  ///< Kept for scene data; the decision does not read it.
    bool DisableIfNotOuya = false;
    bool showOnAmazonKindle = true;

    void Describe(Fields& fields) override;
    /// Whether a node with these flags shows on that platform.
    bool IsVisibleOn(Platform platform) const;

private:
    void OnActivated() override;

    Ref<GUI3DObject> guiObject;
    Ref<GUI3DText> text;
};

}  // namespace vallundo
