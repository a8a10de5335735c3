#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

struct stb_vorbis;

namespace vallundo {

/// The shape of a sound. A frame is one sample of each channel.
struct SoundFormat {
    int Channels = 0;  ///< 1 or 2.
    int Rate = 0;      ///< Frames a second.
    int Frames = 0;
};

/// Reads an Ogg Vorbis file's format and checks that the file is whole, at a fraction of the cost of decoding it.
Result<SoundFormat> InspectVorbis(ByteView file);

/// Decodes an Ogg Vorbis file piece by piece. The bytes must outlive it. One that cannot be decoded reads as empty.
class VorbisDecoder {
public:
    explicit VorbisDecoder(ByteView file);

    void Seek(int frame);
    /// Fills `samples` with interleaved frames and answers how many samples it wrote: fewer only at the end.
    std::size_t Read(std::span<std::int16_t> samples);

private:
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> state;
};

}  // namespace vallundo
