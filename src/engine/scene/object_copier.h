#pragma once

#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace vallundo {

class Component;
class SceneObject;

/// Copies a tree of objects, and knows meanwhile which copy belongs to which original.
class ObjectCopier {
public:
    /// Makes the new, inactive `target` a copy of `original`, but for its name. No callback runs.
    static void Copy(const SceneObject& original, SceneObject& target);

    /// Null for what lies outside the original tree.
    Referable* CopyOf(const Referable* original) const;

private:
    void CopyStructure(const SceneObject& original, SceneObject& target);
    void CopyFields() const;

    std::vector<std::pair<const Referable*, Referable*>> copies;  ///< Sorted once the structure stands.
    std::vector<std::pair<Component*, Component*>> componentCopies;
};

}  // namespace vallundo
