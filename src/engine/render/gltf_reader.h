#pragma once

#include "engine/base/bytes.h"
#include "engine/render/model_file.h"

namespace vallundo {

/// Reads binary glTF. This is the one place where its conventions become the game's: x is mirrored, triangles and
/// v are turned round, and colours become display values.
Result<ModelFile> ReadGltf(ByteView file);

}  // namespace vallundo
