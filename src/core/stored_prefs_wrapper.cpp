/*
 * Stores byte arrays as base64 text under ordinary string keys.
 */
#include "core/stored_prefs_wrapper.h"

#include "engine/base/log.h"
#include "engine/data/base64.h"

namespace vallundo {

void StoredPrefsWrapper::SetByteArray(std::string_view key, ByteView bytes) {
    SetString(key, EncodeBase64(bytes));
}

Bytes StoredPrefsWrapper::GetByteArray(std::string_view key, Bytes fallback) {
    const Result<Bytes> bytes = DecodeBase64(GetString(key));
    if (!bytes) {
        Log::Warning("The preference '{}' is ignored: {}", key, bytes.Error().Message);
    }
    // An array saved empty encodes to empty text, so it too reads back as the fallback.
    return bytes && !bytes->empty() ? *bytes : fallback;
}

}  // namespace vallundo
