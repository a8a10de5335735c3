#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/sound/vorbis.h"

namespace vallundo {

/// An Ogg Vorbis file of assets/. It stays compressed in memory; decoding waits until it is played.
class SoundClip {
public:
    static bool Exists(std::string_view path);
    /// Each file is read once. Null and a logged error when it is missing or damaged.
    static std::shared_ptr<SoundClip> Load(std::string_view path);

    SoundClip(Bytes encoded, SoundFormat encodedFormat) : file(std::move(encoded)), format(encodedFormat) {}

    const SoundFormat& Format() const { return format; }
    /// Seconds.
    float Length() const { return static_cast<float>(format.Frames) / static_cast<float>(format.Rate); }

    /// The whole clip as interleaved samples.
    std::vector<std::int16_t> Decode() const;
    /// The clip must outlive the decoder.
    VorbisDecoder OpenDecoder() const { return VorbisDecoder(file); }

private:
    Bytes file;
    SoundFormat format;
};

}  // namespace vallundo
