#pragma once

#include "engine/base/bytes.h"
#include "engine/base/result.h"

struct z_stream_s;

namespace vallundo {

/// The one inflater and the one deflater that every gzip stream shares, rather than a new pair of tables per stream.
/// Each stream resets the one it takes, so at most one reader and one writer are at work at a time, on one thread.
class GzipStreamUtil {
public:
    /// Makes the two when they do not exist yet.
    static void Init();
    /// Reset, ready for a new stream.
    static z_stream_s& CachedInflater();
    static z_stream_s& CachedDeflater();
};

Result<Bytes> Gzip(ByteView plain);
/// Fails on a stream that is cut short, has a wrong check sum, or would unpack to more than `maxSize` bytes.
Result<Bytes> Gunzip(ByteView packed, std::size_t maxSize = std::size_t{16} << 20);

}  // namespace vallundo
