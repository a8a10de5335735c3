#pragma once

namespace vallundo {

// TODO(avatar): all the actions, with their numbers.
enum class ActionCode { WARP, NONE = 46 };

}  // namespace vallundo
