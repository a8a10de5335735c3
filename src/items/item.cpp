#include "items/item.h"

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(Item);

void Item::Describe(Fields& fields) {
    fields.Add("itemId", itemId);
    fields.Add("itemType", itemType);
    fields.Add("bigObject", bigObject);
}

void Item::DecreaseReference() {
    if (--reference <= 0) {
        Destroy(&Object());
    }
}

}  // namespace vallundo
