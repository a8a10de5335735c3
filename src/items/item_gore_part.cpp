#include "items/item_gore_part.h"

#include "engine/base/time.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ItemGorePart);

void ItemGorePart::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("type", type);
}

void ItemGorePart::Initialize() {
    originalScale = GetTransform().LocalScale();
}

void ItemGorePart::Reset() {
    timeCounter = 0.0f;
    GetTransform().SetLocalScale(originalScale);
}

void ItemGorePart::Tick() {
    timeCounter += Time::DeltaTime();
    const float share = timeCounter / FADEOUT_LENGTH;
    GetTransform().SetLocalScale(originalScale * (1.0f - share * share));
    if (timeCounter > FADEOUT_LENGTH) {
        Object().SetActive(false);
    }
}

void ItemGorePart::OnNoLongerVisible() {
    Object().SetActive(false);
}

}  // namespace vallundo
