#pragma once

#include "engine/base/bytes.h"
#include "engine/platform/stored_prefs.h"

namespace vallundo {

/// The game's way to the stored preferences: the engine's ints, floats and texts, and byte arrays as base64.
class StoredPrefsWrapper : public StoredPrefs {
public:
    static void SetByteArray(std::string_view key, ByteView bytes);
    /// The default when the text is absent, empty or no base64.
    static Bytes GetByteArray(std::string_view key, Bytes fallback = {});
};

}  // namespace vallundo
