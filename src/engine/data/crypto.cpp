/*
 * Wraps OpenSSL's digest, key derivation, AES and random functions so that each answers its bytes
 * or a Failure. OpenSSL writes through bare pointers, so every buffer gets its size before the
 * call. Encryption and decryption share RunAes and differ only in the direction they pass.
 */
#include "engine/data/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vallundo {
namespace {

// The values are the ones EVP_CipherInit expects in its last argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

Result<Bytes> RunAes(Direction direction, ByteView input, ByteView key, ByteView initialVector) {
    // EVP_CipherInit gets bare pointers and reads as many bytes as the cipher needs, so a shorter
    // key or vector would be read past its end.
    if (key.size() != AES_KEY_BYTES || initialVector.size() != AES_BLOCK_BYTES) {
        return Fail("the AES key or initial vector has the wrong size");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, a whole block when the input already fills its last one: 16
    // bytes encrypt to 32.
    Bytes output(input.size() + AES_BLOCK_BYTES);
    int bodySize = 0;
    int tailSize = 0;
    // The order matters: the context is tested before its first use, and EVP_CipherFinal writes
    // behind the `bodySize` bytes that EVP_CipherUpdate reported.
    const bool done =
        context &&
        EVP_CipherInit(context.get(), EVP_aes_256_cbc(), key.data(), initialVector.data(),
                       static_cast<int>(direction)) &&
        EVP_CipherUpdate(context.get(), output.data(), &bodySize, input.data(), static_cast<int>(input.size())) &&
        EVP_CipherFinal(context.get(), output.data() + bodySize, &tailSize);
    // When decrypting, EVP_CipherFinal fails on a length that is no multiple of 16 and on
    // malformed padding, which is how a wrong key usually shows.
    if (!done) {
        return Fail("the data does not fit the AES key");
    }
    output.resize(bodySize + tailSize);
    return output;
}

}  // namespace

Result<Bytes> Md5(ByteView data) {
    Bytes digest(EVP_MD_size(EVP_md5()));
    if (EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        return Fail("this system offers no MD5");
    }
    return digest;
}

Result<Bytes> Pbkdf2(std::string_view password, ByteView salt, int iterations, std::size_t length) {
    Bytes derived(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                               derived.data()) != 1) {
        return Fail("no key can be derived from the password");
    }
    return derived;
}

Result<Bytes> EncryptAes(ByteView plain, ByteView key, ByteView initialVector) {
    return RunAes(Direction::Encrypt, plain, key, initialVector);
}

Result<Bytes> DecryptAes(ByteView cipher, ByteView key, ByteView initialVector) {
    return RunAes(Direction::Decrypt, cipher, key, initialVector);
}

Result<Bytes> UnguessableBytes(std::size_t length) {
    Bytes bytes(length);
    if (RAND_bytes(bytes.data(), static_cast<int>(length)) != 1) {
        return Fail("this system offers no random numbers");
    }
    return bytes;
}

}  // namespace vallundo
