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
    scrambled += SYMBOLS[value * SYMBOLS_PER_VALUE + scrambled.size() % SYMBOLS_PER_VALUE];
}

int HalfByteAt(std::string_view scrambled, std::size_t position) {
    const std::size_t index = SYMBOLS.find(scrambled[position]);
    if (index == SYMBOLS.npos) {
        return 0;
    }
    return (static_cast<int>(index) - static_cast<int>(position % SYMBOLS_PER_VALUE)) / SYMBOLS_PER_VALUE;
}

}  // namespace

Bytes XOREncryption::Encrypt(ByteView data, std::string_view key) {
    const Bytes keyBytes = StringUtil::ASCIIGetBytes(key);
    Bytes scrambled(data.begin(), data.end());
    for (std::size_t i = 0; i < scrambled.size() && !keyBytes.empty(); ++i) {
        scrambled[i] ^= keyBytes[i % keyBytes.size()];
    }
    return scrambled;
}

std::string XOREncryption::Encrypt(std::string_view data, std::string_view key) {
    if (key.empty()) {
        return std::string(data);
    }
    std::string scrambled;
    for (const std::uint8_t mixed : Encrypt(AsBytes(data), key)) {
        const auto value = static_cast<std::uint8_t>(key.size() + mixed);
        AppendHalfByte(scrambled, value / HALF_BYTE_VALUES);
        AppendHalfByte(scrambled, value % HALF_BYTE_VALUES);
    }
    return scrambled;
}

std::string XOREncryption::Decrypt(std::string_view data, std::string_view key) {
    if (key.empty()) {
        return std::string(data);
    }
    Bytes mixed;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const int value = HalfByteAt(data, i) * HALF_BYTE_VALUES + HalfByteAt(data, i + 1);
        mixed.push_back(static_cast<std::uint8_t>(value - key.size()));
    }
    return std::string(AsText(Decrypt(mixed, key)));
}

std::string Encryption::EncryptData(std::string_view message, std::string_view key) const {
    return XOREncryption::Encrypt(message, key);
}

std::string Encryption::DecryptData(std::string_view message, std::string_view key) const {
    return XOREncryption::Decrypt(message, key);
}

Result<std::string> Encryption::GetMD5(std::string_view text, std::string_view salt) const {
    const Result<Bytes> digest = Md5(AsBytes(std::string(text).append(salt)));
    if (!digest) {
        return digest.Error();
    }
    return fmt::format("{:02X}", fmt::join(*digest, "-"));
}

}  // namespace vallundo
