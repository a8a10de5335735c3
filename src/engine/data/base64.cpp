/*
 * Converts between bytes and padded base64 with OpenSSL's block functions, which leave the sizing
 * of buffers and the trimming of results to this code.
 */
#include "engine/data/base64.h"

#include <openssl/evp.h>

namespace vallundo {

std::string EncodeBase64(ByteView bytes) {
    // Each started group of 3 bytes takes 4 characters, and EVP_EncodeBlock adds a closing zero: 4
    // bytes need 8 + 1. The resize cuts that zero off.
    Bytes encoded((bytes.size() + 2) / 3 * 4 + 1);
    encoded.resize(EVP_EncodeBlock(encoded.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(AsText(encoded));
}

Result<Bytes> DecodeBase64(std::string_view text) {
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string symbols(text);
    std::erase_if(symbols, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes padding anywhere and decodes it as zeros, so the shape is checked here.
    const std::size_t dataLength = std::min(symbols.find_first_not_of(ALPHABET), symbols.size());
    const std::string_view padding = std::string_view(symbols).substr(dataLength);
    if (symbols.size() % 4 != 0 || !(padding.empty() || padding == "=" || padding == "==")) {
        return Fail("the text is not base64");
    }
    Bytes bytes(symbols.size() / 4 * 3);
    EVP_DecodeBlock(bytes.data(), AsBytes(symbols).data(), static_cast<int>(symbols.size()));
    // Padding was decoded as zero bytes: "TQ==" yields 3 bytes, of which 2 go.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

}  // namespace vallundo
