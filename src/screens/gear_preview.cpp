/*
 * Prepares gear models for display by copying or reusing a model, putting the gear's skin on it
 * and resetting its tint. Make builds a new object from a template, while ShowScarf changes a
 * model already in the scene; both finish with Untint.
 */
#include "screens/gear_preview.h"

#include <memory>

#include "character/accessory_manager.h"
#include "character/char_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo::GearPreview {

SceneObject* Make(const GearInfo& gear) {
    SceneObject* prototype = AccessoryManager::GetAccessoryTemplateFromGearInfo(&gear);
    if (prototype == nullptr) {
        return nullptr;
    }
    // The changes below go to the copy, so the shared template keeps its own skin and layer.
    SceneObject& made = Instantiate(*prototype);
    // Without a texture the copy keeps the skin it came with.
    if (const std::shared_ptr<Texture> skin =
            CharBuilder::TextureAt(AccessoryManager::GetTexturePathFromItemInfo(gear))) {
        CharBuilder::RecursiveReskin(made.GetTransform(), skin, false);
    }
    // If the layer's name is unknown, the model stays on the layer it was copied with.
    const int layer = LayerNamed(LAYER).value_or(made.Layer());
    made.SetLayer(layer);
    for (Renderer* renderer : made.GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->Object().SetLayer(layer);
    }
    Untint(made.GetTransform());
    return &made;
}

void Untint(Transform& root) {
    for (Renderer* renderer : root.Object().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        for (const std::shared_ptr<Material>& material : renderer->OwnMaterials()) {
            if (material) {
                material->SetColor("_TintColor", Color::WHITE);
            }
        }
    }
}

void ShowScarf(Transform& mesh, int itemId) {
    mesh.Object().SetActive(true);
    const std::shared_ptr<ItemInfo> item = Shop::IsAvailable() ? Shop::Instance()->GetItem(itemId) : nullptr;
    // A missing shop, an unknown id and an item that is not gear all give null here: the mesh is
    // still shown and untinted, in its present skin.
    if (const auto* gear = dynamic_cast<const GearInfo*>(item.get())) {
        if (const std::shared_ptr<Texture> skin = AccessoryManager::GetAccessoryTemplateSkinTexture(gear->Template)) {
            CharBuilder::RecursiveReskin(mesh, skin, false);
        }
    }
    Untint(mesh);
}

}  // namespace vallundo::GearPreview
