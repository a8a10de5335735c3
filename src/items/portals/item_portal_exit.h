#pragma once

#include "items/item.h"

namespace vallundo {

// TODO(items): leading the rider out of the cave.
class ItemPortalExit final : public Item {};

}  // namespace vallundo
