/*
 * Packs and unpacks whole gzip streams in memory with two zlib streams that are set up once and
 * then reused. Gzip and Gunzip each take their cached stream freshly reset, point it at the input
 * and run it to its end. Only Z_STREAM_END counts as success, since any other code means the
 * stream is incomplete or broken.
 */
#include "engine/data/gzip.h"

#include <cstdlib>

#define ZLIB_CONST
#include <zlib.h>

namespace vallundo {
namespace {

/// Adding 16 asks for the gzip header and trailer, which the stream writes and checks itself.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;

/// Both live until the process ends.
z_stream cachedInflater{};
z_stream cachedDeflater{};
bool made = false;

void Feed(z_stream& stream, ByteView input) {
    // Nothing is copied, so the input must stay in place until the stream has read it.
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
}

}  // namespace

void GzipStreamUtil::Init() {
    if (made) {
        return;
    }
    // Only a lack of memory fails these, and nothing is left to do then.
    if (inflateInit2(&cachedInflater, GZIP_WINDOW_BITS) != Z_OK ||
        deflateInit2(&cachedDeflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        std::abort();
    }
    made = true;
}

z_stream_s& GzipStreamUtil::CachedInflater() {
    Init();
    // The reset keeps the allocated memory but forgets the last stream, even one that failed
    // halfway.
    inflateReset(&cachedInflater);
    return cachedInflater;
}

z_stream_s& GzipStreamUtil::CachedDeflater() {
    Init();
    deflateReset(&cachedDeflater);
    return cachedDeflater;
}

Result<Bytes> Gzip(ByteView plain) {
    z_stream& stream = GzipStreamUtil::CachedDeflater();
    Feed(stream, plain);
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
    // complete and no loop is needed.
    Bytes packed(deflateBound(&stream, plain.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int code = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    if (code != Z_STREAM_END) {
        return Fail("{}", zError(code));
    }
    return packed;
}

Result<Bytes> Gunzip(ByteView packed, std::size_t maxSize) {
    z_stream& stream = GzipStreamUtil::CachedInflater();
    Feed(stream, packed);
    int code = Z_OK;
    Bytes plain;
    std::array<std::uint8_t, 4096> piece;
    // The limit is checked between pieces, so `plain` passes `maxSize` by at most 4096 bytes.
    // Input that is cut short ends the loop too, because inflate answers Z_BUF_ERROR once it can
    // make no progress.
    while (code == Z_OK && plain.size() <= maxSize) {
        stream.next_out = piece.data();
        stream.avail_out = piece.size();
        code = inflate(&stream, Z_NO_FLUSH);
        // `avail_out` is the unused rest of the piece: with 96 left, 4000 bytes are taken.
        plain.insert(plain.end(), piece.begin(), piece.end() - stream.avail_out);
    }
    if (plain.size() > maxSize) {
        return Fail("the data unpacks to more than {} bytes", maxSize);
    }
    if (code != Z_STREAM_END) {
        return Fail("the data is no whole gzip stream: {}", stream.msg != nullptr ? stream.msg : "it is cut short");
    }
    return plain;
}

}  // namespace vallundo
