#pragma once

namespace vallundo {

/// A home for look-ups of types by their names. Components and scene values already register themselves by name, so
/// there is nothing here yet.
struct ReflectionUtils {};

}  // namespace vallundo
