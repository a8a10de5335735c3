#include "engine/data/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

namespace vallundo {
namespace {

/// Adding 16 asks for the gzip header and trailer.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;

z_stream StreamFrom(ByteView input) {
    return {.next_in = input.data(), .avail_in = static_cast<uInt>(input.size())};
}

}  // namespace

Result<Bytes> Gzip(ByteView plain) {
    z_stream stream = StreamFrom(plain);
    int code =
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) {
        return Fail("{}", zError(code));
    }
    Bytes packed(deflateBound(&stream, plain.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    code = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (code != Z_STREAM_END) {
        return Fail("{}", zError(code));
    }
    return packed;
}

Result<Bytes> Gunzip(ByteView packed, std::size_t maxSize) {
    z_stream stream = StreamFrom(packed);
    int code = inflateInit2(&stream, GZIP_WINDOW_BITS);
    Bytes plain;
    std::array<std::uint8_t, 4096> piece;
    while (code == Z_OK && plain.size() <= maxSize) {
        stream.next_out = piece.data();
        stream.avail_out = piece.size();
        code = inflate(&stream, Z_NO_FLUSH);
        plain.insert(plain.end(), piece.begin(), piece.end() - stream.avail_out);
    }
    const char* reason = stream.msg != nullptr ? stream.msg : "it is cut short";
    inflateEnd(&stream);
    if (plain.size() > maxSize) {
        return Fail("the data unpacks to more than {} bytes", maxSize);
    }
    if (code != Z_STREAM_END) {
        return Fail("the data is no whole gzip stream: {}", reason);
    }
    return plain;
}

}  // namespace vallundo
