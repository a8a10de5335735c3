/*
 * Keeps a renderer's material slots, the list of renderers that are showing, and the visibility
 * callbacks. Activation and deactivation maintain the list; UpdateVisibility holds its followed
 * members against the current views of all cameras and then tells the objects whose state has
 * changed.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

struct Onlooker {
    const Camera* camera;
    View view;
};

std::vector<Renderer*> showing;
std::uint32_t nextAge = 0;

// Kept between frames for their memory.
std::vector<Onlooker> onlookers;
// Refs and not pointers, so that a renderer destroyed by an earlier callback is noticed.
std::vector<Ref<Renderer>> changed;

bool IsInSomeView(const Renderer& renderer) {
    const int layer = renderer.Object().Layer();
    const Bounds box = renderer.DrawBounds();
    return std::ranges::any_of(onlookers, [&](const Onlooker& by) { return by.camera->Sees(by.view, box, layer); });
}

}  // namespace

Renderer::Renderer() : age(nextAge++) {}

void Renderer::Describe(Fields& fields) {
    fields.Add("Materials", materials);
}

std::shared_ptr<Material> Renderer::SharedMaterial(int slot) const {
    return slot >= 0 && slot < Count(materials) ? materials[slot] : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int slot) {
    // A slot past the end leaves empty ones before it: slot 2 of an empty list makes three, with 0
    // and 1 null. The slot must not be negative.
    materials.resize(std::max(Count(materials), slot + 1));
    // Another material may be shared, so OwnMaterial has to copy it anew. Setting the same one
    // again keeps the slot's own copy.
    if (slot < Count(isOwn) && material != materials[slot]) {
        isOwn[slot] = false;
    }
    materials[slot] = std::move(material);
}

void Renderer::SetSharedMaterials(MaterialList list) {
    materials = std::move(list);
    isOwn.clear();
}

std::shared_ptr<Material> Renderer::OwnMaterial(int slot) {
    if (!SharedMaterial(slot)) {
        return nullptr;
    }
    // Slots added since the last call come in as not own.
    isOwn.resize(materials.size());
    if (!isOwn[slot]) {
        materials[slot] = materials[slot]->Copy();
        isOwn[slot] = true;
    }
    return materials[slot];
}

const Renderer::MaterialList& Renderer::OwnMaterials() {
    for (int slot = 0; slot < Count(materials); ++slot) {
        OwnMaterial(slot);
    }
    return materials;
}

const std::vector<Renderer*>& Renderer::Showing() {
    return showing;
}

void Renderer::UpdateVisibility() {
    onlookers.clear();
    for (const Camera* camera : Camera::All()) {
        onlookers.push_back({camera, camera->CurrentView()});
    }
    changed.clear();
    for (Renderer* renderer : showing) {
        const bool followed = renderer->watched || renderer->Object().HearsVisibility();
        if (followed && renderer->visible != IsInSomeView(*renderer)) {
            changed.emplace_back(renderer);
        }
    }
    // Only now, since a callback may switch or destroy any renderer.
    for (const Ref<Renderer>& renderer : changed) {
        if (!renderer || !renderer->IsActiveAndEnabled()) {
            continue;
        }
        // Turned before the callbacks run, so that they see the new state.
        renderer->visible = !renderer->visible;
        const auto callback = renderer->visible ? &Component::OnBecameVisible : &Component::OnNoLongerVisible;
        renderer->Object().ForEachComponent([callback](Component& component) { (component.*callback)(); });
    }
}

void Renderer::OnActivated() {
    listIndex = showing.size();
    showing.push_back(this);
}

void Renderer::OnDeactivated() {
    // The last entry fills the gap, which spares moving the others: when entry 1 of 5 goes, entry
    // 4 becomes entry 1 and has to learn its new index.
    showing[listIndex] = showing.back();
    showing[listIndex]->listIndex = listIndex;
    showing.pop_back();
    // Raises no callback. Once active again, a followed renderer in view hears OnBecameVisible
    // afresh.
    visible = false;
}

}  // namespace vallundo
