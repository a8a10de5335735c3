#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace vallundo {

/// The scrambler of the save game and of other stored records. It keeps casual eyes out and is no cipher.
/// An empty key changes nothing.
class XOREncryption {
public:
    /// XOR with the repeating ASCII key.
    static Bytes Encrypt(ByteView data, std::string_view key);
    static Bytes Decrypt(ByteView data, std::string_view key) { return Encrypt(data, key); }

    /// Two printable symbols for each character. Only for ASCII, and keys of at most 128 characters.
    static std::string Encrypt(std::string_view data, std::string_view key);
    static std::string Decrypt(std::string_view data, std::string_view key);
};

/// The scrambler's text form, and a digest.
class Encryption {
public:
    static std::string EncryptData(std::string_view message, std::string_view key);
    static std::string DecryptData(std::string_view message, std::string_view key);
    /// Of the two texts joined, as "0A-1B-...".
    static Result<std::string> GetMD5(std::string_view text, std::string_view salt);
};

}  // namespace vallundo
