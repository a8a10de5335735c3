/*
 * Scrambles text into printable symbols and back with a repeating key. Each character is XORed
 * with a key character, the key's length is added, and the sum is split into two half bytes, each
 * spelt as one symbol. Decryption walks the symbols in pairs and undoes these steps in reverse.
 * The Encryption class puts the same functions behind an interface, turning failures and empty
 * messages into no value.
 */
#include "core/crypto/xor_encryption.h"

#include <fmt/format.h>

#include "core/text/string_util.h"
#include "engine/data/crypto.h"

namespace vallundo {
namespace {

/// Every local save's key is spelt in these symbols: changing them makes all saves unreadable.
constexpr std::string_view SYMBOLS = "qT7mZc2KxR9vLb0WfH5nYd3JuP8sGa1EoN6iXe4CwQ_kVg-BtMzAhUlDrSjFyOpI=";
/// A half byte has this many symbols, which take turns by position.
constexpr int SYMBOLS_PER_VALUE = 4;
constexpr int HALF_BYTE_VALUES = 16;

void AppendHalfByte(std::string& scrambled, int value) {
    // The length before the append is the symbol's position. Value 5 at position 2 picks index 5 *
    // 4 + 2 = 22, and HalfByteAt gets back (22 - 2) / 4 = 5. The highest index used is 15 * 4 + 3
    // = 63.
    scrambled += SYMBOLS[value * SYMBOLS_PER_VALUE + scrambled.size() % SYMBOLS_PER_VALUE];
}

int HalfByteAt(std::string_view scrambled, std::size_t position) {
    const std::size_t index = SYMBOLS.find(scrambled[position]);
    if (index == SYMBOLS.npos) {
        // An unknown symbol reads as 0, so damaged text yields other characters and no error.
        return 0;
    }
    return (static_cast<int>(index) - static_cast<int>(position % SYMBOLS_PER_VALUE)) / SYMBOLS_PER_VALUE;
}

}  // namespace

Bytes XOREncryption::Encrypt(ByteView data, std::string_view key) {
    const Bytes keyBytes = StringUtil::ASCIIGetBytes(key);
    Bytes scrambled(data.begin(), data.end());
    // The check for an empty key also keeps the remainder below from dividing by zero.
    for (std::size_t i = 0; i < scrambled.size() && !keyBytes.empty(); ++i) {
        scrambled[i] ^= keyBytes[i % keyBytes.size()];
    }
    return scrambled;
}

Result<std::string> XOREncryption::Encrypt(std::string_view data, std::string_view key) {
    if (key.empty()) {
        return std::string(data);
    }
    constexpr std::size_t LARGEST_BYTE = 255;
    std::string scrambled;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto mixed = static_cast<std::uint8_t>(data[i]) ^ static_cast<std::uint8_t>(key[i % key.size()]);
        // 'A' (65) with the key "B" (66) mixes to 3, and the key length 1 makes it 4: half bytes 0
        // and 4. Decrypt takes 4 - 1 = 3 and XORs with 66 to get 65.
        const std::size_t value = key.size() + mixed;
        // Two half bytes hold at most 255.
        if (value > LARGEST_BYTE) {
            return Fail("character {} does not fit in eight bits with a key of {} characters", i, key.size());
        }
        AppendHalfByte(scrambled, static_cast<int>(value / HALF_BYTE_VALUES));
        AppendHalfByte(scrambled, static_cast<int>(value % HALF_BYTE_VALUES));
    }
    return scrambled;
}

std::string XOREncryption::Decrypt(std::string_view data, std::string_view key) {
    if (key.empty()) {
        return std::string(data);
    }
    std::string text;
    // A lone symbol at the end has no partner and is ignored.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const int value = HalfByteAt(data, i) * HALF_BYTE_VALUES + HalfByteAt(data, i + 1);
        // The text's length so far equals the character's index in Encrypt, which keeps the key in
        // step.
        const auto keyCharacter = static_cast<std::uint8_t>(key[text.size() % key.size()]);
        text += static_cast<char>(keyCharacter ^ static_cast<std::uint8_t>(value - static_cast<int>(key.size())));
    }
    return text;
}

std::optional<std::string> Encryption::EncryptData(std::string_view message, std::string_view key) const {
    if (message.empty()) {
        return std::nullopt;
    }
    Result<std::string> scrambled = XOREncryption::Encrypt(message, key);
    if (!scrambled) {
        // The reason for the failure is dropped here; the caller sees only that there is no value.
        return std::nullopt;
    }
    return std::move(*scrambled);
}

std::optional<std::string> Encryption::DecryptData(std::string_view message, std::string_view key) const {
    if (message.empty()) {
        return std::nullopt;
    }
    return XOREncryption::Decrypt(message, key);
}

Result<std::string> Encryption::GetMD5(std::string_view text, std::string_view salt) const {
    // The salt follows the text directly: "ab" with "c" digests "abc".
    const Result<Bytes> digest = Md5(AsBytes(std::string(text).append(salt)));
    if (!digest) {
        return digest.Error();
    }
    // The digest's 16 bytes make 47 characters: 32 digits and 15 dashes.
    return fmt::format("{:02X}", fmt::join(*digest, "-"));
}

}  // namespace vallundo
