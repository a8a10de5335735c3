#pragma once

#include <string_view>

namespace vallundo {

class GearInfo;
class SceneObject;
class Transform;

/// Gear won as a prize is shown as its own model, in front of the screen that names it.
namespace GearPreview {

/// The layer of such models, which the interface cameras draw besides their own.
constexpr std::string_view LAYER = "GUISpecial";

/// A copy of the gear's model, with the gear's own skin, on LAYER, each renderer with its own material at an
/// untinted white. Null when the gear has no model.
SceneObject* Make(const GearInfo& gear);

/// Gives every renderer below, inactive ones too, its own copies of its materials at an untinted white.
void Untint(Transform& root);

/// Shows a scarf model as the scarf of that id: in its own skin where its template names one, untinted.
void ShowScarf(Transform& mesh, int itemId);

}  // namespace GearPreview
}  // namespace vallundo
