#pragma once

#include <memory>

namespace vallundo {

class SceneObject;
class Texture;

/// The templates and skins that one character is built from. Any of them may be missing.
struct CharacterCustomization {
    std::shared_ptr<Texture> characterTexture;
    SceneObject* bodyTemplate = nullptr;
    SceneObject* headTemplate = nullptr;
    SceneObject* snowboardTemplate = nullptr;
    std::shared_ptr<Texture> snowboardSkin;
    SceneObject* scarfTemplate = nullptr;
    std::shared_ptr<Texture> scarfSkin;
    SceneObject* hatTemplate = nullptr;
    std::shared_ptr<Texture> hatSkin;
    SceneObject* snowmobileTemplate = nullptr;
    std::shared_ptr<Texture> snowmobileSkin;
    SceneObject* jetpackTemplate = nullptr;
    std::shared_ptr<Texture> jetpackSkin;
    SceneObject* birdTemplate = nullptr;
    std::shared_ptr<Texture> birdSkin;
};

}  // namespace vallundo
