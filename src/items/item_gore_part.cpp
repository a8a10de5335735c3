/*
 * Shrinks a piece's model over FADEOUT_LENGTH and switches the piece off at the end, or sooner
 * once it has been seen and then leaves view. Initialize has to run first, because Reset and Tick
 * scale the model from the size that it stores.
 */
#include "items/item_gore_part.h"

#include "engine/base/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ItemGorePart);

void ItemGorePart::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("type", type);
    fields.Require("model", model);
}

void ItemGorePart::Initialize() {
    originalScale = model->LocalScale();
    look = model->Object().GetComponent<Renderer>();
}

void ItemGorePart::Reset() {
    timeCounter = 0.0f;
    seen = false;
    model->SetLocalScale(originalScale);
}

void ItemGorePart::Tick() {
    timeCounter += Time::DeltaTime();
    const float share = timeCounter / FADEOUT_LENGTH;
    // The square makes the shrinking slow at first: after 1 of 2 seconds the scale is still 0.75,
    // after 1.5 seconds about 0.44.
    model->SetLocalScale(originalScale * (1.0f - share * share));
    if (timeCounter > FADEOUT_LENGTH) {
        Object().SetActive(false);
        return;
    }
    DropWhenNoLongerVisible();
}

void ItemGorePart::DropWhenNoLongerVisible() {
    if (!look) {
        return;
    }
    if (look->IsVisible()) {
        // A piece that has not been in view yet is kept, as it may still fly into it.
        seen = true;
    } else if (seen) {
        Object().SetActive(false);
    }
}

}  // namespace vallundo
