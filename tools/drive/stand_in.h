#pragma once

namespace vallundo {

class BackendStandIn;

/// The stand-in backend that "standin" started; null before.
BackendStandIn* DriveStandIn();

}  // namespace vallundo
