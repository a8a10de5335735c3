#include "items/item_pool.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPool);

}  // namespace vallundo
