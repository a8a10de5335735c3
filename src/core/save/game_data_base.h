#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/result.h"

namespace vallundo {

/// What every save game class T has: the one instance, its stored text, and the hooks that scramble the bytes of
/// that text. The hooks change nothing here.
template <class T>
class GameDataBase : public Referable {
public:
    GameDataBase(const GameDataBase&) = delete;
    GameDataBase& operator=(const GameDataBase&) = delete;

    /// The one made last; null when it is gone.
    static T* Instance() { return static_cast<T*>(instance.Get()); }
    /// Makes way for a new save game; this one stays readable for whoever still holds it.
    void Retire() {
        if (instance.Get() == this) {
            instance = nullptr;
        }
    }

    Result<std::string> EncodeToBase64() { return OnEncodeToBase64(); }
    Status DecodeFromBase64(std::string_view text) { return OnDecodeFromBase64(text); }

    virtual Bytes EncryptServer(Bytes data) const { return data; }
    virtual Bytes DecryptServer(Bytes data) const { return data; }
    virtual Bytes EncryptLocal(Bytes data) const { return data; }
    virtual Bytes DecryptLocal(Bytes data) const { return data; }

protected:
    /// Becomes the instance, even when there is one.
    GameDataBase() {
        if (instance) {
            Log::Error("Creating another instance of GameData!");
        }
        instance = this;
    }
    virtual ~GameDataBase() = default;

    virtual Result<std::string> OnEncodeToBase64() = 0;
    virtual Status OnDecodeFromBase64(std::string_view text) = 0;

private:
    static inline Ref<GameDataBase> instance;
};

}  // namespace vallundo
