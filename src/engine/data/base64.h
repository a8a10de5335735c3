#pragma once

#include <string>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace vallundo {

/// The standard alphabet, with padding.
std::string EncodeBase64(ByteView bytes);
/// White space is skipped; anything else out of place fails.
Result<Bytes> DecodeBase64(std::string_view text);

}  // namespace vallundo
