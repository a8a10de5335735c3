#pragma once

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace vallundo {

Result<Bytes> Gzip(ByteView plain);
/// Fails on a stream that is cut short, has a wrong check sum, or would unpack to more than `maxSize` bytes.
Result<Bytes> Gunzip(ByteView packed, std::size_t maxSize = std::size_t{16} << 20);

}  // namespace vallundo
