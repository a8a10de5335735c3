/*
 * Wraps AES in layers of base64. The byte forms do the ciphering, the B64 forms put base64 around
 * them, and the text forms add a conversion on top. Each decryption undoes its layers in reverse
 * order, and a failure at any layer is handed back as the error.
 */
#include "core/crypto/crypt_aes.h"

#include "core/text/string_util.h"
#include "engine/data/base64.h"
#include "engine/data/crypto.h"
#include "engine/platform/settings.h"

namespace vallundo::CryptAES {
namespace {

constexpr int KEY_ITERATIONS = 1000;

Result<Bytes> WithDerivedKey(Result<Bytes> (*cipher)(ByteView, ByteView, ByteView), ByteView input) {
    const Bytes salt = StringUtil::ASCIIGetBytes(Settings::Get("aesSalt"));
    // One derivation yields both parts: the leading bytes are the key and the trailing block is
    // the initial vector. Changing the iteration count changes both, and earlier output no longer
    // decrypts.
    Result<Bytes> derived = Pbkdf2(Settings::Get("aesPassword"), salt, KEY_ITERATIONS, AES_KEY_BYTES + AES_BLOCK_BYTES);
    if (!derived) {
        return derived;
    }
    return cipher(input, ByteView(*derived).first(AES_KEY_BYTES), ByteView(*derived).last(AES_BLOCK_BYTES));
}

Result<std::string> ThroughBase64(Result<Bytes> (*step)(ByteView), std::string_view text) {
    const Result<Bytes> input = DecodeBase64(text);
    // A failed decode skips the step and carries its own error on.
    const Result<Bytes> output = input ? step(*input) : input;
    if (!output) {
        return output.Error();
    }
    return EncodeBase64(*output);
}

}  // namespace

Result<Bytes> Encrypt(ByteView plain) {
    return WithDerivedKey(EncryptAes, AsBytes(EncodeBase64(plain)));
}

Result<Bytes> Decrypt(ByteView cipher) {
    const Result<Bytes> base64 = WithDerivedKey(DecryptAes, cipher);
    return base64 ? DecodeBase64(AsText(*base64)) : base64;
}

Result<std::string> EncryptB64(std::string_view plain) {
    return ThroughBase64(Encrypt, plain);
}

Result<std::string> DecryptB64(std::string_view cipher) {
    return ThroughBase64(Decrypt, cipher);
}

Result<std::string> Encrypt(std::string_view text) {
    // "Hi" becomes "SGk=", which EncryptB64 decodes to two bytes again before the byte form
    // encodes them for AES.
    return EncryptB64(StringUtil::EncodeTo64(text));
}

Result<std::string> Decrypt(std::string_view cipher) {
    const Result<std::string> base64 = DecryptB64(cipher);
    return base64 ? StringUtil::DecodeFrom64(*base64) : base64;
}

}  // namespace vallundo::CryptAES
