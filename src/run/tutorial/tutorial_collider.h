#pragma once

#include <string>

#include "items/item.h"

namespace vallundo {

/// A marker on a lesson's segment, named by the placement. The lesson that asks the rider to pass through markers
/// collects the names of those near him; the marker does nothing itself.
class TutorialCollider final : public Item {
public:
    const std::string& TutorialColliderId() const { return tutorialColliderId; }

    void Serialize(DataSerializer& serializer) override;
    void LoadDefaultParameters() override;

private:
    std::string tutorialColliderId;
};

}  // namespace vallundo
