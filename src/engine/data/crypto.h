#pragma once

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace vallundo {

constexpr std::size_t AES_KEY_BYTES = 32;
constexpr std::size_t AES_BLOCK_BYTES = 16;

/// 16 bytes.
Result<Bytes> Md5(ByteView data);
/// With HMAC-SHA1.
Result<Bytes> Pbkdf2(std::string_view password, ByteView salt, int iterations, std::size_t length);

/// AES-256 in CBC mode with PKCS#7 padding.
Result<Bytes> EncryptAes(ByteView plain, ByteView key, ByteView initialVector);
Result<Bytes> DecryptAes(ByteView cipher, ByteView key, ByteView initialVector);

/// From the system's secure source.
Result<Bytes> UnguessableBytes(std::size_t length);

}  // namespace vallundo
