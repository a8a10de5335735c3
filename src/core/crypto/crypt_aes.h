#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

/// AES under a key and an initial vector that come from the settings "aesPassword" and "aesSalt", so equal inputs give
/// equal outputs. What is encrypted is always the input's base64 text.
namespace vallundo::CryptAES {

Result<Bytes> Encrypt(ByteView plain);
Result<Bytes> Decrypt(ByteView cipher);

/// Base64 in, base64 out.
Result<std::string> EncryptB64(std::string_view plain);
Result<std::string> DecryptB64(std::string_view cipher);

/// Between ASCII text and base64.
Result<std::string> Encrypt(std::string_view text);
Result<std::string> Decrypt(std::string_view cipher);

}  // namespace vallundo::CryptAES
