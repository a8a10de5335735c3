#pragma once

#include <optional>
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

    /// Two printable symbols for each character. Fails for a character that, mixed with the key and added to its
    /// length, needs more than 8 bits: ASCII with keys of at most 128 characters always fits.
    static Result<std::string> Encrypt(std::string_view data, std::string_view key);
    static std::string Decrypt(std::string_view data, std::string_view key);
};

/// A scrambler of texts, and a digest.
class IEncryption {
public:
    virtual ~IEncryption() = default;

    /// Of the two texts joined, as "0A-1B-...".
    virtual Result<std::string> GetMD5(std::string_view text, std::string_view salt) const = 0;
    /// None for an empty message, and for one that cannot be scrambled.
    virtual std::optional<std::string> EncryptData(std::string_view message, std::string_view key) const = 0;
    /// None for an empty message.
    virtual std::optional<std::string> DecryptData(std::string_view message, std::string_view key) const = 0;
};

/// The scrambler's text form.
class Encryption final : public IEncryption {
public:
    Result<std::string> GetMD5(std::string_view text, std::string_view salt) const override;
    std::optional<std::string> EncryptData(std::string_view message, std::string_view key) const override;
    std::optional<std::string> DecryptData(std::string_view message, std::string_view key) const override;
};

}  // namespace vallundo
